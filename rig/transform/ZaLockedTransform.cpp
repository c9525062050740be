//===- rig/transform/ZaLockedTransform.cpp - Transforms and locks ---------===//

#include "rig/transform/ZaLockedTransform.h"

#include "rig/transform/ZaArrayAppend.h"
#include "rig/transform/ZaDofCodes.h"
#include "rig/transform/ZaUnlockedTransform.h"

using zarig::append;

namespace {

/// Calls fn on every variable of transformSysVarIds in order while fn
/// answers true; answers whether the walk reached the end.
template <typename Fn>
bool forEachSysVar(const ZaUnlockedTransform &transform, Fn fn) {
  // The ids of a combination are passed on unfiltered, even 0 or negative ones; only the id of a
  // simple transform has to be above 0.
  if (const ZaSysVarComb *comb = transform.sysVarComb()) {
    for (int id : comb->sysVarIds)
      if (!fn(id))
        return false;
    return true;
  }
  const int id = transform.simpleSysVarId();
  // With no variable to visit, the walk counts as complete and fn is not called.
  return id <= 0 || fn(id);
}

} // namespace

ZtDArray<int> transformSysVarIds(const ZaUnlockedTransform &transform) {
  ZtDArray<int> ids;
  forEachSysVar(transform, [&](int id) {
    append(ids, id);
    return true;
  });
  return ids;
}

ZtDArray<int> unlockedSysVarIds(const ZaLockedTransform &locked) {
  ZtDArray<int> ids;
  // The transform pointer is dereferenced unchecked here and in the queries below, so it must not
  // be null; only the lock set may be.
  forEachSysVar(*locked.transform, [&](int id) {
    if (!zarig::isLocked(locked.locks, id))
      append(ids, id);
    return true;
  });
  return ids;
}

bool usesSysVar(const ZaUnlockedTransform &transform, int id) {
  // The callback answers false on a match, which stops the walk early, so an unfinished walk means
  // the id was found. With terms 4, 7, 9 and id 7, the walk ends at 7 and the result is true.
  return !forEachSysVar(transform, [id](int used) { return used != id; });
}

bool usesFreeSysVar(const ZaLockedTransform &locked, int id) {
  return !zarig::isLocked(locked.locks, id) &&
         usesSysVar(*locked.transform, id);
}

bool freeSysVar(const ZaLockedTransform &locked, int *id) {
  // A combination is refused even if just one of its terms is free.
  if (locked.transform->sysVarComb())
    return false;
  const int used = locked.transform->simpleSysVarId();
  if (used <= 0 || zarig::isLocked(locked.locks, used))
    return false;
  *id = used;
  return true;
}

int effectiveType(const ZaLockedTransform &locked) {
  const ZaUnlockedTransform &t = *locked.transform;
  const int used = t.simpleSysVarId();
  // A transform that is neither simple nor combined reports variable 0 and so keeps its type too.
  if (t.sysVarComb() || used <= 0 || !zarig::isLocked(locked.locks, used))
    return t.type;
  // A ZaRotation on variable 5 gives 3 while 5 is locked; the stored type stays 2.
  return t.isRotation() ? ZaUnlockedTransform::CombRotationType
                        : ZaUnlockedTransform::CombTranslationType;
}

ZtStr lockedTypeName(const ZaLockedTransform &locked, bool shortForm) {
  return transformTypeName(effectiveType(locked), shortForm);
}
