/*
 * Tests functions over point arrays: the bounding box, the weighted centroid and the smoothing of
 * a polyline in place. Small arrays built by the two helpers give results that can be worked out
 * by hand, and empty or short input is checked beside the normal cases.
 */
#include "toolkit/math/ZtPointArray.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

ZtArray<ZtPoint> points(std::initializer_list<ZtPoint> list) {
  return arrayOf<ZtPoint>(list);
}

ZtArray<float> floats(std::initializer_list<float> list) {
  return arrayOf<float>(list);
}

TEST(ZtPointArrayTest, BoundingBoxFromLimits) {
  float x0, x1, y0, y1, z0, z1;
  // With no points the limits keep their starting values, the largest float as minimum and its
  // negative as maximum. Such a box is inverted, so callers can recognise it by minimum > maximum.
  boundingBoxFromLimits(x0, x1, y0, y1, z0, z1, ZtArray<ZtPoint>());
  EXPECT_EQ(x0, 3.4028235e38f);
  EXPECT_EQ(y0, 3.4028235e38f);
  EXPECT_EQ(z0, 3.4028235e38f);
  EXPECT_EQ(x1, -3.4028235e38f);
  EXPECT_EQ(y1, -3.4028235e38f);
  EXPECT_EQ(z1, -3.4028235e38f);
  boundingBoxFromLimits(x0, x1, y0, y1, z0, z1,
                        points({{1, -2, 3}, {-4, 5, 0}, {2, 0, -6}}));
  EXPECT_EQ(x0, -4.0f);
  EXPECT_EQ(x1, 2.0f);
  EXPECT_EQ(y0, -2.0f);
  EXPECT_EQ(y1, 5.0f);
  EXPECT_EQ(z0, -6.0f);
  EXPECT_EQ(z1, 3.0f);
}

TEST(ZtPointArrayTest, WeightedCentroid) {
  ZtPoint c;
  // The sum 0 * 1 + 4 * 3 is divided by the total weight 4, giving 3.
  weightedCentroid(c, points({{0, 0, 0}, {4, 0, 0}}), floats({1, 3}));
  EXPECT_EQ(c.x, 3.0f);
  EXPECT_EQ(c.y, 0.0f);
  weightedCentroid(c, points({{1, 2, 3}, {5, 6, 7}}), floats({2, 2}));
  EXPECT_EQ(c.z, 5.0f);
  // No points, or weights summing to zero, give the origin.
  c = ZtPoint(9, 9, 9);
  // The 9s set beforehand prove that the origin is really written and not just left over.
  weightedCentroid(c, ZtArray<ZtPoint>(), ZtArray<float>());
  EXPECT_EQ(c.x, 0.0f);
  c = ZtPoint(9, 9, 9);
  weightedCentroid(c, points({{1, 1, 1}, {2, 2, 2}}), floats({1, -1}));
  EXPECT_EQ(c.x, 0.0f);
  EXPECT_EQ(c.z, 0.0f);
  // Points without a weight are not used.
  weightedCentroid(c, points({{2, 0, 0}, {8, 0, 0}}), floats({1}));
  EXPECT_EQ(c.x, 2.0f);
}

TEST(ZtPointArrayTest, SmoothPolyline) {
  ZtArray<ZtPoint> five =
      points({{0, 0, 0}, {1, 0, 0}, {2, 4, 0}, {3, 0, 0}, {4, 0, 0}});
  // Only the middle of five points moves; the two at each end stay as they were, even next to the
  // peak.
  smoothPolyline(five);
  EXPECT_EQ(five[0].y, 0.0f);
  EXPECT_EQ(five[1].y, 0.0f);
  EXPECT_EQ(five[2].x, 2.0f);
  EXPECT_EQ(five[2].y, 1.0f); // only the middle's own weight 1/4 remains
  EXPECT_EQ(five[3].y, 0.0f);
  EXPECT_EQ(five[4].y, 0.0f);
  // A straight line stays straight; each point uses unsmoothed neighbours.
  ZtArray<ZtPoint> line = points(
      {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}});
  smoothPolyline(line);
  for (int i = 0; i < line.count(); ++i)
    EXPECT_EQ(line[i].y, static_cast<float>(i));
  ZtArray<ZtPoint> bumps = points(
      {{0, 0, 0}, {0, 0, 0}, {0, 8, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  smoothPolyline(bumps);
  // Here 8 * 1/4 = 2 remains at the peak. The next point takes half of its predecessor: 4 from the
  // original 8, but only 1 if it read the smoothed 2.
  EXPECT_EQ(bumps[2].y, 2.0f);
  EXPECT_EQ(bumps[3].y, 4.0f); // from the bump's original 8
  // Four points are too few for any to be smoothed, so the uneven heights must survive.
  ZtArray<ZtPoint> four = points({{0, 0, 0}, {1, 5, 0}, {2, -5, 0}, {3, 0, 0}});
  smoothPolyline(four);
  EXPECT_EQ(four[1].y, 5.0f);
  EXPECT_EQ(four[2].y, -5.0f);
  ZtArray<ZtPoint> empty;
  smoothPolyline(empty);
  EXPECT_EQ(empty.count(), 0);
}

} // namespace
