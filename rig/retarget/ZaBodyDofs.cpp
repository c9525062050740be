//===- rig/retarget/ZaBodyDofs.cpp - Body maps laid out -------------------===//

#include "rig/retarget/ZaBodyDofs.h"

#include "rig/mapping/ZaUnlockedBodyMap.h"
#include "rig/transform/ZaLockSet.h"
#include "rig/transform/ZaSysVarComb.h"
#include "toolkit/containers/ZtList.h"

#include <algorithm>

using zarig::BodyDofs;

// A layout is made for every body of every frame interpolated: the entries
// held inline are added inline.
inline BodyDofs::Dof &BodyDofs::added() {
  return count_ < kInline ? inline_[count_++] : spilled();
}

BodyDofs::Dof &BodyDofs::spilled() {
  if (spilled_.empty())
    spilled_.assign(inline_, inline_ + count_);
  spilled_.emplace_back();
  ++count_;
  return spilled_.back();
}

BodyDofs::BodyDofs(ZaWritableBodyMapWrapper wrapper) : wrapper_(wrapper) {
  if (!wrapper.bodyMap)
    return;
  int found = 0;
  zt::forEachIn(wrapper.bodyMap->transforms, [&](const ZaUnlockedTransform *t) {
    Dof &dof = added();
    dof.transform = t;
    dof.combination = t->sysVarComb();
    dof.simpleSysVarId = t->simpleSysVarId();
    dof.type = t->type;
    dof.axis = t->axis;
    dof.rotation = t->isRotation();
    dof.combined = t->isCombined();
    dof.locked = zarig::isLocked(wrapper.locks, dof.simpleSysVarId);
    dof.slot = dof.simpleSysVarId >= 1 ? dof.simpleSysVarId - 1 : -1;
    dof.writable = dof.slot >= 0 && !dof.locked;
    // The rotation order counts every rotation about an axis, mapped or
    // not; one about no axis (made in code) is skipped, as posing skips it.
    if (!dof.rotation || !dof.hasValidAxis())
      return;
    if (found < 3)
      order_[found++] = dof.axis + 1;
    if (dof.isMapped())
      has_[dof.axis] = true;
  });
  // Fewer than three rotations: the missing axes follow in axis order.
  for (int code = 1; code <= 3 && found < 3; ++code)
    if (std::find(order_, order_ + found, code) == order_ + found)
      order_[found++] = code;
}

void BodyDofs::valuesByAxis(float out[3], const ZaFrame &frame,
                            bool rotations) const {
  out[0] = out[1] = out[2] = 0.0f;
  for (const Dof &dof : *this)
    if (dof.rotation == rotations && dof.isMapped() && dof.hasValidAxis())
      out[dof.axis] = dof.value(frame);
}

void BodyDofs::setValuesByAxis(ZaFrame &frame, const float values[3],
                               bool rotations) const {
  for (const Dof &dof : *this) {
    if (dof.rotation != rotations || !dof.hasValidAxis())
      continue;
    const float value = values[dof.axis];
    if (dof.combination) {
      // The free variables alone take the change.
      dof.combination->reduceLocked(wrapper_.locks, frame)
          .setValue(frame, value);
    } else if (dof.writable) {
      dof.setValue(frame, value);
    }
  }
}

void BodyDofs::rotationAngles(float out[3], const ZaFrame &frame) const {
  valuesByAxis(out, frame, true);
}

void BodyDofs::translationValues(float out[3], const ZaFrame &frame) const {
  valuesByAxis(out, frame, false);
}

void BodyDofs::setRotationAngles(ZaFrame &frame, const float angles[3]) const {
  setValuesByAxis(frame, angles, true);
}

void BodyDofs::setTranslation(ZaFrame &frame, const float values[3]) const {
  setValuesByAxis(frame, values, false);
}
