//===- toolkit/math/ZtPointArray.cpp - Operations on point arrays ---------===//

#include "toolkit/math/ZtPointArray.h"

#include <cfloat>

// Computes limits, weighted means and smoothed forms of point arrays. boundingBoxFromLimits seeds
// the limits inside out and leaves the scan to extendBoundingBox, which only widens what it is
// given, so its callers must set all six limits first.
void boundingBoxFromLimits(float &xmin, float &xmax, float &ymin, float &ymax,
                           float &zmin, float &zmax,
                           const ZtArray<ZtPoint> &points) {
  xmin = ymin = zmin = FLT_MAX;
  xmax = ymax = zmax = -FLT_MAX;
  zt::extendBoundingBox(xmin, xmax, ymin, ymax, zmin, zmax, points, 0);
}

namespace zt {

void extendBoundingBox(float &xmin, float &xmax, float &ymin, float &ymax,
                       float &zmin, float &zmax, const ZtArray<ZtPoint> &points,
                       int first) {
  for (int i = first < 0 ? 0 : first; i < points.count(); ++i) {
    const ZtPoint &p = points[i];
    // Not an else-if chain: with inside-out limits the first point must set both minimum and
    // maximum. A NaN coordinate fails both tests and changes nothing.
    if (p.x < xmin)
      xmin = p.x;
    if (p.x > xmax)
      xmax = p.x;
    if (p.y < ymin)
      ymin = p.y;
    if (p.y > ymax)
      ymax = p.y;
    if (p.z < zmin)
      zmin = p.z;
    if (p.z > zmax)
      zmax = p.z;
  }
}

} // namespace zt

void weightedCentroid(ZtPoint &out, const ZtArray<ZtPoint> &points,
                      const ZtArray<float> &weights) {
  int n = points.count() < weights.count() ? points.count() : weights.count();
  float sx = 0.0f, sy = 0.0f, sz = 0.0f, sw = 0.0f;
  for (int i = 0; i < n; ++i) {
    float w = weights[i];
    sx += w * points[i].x;
    sy += w * points[i].y;
    sz += w * points[i].z;
    sw += w;
  }
  // Weights of mixed sign can cancel, as 1 and -1 do, so this is not only the empty case.
  if (sw == 0.0f)
    out = ZtPoint(0.0f, 0.0f, 0.0f);
  else
    out = ZtPoint(sx / sw, sy / sw, sz / sw);
}

// The smoothed value of one coordinate from its five neighbours m2 .. p2.
static float smoothed(float m2, float m1, float c, float p1, float p2) {
  // Averages the midpoint of m1 and p1 with a blend of c and the points extrapolated from each
  // side. The values 0, 0, 8, 0, 0 give (0 + 4) * 0.5 = 2.
  return ((m1 + p1) * 0.5f +
          (((2.0f * m1 - m2) + (2.0f * p1 - p2)) * 0.5f + c) * 0.5f) *
         0.5f;
}

void smoothPolyline(ZtArray<ZtPoint> &points) {
  int n = points.count();
  if (n <= 4)
    return;
  // Writing to a copy lets every point be smoothed from unsmoothed neighbours.
  ZtArray<ZtPoint> result(points);
  for (int j = 2; j <= n - 3; ++j) {
    const ZtPoint &m2 = points[j - 2], &m1 = points[j - 1], &c = points[j],
                  &p1 = points[j + 1], &p2 = points[j + 2];
    result[j] = ZtPoint(smoothed(m2.x, m1.x, c.x, p1.x, p2.x),
                        smoothed(m2.y, m1.y, c.y, p1.y, p2.y),
                        smoothed(m2.z, m1.z, c.z, p1.z, p2.z));
  }
  points = result;
}
