//===- rig/pose/ZaBodyMapWrapper.cpp - Body maps and their locks ----------===//

#include "rig/pose/ZaBodyMapWrapper.h"

#include "model/ZaGenericBody.h"
#include "rig/mapping/ZaLockedMapping.h"
#include "rig/motion/ZaFrame.h"
#include "rig/transform/ZaArrayAppend.h"
#include "rig/transform/ZaLockedTransform.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/math/ZtCoordSystem.h"

using zarig::append;

namespace {

/// A lock set that locks nothing by its ids.
bool isEmptyLockSet(const ZaLockSet *locks) {
  // The active flag plays no part here: an inactive set that holds ids still counts as non-empty,
  // which sameLockSets relies on when it goes on to compare the flags.
  return !locks || locks->ids.empty();
}

/// Appends the first free variable of every transform of the wrapper's
/// body map for which rotations tells whether it is wanted.
void appendFirstFreeSysVars(ZtArray<int> &out,
                            const ZaWritableBodyMapWrapper &wrapper,
                            bool rotations) {
  // Cleared before the body map test, so a wrapper without one yields an empty list, not the
  // caller's old contents.
  out.setSize(0);
  if (!wrapper.bodyMap)
    return;
  zt::forEachIn(wrapper.bodyMap->transforms, [&](const ZaUnlockedTransform *t) {
    if (t->isRotation() != rotations)
      return;
    // Pairs the transform with the wrapper's locks for the free function of this name, not the
    // member function. A transform contributes one id at most: free ids {5, 6} append 5, and a
    // fully locked transform appends nothing. Positions in out therefore do not line up with
    // positions in the transform list.
    const ZtDArray<int> free = unlockedSysVarIds({t, wrapper.locks});
    if (free.count() > 0)
      append(out, free[0]);
  });
}

/// Sets every transform of one kind (rotations or translations) to the
/// value of its axis, leaving the locked variables alone.
void setValuesByAxis(ZaFrame &frame, const ZaWritableBodyMapWrapper &wrapper,
                     const float values[3], bool rotations) {
  if (!wrapper.bodyMap)
    return;
  // The frame changes during the walk, so a later transform works on values that earlier ones have
  // written. Where two simple transforms share a variable, the later one in list order decides its
  // value.
  zt::forEachIn(wrapper.bodyMap->transforms, [&](const ZaUnlockedTransform *t) {
    // The axis test also guards values[t->axis], which has three elements.
    if (t->isRotation() != rotations || t->axis < 0 || t->axis > 2)
      return;
    const float value = values[t->axis];
    if (const ZaSysVarComb *comb = t->sysVarComb()) {
      // The free variables alone take the change.
      const ZaSysVarComb free = comb->reduceLocked(wrapper.locks, frame);
      // Solves for the value with the locked part held constant. For v3 + v4 with v4 locked at 5
      // and a target of 11, the reduced combination is v3 + 5, so v3 ends at 6 and v4 stays.
      free.setValue(frame, value);
      return;
    }
    // Id 0 means the transform has no variable, so there is no element of the frame to write.
    const int id = t->simpleSysVarId();
    if (id != 0 && !zarig::isLocked(wrapper.locks, id))
      t->setValue(frame, value);
  });
}

/// The combination of a combined transform equal to \p locked in this
/// frame with its locked variables fixed.
ZaSysVarComb lockedCombination(const ZaLockedTransform &locked,
                               const ZaFrame &frame) {
  const ZaUnlockedTransform &t = *locked.transform;
  if (const ZaSysVarComb *comb = t.sysVarComb())
    return comb->reduceLocked(locked.locks, frame);
  // A simple transform becomes a bare constant whether or not its variable is locked, since the
  // locks are not consulted on this path. With no terms, the result offers no variable to change.
  ZaSysVarComb fixed;
  fixed.constant = t.value(frame);
  return fixed;
}

// The loop shared by both fillBodyMapWrappers overloads; make builds the wrapper kind from a body
// map pointer that has already passed the null and range tests.
template <typename Wrapper, typename Mapping, typename Make>
void fillWrappers(ZtDArray<ZtWrapperPtr<Wrapper>> &wrappers,
                  const Mapping &mapping, Make make) {
  // The array is neither resized nor cleared, so entries of bodies the mapping does not cover keep
  // what they held. Reusing an array from another mapping needs a reset first.
  zt::forEachIn(mapping.bodyMaps, [&](ZaUnlockedBodyMap *bodyMap) {
    if (bodyMap && bodyMap->bodyId >= 0 && bodyMap->bodyId < wrappers.count())
      wrappers[bodyMap->bodyId] = ZtWrapperPtr<Wrapper>(make(bodyMap));
  });
}

} // namespace

//===--- Lock-aware queries -----------------------------------------------===//

void ZaWritableBodyMapWrapper::unlockedSysVarIds(ZtArray<int> &out) const {
  out.setSize(0);
  if (!bodyMap)
    return;
  // The ids are gathered in a scratch array first, as sysVarIds knows nothing of the locks; the
  // loop then copies the free ones in the same order.
  ZtDArray<int> used;
  bodyMap->sysVarIds(used);
  for (int id : used)
    if (!zarig::isLocked(locks, id))
      append(out, id);
}

void ZaWritableBodyMapWrapper::freeRotationSysVars(ZtArray<int> &out) const {
  appendFirstFreeSysVars(out, *this, true);
}

void ZaWritableBodyMapWrapper::freeTranslationSysVars(ZtArray<int> &out) const {
  appendFirstFreeSysVars(out, *this, false);
}

bool sameLockSets(const ZaWritableBodyMapWrapper &a,
                  const ZaWritableBodyMapWrapper &b) {
  const bool aEmpty = isEmptyLockSet(a.locks);
  const bool bEmpty = isEmptyLockSet(b.locks);
  // Past this return both lock pointers are non-null, which the comparison below needs. Two sets
  // holding the same ids still differ if one is active and the other is not.
  if (aEmpty || bEmpty)
    return aEmpty && bEmpty;
  return a.locks->ids == b.locks->ids && a.locks->active == b.locks->active;
}

//===--- Wrapper arrays and motion systems --------------------------------===//

void fillBodyMapWrappers(zarig::WritableWrappers &wrappers,
                         const ZaLockedMapping &mapping) {
  // Each entry points at the lock set inside the mapping, so later edits to those locks show
  // through wrappers already filled.
  fillWrappers(wrappers, mapping, [&](ZaUnlockedBodyMap *bodyMap) {
    return ZaWritableBodyMapWrapper{bodyMap, &mapping.locks};
  });
}

void fillBodyMapWrappers(zarig::ReadOnlyWrappers &wrappers,
                         const ZaUnlockedMapping &mapping) {
  fillWrappers(wrappers, mapping, [](const ZaUnlockedBodyMap *bodyMap) {
    return ZaReadOnlyBodyMapWrapper{bodyMap};
  });
}

void applyWrappedTransforms(ZtCoordSystem &system, const ZaFrame &frame,
                            ZaWritableBodyMapWrapper wrapper) {
  if (!wrapper.bodyMap)
    return;
  // Builds on whatever system already holds. A caller that wants the body's motion alone must
  // start from the identity, as bodyCoordSystemFromWrapper does.
  zt::forEachIn(wrapper.bodyMap->transforms,
                [&](const ZaUnlockedTransform *t) { t->apply(frame, system); });
}

void bodyCoordSystemFromWrapper(ZtCoordSystem &out, const ZaFrame &frame,
                                ZaWritableBodyMapWrapper wrapper) {
  out.setScalar(1.0f);
  applyWrappedTransforms(out, frame, wrapper);
}

void bodyCoordSystemFromMapping(ZtCoordSystem &out, const ZaFrame &frame,
                                const ZaLockedMapping &mapping,
                                const ZaGenericBody &body) {
  // A body without body map gives a null pointer here, which needs no test: applyWrappedTransforms
  // returns early and leaves the identity.
  const ZaWritableBodyMapWrapper wrapper{mapping.byBodyId(body.id()),
                                         &mapping.locks};
  bodyCoordSystemFromWrapper(out, frame, wrapper);
}

//===--- Writing into a frame ---------------------------------------------===//

void setRotationAngles(ZaFrame &frame, ZaWritableBodyMapWrapper wrapper,
                       const float angles[3]) {
  setValuesByAxis(frame, wrapper, angles, true);
}

void setRotationAngles(ZaFrame &frame, ZaWritableBodyMapWrapper wrapper,
                       const ZtArray<float> &angles) {
  // The shared walk may read index 2, so a shorter array must not reach it.
  if (angles.count() >= 3)
    setValuesByAxis(frame, wrapper, angles.data(), true);
}

void setTranslation(ZaFrame &frame, ZaWritableBodyMapWrapper wrapper,
                    const float values[3]) {
  setValuesByAxis(frame, wrapper, values, false);
}

void lockedCombTranslation(ZaCombTranslation &out,
                           const ZaLockedTransform &locked,
                           const ZaFrame &frame) {
  out.axis = locked.transform->axis;
  // The cast selects the combination base of out, so a plain ZaSysVarComb can be assigned to it;
  // the axis is taken from the transform separately.
  static_cast<ZaSysVarComb &>(out) = lockedCombination(locked, frame);
}

void lockedCombRotation(ZaCombRotation &out, const ZaLockedTransform &locked,
                        const ZaFrame &frame) {
  out.axis = locked.transform->axis;
  static_cast<ZaSysVarComb &>(out) = lockedCombination(locked, frame);
}
