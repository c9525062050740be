//===- toolkit/math/ZtPolygonKernels.h - Steps on raw points --*- C++ -*-===//
//
// The steps of the polygon algorithms on plain point sequences, shared by
// the array forms of ZtPolygonGeometry.h and the triangulation, so that
// per-triangle work allocates nothing.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTPOLYGONKERNELS_H
#define LW_TOOLKIT_MATH_ZTPOLYGONKERNELS_H

#include "toolkit/math/ZtPoint.h"
#include "toolkit/math/ZtPoint2D.h"

/// The even-odd inside test of n points (false for n <= 0).
bool pointInPolygon2D(const ZtPoint2D *polygon, int n, const ZtPoint2D &pt);

namespace zt {

/// Newell's unit normal of n points; (0, 0, 0) for none or a zero sum.
ZtPoint newellNormal(const ZtPoint *points, int n);

/// True when |(p1 - p0) x (p2 - p0)| > 0.
bool spansArea(const ZtPoint &p0, const ZtPoint &p1, const ZtPoint &p2);

} // namespace zt

#endif // LW_TOOLKIT_MATH_ZTPOLYGONKERNELS_H
