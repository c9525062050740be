/*
 * Tests interpolation between two or three timed keys for plain numbers, rotations and coordinate
 * systems, then a table lookup that returns one minus the sampled value. The scalar tests fix the
 * expected curve, the rotation tests apply the same curve to angles, and the coordinate system
 * tests compare their parts with the scalar and rotation results. Equal key times, outputs that
 * are also inputs, and out-of-range parameters are covered too.
 */
#include "toolkit/math/ZtInterpolation.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Starts from the identity, so the result is the rotation by this angle alone and angles can be
// compared directly.
ZtMatrix3 zRotation(float angle) {
  ZtMatrix3 r(1.0f);
  r.preRotateZ(angle);
  return r;
}

ZtMatrix3 xRotation(float angle) {
  ZtMatrix3 r(1.0f);
  r.preRotateX(angle);
  return r;
}

TEST(ZtInterpolationTest, QuadraticPassesThroughTheKeys) {
  const float t[3] = {-1.0f, 0.5f, 3.0f}, y[3] = {2.0f, -1.0f, 4.0f};
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(quadraticInterpolate(t[0], y[0], t[1], y[1], t[2], y[2], t[k]),
                y[k], 1e-5f);
  // Collinear keys give the line, also outside the keys.
  for (float x : {-3.0f, 0.0f, 1.7f, 10.0f})
    EXPECT_NEAR(quadraticInterpolate(0, 1, 1, 3, 2, 5, x), 1 + 2 * x, 1e-4f);
  // A parabola: y = x^2.
  EXPECT_NEAR(quadraticInterpolate(0, 0, 1, 1, 3, 9, 2.0f), 4.0f, 1e-5f);
}

// Two keys at the same time would make a parabola divide by zero, so a straight line between two
// keys is expected instead. In the first case the line runs from (1, 2) to (3, 6), and time 2 is
// halfway, giving 4.
TEST(ZtInterpolationTest, EqualKeyTimesFallBackToLinear) {
  struct Case {
    float t0, y0, t1, y1, t2, y2, t, expected;
  } cases[] = {
      {1, 5, 1, 2, 3, 6, 2, 4}, // t0 = t1: middle to key 2
      {0, 2, 2, 6, 2, 9, 1, 4}, // t1 = t2: key 0 to middle
      {4, 0, 2, 6, 4, 9, 3, 3}, // t0 = t2: key 0 to middle
      {1, 5, 1, 2, 1, 6, 7, 2}, // all equal: the middle key
  };
  for (const Case &c : cases)
    EXPECT_FLOAT_EQ(
        quadraticInterpolate(c.t0, c.y0, c.t1, c.y1, c.t2, c.y2, c.t),
        c.expected);

  // The first two times coincide, so the turn runs from 0.2 to 1.0 over times 1 to 3; time 2 is
  // halfway, at 0.6.
  ZtMatrix3 out;
  quadraticInterpolateRotationTo(out, zRotation(0.0f), zRotation(0.2f),
                                 zRotation(1.0f), 1, 1, 3, 2);
  EXPECT_TRUE(out.hasNoNaN());
  EXPECT_TRUE(matricesNear(out, zRotation(0.6f), 1e-6f));
  // With all times equal the middle key must come back exactly, hence the comparison without a
  // tolerance.
  quadraticInterpolateRotationTo(out, zRotation(0.0f), zRotation(0.2f),
                                 zRotation(1.0f), 1, 1, 1, 2);
  EXPECT_TRUE(out == zRotation(0.2f));
  ZtCoordSystem k(zRotation(0.3f), ZtPoint(1, 2, 3));
  ZtCoordSystem cs = quadraticInterpolateCoordSystem(k, k, k, 0, 0, 0, 0.5f);
  EXPECT_TRUE(cs.hasNoNaN());
}

// Both ends must return their keys. A turn of 3.5 exceeds half a circle, so the expected path goes
// backwards by about 2.78 and its midpoint is near -1.39.
TEST(ZtInterpolationTest, LinearRotation) {
  ZtMatrix3 a = xRotation(0.4f), b = zRotation(1.2f);
  EXPECT_TRUE(matricesNear(linearInterpolateRotation(a, b, 0.0f), a, 1e-6f));
  EXPECT_TRUE(matricesNear(linearInterpolateRotation(a, b, 1.0f), b, 1e-6f));
  EXPECT_TRUE(matricesNear(
      linearInterpolateRotation(matrix3Identity, zRotation(1.0f), 0.5f),
      zRotation(0.5f), 1e-6f));
  // The shorter way round.
  EXPECT_TRUE(matricesNear(
      linearInterpolateRotation(matrix3Identity, zRotation(3.5f), 0.5f),
      zRotation((3.5f - 6.2831855f) / 2), 1e-6f));
  // The output is also the first key here, so the inputs must be read before the result overwrites
  // them.
  ZtMatrix3 x = a;
  linearInterpolateRotationTo(x, x, b, 0.3f);
  EXPECT_TRUE(matricesIdentical(x, linearInterpolateRotation(a, b, 0.3f)));
}

// The keys turn about different axes, so hitting them is not just a matter of interpolating one
// angle. In the single-axis check, angles 0, 0.1 and 0.4 at times 0, 1 and 2 lie on 0.1 * t * t,
// which gives 0.225 at 1.5.
TEST(ZtInterpolationTest, QuadraticRotationHitsTheKeys) {
  ZtMatrix3 r0 = xRotation(0.3f), r1 = zRotation(0.8f), r2 = xRotation(-0.5f);
  mulMatrix3(r2, r2, zRotation(1.5f));
  EXPECT_TRUE(matricesNear(
      quadraticInterpolateRotation(r0, r1, r2, 0, 1, 2.5f, 1), r1, 1e-6f));
  EXPECT_TRUE(matricesNear(
      quadraticInterpolateRotation(r0, r1, r2, 0, 1, 2.5f, 0), r0, 1e-5f));
  EXPECT_TRUE(matricesNear(
      quadraticInterpolateRotation(r0, r1, r2, 0, 1, 2.5f, 2.5f), r2, 1e-5f));
  // About one axis the rotation follows the parabola of the angles.
  EXPECT_TRUE(matricesNear(
      quadraticInterpolateRotation(zRotation(0.0f), zRotation(0.1f),
                                   zRotation(0.4f), 0, 1, 2, 1.5f),
      zRotation(0.225f), 1e-6f));
  ZtMatrix3 x = r1;
  quadraticInterpolateRotationTo(x, r0, x, r2, 0, 1, 2.5f, 0.4f);
  EXPECT_TRUE(matricesIdentical(
      x, quadraticInterpolateRotation(r0, r1, r2, 0, 1, 2.5f, 0.4f)));
}

TEST(ZtInterpolationTest, CoordSystemsStartFromTheIdentity) {
  ZtCoordSystem a(xRotation(0.2f), ZtPoint(0, 0, 0));
  ZtCoordSystem b(zRotation(1.0f), ZtPoint(2, 4, -6));
  ZtCoordSystem c(xRotation(-0.3f), ZtPoint(4, 0, 2));
  // Puts odd values in two elements of the fourth column. The checks for 0, 0, 0, 1 below then
  // prove that this column is not interpolated from the inputs.
  for (ZtCoordSystem *m : {&a, &b, &c}) {
    m->m[3] = 0.5f;
    m->m[15] = 2.0f;
  }
  ZtCoordSystem lin = linearInterpolateCoordSystem(a, b, 0.25f);
  ZtCoordSystem quad = quadraticInterpolateCoordSystem(a, b, c, 0, 1, 2, 1.5f);
  for (const ZtCoordSystem &m : {lin, quad}) {
    EXPECT_EQ(m.m[3], 0.0f);
    EXPECT_EQ(m.m[7], 0.0f);
    EXPECT_EQ(m.m[11], 0.0f);
    EXPECT_EQ(m.m[15], 1.0f);
  }
  // A quarter of the way from the origin to (2, 4, -6).
  EXPECT_TRUE(lin.translation() == ZtPoint(0.5f, 1, -1.5f));
  ZtMatrix3 r;
  lin.getRotation(r);
  ZtMatrix3 ra, rb;
  a.getRotation(ra);
  b.getRotation(rb);
  EXPECT_TRUE(matricesIdentical(r, linearInterpolateRotation(ra, rb, 0.25f)));
  // A tolerance of zero demands the very result of the scalar function. The x keys 0, 2, 4 give 3
  // at time 1.5, and the y keys 0, 4, 0 also give 3.
  EXPECT_NEAR(quad.m[12], quadraticInterpolate(0, 0, 1, 2, 2, 4, 1.5f), 0);
  EXPECT_NEAR(quad.m[13], quadraticInterpolate(0, 0, 1, 4, 2, 0, 1.5f), 0);
  // The middle key doubles as the output, and below the first key does the same in the linear
  // form.
  ZtCoordSystem x = b;
  quadraticInterpolateCoordSystemTo(x, a, x, c, 0, 1, 2, 1.5f);
  EXPECT_TRUE(matricesIdentical(x, quad));
  x = a;
  linearInterpolateCoordSystemTo(x, x, b, 0.25f);
  EXPECT_TRUE(matricesIdentical(x, lin));
}

TEST(ZtInterpolationTest, OneMinusLinearSample) {
  ZtArray<float> table = arrayOf<float>({0.0f, 1.0f});
  EXPECT_EQ(oneMinusLinearSample(table, 0.25f), 0.75f);
  EXPECT_EQ(oneMinusLinearSample(table, 1.0f), 0.0f);
  EXPECT_EQ(oneMinusLinearSample(table, 0.0f), 1.0f);
  // Beyond the table the last entry is held; no read outside it.
  EXPECT_EQ(oneMinusLinearSample(table, 1.5f), 0.0f);
  // A float this large does not fit an int, and converting it would be undefined, so any limiting
  // must happen before an index is formed.
  EXPECT_EQ(oneMinusLinearSample(table, 1e30f), 0.0f);
  EXPECT_EQ(oneMinusLinearSample(table, -0.5f), 1.0f);
  EXPECT_EQ(oneMinusLinearSample(table, -1e30f), 1.0f);
  // NaN fails every ordered comparison, so a plain range check could let it through; the expected
  // result is that of the first entry.
  EXPECT_EQ(oneMinusLinearSample(table, std::nanf("")), 1.0f);
  ZtArray<float> single = arrayOf<float>({0.2f});
  for (float t : {0.0f, 0.5f, 1.0f, 7.0f})
    EXPECT_FLOAT_EQ(oneMinusLinearSample(single, t), 0.8f);
  // An empty table counts as a sample of 0, giving 1.
  EXPECT_EQ(oneMinusLinearSample(ZtArray<float>(), 0.5f), 1.0f);
  // The parameter range 0 to 1 spans the whole table whatever its length. With three entries 0.75
  // falls at position 1.5, halfway between 0.5 and 0.25, so the sample is 0.375.
  ZtArray<float> three = arrayOf<float>({0.0f, 0.5f, 0.25f});
  EXPECT_FLOAT_EQ(oneMinusLinearSample(three, 0.75f), 1.0f - 0.375f);
}

} // namespace
