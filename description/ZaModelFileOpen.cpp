//===- description/ZaModelFileOpen.cpp - Opening a model file -------------===//

#include "description/ZaModelFileEntryPoints.h"

#include "toolkit/streams/ZtCompIFStream.h"
#include "toolkit/streams/ZtFileInUse.h"
#include "toolkit/system/ZtPath.h"
#include "toolkit/text/ZtStatus.h"

namespace {

/// Marks the model file at path as being read; false after pushing why a
/// description may not read it now.
bool enterModelFile(ZtFileInUse &inUse, const char *path, bool included) {
  switch (inUse.enter(path, included)) {
  case ZtFileInUse::Accepted:
    return true;
  case ZtFileInUse::IncludesItself:
    ztError("Description '%s' includes itself.", path);
    return false;
  case ZtFileInUse::TooDeep:
    ztError("INCLUDE sections are nested more than %d levels deep.",
            ZtFileInUse::kMaxIncludeDepth);
    return false;
  case ZtFileInUse::NotRegular:
    ztError("Included file '%s' is not a regular file.", path);
    return false;
  }
  return false;
}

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
  if (!enterModelFile(inUse, path, included))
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
