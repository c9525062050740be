/*
 * Checks the tube geometry built around a bone and the body id list of a muscle. A tube is two
 * rings of points, one per bone end, stored one after the other; the bounds test expects the
 * extent of that same tube. The muscle test covers copying, assigning and replacing ids.
 */
#include "model/ZaBone.h"
#include "model/ZaMuscle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Keeps order and duplicates, so the tests can compare both.
std::vector<int> ids(const ZaMuscle &m) {
  std::vector<int> out;
  for (ZtListIter<int> it(m.bodyIds); !it.atEnd(); it.next())
    out.push_back(*it.data());
  return out;
}

} // namespace

TEST(ZaBoneTest, NewBoneIsZero) {
  ZaBone b;
  EXPECT_EQ(0, b.bodyId);
  EXPECT_EQ(0, b.materialId);
  EXPECT_EQ(0.0f, b.first.x);
  EXPECT_EQ(0.0f, b.second.z);
}

TEST(ZaBoneTest, TubePointsAroundASegment) {
  ZtDArray<ZtPoint> points;
  // The wrong starting size shows that the array is resized to fit: two rings of 4 points make 8.
  points.resize(3);
  ASSERT_TRUE(
      ZaBone::tubePoints(points, ZtPoint(0, 0, 0), ZtPoint(0, 0, 2), 4, 1.0f));
  ASSERT_EQ(8, points.count());
  // With radius 1 the corners lie on the diagonals, at sqrt(1/2) on each axis.
  const float h = 0.70710677f;
  const float expected[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  for (int j = 0; j < 4; ++j) {
    EXPECT_NEAR(expected[j][0], points[j].x, 1e-6);
    EXPECT_NEAR(expected[j][1], points[j].y, 1e-6);
    EXPECT_EQ(0.0f, points[j].z);
    EXPECT_NEAR(expected[j][0], points[4 + j].x, 1e-6);
    EXPECT_NEAR(expected[j][1], points[4 + j].y, 1e-6);
    EXPECT_EQ(2.0f, points[4 + j].z);
  }
}

TEST(ZaBoneTest, DegenerateBoneGetsWiderRingsApartAlongZ) {
  ZtDArray<ZtPoint> points;
  ZtPoint p(1, 2, 3);
  // With both ends equal there is no direction to build rings around. The result is rings of
  // radius 3 instead of 2, moved apart along z to 3 - 3 = 0 and 3 + 3 = 6.
  ASSERT_TRUE(ZaBone::tubePoints(points, p, p, 8, 2.0f));
  ASSERT_EQ(16, points.count());
  for (int j = 0; j < 8; ++j) {
    float dx = points[j].x - 1, dy = points[j].y - 2;
    EXPECT_NEAR(3.0f, std::sqrt(dx * dx + dy * dy), 1e-5);
    EXPECT_EQ(0.0f, points[j].z);
    EXPECT_EQ(6.0f, points[8 + j].z);
  }
}

TEST(ZaBoneTest, TubeBoundsAndRefusals) {
  ZaBone bone;
  bone.second = ZtPoint(0, 0, 2);
  // The nines are markers: a success must overwrite all six, a refusal none.
  float b[6] = {9, 9, 9, 9, 9, 9};
  // The last two arguments are radius and then number of sides, the reverse of `tubePoints`.
  ASSERT_TRUE(
      ZaBone::tubeBounds(bone, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], 1, 4));
  const float h = 0.70710677f;
  EXPECT_NEAR(-h, b[0], 1e-6);
  EXPECT_NEAR(h, b[1], 1e-6);
  EXPECT_NEAR(-h, b[2], 1e-6);
  EXPECT_NEAR(h, b[3], 1e-6);
  EXPECT_EQ(0.0f, b[4]);
  EXPECT_EQ(2.0f, b[5]);

  float c[6] = {9, 9, 9, 9, 9, 9};
  EXPECT_FALSE(
      ZaBone::tubeBounds(bone, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], 1, 0));
  EXPECT_FALSE(ZaBone::tubeBounds(bone, nullptr, &c[1], &c[2], &c[3], &c[4],
                                  &c[5], 1, 4));
  for (float v : c)
    EXPECT_EQ(9.0f, v);

  ZtDArray<ZtPoint> points;
  points.resize(2);
  // A negative number of sides is refused and leaves the array alone. Zero sides succeed and empty
  // it, though `tubeBounds` refuses zero, having no points to measure.
  EXPECT_FALSE(ZaBone::tubePoints(points, ZtPoint(), ZtPoint(), -1, 1));
  EXPECT_EQ(2, points.count());
  EXPECT_TRUE(ZaBone::tubePoints(points, ZtPoint(), ZtPoint(), 0, 1));
  EXPECT_EQ(0, points.count());
}

TEST(ZaBoneTest, MuscleBodyIds) {
  ZaMuscle m;
  EXPECT_TRUE(m.name.isNull());
  EXPECT_EQ(-1, m.materialId);
  for (int id : {2, 5, 2})
    m.bodyIds.append(id);
  m.name = "biceps";
  m.materialId = 4;

  ZaMuscle copy(m);
  EXPECT_TRUE(copy.name == "biceps");
  EXPECT_EQ(4, copy.materialId);
  // The copy has its own list, so the original keeps its 5.
  copy.replaceBodyId(5, 6);
  EXPECT_EQ((std::vector<int>{2, 5, 2}), ids(m));
  EXPECT_EQ((std::vector<int>{2, 6, 2}), ids(copy));

  // Both entries of 2 change, not just the first.
  m.replaceBodyId(2, 7);
  EXPECT_EQ((std::vector<int>{7, 5, 7}), ids(m));
  EXPECT_FALSE(m.containsBodyId(2));
  EXPECT_TRUE(m.containsBodyId(5));

  copy = m;
  EXPECT_EQ((std::vector<int>{7, 5, 7}), ids(copy));
}
