/*
 * Tests points, homogeneous coordinates and float colours. The point tests cover comparison,
 * ordering, vector products and normals, including zero-sized input and outputs that alias inputs.
 * The homogeneous tests fix the row-vector convention and the effect of printing on the stream,
 * and the colour test checks what the constructors store.
 */
#include "toolkit/math/ZtPoint.h"

#include "toolkit/math/ZtFColor.h"
#include "toolkit/math/ZtHomogenCoord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace {

// A difference of exactly 0.0001 still counts as equal. As equality is not transitive, it cannot
// serve as a key for hashing or grouping.
TEST(ZtPointTest, EqualityUsesTheToleranceOnEachCoordinate) {
  EXPECT_TRUE(ZtPoint(0, 0, 0) == ZtPoint(0.0001f, 0, 0));
  EXPECT_FALSE(ZtPoint(0, 0, 0) == ZtPoint(0.00011f, 0, 0));
  EXPECT_FALSE(ZtPoint(0, 0, 0) == ZtPoint(0, 0, 0.00011f));
  // Not transitive: a == b and b == c, but a != c.
  ZtPoint a(0, 0, 0), b(0.00008f, 0, 0), c(0.00016f, 0, 0);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(b == c);
  EXPECT_FALSE(a == c);
  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(ZtPoint(nan, 0, 0) == ZtPoint(nan, 0, 0));
}

// The first coordinate that differs decides, so (1, 0, 9) comes before (1, 1, 0) despite its
// larger z. A point is neither less nor greater than itself, as sorting requires.
TEST(ZtPointTest, OrderIsLexicographic) {
  ZtPoint p(1, 2, 3);
  EXPECT_FALSE(p < p);
  EXPECT_FALSE(p > p);
  EXPECT_TRUE(ZtPoint(1, 5, 0) < ZtPoint(2, 0, 0));
  EXPECT_TRUE(ZtPoint(1, 0, 9) < ZtPoint(1, 1, 0));
  EXPECT_TRUE(ZtPoint(1, 1, 1) < ZtPoint(1, 1, 2));
  EXPECT_TRUE(ZtPoint(2, 0, 0) > ZtPoint(1, 5, 0));
  EXPECT_TRUE(ZtPoint(1, 1, 2) > ZtPoint(1, 1, 1));
  EXPECT_FALSE(ZtPoint(1, 1, 1) > ZtPoint(1, 1, 2));
}

TEST(ZtPointTest, DotLengthAndCross) {
  ZtPoint a(1, 2, 3), b(4, 5, 6);
  EXPECT_EQ(a.dot(b), 32.0f);
  EXPECT_EQ(ZtPoint(3, 4, 0).length(), 5.0f);
  ZtPoint c = crossProduct(ZtPoint(1, 0, 0), ZtPoint(0, 1, 0));
  EXPECT_EQ(c.x, 0.0f);
  EXPECT_EQ(c.y, 0.0f);
  EXPECT_EQ(c.z, 1.0f);
  // The out-parameter may be an input.
  ZtPoint expected = crossProduct(a, b);
  // The result is (-3, 6, -3). Writing x into a before y and z are computed would corrupt them.
  cross(a, a, b);
  EXPECT_EQ(a.x, expected.x);
  EXPECT_EQ(a.y, expected.y);
  EXPECT_EQ(a.z, expected.z);
  // The previous call overwrote a, so its old value is restated to test the second operand as
  // output.
  ZtPoint d(1, 2, 3);
  cross(b, d, b);
  EXPECT_EQ(b.x, expected.x);
  EXPECT_EQ(b.y, expected.y);
  EXPECT_EQ(b.z, expected.z);
}

// The expected result is the cross product of v and the axis e, without scaling to unit length:
// (2, 0, 0) with e = Z gives (0, -2, 0). The zero vector has no perpendicular direction and yields
// zero.
TEST(ZtPointTest, PerpendicularVectorPicksTheAxisAfterTheLargest) {
  struct Case {
    ZtPoint v, expected;
  } cases[] = {
      {{1, 0, 0}, {0, -1, 0}}, {{2, 0, 0}, {0, -2, 0}}, {{0, 0, 0}, {0, 0, 0}},
      {{1, 1, 0}, {1, -1, 0}}, // tie of x and y goes to x: e = Z
      {{0, 3, 1}, {0, 1, -3}}, // y largest: e = X
      {{0, 1, 3}, {-3, 0, 0}}, // z largest: e = Y
  };
  for (const Case &c : cases) {
    ZtPoint out;
    perpendicularVector(out, c.v);
    EXPECT_EQ(out.x, c.expected.x);
    EXPECT_EQ(out.y, c.expected.y);
    EXPECT_EQ(out.z, c.expected.z);
    EXPECT_EQ(out.dot(c.v), 0.0f);
  }
  ZtPoint v(0, 1, 3);
  perpendicularVector(v, v);
  EXPECT_EQ(v.x, -3.0f);
  EXPECT_EQ(perpendicularVector(ZtPoint(1, 0, 0)).y, -1.0f);
  EXPECT_EQ(cross(ZtPoint(0, 1, 0), ZtPoint(0, 0, 1)).x, 1.0f);
}

TEST(ZtPointTest, TriangleNormal) {
  ZtPoint n;
  triangleNormal(n, ZtPoint(0, 0, 0), ZtPoint(1, 0, 0), ZtPoint(0, 1, 0));
  EXPECT_EQ(n.x, 0.0f);
  EXPECT_EQ(n.y, 0.0f);
  EXPECT_EQ(n.z, 1.0f);
  // The edges (2, 0, 0) and (0, 0, 5) have the cross product (0, -10, 0), which is scaled to
  // length 1. Swapping two corners would flip the sign.
  triangleNormal(n, ZtPoint(0, 0, 0), ZtPoint(2, 0, 0), ZtPoint(0, 0, 5));
  EXPECT_EQ(n.y, -1.0f);
  ZtPoint p(1, 2, 3);
  // Three equal corners span no area, so the normal is zero instead of NaN from dividing by a zero
  // length.
  triangleNormal(n, p, p, p);
  EXPECT_EQ(n.x, 0.0f);
  EXPECT_EQ(n.y, 0.0f);
  EXPECT_EQ(n.z, 0.0f);
}

TEST(ZtPointTest, PrintsInBrackets) {
  std::ostringstream os;
  os << ZtPoint(1, 2.5f, -3);
  EXPECT_EQ(os.str(), "[ 1  2.5  -3 ]");
}

TEST(ZtHomogenCoordTest, TransformMultipliesTheRowVector) {
  ZtHomogenCoord c(1, 2, 3, 1);
  // The last row acts as a translation because w is 1: x becomes 1 * 1 + 1 * 10 = 11.
  ZtHomogenCoord rows[4] = {
      {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {10, 20, 30, 1}};
  c.transform(rows);
  ZtVector4 v;
  c.get(v);
  EXPECT_EQ(v.x, 11.0f);
  EXPECT_EQ(v.y, 22.0f);
  EXPECT_EQ(v.z, 33.0f);
  EXPECT_EQ(v.w, 1.0f);
  ZtHomogenCoord d;
  d.set(ZtVector4(4, 5, 6, 7));
  ZtHomogenCoord e(d);
  EXPECT_EQ(e.x, 4.0f);
  EXPECT_EQ(e.w, 7.0f);
}

TEST(ZtHomogenCoordTest, PrintLeavesTheStreamScientific) {
  std::ostringstream os;
  // These flags must be gone after printing: no plus sign appears, and the flags equal scientific
  // alone, so even the stream's defaults are cleared. Later numbers written to the stream are
  // affected too, as the 2 below shows.
  os.setf(std::ios::showpos | std::ios::fixed);
  os << ZtHomogenCoord(1, 0, 0, 1);
  EXPECT_EQ(os.str(), "1.000000e+00  0.000000e+00  0.000000e+00  1.000000e+00");
  EXPECT_EQ(os.flags(), std::ios::scientific);
  os << " " << 2.0f;
  EXPECT_EQ(os.str().substr(os.str().size() - 13), " 2.000000e+00");
}

TEST(ZtFColorTest, Constructors) {
  ZtFColor black, c(0.25f, 0.5f, 1.0f);
  EXPECT_EQ(black.red, 0.0f);
  EXPECT_EQ(black.blue, 0.0f);
  EXPECT_EQ(c.red, 0.25f);
  EXPECT_EQ(c.green, 0.5f);
  EXPECT_EQ(c.blue, 1.0f);
}

} // namespace
