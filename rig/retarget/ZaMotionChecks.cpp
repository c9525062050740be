//===- rig/retarget/ZaMotionChecks.cpp - Entry checks of motion ops -------===//

#include "rig/retarget/ZaMotionChecks.h"

#include "rig/mapping/ZaUnlockedMapping.h"
#include "rig/motion/ZaMotion.h"
#include "rig/retarget/ZaSubtreeWalk.h"
#include "toolkit/text/ZtStatus.h"

namespace zarig {

bool checkNewFrameWidth(int count) {
  // Both limits are inclusive: 0 and 100000 pass, while -1 and 100001 push the error.
  if (count >= 0 && count <= kMaxNewFrameWidth)
    return true;
  ztError("New frames of %d system variables would exceed the limit of %d.",
          count, kMaxNewFrameWidth);
  return false;
}

bool checkSysVarsWithin(const ZaUnlockedBodyMap &bodyMap, int count) {
  const int highest = highestTransformSysVar(bodyMap);
  // The highest id bounds the others, so one comparison covers the whole body map: with a highest
  // id of 57, frames of 57 variables pass and frames of 56 fail.
  if (highest <= count)
    return true;
  ztError("Body %d is driven by system variable %d, but the frames hold %d "
          "variables.",
          bodyMap.bodyId, highest, count);
  return false;
}

bool checkSysVarsWithin(const ZaUnlockedMapping &mapping, int count) {
  // The walk ends at the first body map that fails, so one error is pushed however many would
  // fail.
  return zt::forEachWhile(mapping.bodyMaps, [&](ZaUnlockedBodyMap *bodyMap) {
    return checkSysVarsWithin(*bodyMap, count);
  });
}

bool checkSubtreeSysVarsWithin(const ZaGenericBody &body,
                               const ZaUnlockedMapping &mapping, bool recurse,
                               int count) {
  return walkSubtree(body, recurse, [&](const ZaGenericBody &b) {
    const ZaUnlockedBodyMap *bodyMap = mapping.byBodyId(b.id());
    // A body without a body map has nothing to check, but the walk still descends because bodies
    // below it may be mapped.
    return !bodyMap || checkSysVarsWithin(*bodyMap, count) ? WalkStep::Descend
                                                           : WalkStep::Stop;
  });
}

bool checkFrameWidth(const ZaMotion &motion, int count) {
  // An empty motion accepts frames of whatever width, so its own variable count is not consulted.
  if (motion.isEmpty() || motion.numSysVars == count)
    return true;
  ztError("Frames of %d system variables cannot join a motion of %d "
          "variables.",
          count, motion.numSysVars);
  return false;
}

} // namespace zarig
