//===- toolkit/system/ZtAuxiliaryPrograms.cpp - Auxiliary programs --------===//

#include "toolkit/system/ZtAuxiliaryPrograms.h"

#include "toolkit/system/ZtChildProcess.h"
#include "toolkit/system/ZtDirectories.h"
#include "toolkit/system/ZtFileServices.h"
#include "toolkit/system/ZtPath.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>

namespace {

/// The running program's directory, or null when its path cannot be read.
ZtStr programDirectory() {
  ZtStr program = executablePath();
  return program.isNull() ? program : dirName(program.cStr());
}

/// The text quoted for the shell so that it stays one word.
std::string shellQuoted(const char *text) {
  std::string quoted = "'";
  for (const char *p = text; *p != '\0'; ++p) {
    // A single quote cannot be escaped inside single quotes, so the quoting is closed, an escaped
    // quote added and the quoting reopened: a'b becomes 'a'\''b'.
    if (*p == '\'')
      quoted += "'\\''";
    else
      quoted += *p;
  }
  return quoted + "'";
}

const char commandDelimiters[] = " \t\n\r";

} // namespace

ZtStr binDirectory() { return requiredBaseDirectory() + "bin/"; }

ZtStr tcllibDirectory() {
  return withTrailingSlash(joinPath(requiredBaseDirectory(), "tcllib"));
}

// Prefers the installed directory; otherwise climbs two levels from the executable, so
// /opt/x/bin/prog leads to /opt/x/lib/tcl/. That fallback is returned without testing that it
// exists.
ZtStr libTclDirectory() {
  ZtStr installed = joinPath(joinPath(requiredBaseDirectory(), "lib"), "tcl");
  if (isDirectory(installed.cStr()))
    return withTrailingSlash(installed);
  ZtStr program = executablePath();
  ZtStr top;
  if (program.isNull()) {
    std::fputs("Could not get path of executable\n", stderr);
    top = ".";
  } else {
    top = dirName(dirName(program.cStr()).cStr());
  }
  return withTrailingSlash(joinPath(joinPath(top, "lib"), "tcl"));
}

// Returns the directory holding the program, not its full path. The bin directory wins when both
// places have the name; null means neither has it, and the message is already printed.
ZtStr findApplication(const ZtStr &name) {
  ZtStr bin = binDirectory();
  if (fileExists(joinPath(bin, name).cStr()))
    return bin;
  ZtStr own = programDirectory();
  if (!own.isNull() && fileExists(joinPath(own, name).cStr()))
    return own;
  std::fprintf(stderr, "Couldn't find application %s\n", name.cStr());
  return ZtStr();
}

ZtStr applicationPath(const ZtStr &name) {
  ZtStr dir = findApplication(name);
  return dir.isNull() ? dir : joinPath(dir, name);
}

// Same order as the search in findApplication(); the second entry is null when the executable's
// path cannot be read.
ZtDArray<ZtStr> applicationDirectories() {
  ZtDArray<ZtStr> dirs;
  dirs.resize(2);
  dirs[0] = binDirectory();
  dirs[1] = programDirectory();
  return dirs;
}

// Only the first word is looked up, and only the directory found is quoted. The rest stays as
// given, so the shell splits and expands the arguments: "view a.txt" found in /my tools/bin/ runs
// as '/my tools/bin/'view a.txt &.
void launchApplication(const ZtStr &commandLine) {
  ZtStr rest = commandLine.isNull() ? ZtStr("") : commandLine;
  const char *line = rest.cStr() + std::strspn(rest.cStr(), commandDelimiters);
  ZtStr program(line, static_cast<int>(std::strcspn(line, commandDelimiters)));
  ZtStr dir = findApplication(program);
  if (dir.isNull())
    return;
  std::string script = shellQuoted(dir.cStr());
  // A slash after the closing quote still belongs to the same shell word, so directory and program
  // name join into one path.
  if (dir.length() == 0 || dir.cStr()[dir.length() - 1] != '/')
    script += '/';
  script += line;
  script += " &";
  const char *argv[] = {"sh", "-c", script.c_str(), nullptr};
  ZtChildProcess shell;
  if (shell.start("/bin/sh", argv, -1, -1) != 0) {
    std::fprintf(stderr, "Couldn't execute %s\n", rest.cStr());
    return;
  }
  // The trailing "&" lets the shell exit at once, so this wait is short and its status covers
  // starting the shell, not how the program itself ends.
  int status = shell.wait();
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::fprintf(stderr, "Couldn't execute %s\n", rest.cStr());
}
