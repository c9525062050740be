//===- toolkit/system/ZtTerminal.cpp - Terminal window runner -------------===//

#include "toolkit/system/ZtTerminal.h"

#include "toolkit/system/ZtChildProcess.h"
#include "toolkit/system/ZtSearchPath.h"
#include "toolkit/text/ZtStatus.h"

#include <vector>

// Opens an rxvt window that runs a shell command, after checking that rxvt is on PATH. Failures
// are reported through ztError, and the command's own result is not returned.
void runInTerminal(const ZtStr &command, const ZtStr &title,
                   const ZtStr &iconName) {
  ZtStr program;
  if (!findInPath("rxvt", &program)) {
    ztError("The command \"rxvt\" is required for this operation.  Install "
            "and try again.");
    return;
  }
  // The closing read keeps the window open until a line is entered, so the output stays visible.
  ZtStr script = (command.isNull() ? ZtStr("") : command) +
                 ";echo \"Command COMPLETE\";read";
  std::vector<const char *> argv{"rxvt"};
  if (!title.isNull()) {
    argv.push_back("-title");
    argv.push_back(title.cStr());
  }
  if (!iconName.isNull()) {
    argv.push_back("-n");
    argv.push_back(iconName.cStr());
  }
  for (const char *arg : {"-e", "sh", "-c"})
    argv.push_back(arg);
  // argv holds bare pointers, so script, title and iconName must stay unchanged until the start
  // call returns.
  argv.push_back(script.cStr());
  argv.push_back(nullptr);
  if (zt::startDetachedProcess(program.cStr(), argv.data()) != 0)
    ztError("Unable to execute command.");
}
