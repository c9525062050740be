//===- rig/scaling/ZaScalingIncludes.cpp - Loading and including ----------===//
//
// A scaling file is loaded by path, and the files its INCLUDE entries name
// are loaded in turn, each with its own includes resolved first, then
// combined into the set under their offsets. Every file being read is
// marked (toolkit/streams/ZtFileInUse.h), so a file that includes itself,
// directly or through others, is refused instead of read without end, and
// an included file must be a regular file.
//
//===----------------------------------------------------------------------===//

#include "rig/scaling/ZaBodyScaling.h"

#include "toolkit/streams/ZtFileInUse.h"
#include "toolkit/system/ZtFileChecks.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <fstream>
#include <memory>
#include <vector>

namespace {

/// Why a scaling file may not be read now.
const zt::FileInUseMessages kRefusals = {
    {"Scaling file \"", "\" includes itself."},
    {"Scaling files are included more than ", " levels deep."},
    {"Included scaling file \"", "\" is not a regular file."}};

} // namespace

void ZaBodyScalingSet::load(const char *path, bool resolve) {
  load(path, resolve, false);
}

void ZaBodyScalingSet::load(const char *path, bool resolve, bool included) {
  if (path == nullptr)
    path = "";
  ZtFileInUse inUse;
  if (!zt::enterFile(inUse, path, included, kRefusals) ||
      !checkReadableFile(path))
    return;
  std::ifstream in(path);
  if (!in) {
    ztError("Unable to open \"%s\".", path);
    return;
  }
  ZtStatusMark mark;
  read(in, resolve);
  if (mark.errorSince())
    ztError("Unable to read \"%s\".", path);
}

void ZaBodyScalingSet::resolveIncludes() {
  if (includes.count() == 0)
    return;
  std::vector<std::unique_ptr<ZaBodyScalingSet>> loaded;
  for (ZtListIter<Include *> it(includes); !it.atEnd(); it.next()) {
    const Include &entry = **it.data();
    auto set = std::make_unique<ZaBodyScalingSet>();
    ZtStatusMark mark;
    set->load(entry.fileName.isNull() ? "" : entry.fileName.cStr(), true, true);
    if (mark.errorSince()) {
      ztError("Unable to include sub-scaling.");
      return;
    }
    set->bodyIdOffset = entry.bodyIdOffset;
    loaded.push_back(std::move(set));
  }
  ZaBodyScalingSet accumulated(*this);
  accumulated.clearIncludes();
  for (const std::unique_ptr<ZaBodyScalingSet> &set : loaded) {
    ZtStatusMark mark;
    set->resolveIncludes();
    ZaBodyScalingSet combined;
    if (!mark.errorSince())
      combined.combine(accumulated, *set, set->bodyIdOffset);
    if (mark.errorSince()) {
      ztError("Unable to include sub-scaling.");
      return;
    }
    accumulated = combined;
  }
  *this = accumulated;
}
