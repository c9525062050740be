/*
 * Checks the polygon helpers on small shapes whose results can be worked out by hand: inside
 * tests, closest points, ray and plane hits, barycentric weights, boxes, normals and
 * triangulation. Local helpers build point arrays and turn a triangulation into standard vectors,
 * and one shared unit square serves the normal, triangulation and closest-point tests. The
 * barycentric test allows a tolerance, because thirds and a tilted plane bring rounding. Empty,
 * collinear and NaN input is tried beside the ordinary shapes.
 */
#include "toolkit/math/ZtPolygonGeometry.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <vector>

namespace {

ZtArray<ZtPoint> polygon(std::initializer_list<ZtPoint> list) {
  return arrayOf<ZtPoint>(list);
}

// Listed counterclockwise as seen from +z, so its normal is +z. The signs of the normals and of
// the plane distances below depend on this order.
const ZtArray<ZtPoint> kSquare =
    polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});

// Copies the index triples into standard vectors, which can be compared with a literal list in one
// EXPECT_EQ.
std::vector<std::vector<int>> triangulated(const ZtArray<ZtPoint> &p) {
  ZtArray<ZtArray<int>> triples;
  triangulatePolygon(p, triples);
  std::vector<std::vector<int>> out;
  for (const ZtArray<int> &t : triples)
    out.push_back({t[0], t[1], t[2]});
  return out;
}

TEST(ZtPolygonGeometryTest, PointInPolygon2D) {
  ZtArray<ZtPoint2D> square =
      arrayOf<ZtPoint2D>({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  EXPECT_TRUE(pointInPolygon2D(square, ZtPoint2D(0.5f, 0.5f)));
  EXPECT_FALSE(pointInPolygon2D(square, ZtPoint2D(1.5f, 0.5f)));
  // A point on the boundary counts for one side only: the bottom edge y = 0 is inside and the top
  // edge y = 1 is outside.
  EXPECT_TRUE(pointInPolygon2D(square, ZtPoint2D(0.5f, 0.0f)));
  EXPECT_FALSE(pointInPolygon2D(square, ZtPoint2D(0.5f, 1.0f)));
  ZtArray<ZtPoint2D> notch =
      arrayOf<ZtPoint2D>({{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}});
  // At y = 3 the notch is open from x = 0.67 to x = 3.33, so x = 2 falls in the gap while x = 3.5
  // lies in the right-hand prong.
  EXPECT_FALSE(pointInPolygon2D(notch, ZtPoint2D(2, 3)));
  EXPECT_TRUE(pointInPolygon2D(notch, ZtPoint2D(3.5f, 3)));
  EXPECT_FALSE(pointInPolygon2D(ZtArray<ZtPoint2D>(), ZtPoint2D(0, 0)));
}

TEST(ZtPolygonGeometryTest, ClosestPointOnSegment) {
  struct Case {
    ZtPoint a, b, p, expected;
  } cases[] = {
      {{0, 0, 0}, {2, 0, 0}, {1, 5, 0}, {1, 0, 0}},
      {{0, 0, 0}, {2, 0, 0}, {-3, 1, 0}, {0, 0, 0}}, // before the start
      {{0, 0, 0}, {2, 0, 0}, {9, 1, 1}, {2, 0, 0}},  // beyond the end
      {{1, 1, 1}, {1, 1, 1}, {5, 5, 5}, {1, 1, 1}},  // zero length
  };
  for (const Case &c : cases) {
    ZtPoint out;
    closestPointOnSegment(out, c.a, c.b, c.p);
    EXPECT_EQ(out.x, c.expected.x);
    EXPECT_EQ(out.y, c.expected.y);
    EXPECT_EQ(out.z, c.expected.z);
    // The flat variant can share the expected x and y because dropping z moves no closest point
    // here: three segments run along x and the last is a single point.
    ZtPoint2D flat = closestPointOnSegment2D(ZtPoint2D(c.a.x, c.a.y),
                                             ZtPoint2D(c.b.x, c.b.y),
                                             ZtPoint2D(c.p.x, c.p.y));
    EXPECT_EQ(flat.x, c.expected.x);
    EXPECT_EQ(flat.y, c.expected.y);
  }
}

TEST(ZtPolygonGeometryTest, RayPlaneParameter) {
  float t = -1.0f;
  EXPECT_TRUE(rayPlaneParameter(t, ZtPoint(0, 0, 5), ZtPoint(0, 0, -1),
                                ZtPoint(0, 0, 0), ZtPoint(0, 0, 1)));
  EXPECT_EQ(t, 5.0f);
  // The parameter counts lengths of the direction vector, not distance: from z = 1 to the plane z
  // = 3 is 2 units, and a direction of length 2 gives t = 1.
  EXPECT_TRUE(rayPlaneParameter(t, ZtPoint(1, 1, 1), ZtPoint(0, 0, 2),
                                ZtPoint(7, 7, 3), ZtPoint(0, 0, 1)));
  EXPECT_EQ(t, 1.0f);
  // A ray parallel to the plane must return false and leave t as the caller had it, which the
  // preset 42 shows.
  t = 42.0f;
  EXPECT_FALSE(rayPlaneParameter(t, ZtPoint(0, 0, 5), ZtPoint(1, 0, 0),
                                 ZtPoint(0, 0, 0), ZtPoint(0, 0, 1)));
  EXPECT_EQ(t, 42.0f);
}

TEST(ZtPolygonGeometryTest, BarycentricCoordinatesInEveryOrientation) {
  // Each axis-aligned triangle has zero area when projected onto either of the other two
  // coordinate planes, so code that dropped one fixed coordinate would fail on some of them.
  const ZtPoint triangles[][3] = {
      {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}},   // XY plane
      {{0, 0, 0}, {0, 0, 2}, {3, 0, 0}},   // XZ plane
      {{5, 0, 0}, {5, 2, 0}, {5, 0, 3}},   // YZ plane
      {{1, 2, 3}, {4, -1, 2}, {0, 5, -2}}, // tilted
  };
  for (const auto &t : triangles) {
    for (int k = 0; k < 3; ++k) {
      ZtPoint w;
      // A corner has weight 1 for itself and 0 for the other two, which also fixes the order: w.x
      // belongs to t[0], w.y to t[1] and w.z to t[2].
      barycentricCoordinates(w, t[k], t);
      const float v[3] = {w.x, w.y, w.z};
      for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(v[j], j == k ? 1.0f : 0.0f, 1e-5f);
    }
    ZtPoint centroid((t[0].x + t[1].x + t[2].x) / 3,
                     (t[0].y + t[1].y + t[2].y) / 3,
                     (t[0].z + t[1].z + t[2].z) / 3);
    ZtPoint w;
    barycentricCoordinates(w, centroid, t);
    EXPECT_NEAR(w.x, 1.0f / 3, 1e-5f);
    EXPECT_NEAR(w.y, 1.0f / 3, 1e-5f);
    EXPECT_NEAR(w.z, 1.0f / 3, 1e-5f);
  }
}

TEST(ZtPolygonGeometryTest, BoundingBoxAndCorners) {
  float x0, x1, y0, y1, z0, z1;
  boundingBox(x0, x1, y0, y1, z0, z1, polygon({{1, -2, 3}, {-4, 5, 0}}));
  EXPECT_EQ(x0, -4.0f);
  EXPECT_EQ(x1, 1.0f);
  EXPECT_EQ(y0, -2.0f);
  EXPECT_EQ(y1, 5.0f);
  EXPECT_EQ(z0, 0.0f);
  EXPECT_EQ(z1, 3.0f);
  const float inf = std::numeric_limits<float>::infinity();
  boundingBox(x0, x1, y0, y1, z0, z1, polygon({{inf, 0, 0}}));
  EXPECT_EQ(x0, inf); // starts at the first point, not at the float limit
  // No points give an inverted box, with the minimum at the largest float and the maximum at its
  // negative, so a caller can recognise it by x0 > x1.
  boundingBox(x0, x1, y0, y1, z0, z1, ZtArray<ZtPoint>());
  EXPECT_EQ(x0, 3.4028235e38f);
  EXPECT_EQ(x1, -3.4028235e38f);

  ZtArray<ZtPoint> corners;
  // One element more than the eight corners, to show that the ninth is left alone.
  corners.resize(9);
  corners[8] = ZtPoint(7, 7, 7);
  boxCorners(corners, 0, 0, 0, 1, 2, 3);
  // The index bits choose the corner: bit 0 takes the far x, bit 1 the far y, bit 2 the far z.
  // Index 5 is binary 101 and gives (1, 0, 3).
  const ZtPoint expected[8] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {1, 2, 0},
                               {0, 0, 3}, {1, 0, 3}, {0, 2, 3}, {1, 2, 3}};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(corners[k].x, expected[k].x) << k;
    EXPECT_EQ(corners[k].y, expected[k].y) << k;
    EXPECT_EQ(corners[k].z, expected[k].z) << k;
  }
  EXPECT_EQ(corners[8].x, 7.0f);
  ZtArray<ZtPoint> three;
  three.resize(3);
  boxCorners(three, 0, 0, 0, 1, 2, 3); // writes only what the array holds
  EXPECT_EQ(three.count(), 3);
  EXPECT_EQ(three[2].y, 2.0f);
}

TEST(ZtPolygonGeometryTest, PolygonNormalAndDegenerateTriangles) {
  ZtPoint n;
  polygonNormal(n, kSquare);
  EXPECT_EQ(n.z, 1.0f);
  // The same square in reverse order, so the normal flips.
  polygonNormal(n, polygon({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}));
  EXPECT_EQ(n.z, -1.0f);
  EXPECT_EQ(n.x, 0.0f);
  EXPECT_EQ(polygonNormal(kSquare).z, 1.0f);
  // Without an area there is no direction to normalise; empty and collinear input must give the
  // zero vector instead of NaN.
  polygonNormal(n, ZtArray<ZtPoint>());
  EXPECT_EQ(n.x, 0.0f);
  EXPECT_EQ(n.z, 0.0f);
  polygonNormal(n, polygon({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}));
  EXPECT_EQ(n.x, 0.0f);
  EXPECT_EQ(n.y, 0.0f);
  EXPECT_EQ(n.z, 0.0f);

  EXPECT_TRUE(isNonDegenerateTriangle(kSquare));
  EXPECT_FALSE(
      isNonDegenerateTriangle(polygon({{0, 0, 0}, {1, 1, 1}, {3, 3, 3}})));
  EXPECT_FALSE(isNonDegenerateTriangle(polygon({{0, 0, 0}, {1, 0, 0}})));
}

// A triple lists the previous vertex, the clipped ear and the next one, so the diagonal joins its
// first and last entries. In the pentagon below, ear 4 has the diagonal 3-0 of length 1, while the
// others measure about 10 or 19, so {3, 4, 0} comes first.
TEST(ZtPolygonGeometryTest, TriangulateConvexAndSmallPolygons) {
  using T = std::vector<std::vector<int>>;
  EXPECT_EQ(triangulated(kSquare), (T{{0, 1, 2}, {0, 2, 3}}));
  EXPECT_EQ(triangulated(polygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})),
            (T{{0, 1, 2}}));
  EXPECT_EQ(triangulated(polygon({{0, 0, 0}, {1, 0, 0}})), T{});
  EXPECT_EQ(triangulated(ZtArray<ZtPoint>()), T{});
  // The shortest diagonal wins: a long thin quad clips across its short
  // diagonal, starting at vertex 1.
  EXPECT_EQ(
      triangulated(
          polygon(
              {{0, 0, 0}, {10, 0, 0}, {10, 1, 0}, {0, 1, 0}, {-9, 0.5f, 0}}))
          .front(),
      (std::vector<int>{3, 4, 0}));
  ZtArray<ZtArray<int>> reused;
  triangulatePolygon(kSquare, reused);
  // The output array still holds two triples from the square; the count of 1 shows that old
  // results are dropped, not appended to.
  triangulatePolygon(polygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), reused);
  EXPECT_EQ(reused.count(), 1);
}

TEST(ZtPolygonGeometryTest, TriangulateConcavePolygonSkipsReflexCorners) {
  // An arrow whose vertex 3 is reflex: no triangle may be centred there.
  ZtArray<ZtPoint> arrow =
      polygon({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 1, 0}, {0, 4, 0}});
  auto triples = triangulated(arrow);
  ASSERT_EQ(triples.size(), 3u);
  for (const auto &t : triples) {
    EXPECT_NE(t[1], 3);
    ZtPoint n;
    // The outline is counterclockwise, so a triangle with a normal towards -z would be one cut
    // outside the arrow or wound backwards.
    triangleNormal(n, arrow[t[0]], arrow[t[1]], arrow[t[2]]);
    EXPECT_GT(n.z, 0.0f);
  }
}

TEST(ZtPolygonGeometryTest, TriangulateAlwaysEndsWithValidTriples) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const ZtArray<ZtPoint> cases[] = {
      polygon({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}), // collinear
      polygon({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}),
      polygon({{0, 0, 0}, {nan, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
      // A square with a collinear tail: ears run out on the tail.
      polygon({{0, 0, 0},
               {1, 0, 0},
               {1, 1, 0},
               {0, 1, 0},
               {0, 0.5f, 0},
               {0, 0.25f, 0}}),
  };
  for (const ZtArray<ZtPoint> &p : cases) {
    auto triples = triangulated(p);
    // Input without usable ears must still give the n - 2 triangles of a simple polygon: 2 for
    // four points, 4 for the six of the last case.
    ASSERT_EQ(static_cast<int>(triples.size()), p.count() - 2);
    std::vector<int> used(p.count(), 0);
    for (const auto &t : triples)
      for (int v : t) {
        // The range is asserted before the index is used on the counters, since ASSERT leaves the
        // test at once.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, p.count());
        ++used[v];
      }
    for (int u : used)
      EXPECT_GT(u, 0);
  }
  // With no ear to prefer, the collinear points come out as a fan around vertex 0.
  auto fan =
      triangulated(polygon({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
  EXPECT_EQ(fan, (std::vector<std::vector<int>>{{0, 1, 2}, {0, 2, 3}}));
}

TEST(ZtPolygonGeometryTest, ClosestPointOnPolygon) {
  ZtPoint out;
  float distance = 0;
  int triangle[3] = {9, 9, 9};
  // The square splits along the diagonal 0-2. This point has y > x and so lies over the second
  // triangle {0, 2, 3}; the next one has x > y and lies over {0, 1, 2}. The distance is signed
  // along the normal: 2 above, -1.5 below.
  closestPointOnPolygon(out, kSquare, ZtPoint(0.25f, 0.5f, 2), &distance,
                        triangle);
  EXPECT_EQ(out.x, 0.25f);
  EXPECT_EQ(out.y, 0.5f);
  EXPECT_EQ(out.z, 0.0f);
  EXPECT_EQ(distance, 2.0f);
  EXPECT_EQ(triangle[0], 0);
  EXPECT_EQ(triangle[1], 2);
  EXPECT_EQ(triangle[2], 3);
  closestPointOnPolygon(out, kSquare, ZtPoint(0.75f, 0.25f, -1.5f), &distance,
                        triangle);
  EXPECT_EQ(distance, -1.5f);
  EXPECT_EQ(triangle[1], 1);
  // Beside the square: the nearest edge point.
  closestPointOnPolygon(out, kSquare, ZtPoint(3, 0.5f, 0), &distance, nullptr);
  EXPECT_TRUE(out == ZtPoint(1, 0.5f, 0));
  // The distance is the height over the polygon's plane, not the gap to the closest point, which
  // is 2 here.
  EXPECT_EQ(distance, 0.0f);
  closestPointOnPolygon(out, kSquare, ZtPoint(-2, -2, 1), nullptr, triangle);
  EXPECT_TRUE(out == ZtPoint(0, 0, 0));
  // Nothing to examine.
  out = ZtPoint(5, 5, 5);
  // The presets 5 and 7 show that the outputs are written even when no triangle has an area: point
  // and distance become zero, and the indices -2 and -1 mark that no triangle was found.
  distance = 7;
  closestPointOnPolygon(out, polygon({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}),
                        ZtPoint(1, 0, 0), &distance, triangle);
  EXPECT_TRUE(out == ZtPoint(0, 0, 0));
  EXPECT_EQ(distance, 0.0f);
  EXPECT_EQ(triangle[1], -2);
  EXPECT_EQ(triangle[2], -1);
  closestPointOnPolygon(out, ZtArray<ZtPoint>(), ZtPoint(1, 0, 0), &distance,
                        triangle);
  EXPECT_EQ(triangle[1], -2);
}

} // namespace
