//===- rig/retarget/ZaMotionConversion.cpp - Between mappings -------------===//

#include "rig/retarget/ZaMotionConversion.h"

#include "rig/mapping/ZaLockedMapping.h"
#include "rig/motion/ZaMotion.h"
#include "rig/motion/ZaSysVarKeywords.h"
#include "rig/retarget/ZaMotionChecks.h"
#include "rig/retarget/ZaVariableCopies.h"
#include "rig/transform/ZaLockedTransform.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

/// Entry k - 1: the source variables that feed destination variable k.
using FeedLists = std::vector<std::vector<int>>;

bool isCombinedType(int type) {
  return type == ZaUnlockedTransform::CombTranslationType ||
         type == ZaUnlockedTransform::CombRotationType;
}

/// The value of variable id in the frame; 0 outside it.
float valueOf(const ZaFrame &frame, int id) {
  return id >= 1 && id <= frame.count() ? float(frame[id - 1]) : 0.0f;
}

/// Whether the source body maps facing the destination's use only the
/// source frames' variables.
bool sourceWithinFrames(const ZaLockedMapping &source,
                        const ZaLockedMapping &destination, int width) {
  return zt::forEachWhile(destination.bodyMaps, [&](ZaUnlockedBodyMap *d) {
    const ZaUnlockedBodyMap *s = source.byBodyId(d->bodyId);
    return !s || zarig::checkSysVarsWithin(*s, width);
  });
}

/// Pairs the transforms of one destination body map with those of the
/// source's, in step up to the shorter list; false after the error.
bool matchBodyMap(FeedLists &feeds, const ZaUnlockedBodyMap &d,
                  const ZaLockedMapping &source,
                  const ZaLockedMapping &destination) {
  const ZaUnlockedBodyMap *s = source.byBodyId(d.bodyId);
  if (!s) {
    ztError("Could not find mapping for body id %d.", d.bodyId);
    return false;
  }
  const ZtDLListNode *sn = s->transforms.firstNode();
  const ZtDLListNode *dn = d.transforms.firstNode();
  for (; sn && dn; sn = sn->next, dn = dn->next) {
    const auto &st = **static_cast<ZaUnlockedTransform *const *>(sn->data);
    const auto &dt = **static_cast<ZaUnlockedTransform *const *>(dn->data);
    if (isCombinedType(effectiveType({&dt, &destination.locks})) ||
        dt.simpleSysVarId() < 1)
      continue;
    if (isCombinedType(effectiveType({&st, &source.locks})) ||
        st.isRotation() != dt.isRotation() || st.simpleSysVarId() == 0) {
      ztError("The body maps for body %d do not match.", d.bodyId);
      return false;
    }
    feeds[std::size_t(dt.simpleSysVarId() - 1)].push_back(st.simpleSysVarId());
  }
  return true;
}

void convertFrames(ZaMotion &destination, const ZaMotion &source,
                   const FeedLists &feeds) {
  // Destination variables fed by one source variable copy it; the others
  // take the mean of their feeds.
  zarig::VariableCopies copies;
  std::vector<int> averaged;
  for (std::size_t k = 0; k < feeds.size(); ++k)
    if (feeds[k].size() == 1)
      copies.add(feeds[k][0], int(k) + 1);
    else if (feeds[k].size() > 1)
      averaged.push_back(int(k));
  ZaFrame work(0, int(feeds.size()));
  for (const ZaFrame *frame : source.frames) {
    copies.apply(work, *frame);
    for (int k : averaged) {
      const std::vector<int> &ids = feeds[std::size_t(k)];
      float sum = 0.0f;
      for (int id : ids)
        sum += valueOf(*frame, id);
      work[k] = sum / float(ids.size());
    }
    work.frameId = frame->frameId;
    work.masterTimecode = frame->masterTimecode;
    work.masterFraction = frame->masterFraction;
    work.setTags(frame->tags);
    // Frames in order go last without a search.
    if (destination.isEmpty() ||
        destination.frames[destination.frameCount() - 1]->frameId <=
            work.frameId)
      destination.appendFrame(work);
    else
      destination.insertFrame(work);
  }
}

/// The source id of destination frame d: trunc(float(d * ratio) + 0.5),
/// the addition in double.
double resampledId(std::int64_t d, float ratio) {
  return std::trunc(double(float(d) * ratio) + 0.5);
}

/// Inserts a copy of the frame with the id d; one copy when it goes last.
void insertRenumbered(ZaMotion &destination, const ZaFrame &frame, int d) {
  if (destination.isEmpty() ||
      destination.frames[destination.frameCount() - 1]->frameId <= d) {
    destination.appendFrame(frame)->frameId = d;
    return;
  }
  ZaFrame copy(frame);
  copy.frameId = d;
  destination.insertFrame(copy);
}

} // namespace

void convertMotionByMapping(ZaMotion &destination, const ZaMotion &source,
                            const ZaLockedMapping &sourceMapping,
                            const ZaLockedMapping &destinationMapping) {
  const ZtStatusMark mark;
  const int width = destinationMapping.numSysVars;
  if (zarig::checkNewFrameWidth(width) &&
      zarig::checkSysVarsWithin(destinationMapping, width) &&
      zarig::checkFrameWidth(destination, width) &&
      (source.isEmpty() || sourceWithinFrames(sourceMapping, destinationMapping,
                                              source.numSysVars))) {
    FeedLists feeds(static_cast<std::size_t>(width));
    zt::forEachWhile(destinationMapping.bodyMaps, [&](ZaUnlockedBodyMap *d) {
      return matchBodyMap(feeds, *d, sourceMapping, destinationMapping);
    });
    if (!mark.errorSince()) {
      convertFrames(destination, source, feeds);
      return;
    }
    ztError("Body mappings are incompatible.");
  }
  ztError("Unable to convert motion.");
}

void resampleMotion(ZaMotion &destination, const ZaMotion &source, float a,
                    float b) {
  if (!(a > 0.0f && b > 0.0f && std::isfinite(a) && std::isfinite(b))) {
    ztError("The frame spacings of a resampling must be positive and "
            "finite.");
    ztError("Unable to resample motion.");
    return;
  }
  if (source.isEmpty())
    return;
  const float ratio = b / a;
  const double last = source.frames[source.frameCount() - 1]->frameId;
  if (resampledId(std::int64_t(zarig::kLastFrameId) + 1, ratio) <= last) {
    ztError("Resampling would make frame ids beyond %d.", zarig::kLastFrameId);
    ztError("Unable to resample motion.");
    return;
  }
  if (!zarig::checkFrameWidth(destination, source.numSysVars)) {
    ztError("Unable to resample motion.");
    return;
  }
  // The source ids grow with d: a cursor walks the source frames once.
  int position = 0;
  for (int d = 1;; ++d) {
    const double e = resampledId(d, ratio);
    if (e > last)
      return;
    while (position < source.frameCount() &&
           source.frames[position]->frameId < e)
      ++position;
    if (e > 0 && position < source.frameCount() &&
        source.frames[position]->frameId == e)
      insertRenumbered(destination, *source.frames[position], d);
  }
}
