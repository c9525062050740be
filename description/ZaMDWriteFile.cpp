//===- description/ZaMDWriteFile.cpp - Writing a description to a file ----===//

#include "description/ZaMDModel.h"

#include "toolkit/streams/ZtCompOFStream.h"
#include "toolkit/streams/ZtTargetFile.h"
#include "toolkit/text/ZtStatus.h"

void ZaMDModel::writeFile(const char *path) const {
  if (path == nullptr)
    path = "";
  ZtTargetFile target(path);
  if (ztStatus.hasError() || !target.prepare()) {
    ztError("Unable to open '%s'.", path);
    return;
  }
  ZtCompOFStream out;
  out.open(target.writePath(), std::ios_base::out, ZtStr(path));
  if (out.fail() || ztStatus.hasError()) {
    ztError("Unable to open '%s'.", path);
    return;
  }
  write(out);
  out.flush();
  bool failed = ztStatus.hasError() || out.fail();
  // Closing waits for a compressor, which has written the file only then.
  out.close();
  if (failed || out.fail() || ztStatus.hasError() || !target.commit()) {
    if (!ztStatus.hasError())
      ztError("Unable to write file.");
    ztError("Unable to write '%s'.", path);
  }
}
