//===- toolkit/math/ZtPointArithmetic.h - Point arithmetic ------*- C++ -*-===//
//
// Component-wise sums, differences and scalings of points, in single
// precision, for the geometric algorithms.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTPOINTARITHMETIC_H
#define LW_TOOLKIT_MATH_ZTPOINTARITHMETIC_H

#include "toolkit/math/ZtPoint.h"
#include "toolkit/math/ZtPoint2D.h"

namespace zt {

/// a - b.
inline ZtPoint pointDifference(const ZtPoint &a, const ZtPoint &b) {
  return ZtPoint(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline ZtPoint2D pointDifference(const ZtPoint2D &a, const ZtPoint2D &b) {
  return ZtPoint2D(a.x - b.x, a.y - b.y);
}

/// a + s * d.
inline ZtPoint pointPlusScaled(const ZtPoint &a, float s, const ZtPoint &d) {
  return ZtPoint(a.x + s * d.x, a.y + s * d.y, a.z + s * d.z);
}
inline ZtPoint2D pointPlusScaled(const ZtPoint2D &a, float s,
                                 const ZtPoint2D &d) {
  return ZtPoint2D(a.x + s * d.x, a.y + s * d.y);
}

/// The dot product.
inline float pointDot(const ZtPoint &a, const ZtPoint &b) { return a.dot(b); }
inline float pointDot(const ZtPoint2D &a, const ZtPoint2D &b) {
  return a.x * b.x + a.y * b.y;
}

/// |a - b|.
inline float pointDistance(const ZtPoint &a, const ZtPoint &b) {
  return pointDifference(a, b).length();
}

} // namespace zt

#endif // LW_TOOLKIT_MATH_ZTPOINTARITHMETIC_H
