//===- model/ZaBone.cpp - Bone segments -----------------------------------===//

#include "model/ZaBone.h"

#include "toolkit/math/ZtPolygonGeometry.h"

#include <cmath>

namespace {

// Surrounds a segment with a tube of points and measures that tube. tubePoints finds two
// directions across the segment, scales them to the radius and sets a ring around each end;
// tubeBounds passes a bone's ends through it and boxes the result. scaledTo divides by the
// vector's length, so it is called only where the segment is long enough to have a direction.
ZtPoint scaledTo(const ZtPoint &v, float radius) {
  float len = v.length();
  return ZtPoint(v.x / len * radius, v.y / len * radius, v.z / len * radius);
}

/// centre + sn * w + cs * u, summed from the left.
ZtPoint ringPoint(const ZtPoint &centre, float sn, const ZtPoint &w, float cs,
                  const ZtPoint &u) {
  return ZtPoint(centre.x + sn * w.x + cs * u.x, centre.y + sn * w.y + cs * u.y,
                 centre.z + sn * w.z + cs * u.z);
}

} // namespace

bool ZaBone::tubePoints(ZtDArray<ZtPoint> &points, const ZtPoint &start,
                        const ZtPoint &end, int ringSize, float radius) {
  if (ringSize < 0)
    return false;
  const int n = ringSize;
  points.resize(2 * n);

  ZtPoint s = start, e = end;
  ZtPoint d(e.x - s.x, e.y - s.y, e.z - s.z);
  float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  ZtPoint u, w;
  if (double(length) >= 1e-5) {
    perpendicularVector(u, d);
    cross(w, d, u);
    u = scaledTo(u, radius);
    w = scaledTo(w, radius);
  } else {
    // Too short to give a direction, so the tube is laid along z: radius 2 gives rings of radius
    // 3, with the ends pushed 3 down and 3 up.
    float wide = 1.5f * radius;
    u = ZtPoint(wide, 0, 0);
    w = ZtPoint(0, wide, 0);
    s.z -= wide;
    e.z += wide;
  }

  for (int j = 0; j < n; ++j) {
    // The half step centres each point in its sector: a ring of 4 has its points at 45, 135, 225
    // and 315 degrees. Points j and n + j share an angle and so face each other.
    float a = (float(j) + 0.5f) * 6.2831855f / float(n);
    float sn, cs;
    sincosf(a, &sn, &cs);
    points[j] = ringPoint(s, sn, w, cs, u);
    points[n + j] = ringPoint(e, sn, w, cs, u);
  }
  return true;
}

bool ZaBone::tubeBounds(const ZaBone &bone, float *xmin, float *xmax,
                        float *ymin, float *ymax, float *zmin, float *zmax,
                        float radius, int ringSize) {
  // Zero is refused here although tubePoints accepts it, since an empty tube has no box. The
  // tubePoints call below therefore cannot fail.
  if (ringSize < 1 || !xmin || !xmax || !ymin || !ymax || !zmin || !zmax)
    return false;
  ZtDArray<ZtPoint> points;
  tubePoints(points, bone.first, bone.second, ringSize, radius);
  boundingBox(*xmin, *xmax, *ymin, *ymax, *zmin, *zmax, points);
  return true;
}
