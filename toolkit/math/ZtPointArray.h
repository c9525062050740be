//===- toolkit/math/ZtPointArray.h - Operations on point arrays -*- C++ -*-===//
//
// Limits, weighted centroid and smoothing of arrays of points.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTPOINTARRAY_H
#define LW_TOOLKIT_MATH_ZTPOINTARRAY_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/math/ZtPoint.h"

/// The six limits of the points, starting from the largest finite float
/// for the minima and its negative for the maxima (an empty array keeps
/// these start values).
void boundingBoxFromLimits(float &xmin, float &xmax, float &ymin, float &ymax,
                           float &zmin, float &zmax,
                           const ZtArray<ZtPoint> &points);

namespace zt {

/// Lowers each minimum and raises each maximum to the coordinates of the
/// points from index `first` on.
void extendBoundingBox(float &xmin, float &xmax, float &ymin, float &ymax,
                       float &zmin, float &zmax, const ZtArray<ZtPoint> &points,
                       int first);

} // namespace zt

/// Sum of w_i * p_i divided by the sum of w_i, over the points that have a
/// weight. With no points or weights summing to 0 the result is (0, 0, 0).
void weightedCentroid(ZtPoint &out, const ZtArray<ZtPoint> &points,
                      const ZtArray<float> &weights);

/// Smooths a polyline in place with the weights -1/8, 1/2, 1/4, 1/2, -1/8;
/// the two points at each end stay, and polylines of up to four points are
/// left as they are.
void smoothPolyline(ZtArray<ZtPoint> &points);

#endif // LW_TOOLKIT_MATH_ZTPOINTARRAY_H
