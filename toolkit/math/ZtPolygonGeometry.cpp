//===- toolkit/math/ZtPolygonGeometry.cpp - Polygon algorithms ------------===//
//
// The algorithms work on plain point sequences internally, so that the
// per-triangle steps of closestPointOnPolygon allocate nothing.
//
//===----------------------------------------------------------------------===//

#include "toolkit/math/ZtPolygonGeometry.h"

#include "toolkit/math/ZtPointArithmetic.h"
#include "toolkit/math/ZtPointArray.h"
#include "toolkit/math/ZtPolygonKernels.h"

#include <cfloat>
#include <cmath>

namespace {

// Answers closest-point, inside, normal, plane and box queries on points, segments and polygons.
// closestPointOnPolygon ties most of the steps together: it fans the polygon from vertex 0, drops
// triangles that fail spansArea and takes each normal from newellNormal. closestOnTriangle then
// chooses between the projection onto the plane, tested in 2D by pointInPolygon2D, and the edges,
// measured by closestOnSegment. It relies on that normal having unit length.
template <typename P> P closestOnSegment(const P &a, const P &b, const P &p) {
  P d = zt::pointDifference(b, a);
  float g = zt::pointDot(d, d);
  if (g == 0.0f)
    return a;
  // The foot of p as a fraction of the segment: a = (0, 0), b = (4, 0), p = (1, 3) give 4 / 16 =
  // 0.25, hence (1, 0). Values outside 0 to 1 are clamped to an end.
  float t = zt::pointDot(zt::pointDifference(p, a), d) / g;
  if (t < 0.0f)
    return a;
  if (t > 1.0f)
    return b;
  return zt::pointPlusScaled(a, t, d);
}

// The 2D image of a point with the dominant coordinate of the normal
// dropped: (y, z) for x, (x, z) for y, (x, y) for z.
ZtPoint2D dropDominant(const ZtPoint &p, const ZtPoint &n) {
  float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  // Dropping the largest normal component keeps a triangle with area from collapsing to a line in
  // 2D. On a tie between x and y above z, y is dropped.
  if (ax > ay && ax > az)
    return ZtPoint2D(p.y, p.z);
  if (ay > az)
    return ZtPoint2D(p.x, p.z);
  return ZtPoint2D(p.x, p.y);
}

// The point of triangle t closest to q: the projection when it falls
// inside, else the nearest point of the edges (T2,T0), (T0,T1), (T1,T2).
ZtPoint closestOnTriangle(const ZtPoint t[3], const ZtPoint &nrm,
                          const ZtPoint &q) {
  // Signed height of q above the plane; stepping back by h along the unit normal lands on the
  // plane.
  float h = zt::pointDifference(q, t[0]).dot(nrm);
  ZtPoint projection = zt::pointPlusScaled(q, -h, nrm);
  const ZtPoint2D flat[3] = {dropDominant(t[0], nrm), dropDominant(t[1], nrm),
                             dropDominant(t[2], nrm)};
  if (pointInPolygon2D(flat, 3, dropDominant(projection, nrm)))
    return projection;
  // A corner gives a finite starting distance, and an edge point replaces it only when strictly
  // nearer.
  ZtPoint candidate = t[2];
  float nearest = zt::pointDistance(candidate, q);
  const int edges[3][2] = {{2, 0}, {0, 1}, {1, 2}};
  for (const auto &e : edges) {
    ZtPoint c = closestOnSegment(t[e[0]], t[e[1]], q);
    float d = zt::pointDistance(c, q);
    if (d < nearest) {
      candidate = c;
      nearest = d;
    }
  }
  return candidate;
}

} // namespace

bool pointInPolygon2D(const ZtPoint2D *polygon, int n, const ZtPoint2D &pt) {
  if (n <= 0)
    return false;
  // Starting from the last vertex makes the closing edge the first one tested.
  const ZtPoint2D *prev = &polygon[n - 1];
  bool above = pt.y < prev->y;
  int crossings = 0;
  for (int i = 0; i < n; ++i) {
    const ZtPoint2D &v = polygon[i];
    bool b = pt.y < v.y;
    // Differing sides mean the edge spans the height of pt, so the divisor is not zero and
    // horizontal edges never count. In the square (0, 0) to (2, 2), pt = (1, 1) crosses only the
    // edge at x = 2: one crossing, inside.
    if (b != above &&
        pt.x < prev->x + (v.x - prev->x) * (pt.y - prev->y) / (v.y - prev->y))
      ++crossings;
    above = b;
    prev = &v;
  }
  return crossings % 2 == 1;
}

bool pointInPolygon2D(const ZtArray<ZtPoint2D> &polygon,
                      const ZtPoint2D &point) {
  return pointInPolygon2D(polygon.data(), polygon.count(), point);
}

ZtPoint2D closestPointOnSegment2D(const ZtPoint2D &a, const ZtPoint2D &b,
                                  const ZtPoint2D &p) {
  return closestOnSegment(a, b, p);
}

void closestPointOnSegment(ZtPoint &out, const ZtPoint &a, const ZtPoint &b,
                           const ZtPoint &p) {
  out = closestOnSegment(a, b, p);
}

bool rayPlaneParameter(float &t, const ZtPoint &origin,
                       const ZtPoint &direction, const ZtPoint &planePoint,
                       const ZtPoint &planeNormal) {
  float b = planeNormal.dot(direction);
  if (b == 0.0f)
    return false;
  // Solves the plane equation for t: from height 5 with direction (0, 0, -1) to the plane z = 0, b
  // is -1 and t is 5. A plane behind the origin gives a negative t.
  t = -(planeNormal.dot(origin) - planePoint.dot(planeNormal)) / b;
  return true;
}

void barycentricCoordinates(ZtPoint &out, const ZtPoint &p,
                            const ZtPoint triangle[3]) {
  ZtPoint n;
  triangleNormal(n, triangle[0], triangle[1], triangle[2]);
  float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  // The (u, v) plane: (x, y), else (z, x), else (y, z).
  auto uv = [&](const ZtPoint &q) {
    // Projecting along the largest normal component keeps den, twice the projected area up to
    // sign, away from zero when the triangle has area.
    if (az > ax && az > ay)
      return ZtPoint2D(q.x, q.y);
    if (ay > ax)
      return ZtPoint2D(q.z, q.x);
    return ZtPoint2D(q.y, q.z);
  };
  ZtPoint2D t0 = uv(triangle[0]), t1 = uv(triangle[1]), t2 = uv(triangle[2]),
            q = uv(p);
  float den = (t1.x - t2.x) * (t2.y - t0.y) - (t1.y - t2.y) * (t2.x - t0.x);
  float w0 =
      ((t1.y - t2.y) * (q.x - t2.x) - (t1.x - t2.x) * (q.y - t2.y)) / den;
  float w1 =
      ((t2.y - t0.y) * (q.x - t2.x) - (q.y - t2.y) * (t2.x - t0.x)) / den;
  // The last weight is the remainder, so the three sum to 1 up to rounding; a point outside the
  // triangle gets a negative weight.
  out = ZtPoint(w0, w1, 1.0f - (w0 + w1));
}

void boundingBox(float &xmin, float &xmax, float &ymin, float &ymax,
                 float &zmin, float &zmax, const ZtArray<ZtPoint> &points) {
  // Reading points[0] below needs at least one point.
  if (points.count() == 0) {
    boundingBoxFromLimits(xmin, xmax, ymin, ymax, zmin, zmax, points);
    return;
  }
  const ZtPoint &first = points[0];
  xmin = xmax = first.x;
  ymin = ymax = first.y;
  zmin = zmax = first.z;
  zt::extendBoundingBox(xmin, xmax, ymin, ymax, zmin, zmax, points, 1);
}

void boxCorners(ZtArray<ZtPoint> &corners, float x0, float y0, float z0,
                float x1, float y1, float z1) {
  int n = corners.count() < 8 ? corners.count() : 8;
  // Bits 0, 1 and 2 of k select x, y and z: k = 5 gives (x1, y0, z1).
  for (int k = 0; k < n; ++k)
    corners[k] =
        ZtPoint((k & 1) ? x1 : x0, (k & 2) ? y1 : y0, (k & 4) ? z1 : z0);
}

namespace zt {

ZtPoint newellNormal(const ZtPoint *p, int n) {
  float nx = 0.0f, ny = 0.0f, nz = 0.0f;
  for (int i = 0; i < n; ++i) {
    const ZtPoint &a = p[i], &b = p[(i + 1) % n];
    // The sums build twice the area vector, so every vertex counts and concave outlines work. The
    // unit square, counterclockwise in the xy plane, sums to (0, 0, 2) and gives +Z.
    nx += (a.y - b.y) * (a.z + b.z);
    ny += (a.z - b.z) * (a.x + b.x);
    nz += (a.x - b.x) * (a.y + b.y);
  }
  ZtPoint sum(nx, ny, nz);
  float len = sum.length();
  if (n == 0 || len == 0.0f)
    return ZtPoint(0.0f, 0.0f, 0.0f);
  return ZtPoint(nx / len, ny / len, nz / len);
}

} // namespace zt

void polygonNormal(ZtPoint &out, const ZtArray<ZtPoint> &polygon) {
  out = polygonNormal(polygon);
}

ZtPoint polygonNormal(const ZtArray<ZtPoint> &polygon) {
  return zt::newellNormal(polygon.data(), polygon.count());
}

namespace zt {

// The comparison with zero has no tolerance, so very thin triangles still pass.
bool spansArea(const ZtPoint &p0, const ZtPoint &p1, const ZtPoint &p2) {
  return crossProduct(pointDifference(p1, p0), pointDifference(p2, p0))
             .length() > 0.0f;
}

} // namespace zt

bool isNonDegenerateTriangle(const ZtArray<ZtPoint> &points) {
  // The count is tested first so that the three reads stay in range.
  return points.count() >= 3 && zt::spansArea(points[0], points[1], points[2]);
}

void closestPointOnPolygon(ZtPoint &out, const ZtArray<ZtPoint> &polygon,
                           const ZtPoint &q, float *signedDistance,
                           int *triangle) {
  ZtPoint best(0.0f, 0.0f, 0.0f);
  float bestDistance = FLT_MAX, bestSigned = 0.0f;
  int bestIndex = -1;
  for (int i = 2; i < polygon.count(); ++i) {
    const ZtPoint t[3] = {polygon[0], polygon[i - 1], polygon[i]};
    // Without area the normal may be (0, 0, 0), which would make q its own projection.
    if (!zt::spansArea(t[0], t[1], t[2]))
      continue;
    ZtPoint nrm = zt::newellNormal(t, 3);
    ZtPoint candidate = closestOnTriangle(t, nrm, q);
    float d = zt::pointDistance(candidate, q);
    // Strict, so on a tie, such as a point on a shared fan edge, the earlier triangle is kept.
    if (d < bestDistance) {
      best = candidate;
      // Beyond an edge this is smaller in magnitude than the distance: q lying 3 outside the edge
      // and 4 above the plane has d = 5 but a signed value of 4.
      bestSigned = nrm.dot(zt::pointDifference(q, candidate));
      bestDistance = d;
      bestIndex = i;
    }
  }
  out = best;
  if (signedDistance)
    *signedDistance = bestSigned;
  // The caller's array must hold three ints.
  if (triangle) {
    triangle[0] = 0;
    triangle[1] = bestIndex - 1;
    triangle[2] = bestIndex;
  }
}
