//===- toolkit/math/ZtPolygonGeometry.h - Polygon algorithms ----*- C++ -*-===//
//
// Geometric algorithms on points, segments, triangles and polygons. A
// polygon is a ZtArray<ZtPoint> in vertex order, closed implicitly from the
// last vertex to the first; a 2D polygon is a ZtArray<ZtPoint2D>.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTPOLYGONGEOMETRY_H
#define LW_TOOLKIT_MATH_ZTPOLYGONGEOMETRY_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/math/ZtPoint.h"
#include "toolkit/math/ZtPoint2D.h"

/// True when the point lies inside the polygon by the even-odd rule; the
/// comparisons are strict, so points on lower edges count as inside and
/// points on upper edges as outside. An empty polygon contains nothing.
bool pointInPolygon2D(const ZtArray<ZtPoint2D> &polygon,
                      const ZtPoint2D &point);

/// The point of the segment a-b closest to p (a for a zero-length segment).
ZtPoint2D closestPointOnSegment2D(const ZtPoint2D &a, const ZtPoint2D &b,
                                  const ZtPoint2D &p);
void closestPointOnSegment(ZtPoint &out, const ZtPoint &a, const ZtPoint &b,
                           const ZtPoint &p);

/// The parameter t at which origin + t * direction meets the plane through
/// planePoint with the given normal; false (t untouched) when the direction
/// is parallel to the plane.
bool rayPlaneParameter(float &t, const ZtPoint &origin,
                       const ZtPoint &direction, const ZtPoint &planePoint,
                       const ZtPoint &planeNormal);

/// The barycentric coordinates (w0, w1, w2) of a point in the plane of the
/// triangle given as three points in a row; the triangle must have an area.
void barycentricCoordinates(ZtPoint &out, const ZtPoint &p,
                            const ZtPoint triangle[3]);

/// The six limits of the points, starting from the first point. An empty
/// array gives the empty box of boundingBoxFromLimits.
void boundingBox(float &xmin, float &xmax, float &ymin, float &ymax,
                 float &zmin, float &zmax, const ZtArray<ZtPoint> &points);

/// Writes the eight corners of a box, x varying fastest, then y, then z,
/// into the first elements of the array; the array is not resized, so a
/// shorter array receives only its first corners.
void boxCorners(ZtArray<ZtPoint> &corners, float x0, float y0, float z0,
                float x1, float y1, float z1);

/// The unit normal of a polygon by Newell's method; (0, 0, 0) for an empty
/// or degenerate polygon.
void polygonNormal(ZtPoint &out, const ZtArray<ZtPoint> &polygon);
ZtPoint polygonNormal(const ZtArray<ZtPoint> &polygon);

/// True when the first three points span a triangle of non-zero area.
bool isNonDegenerateTriangle(const ZtArray<ZtPoint> &points);

/// Ear-clipping triangulation into n - 2 triples of vertex indices, in
/// clipping order; polygons of fewer than three vertices give none. Each
/// pass clips the convex corner with the shortest diagonal; when no corner
/// is convex even against the normal of the remaining ring (a collinear or
/// coincident rest), the rest is clipped as a fan. Other vertices inside an
/// ear are not looked for, so triangles of a concave polygon may overlap.
void triangulatePolygon(const ZtArray<ZtPoint> &polygon,
                        ZtArray<ZtArray<int>> &triples);

/// The point of a planar polygon closest to q, examined over the fan
/// triangles (P0, P(i-1), P(i)). When given, signedDistance receives the
/// distance along the holding triangle's normal and triangle the indices
/// (0, i - 1, i) of that triangle. Without a non-degenerate fan triangle the
/// results are (0, 0, 0), 0 and (0, -2, -1).
void closestPointOnPolygon(ZtPoint &out, const ZtArray<ZtPoint> &polygon,
                           const ZtPoint &q, float *signedDistance,
                           int *triangle);

#endif // LW_TOOLKIT_MATH_ZTPOLYGONGEOMETRY_H
