//===- description/ZaModelFileOpen.cpp - Opening a model file -------------===//

#include "description/ZaModelFileEntryPoints.h"

#include "toolkit/streams/ZtCompIFStream.h"
#include "toolkit/streams/ZtFileInUse.h"
#include "toolkit/system/ZtPath.h"
#include "toolkit/text/ZtStatus.h"

namespace {

/// Why a description may not read a model file now.
const zt::FileInUseMessages kRefusals = {
    {"Description '", "' includes itself."},
    {"INCLUDE sections are nested more than ", " levels deep."},
    {"Included file '", "' is not a regular file."}};

} // namespace

namespace zamd {

ZtStr readBaseDirectory(const char *path) {
  const ZtStr directory = dirName(path);
  return directory.isNull() ? ZtStr(".") : directory;
}

void readModelFile(
    const char *path, bool included,
    const std::function<void(std::istream &, const ZtStr &)> &read) {
  if (path == nullptr)
    path = "";
  ZtFileInUse inUse;
  if (!zt::enterFile(inUse, path, included, kRefusals))
    return;
  ZtCompIFStream in;
  in.open(path);
  if (ztStatus.hasError())
    return;
  if (in.fail()) {
    ztError("Unable to open '%s'.", path);
    return;
  }
  read(in, readBaseDirectory(path));
  // A decompressor that failed reports it when it is waited for.
  in.close();
  if (ztStatus.hasError())
    ztError("Unable to read '%s'.", path);
}

} // namespace zamd
