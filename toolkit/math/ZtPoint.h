//===- toolkit/math/ZtPoint.h - Points and vectors in 3D --------*- C++ -*-===//
//
// ZtPoint is the system's point, direction and angle triple: three floats
// with a tolerant equality and a lexicographic order. The operations on
// single points live here; the transforms by matrices are declared here as
// members and defined with the matrices.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTPOINT_H
#define LW_TOOLKIT_MATH_ZTPOINT_H

#include <iosfwd>

class ZtCoordSystem;
class ZtMatrix3;

/// A point or vector of three floats; a new point is (0, 0, 0).
class ZtPoint {
public:
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr ZtPoint() = default;
  constexpr ZtPoint(float px, float py, float pz) : x(px), y(py), z(pz) {}

  /// True when every coordinate differs by at most 1e-4 (not transitive;
  /// a NaN coordinate makes the points unequal).
  bool operator==(const ZtPoint &o) const;
  /// Lexicographic order by x, then y, then z.
  bool operator<(const ZtPoint &o) const;
  /// The mirror order of operator<.
  bool operator>(const ZtPoint &o) const;

  /// x*o.x + y*o.y + z*o.z.
  float dot(const ZtPoint &o) const { return x * o.x + y * o.y + z * o.z; }
  /// The Euclidean length, in single precision.
  float length() const;

  /// The point replaced by p * M, divided by w (see mulPointCoordSystem).
  ZtPoint &operator*=(const ZtCoordSystem &m);
  /// The point replaced by p * R (see mulPointMatrix3).
  ZtPoint &operator*=(const ZtMatrix3 &r);
  /// The point replaced by M * p as a column (see mulCoordSystemPoint).
  ZtPoint &preMultiply(const ZtCoordSystem &m);
  /// The point replaced by R * p as a column (see mulMatrix3Point).
  ZtPoint &preMultiply(const ZtMatrix3 &r);
};

/// out = a x b; out may be a or b.
void cross(ZtPoint &out, const ZtPoint &a, const ZtPoint &b);
/// a x b by value (also reachable as cross(a, b)).
ZtPoint crossProduct(const ZtPoint &a, const ZtPoint &b);
inline ZtPoint cross(const ZtPoint &a, const ZtPoint &b) {
  return crossProduct(a, b);
}
/// A vector perpendicular to v, not normalised: v x e with e the axis after
/// the one of v's largest magnitude (Z for x, X for y, Y for z).
void perpendicularVector(ZtPoint &out, const ZtPoint &v);
ZtPoint perpendicularVector(const ZtPoint &v);
/// The unit normal (p2 - p1) x (p0 - p1); left unnormalised when its length
/// is 0 or not a number.
void triangleNormal(ZtPoint &out, const ZtPoint &p0, const ZtPoint &p1,
                    const ZtPoint &p2);

/// Writes "[ x  y  z ]" in the stream's current float format.
std::ostream &operator<<(std::ostream &os, const ZtPoint &p);

#endif // LW_TOOLKIT_MATH_ZTPOINT_H
