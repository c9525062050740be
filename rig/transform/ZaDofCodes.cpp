//===- rig/transform/ZaDofCodes.cpp - Degrees of freedom ------------------===//

#include "rig/transform/ZaDofCodes.h"

#include "rig/transform/ZaUnlockedTransform.h"
#include "toolkit/math/ZtCoordSystem.h"

#include <ostream>

namespace {

// Entry i names DOF code i + 1. dofName and dofCodeFromName both index with code - 1, so the order
// must follow the codes.
constexpr const char *kDofNames[] = {"tx", "ty", "tz", "rx", "ry", "rz"};
// Indexed by the transform type, so this table and the short one below must keep the order of
// ZaUnlockedTransform::Type.
constexpr const char *kTypeNames[] = {"Translation", "Combination Translation",
                                      "Rotation", "Combination Rotation"};
constexpr const char *kShortTypeNames[] = {"T", "CT", "R", "CR"};

} // namespace

int dofCode(const ZaUnlockedTransform &transform) {
  // An axis outside 0 to 2 is coded like X: a rotation with axis 7 gives 1 + 3 = 4.
  const int code = transform.axis == 1 ? 2 : transform.axis == 2 ? 3 : 1;
  return transform.isRotation() ? code + 3 : code;
}

int dofSlotIndex(const ZaUnlockedTransform &transform) {
  // Slot 3 is also the slot of a translation along X, so the result alone does not tell a bad axis
  // from that one.
  if (transform.axis < 0 || transform.axis > 2)
    return 3;
  // Rotations come first here, the reverse of the DOF codes: a rotation about Y has slot 1 but
  // code 5, a translation along Y slot 4 but code 2.
  return transform.isRotation() ? transform.axis : transform.axis + 3;
}

bool dofKindAndAxis(int code, int *axis, int *kind) {
  if (code < 1 || code > 6)
    return false;
  *axis = (code - 1) % 3;
  *kind = code <= 3 ? 1 : 2;
  return true;
}

ZtStr dofName(int code) {
  return code >= 1 && code <= 6 ? ZtStr(kDofNames[code - 1]) : ZtStr();
}

int dofCodeFromName(const ZtStr &text) {
  for (int code = 1; code <= 6; ++code)
    if (text.compareNoCase(kDofNames[code - 1]) == 0)
      return code;
  return -1;
}

ZtStr transformTypeName(int type, bool shortForm) {
  if (type < 0 || type > 3)
    return ZtStr();
  return shortForm ? kShortTypeNames[type] : kTypeNames[type];
}

ZtStr transformTypeName(const ZaUnlockedTransform &transform, bool shortForm) {
  return transformTypeName(transform.type, shortForm);
}

ZtStr axisName(const ZaUnlockedTransform &transform, bool shortForm) {
  if (transform.axis < 0 || transform.axis > 2)
    return ZtStr();
  // The range check above keeps the sum within 'X' to 'Z'; the second element ends the string.
  const char letter[2] = {char('X' + transform.axis), '\0'};
  return shortForm ? ZtStr(letter) : ZtStr(letter) + "Axis";
}

std::ostream &writeAxis(std::ostream &out, int axis) {
  return out << (axis == 0 ? "XAxis" : axis == 1 ? "YAxis" : "ZAxis");
}

namespace {

/// m := R(axis, angle) * m for axes 0 to 2, for either kind of matrix.
template <typename Matrix> void preRotateAbout(Matrix &m, int axis, float a) {
  // One body serves both matrix types because they share the preRotate member names.
  if (axis == 0)
    m.preRotateX(a);
  else if (axis == 1)
    m.preRotateY(a);
  else if (axis == 2)
    m.preRotateZ(a);
}

} // namespace

void rotateAboutAxis(ZtCoordSystem &system, int axis, float angle) {
  preRotateAbout(system, axis, angle);
}

void rotateAboutAxis(ZtMatrix3 &rotation, int axis, float angle) {
  preRotateAbout(rotation, axis, angle);
}

void translateAlongAxis(ZtCoordSystem &system, int axis, float distance) {
  if (axis == 0)
    system.preTranslateX(distance);
  else if (axis == 1)
    system.preTranslateY(distance);
  else if (axis == 2)
    system.preTranslateZ(distance);
}
