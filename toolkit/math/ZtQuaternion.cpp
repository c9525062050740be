//===- toolkit/math/ZtQuaternion.cpp - Quaternions ------------------------===//

#include "toolkit/math/ZtQuaternion.h"

#include "toolkit/math/ZtEuler.h"

#include <cmath>
#include <ostream>

// Does single-precision quaternion arithmetic and converts between unit quaternions and rotation
// matrices. Results are built whole before they are assigned to out, which is what lets out be one
// of the inputs. slerp takes its angle from dotQuaternion, and matrixToQuaternion chains
// half-angle quaternions with mulQuaternion. Nothing here normalises, so the rotation functions
// rely on unit length from the caller.
void negateQuaternion(ZtQuaternion &out, const ZtQuaternion &q) {
  out = ZtQuaternion(-q.w, -q.v.x, -q.v.y, -q.v.z);
}

void scaleQuaternion(ZtQuaternion &out, const ZtQuaternion &q, float s) {
  out = ZtQuaternion(q.w * s, q.v.x * s, q.v.y * s, q.v.z * s);
}

void addQuaternion(ZtQuaternion &out, const ZtQuaternion &a,
                   const ZtQuaternion &b) {
  out = ZtQuaternion(a.w + b.w, a.v.x + b.v.x, a.v.y + b.v.y, a.v.z + b.v.z);
}

void conjugateQuaternion(ZtQuaternion &out, const ZtQuaternion &q) {
  out = ZtQuaternion(q.w, -q.v.x, -q.v.y, -q.v.z);
}

void mulQuaternion(ZtQuaternion &out, const ZtQuaternion &a,
                   const ZtQuaternion &b) {
  // The cross product makes the order matter: (0,1,0,0) times (0,0,1,0) is (0,0,0,1), and swapped
  // it is (0,0,0,-1).
  ZtPoint c = crossProduct(a.v, b.v);
  out = ZtQuaternion(a.w * b.w - a.v.dot(b.v), a.w * b.v.x + b.w * a.v.x + c.x,
                     a.w * b.v.y + b.w * a.v.y + c.y,
                     a.w * b.v.z + b.w * a.v.z + c.z);
}

float dotQuaternion(const ZtQuaternion &a, const ZtQuaternion &b) {
  return a.w * b.w + a.v.dot(b.v);
}

void rotateByQuaternion(ZtPoint &out, const ZtPoint &p, const ZtQuaternion &q) {
  // Expands q p q* to p + w t + v x t with t = 2 (v x p). For q = (0.7071, 0, 0, 0.7071) and p =
  // (1, 0, 0), t is (0, 1.4142, 0) and the result (0, 1, 0).
  ZtPoint c = crossProduct(q.v, p);
  ZtPoint t(2.0f * c.x, 2.0f * c.y, 2.0f * c.z);
  ZtPoint u = crossProduct(q.v, t);
  out = ZtPoint(p.x + q.w * t.x + u.x, p.y + q.w * t.y + u.y,
                p.z + q.w * t.z + u.z);
}

void slerp(ZtQuaternion &out, const ZtQuaternion &q0, const ZtQuaternion &q1,
           float t) {
  float d = dotQuaternion(q0, q1);
  float c = std::sqrt(1.0f - d * d);
  float theta = std::acos(d);
  // The negated test also catches a NaN c, which arises when rounding pushes d just past 1 or -1.
  if (!(c > 0.0f)) {
    out = q0;
    return;
  }
  // c is sin(theta). For perpendicular inputs and t = 0.5 both weights are sin(pi/4) = 0.7071.
  float w0 =
      static_cast<float>(std::sin(static_cast<double>((1.0f - t) * theta)) /
                         static_cast<double>(c));
  float w1 = static_cast<float>(std::sin(static_cast<double>(t * theta)) /
                                static_cast<double>(c));
  out = ZtQuaternion(w0 * q0.w + w1 * q1.w, w0 * q0.v.x + w1 * q1.v.x,
                     w0 * q0.v.y + w1 * q1.v.y, w0 * q0.v.z + w1 * q1.v.z);
}

void quaternionToMatrix3(ZtMatrix3 &out, const ZtQuaternion &q) {
  float w = q.w, x = q.v.x, y = q.v.y, z = q.v.z;
  const float r[9] = {1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z),
                      2.0f * (x * z - w * y),        2.0f * (x * y - w * z),
                      1.0f - 2.0f * (z * z + x * x), 2.0f * (y * z + w * x),
                      2.0f * (x * z + w * y),        2.0f * (y * z - w * x),
                      1.0f - 2.0f * (x * x + y * y)};
  for (int i = 0; i < 9; ++i)
    out.m[i] = r[i];
}

// The quaternion of the rotation by `angle` about the axis of index `axis`.
static ZtQuaternion halfAngleQuaternion(int axis, float angle) {
  float s, c;
  // Half the angle, because q acts on both sides of the point when it rotates.
  sincosf(angle / 2.0f, &s, &c);
  ZtQuaternion q(c, 0.0f, 0.0f, 0.0f);
  (axis == 0 ? q.v.x : axis == 1 ? q.v.y : q.v.z) = s;
  return q;
}

void matrixToQuaternion(const ZtMatrix3 &r, ZtQuaternion &out) {
  static const ZtRotationOrder kOrderXYZ = {1, 2, 3};
  float a[3] = {0.0f, 0.0f, 0.0f};
  matrixToEuler(a, kOrderXYZ, r);
  ZtQuaternion q;
  // In a product the right factor acts on a point first, so Z turns first and X last.
  mulQuaternion(q, halfAngleQuaternion(0, a[0]), halfAngleQuaternion(1, a[1]));
  mulQuaternion(out, q, halfAngleQuaternion(2, a[2]));
}

std::ostream &operator<<(std::ostream &os, const ZtQuaternion &q) {
  return os << "(" << q.w << "," << q.v << ")";
}
