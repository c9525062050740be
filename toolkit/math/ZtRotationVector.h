//===- toolkit/math/ZtRotationVector.h - Rotation vectors -------*- C++ -*-===//
//
// A rotation vector is a ZtPoint whose direction is the rotation axis and
// whose length is the angle in radians; the zero vector is the identity.
// Interpolation blends rotations in this form.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTROTATIONVECTOR_H
#define LW_TOOLKIT_MATH_ZTROTATIONVECTOR_H

#include "toolkit/math/ZtMatrix3.h"
#include "toolkit/math/ZtPoint.h"

/// The rotation matrix of a rotation vector.
void rotationVectorToMatrix(ZtMatrix3 &out, const ZtPoint &v);
/// The rotation vector of a rotation matrix, with an angle in [-pi, pi]: a
/// rotation by more than pi comes back as the shorter rotation about the
/// opposite direction.
void matrixToRotationVector(const ZtMatrix3 &r, ZtPoint &out);

#endif // LW_TOOLKIT_MATH_ZTROTATIONVECTOR_H
