//===- toolkit/math/ZtQuaternion.h - Quaternions ----------------*- C++ -*-===//
//
// ZtQuaternion is w followed by the vector part v. A unit quaternion
// (cos(a/2), u sin(a/2)) stands for the rotation by a about the unit axis u;
// q and -q stand for the same rotation. The matrix of q in row form maps a
// point to the same point as rotateByQuaternion. Out-parameters come first
// (except in matrixToQuaternion) and may alias the inputs.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTQUATERNION_H
#define LW_TOOLKIT_MATH_ZTQUATERNION_H

#include "toolkit/math/ZtMatrix3.h"
#include "toolkit/math/ZtPoint.h"

#include <iosfwd>

/// A quaternion w + v; a new one is all zeros.
struct ZtQuaternion {
  float w = 0.0f;
  ZtPoint v;

  constexpr ZtQuaternion() = default;
  constexpr ZtQuaternion(float pw, float px, float py, float pz)
      : w(pw), v(px, py, pz) {}
};

void negateQuaternion(ZtQuaternion &out, const ZtQuaternion &q);
void scaleQuaternion(ZtQuaternion &out, const ZtQuaternion &q, float s);
void addQuaternion(ZtQuaternion &out, const ZtQuaternion &a,
                   const ZtQuaternion &b);
void conjugateQuaternion(ZtQuaternion &out, const ZtQuaternion &q);
/// The Hamilton product a * b.
void mulQuaternion(ZtQuaternion &out, const ZtQuaternion &a,
                   const ZtQuaternion &b);
float dotQuaternion(const ZtQuaternion &a, const ZtQuaternion &b);
/// The rotation of p by the unit quaternion q.
void rotateByQuaternion(ZtPoint &out, const ZtPoint &p, const ZtQuaternion &q);
/// Spherical interpolation from q0 (t = 0) to q1 (t = 1). q1 is not negated
/// when the two lie in opposite hemispheres, so the path may be the longer
/// arc; when q0 and q1 are parallel the result is q0.
void slerp(ZtQuaternion &out, const ZtQuaternion &q0, const ZtQuaternion &q1,
           float t);

/// The row-form rotation matrix of q; q is not normalised first.
void quaternionToMatrix3(ZtMatrix3 &out, const ZtQuaternion &q);
/// A unit quaternion of a rotation matrix, by way of its Euler angles in
/// the order X, Y, Z: qX * qY * qZ.
void matrixToQuaternion(const ZtMatrix3 &r, ZtQuaternion &out);

/// Writes "(" w "," then v as a ZtPoint, then ")".
std::ostream &operator<<(std::ostream &os, const ZtQuaternion &q);

#endif // LW_TOOLKIT_MATH_ZTQUATERNION_H
