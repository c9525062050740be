//===- toolkit/math/ZtRotation.h - Rotations, rigid inverses --*- C++ -*-===//
//
// Rotation matrices in the row-vector convention and the operations that
// rely on a matrix being a rotation: the rigid, scaled-rigid and affine
// inverses and the pull-back of a drifting matrix to the nearest rotation.
// The in-place rotations about axes are members of ZtMatrix3 and
// ZtCoordSystem and are defined in ZtRotation.cpp.
//
// A positive angle turns right-handedly: X towards Y about Z, Y towards Z
// about X, Z towards X about Y. With c = cos and s = sin:
//   E_X = rows (1, 0, 0), (0, c, s), (0, -s, c)
//   E_Y = rows (c, 0, -s), (0, 1, 0), (s, 0, c)
//   E_Z = rows (c, s, 0), (-s, c, 0), (0, 0, 1)
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTROTATION_H
#define LW_TOOLKIT_MATH_ZTROTATION_H

#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/math/ZtMatrix3.h"
#include "toolkit/math/ZtPoint.h"

namespace zt {

/// out = the elementary rotation about axis index 0 (X), 1 (Y) or 2 (Z)
/// with the given cosine and sine; other indices leave out untouched.
void elementaryRotation(ZtMatrix3 &out, int axis, float c, float s);

/// out = R(u, angle), the rotation about the unit axis u (used as given),
/// with cosine and sine from one single-precision evaluation.
void axisAngleRotation(ZtMatrix3 &out, const ZtPoint &u, float angle);

} // namespace zt

/// The inverse of a rigid coordinate system (orthonormal rotation part):
/// transposed rotation, translation -(t . row i); column 3 = (0, 0, 0, 1).
void invertRigid(ZtCoordSystem &out, const ZtCoordSystem &m);
void invertRigid(ZtCoordSystem &m);

/// The inverse of a coordinate system whose rows 0 to 2 are orthogonal with
/// any lengths (per-axis scales). A row of length 0 stays 0 and maps to 0.
void invertScaledRigid(ZtCoordSystem &out, const ZtCoordSystem &m);
void invertScaledRigid(ZtCoordSystem &m);

namespace zt {

/// Whether invertScaledRigid gives the inverse of \p m: every element
/// finite and rows 0 to 2 of a finite length other than 0.
bool isScaledRigidInvertible(const ZtCoordSystem &m);

} // namespace zt

/// The inverse of an affine coordinate system with an invertible 3x3 part.
void invertAffine(ZtCoordSystem &out, const ZtCoordSystem &m);

/// Replaces a near-rotation A by A * (A^T A)^(-1/2), by a fixed nine-term
/// series (it converges while the eigenvalues of A^T A lie in (0, 2)).
void nearestRotation(ZtMatrix3 &a);
/// The same on the upper-left 3x3; row 3 and column 3 stay.
void nearestRotation(ZtCoordSystem &a);

#endif // LW_TOOLKIT_MATH_ZTROTATION_H
