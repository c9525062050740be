//===- rig/mapping/ZaLockedMapping.cpp - A mapping with locks -------------===//

#include "rig/mapping/ZaLockedMapping.h"

#include "rig/transform/ZaArrayAppend.h"
#include "rig/transform/ZaDofCodes.h"
#include "rig/transform/ZaLockedTransform.h"
#include "toolkit/containers/ZtOwnedList.h"

using zarig::append;

ZtDArray<int> ZaLockedMapping::lockedSysVars(int bodyId) const {
  ZtDArray<int> locked;
  // Inactive locks leave the pointer null, so the one test below also covers a body without a body
  // map.
  const ZaUnlockedBodyMap *bodyMap = locks.active ? byBodyId(bodyId) : nullptr;
  if (!bodyMap)
    return locked;
  ZtDArray<int> used;
  bodyMap->sysVarIds(used);
  for (int id : used)
    if (zarig::isLocked(&locks, id))
      append(locked, id);
  return locked;
}

ZtDArray<int> ZaLockedMapping::lockedDofCodes(int bodyId) const {
  ZtDArray<int> codes;
  const ZaUnlockedBodyMap *bodyMap = locks.active ? byBodyId(bodyId) : nullptr;
  if (!bodyMap)
    return codes;
  zt::forEachIn(bodyMap->transforms, [&](const ZaUnlockedTransform *t) {
    const ZtDArray<int> used = transformSysVarIds(*t);
    // Without this test a transform that uses no variable would pass the loop below and count as
    // fully locked.
    if (used.count() == 0)
      return;
    // One free variable is enough to leave the transform out: a combination of 3 and 7 with only 3
    // locked gives no code.
    for (int id : used)
      if (!zarig::isLocked(&locks, id))
        return;
    append(codes, dofCode(*t));
  });
  return codes;
}

void ZaLockedMapping::bodiesUsingFreeSysVar(ZtArray<int> &out,
                                            int sysVarId) const {
  bodiesUsingSysVar(out, sysVarId);
  // Empties the whole array, including anything out held before the call.
  if (zarig::isLocked(&locks, sysVarId))
    out.setSize(0);
}
