//===- toolkit/math/ZtRotationVector.cpp - Rotation vectors ---------------===//

#include "toolkit/math/ZtRotationVector.h"

#include "toolkit/math/ZtQuaternion.h"
#include "toolkit/math/ZtRotation.h"

#include <cmath>

// Converts rotation vectors to matrices by splitting them into unit axis and angle, and matrices
// back to vectors by way of a quaternion.
void rotationVectorToMatrix(ZtMatrix3 &out, const ZtPoint &v) {
  float theta = v.length();
  if (!(theta > 0.0f)) {
    out = matrix3Identity;
    return;
  }
  zt::axisAngleRotation(out, ZtPoint(v.x / theta, v.y / theta, v.z / theta),
                        theta);
}

void matrixToRotationVector(const ZtMatrix3 &r, ZtPoint &out) {
  constexpr float kPi = 3.1415927f, kTwoPi = 6.2831855f;
  ZtQuaternion q;
  matrixToQuaternion(r, q);
  float s = q.v.length();
  // s is not negative, so theta starts between 0 and 2 pi. A value of 4.71 becomes -1.57 below,
  // and the negative factor reverses the axis.
  float theta = static_cast<float>(
      2.0 * std::atan2(static_cast<double>(s), static_cast<double>(q.w)));
  if (theta > kPi)
    theta -= kTwoPi;
  else if (theta < -kPi)
    theta += kTwoPi;
  if (static_cast<double>(s) > 0.001)
    out = ZtPoint(q.v.x * theta / s, q.v.y * theta / s, q.v.z * theta / s);
  else
    out = ZtPoint(2.0f * q.v.x, 2.0f * q.v.y, 2.0f * q.v.z);
}
