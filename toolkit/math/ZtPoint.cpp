//===- toolkit/math/ZtPoint.cpp - Points and vectors in 3D ----------------===//

#include "toolkit/math/ZtPoint.h"

#include <cmath>
#include <ostream>

// Compares, measures and multiplies single points. Equality is tolerant while the order is exact,
// so two points can be equal and one still less than the other. Both the perpendicular and the
// normal are built on crossProduct, which returns a fresh value before the out-parameter is
// written.
static bool withinTolerance(float a, float b) {
  return static_cast<double>(std::fabs(a - b)) <= 1e-4;
}

bool ZtPoint::operator==(const ZtPoint &o) const {
  return withinTolerance(x, o.x) && withinTolerance(y, o.y) &&
         withinTolerance(z, o.z);
}

bool ZtPoint::operator<(const ZtPoint &o) const {
  if (x < o.x)
    return true;
  if (x > o.x)
    return false;
  if (y < o.y)
    return true;
  if (y > o.y)
    return false;
  return z < o.z;
}

bool ZtPoint::operator>(const ZtPoint &o) const { return o < *this; }

float ZtPoint::length() const { return std::sqrt(x * x + y * y + z * z); }

void cross(ZtPoint &out, const ZtPoint &a, const ZtPoint &b) {
  out = crossProduct(a, b);
}

ZtPoint crossProduct(const ZtPoint &a, const ZtPoint &b) {
  return ZtPoint(a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x,
                 a.x * b.y - b.x * a.y);
}

void perpendicularVector(ZtPoint &out, const ZtPoint &v) {
  float ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
  // Y stays for a strictly largest z; ties go to x first, so v = (1, 1, 0) takes Z and gives (1,
  // -1, 0). Crossing with an axis other than the largest one keeps the result non-zero for a
  // non-zero v.
  ZtPoint e(0.0f, 1.0f, 0.0f);
  if (ax >= ay && ax >= az)
    e = ZtPoint(0.0f, 0.0f, 1.0f);
  else if (ay >= ax && ay >= az)
    e = ZtPoint(1.0f, 0.0f, 0.0f);
  cross(out, v, e);
}

ZtPoint perpendicularVector(const ZtPoint &v) {
  ZtPoint out;
  perpendicularVector(out, v);
  return out;
}

void triangleNormal(ZtPoint &out, const ZtPoint &p0, const ZtPoint &p1,
                    const ZtPoint &p2) {
  ZtPoint a(p2.x - p1.x, p2.y - p1.y, p2.z - p1.z);
  ZtPoint b(p0.x - p1.x, p0.y - p1.y, p0.z - p1.z);
  ZtPoint n = crossProduct(a, b);
  float len = n.length();
  if (len != 0.0f && !std::isnan(len))
    n = ZtPoint(n.x / len, n.y / len, n.z / len);
  out = n;
}

std::ostream &operator<<(std::ostream &os, const ZtPoint &p) {
  return os << "[ " << p.x << "  " << p.y << "  " << p.z << " ]";
}
