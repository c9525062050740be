//===- rig/mapping/ZaMappingFile.cpp - Reading files and includes ---------===//
//
// A mapping file is read through the decompressing input stream, so ".gz"
// and ".Z" files read as plain ones. Include resolution reads every
// included file as a mapping of its own, its own includes resolved first,
// and merges the body maps in under the entry's offsets. A file that is
// already being read (a file that includes itself, directly or through
// others), a nesting deeper than the toolkit's include limit and an
// included file that is no regular file are refused.
//
//===----------------------------------------------------------------------===//

#include "rig/mapping/ZaUnlockedMapping.h"

#include "toolkit/containers/ZtOwnedList.h"
#include "toolkit/streams/ZtCompIFStream.h"
#include "toolkit/streams/ZtFileInUse.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <memory>
#include <vector>

namespace {

/// Why a mapping file may not be read now.
const zt::FileInUseMessages kRefusals = {
    {"Mapping file '", "' includes itself."},
    {"INCLUDE items are nested more than ", " levels deep."},
    {"Included file '", "' is not a regular file."}};

} // namespace

bool ZaUnlockedMapping::readFile(const ZtStr &path, bool resolve) {
  return readFile(path, resolve, false);
}

bool ZaUnlockedMapping::readFile(const ZtStr &path, bool resolve,
                                 bool included) {
  const char *name = path.cStr();
  const ZtStatusMark mark;
  ZtFileInUse inUse;
  if (!zt::enterFile(inUse, name, included, kRefusals))
    return false;
  ZtCompIFStream in;
  in.open(ZtStr(name));
  if (mark.errorSince())
    return false;
  if (in.fail()) {
    ztError("Unable to open file '%s'.", name);
    return false;
  }
  read(in, resolve);
  // A decompressor that failed reports it when it is waited for.
  in.close();
  if (!mark.errorSince())
    return true;
  ztError("Unable to read file '%s'.", name);
  return false;
}

void ZaUnlockedMapping::resolveIncludes() {
  if (includes.count() == 0)
    return;
  std::vector<std::unique_ptr<ZaUnlockedMapping>> subs;
  const bool read = zt::forEachWhile(includes, [&](const Include *include) {
    auto sub = std::make_unique<ZaUnlockedMapping>();
    if (!sub->readFile(include->fileName, true, true)) {
      ztError("Unable to include sub-mapping.");
      return false;
    }
    sub->bodyIdOffset = include->bodyIdOffset;
    sub->sysVarIdOffset = include->sysVarIdOffset;
    subs.push_back(std::move(sub));
    return true;
  });
  if (!read)
    return;
  auto result = std::make_unique<ZaUnlockedMapping>(*this);
  result->clearIncludes();
  for (const std::unique_ptr<ZaUnlockedMapping> &sub : subs) {
    const ZtStatusMark mark;
    auto merged = std::make_unique<ZaUnlockedMapping>();
    merged->merge(*result, *sub, sub->bodyIdOffset, sub->sysVarIdOffset);
    if (mark.errorSince()) {
      ztError("Unable to include sub-mapping.");
      return;
    }
    result = std::move(merged);
  }
  *this = *result;
  clearIncludes();
  recountSysVars();
}
