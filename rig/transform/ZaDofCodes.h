//===- rig/transform/ZaDofCodes.h - Degrees of freedom ----------*- C++ -*-===//
//
// Files and tables name a transform's degree of freedom by its DOF code:
// tx 1, ty 2, tz 3 (translations along X, Y, Z), rx 4, ry 5, rz 6
// (rotations about them). The slot index orders the DOFs when a body map's
// order is normalised: rx 0, ry 1, rz 2, tx 3, ty 4, tz 5. This header
// also holds the names of the transform types and axes, and the two
// elementary moves that transforms apply.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_TRANSFORM_ZADOFCODES_H
#define LW_RIG_TRANSFORM_ZADOFCODES_H

#include "toolkit/text/ZtStr.h"

#include <iosfwd>

class ZaUnlockedTransform;
class ZtCoordSystem;
class ZtMatrix3;

/// Axis 1 gives 2, axis 2 gives 3, any other axis 1; plus 3 for rotations.
int dofCode(const ZaUnlockedTransform &transform);
/// The slot index of the transform's DOF; 3 for an axis outside 0..2.
int dofSlotIndex(const ZaUnlockedTransform &transform);
/// For codes 1 to 6: kind 1 (translation) or 2 (rotation) and axis
/// (code - 1) mod 3, and true. Any other code: false, nothing written.
bool dofKindAndAxis(int code, int *axis, int *kind);
/// "tx" ... "rz" for 1 to 6; null otherwise.
ZtStr dofName(int code);
/// The code of "tx" ... "rz" in any case; -1 for any other text.
int dofCodeFromName(const ZtStr &text);

/// "Translation", "Combination Translation", "Rotation", "Combination
/// Rotation" for types 0 to 3 ("T", "CT", "R", "CR" short); null otherwise.
ZtStr transformTypeName(int type, bool shortForm);
ZtStr transformTypeName(const ZaUnlockedTransform &transform, bool shortForm);
/// "X", "Y" or "Z", followed by "Axis" unless shortForm; null for other
/// axes.
ZtStr axisName(const ZaUnlockedTransform &transform, bool shortForm);
/// "XAxis" for 0, "YAxis" for 1, "ZAxis" for every other value.
std::ostream &writeAxis(std::ostream &out, int axis);

/// system := R(axis, angle) * system for axes 0 to 2; others change
/// nothing.
void rotateAboutAxis(ZtCoordSystem &system, int axis, float angle);
/// The same for a rotation matrix.
void rotateAboutAxis(ZtMatrix3 &rotation, int axis, float angle);
/// system := T(axis, distance) * system for axes 0 to 2; others change
/// nothing.
void translateAlongAxis(ZtCoordSystem &system, int axis, float distance);

#endif // LW_RIG_TRANSFORM_ZADOFCODES_H
