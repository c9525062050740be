//===- rig/retarget/ZaBodyMotionChange.cpp - Changing a body's motion -----===//

#include "rig/retarget/ZaBodyMotionChange.h"

#include "model/ZaGenericBody.h"
#include "rig/mapping/ZaLockedMapping.h"
#include "rig/motion/ZaMotion.h"
#include "rig/retarget/ZaMotionChecks.h"
#include "rig/retarget/ZaVariableCopies.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <algorithm>
#include <cstdint>

namespace {

/// One destination frame and the source frame it takes.
struct FramePair {
  const ZaFrame *source;
  ZaFrame *destination;
  /// The base frame of the destination frame's id; null without a base.
  const ZaFrame *base;
};

/// The position of the frame with the id; the frame count when none.
int positionOf(const ZaMotion &motion, int id) {
  const int i = motion.lowerBound(id);
  return i < motion.frameCount() && motion.frames[i]->frameId == id
             ? i
             : motion.frameCount();
}

/// The frames the change reaches: both motions walked once in id order
/// from their start frames, the destination up to destEndId.
std::vector<FramePair> framePairs(const ZaMotion &source, ZaMotion &destination,
                                  int destStartId, int destEndId,
                                  int sourceStartId) {
  std::vector<FramePair> pairs;
  const std::int64_t offset = std::int64_t(destStartId) - sourceStartId;
  int i = positionOf(source, sourceStartId);
  int j = positionOf(destination, destStartId);
  while (i < source.frameCount() && j < destination.frameCount()) {
    const ZaFrame *s = source.frames[i];
    ZaFrame *d = destination.frames[j];
    if (d->frameId > destEndId)
      break;
    const std::int64_t target = s->frameId + offset;
    if (target == d->frameId) {
      pairs.push_back({s, d, nullptr});
      ++i;
      ++j;
    } else if (d->frameId < target) {
      ++j;
    } else {
      ++i;
    }
  }
  return pairs;
}

/// Every frame pair gets its base frame; false after the error when the
/// base motion lacks one.
bool findBaseFrames(std::vector<FramePair> &pairs, const ZaMotion &base) {
  for (FramePair &pair : pairs) {
    pair.base = base.findFrame(pair.destination->frameId);
    if (!pair.base) {
      ztError("The base motion has no frame %d.", pair.destination->frameId);
      return false;
    }
  }
  return true;
}

bool holdsAllDofs(const ZtArray<int> &dofs) {
  for (int index = 0; index < 6; ++index)
    if (std::find(dofs.begin(), dofs.end(), index) == dofs.end())
      return false;
  return true;
}

/// What the preparation decides: whether values are copied by variables,
/// and which.
struct Correspondence {
  bool byVariables = false;
  ZtDArray<int> sourceIds;
  ZtDArray<ZtDArray<int>> destinationIds;
};

void prepare(Correspondence &c, const ZaGenericBody &destinationBody,
             const ZaLockedMapping &destinationMapping,
             const ZaGenericBody &sourceBody,
             const ZaUnlockedMapping &sourceMapping, bool withDescendants,
             const ZtArray<int> *dofs) {
  if (!dofs) {
    checkChildCounts(sourceBody, destinationBody, withDescendants);
    return;
  }
  // The source's variables are all free: an active, empty lock set.
  ZaLockSet unlocked;
  unlocked.active = true;
  ZaDofTermMap sourceTerms, destinationTerms;
  zarig::collectDofTerms(sourceTerms, sourceBody, sourceMapping, &unlocked,
                         withDescendants, *dofs);
  collectDofTerms(destinationTerms, destinationBody, destinationMapping,
                  withDescendants, *dofs);
  ZaBodyPairing pairing;
  const bool matched =
      pairBodyTrees(pairing, destinationBody, sourceBody, withDescendants) &&
      zarig::structuralMatch(c.sourceIds, c.destinationIds, sourceTerms,
                             destinationTerms, pairing);
  c.byVariables = true;
  if (matched) {
    if (c.sourceIds.count() == 0 && holdsAllDofs(*dofs))
      c.byVariables = false;
    return;
  }
  c.sourceIds.setSize(0);
  c.destinationIds.setSize(0);
  checkTransformOrder(c.sourceIds, c.destinationIds, destinationBody,
                      destinationMapping, sourceBody, sourceMapping,
                      withDescendants, *dofs);
}

/// The entry checks: the subtrees' body maps within the frames they read
/// and write.
bool framesFit(const ZaGenericBody &destinationBody,
               const ZaLockedMapping &destinationMapping,
               const ZaMotion &destinationMotion,
               const ZaGenericBody &sourceBody,
               const ZaUnlockedMapping &sourceMapping,
               const ZaMotion &sourceMotion, const ZaMotion *baseMotion,
               bool recurse) {
  auto within = [&](const ZaMotion &motion, const ZaGenericBody &body,
                    const ZaUnlockedMapping &mapping) {
    return motion.isEmpty() || zarig::checkSubtreeSysVarsWithin(
                                   body, mapping, recurse, motion.numSysVars);
  };
  return within(sourceMotion, sourceBody, sourceMapping) &&
         within(destinationMotion, destinationBody, destinationMapping) &&
         (!baseMotion ||
          within(*baseMotion, destinationBody, destinationMapping));
}

} // namespace

void changeBodyMotion(const ZaGenericBody &destinationBody,
                      const ZaLockedMapping &destinationMapping,
                      ZaMotion &destinationMotion,
                      const ZaGenericBody &sourceBody,
                      const ZaUnlockedMapping &sourceMapping,
                      const ZaMotion &sourceMotion, int destStartId,
                      int destEndId, int sourceStartId, bool withDescendants,
                      const ZaMotion *baseMotion, int mode,
                      const ZtArray<int> *dofs) {
  const ZtStatusMark mark;
  std::vector<FramePair> frames = framePairs(
      sourceMotion, destinationMotion, destStartId, destEndId, sourceStartId);
  Correspondence c;
  if (framesFit(destinationBody, destinationMapping, destinationMotion,
                sourceBody, sourceMapping, sourceMotion, baseMotion,
                withDescendants) &&
      (!baseMotion || findBaseFrames(frames, *baseMotion)))
    prepare(c, destinationBody, destinationMapping, sourceBody, sourceMapping,
            withDescendants, dofs);
  if (mark.errorSince()) {
    ztError("Unable to change the motion of body '%s'%s.",
            destinationBody.name().cStr(),
            withDescendants ? " and descendants" : "");
    return;
  }

  const std::vector<zarig::BodyPair> bodies =
      zarig::subtreePairs(sourceBody, destinationBody, withDescendants);
  const std::vector<const ZaGenericBody *> destinationBodies =
      zarig::subtreeBodies(destinationBody, withDescendants);
  // A motion without frames may name any number of variables: the work
  // frame is sized only when there are frames to change.
  ZaFrame work(1, frames.empty() ? 0 : destinationMotion.numSysVars);
  zarig::VariableCopies copies;
  for (int k = 0; k < c.sourceIds.count(); ++k)
    for (int d : c.destinationIds[k])
      copies.add(c.sourceIds[k], d);
  for (const FramePair &pair : frames) {
    ZaFrame &f = baseMotion ? work : *pair.destination;
    if (!c.byVariables)
      zarig::copyPoses(bodies, sourceMapping, *pair.source, destinationMapping,
                       f);
    else
      copies.apply(f, *pair.source);
    if (baseMotion)
      zarig::addPoseDifferences(*pair.destination, destinationBodies,
                                destinationMapping, work, *pair.base, mode);
  }
}
