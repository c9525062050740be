//===- rig/transform/ZaUnlockedTransform.cpp - Driven transforms ----------===//

#include "rig/transform/ZaUnlockedTransform.h"

#include "rig/motion/ZaFrame.h"
#include "rig/transform/ZaDofCodes.h"
#include "toolkit/math/ZtCoordSystem.h"

#include <ostream>

using zarig::CombTransform;
using zarig::SimpleTransform;

namespace {

/// The move of the transform's kind by amount.
void move(const ZaUnlockedTransform &t, ZtCoordSystem &system, float amount) {
  // The kind comes from type, not from the object's class, and an axis outside 0 to 2 moves
  // nothing.
  if (t.isRotation())
    rotateAboutAxis(system, t.axis, amount);
  else
    translateAlongAxis(system, t.axis, amount);
}

} // namespace

//===--- The base ---------------------------------------------------------===//

bool ZaUnlockedTransform::equals(const ZaUnlockedTransform &other) const {
  return type == other.type && axis == other.axis;
}

void ZaUnlockedTransform::setSysVarId(int id) {
  // The cast relies on form_, which only the constructors set; type is public and may be changed,
  // so it could not vouch for the class.
  if (form_ == Form::Simple)
    static_cast<SimpleTransform *>(this)->sysVarId = id;
}

//===--- Simple transforms ------------------------------------------------===//

void SimpleTransform::apply(const ZaFrame &frame, ZtCoordSystem &system) const {
  // Only 0 counts as unmapped. Any other id outside the frame still reaches move, with the amount
  // 0.
  if (sysVarId != 0)
    move(*this, system, value(frame));
}

float SimpleTransform::value(const ZaFrame &frame) const {
  if (sysVarId < 1 || sysVarId > frame.count())
    return 0.0f;
  return frame[sysVarId - 1];
}

void SimpleTransform::setValue(ZaFrame &frame, float x) const {
  if (sysVarId >= 1 && sysVarId <= frame.count())
    frame[sysVarId - 1] = x;
}

void SimpleTransform::print(std::ostream &out) const {
  out << (isRotation() ? "Rotation  " : "Translation  ");
  writeAxis(out, axis) << "  " << sysVarId;
}

bool SimpleTransform::equals(const ZaUnlockedTransform &other) const {
  // The type comparison matters here: a combined transform reports variable 0, just as an unmapped
  // simple one does.
  return ZaUnlockedTransform::equals(other) &&
         simpleSysVarId() == other.simpleSysVarId();
}

//===--- Combined transforms ----------------------------------------------===//

void CombTransform::apply(const ZaFrame &frame, ZtCoordSystem &system) const {
  // There is no test for an empty combination: without terms it still moves the system by its
  // constant.
  move(*this, system, value(frame));
}

float CombTransform::value(const ZaFrame &frame) const {
  // The qualified name is required; a plain value(frame) would call this override again without
  // end.
  return ZaSysVarComb::value(frame);
}

void CombTransform::setValue(ZaFrame &frame, float x) const {
  ZaSysVarComb::setValue(frame, x);
}

void CombTransform::print(std::ostream &out) const {
  out << (isRotation() ? "CombRotation  " : "CombTranslation  ");
  writeAxis(out, axis) << "  " << '\n';
  ZaSysVarComb::print(out);
}

bool CombTransform::equals(const ZaUnlockedTransform &other) const {
  const ZaSysVarComb *comb = other.sysVarComb();
  // sysVarComb() is null for transforms that are not combined, so comb is tested before it is
  // dereferenced. The cast picks the comparison of constant and terms; type and axis are covered
  // by the base call.
  return ZaUnlockedTransform::equals(other) && comb &&
         static_cast<const ZaSysVarComb &>(*this) == *comb;
}
