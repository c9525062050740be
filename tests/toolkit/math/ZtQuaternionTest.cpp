/*
 * Checks quaternion arithmetic, conversion to and from matrices, slerp and rotation vectors,
 * mainly by reaching the same rotation along two routes and comparing the results. The expected
 * values come from quaternions built out of axis and angle, from matrices turned about z, and from
 * the Euler conversion. Several calls pass an input as the output too, so the functions must read
 * their operands before they overwrite them.
 */
#include "toolkit/math/ZtQuaternion.h"

#include "MathTestUtil.h"
#include "toolkit/math/ZtEuler.h"
#include "toolkit/math/ZtRotation.h"
#include "toolkit/math/ZtRotationVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

constexpr float kPi = 3.1415927f;

// The axis must have unit length, or the quaternion would not. The half angle goes in: a turn of
// 1.3 stores cos 0.65 as w.
ZtQuaternion axisQuaternion(const ZtPoint &u, float angle) {
  float s = std::sin(angle / 2), c = std::cos(angle / 2);
  return ZtQuaternion(c, u.x * s, u.y * s, u.z * s);
}

ZtMatrix3 zRotation(float angle) {
  ZtMatrix3 r(1.0f);
  r.preRotateZ(angle);
  return r;
}

// Compares component by component, so q and -q count as different although they stand for the same
// rotation. A tolerance of 0 demands equal values.
void expectQuaternionNear(const ZtQuaternion &a, const ZtQuaternion &b,
                          float tol) {
  EXPECT_NEAR(a.w, b.w, tol);
  EXPECT_NEAR(a.v.x, b.v.x, tol);
  EXPECT_NEAR(a.v.y, b.v.y, tol);
  EXPECT_NEAR(a.v.z, b.v.z, tol);
}

TEST(ZtQuaternionTest, Arithmetic) {
  ZtQuaternion q(0.5f, -1, 2, 3), out;
  mulQuaternion(out, ZtQuaternion(1, 0, 0, 0), q);
  expectQuaternionNear(out, q, 0);
  mulQuaternion(out, ZtQuaternion(0, 1, 0, 0), ZtQuaternion(0, 1, 0, 0));
  expectQuaternionNear(out, ZtQuaternion(-1, 0, 0, 0), 0);
  // i * j = k.
  mulQuaternion(out, ZtQuaternion(0, 1, 0, 0), ZtQuaternion(0, 0, 1, 0));
  expectQuaternionNear(out, ZtQuaternion(0, 0, 0, 1), 0);
  negateQuaternion(out, q);
  expectQuaternionNear(out, ZtQuaternion(-0.5f, 1, -2, -3), 0);
  conjugateQuaternion(out, q);
  expectQuaternionNear(out, ZtQuaternion(0.5f, 1, -2, -3), 0);
  scaleQuaternion(out, q, 2);
  expectQuaternionNear(out, ZtQuaternion(1, -2, 4, 6), 0);
  addQuaternion(out, q, q);
  expectQuaternionNear(out, ZtQuaternion(1, -2, 4, 6), 0);
  EXPECT_EQ(dotQuaternion(q, q), 0.25f + 1 + 4 + 9);
  // Products into an input.
  ZtQuaternion a(0.1f, 0.2f, 0.3f, 0.4f), b(-0.5f, 0.6f, 0.7f, -0.8f), ab;
  mulQuaternion(ab, a, b);
  // The output is first the left factor and then the right one; writing w early would spoil the
  // remaining components in either case.
  ZtQuaternion x = a;
  mulQuaternion(x, x, b);
  expectQuaternionNear(x, ab, 0);
  x = b;
  mulQuaternion(x, a, x);
  expectQuaternionNear(x, ab, 0);
}

TEST(ZtQuaternionTest, RotationAgreesWithTheRowFormMatrix) {
  // Half of a quarter turn about z, so x must go to y. This fixes the sense of rotation for the
  // matrix comparison that follows.
  ZtQuaternion q(std::cos(kPi / 4), 0, 0, std::sin(kPi / 4));
  ZtPoint p;
  rotateByQuaternion(p, ZtPoint(1, 0, 0), q);
  EXPECT_TRUE(p == ZtPoint(0, 1, 0));
  ZtMatrix3 m;
  quaternionToMatrix3(m, q);
  EXPECT_TRUE(matricesNear(m, zRotation(1.5707964f), 1e-6f));

  ZtQuaternion g = axisQuaternion(ZtPoint(0.6f, 0, 0.8f), 1.3f);
  quaternionToMatrix3(m, g);
  ZtPoint in(0.3f, -1.2f, 2.0f), byQ, byM;
  rotateByQuaternion(byQ, in, g);
  mulPointMatrix3(byM, in, m);
  EXPECT_TRUE(byQ == byM);
  rotateByQuaternion(in, in, g);
  EXPECT_EQ(in.x, byQ.x);

  quaternionToMatrix3(m, ZtQuaternion(1, 0, 0, 0));
  EXPECT_TRUE(m == matrix3Identity);
  // The conversion does not normalise. With w = x = 1 the lower block is {{-1, 2}, {-2, -1}},
  // whose determinant is 1 + 4 = 5; a normalising version would give 1.
  quaternionToMatrix3(m, ZtQuaternion(1, 1, 0, 0)); // not normalised
  EXPECT_EQ(m.determinant(), 5.0f);
}

TEST(ZtQuaternionTest, XYZQuaternionProductHasTheEulerMatrix) {
  const float a[3] = {0.4f, -0.9f, 1.7f};
  const int xyz[3] = {1, 2, 3};
  ZtQuaternion q;
  mulQuaternion(q, axisQuaternion(ZtPoint(1, 0, 0), a[0]),
                axisQuaternion(ZtPoint(0, 1, 0), a[1]));
  mulQuaternion(q, q, axisQuaternion(ZtPoint(0, 0, 1), a[2]));
  ZtMatrix3 fromQ, fromEuler;
  quaternionToMatrix3(fromQ, q);
  eulerToMatrix(fromEuler, a, xyz);
  EXPECT_TRUE(matricesNear(fromQ, fromEuler, 1e-6f));

  ZtQuaternion back;
  matrixToQuaternion(fromEuler, back);
  // Unit length is checked first because the conversion back relies on it. The result is then
  // compared as a matrix, since q and -q would both be right answers.
  EXPECT_NEAR(dotQuaternion(back, back), 1.0f, 1e-6f);
  ZtMatrix3 again;
  quaternionToMatrix3(again, back);
  EXPECT_TRUE(matricesNear(again, fromEuler, 1e-6f));
}

TEST(ZtQuaternionTest, Slerp) {
  ZtQuaternion q0 = axisQuaternion(ZtPoint(0, 0, 1), 0.2f);
  ZtQuaternion q1 = axisQuaternion(ZtPoint(0, 0, 1), 1.4f);
  ZtQuaternion out;
  slerp(out, q0, q1, 0.0f);
  expectQuaternionNear(out, q0, 1e-6f);
  slerp(out, q0, q1, 1.0f);
  expectQuaternionNear(out, q1, 1e-6f);
  // Halfway between turns of 0.2 and 1.4 about the same axis is a turn of 0.8.
  slerp(out, q0, q1, 0.5f);
  expectQuaternionNear(out, axisQuaternion(ZtPoint(0, 0, 1), 0.8f), 1e-6f);
  // Equal and opposite quaternions give q0.
  slerp(out, q0, q0, 0.7f);
  expectQuaternionNear(out, q0, 0);
  // Opposite quaternions lie pi apart, where the sine that the usual slerp weights divide by is
  // zero, and no single path between them is preferred.
  ZtQuaternion minus;
  negateQuaternion(minus, q0);
  slerp(out, q0, minus, 0.3f);
  expectQuaternionNear(out, q0, 0);
  // No flip of q1: towards -q1 (the same rotation as q1) the path turns
  // the long way, halfway reaching the rotation by 0.8 - pi.
  ZtQuaternion farSide;
  // In half angles q0 stands at 0.1 and -q1 at 0.7 - pi. Their middle is 0.4 - pi / 2, half of the
  // expected 0.8 - pi.
  negateQuaternion(farSide, q1);
  slerp(out, q0, farSide, 0.5f);
  expectQuaternionNear(out, axisQuaternion(ZtPoint(0, 0, 1), 0.8f - kPi),
                       1e-5f);
  slerp(q0, q0, q1, 1.0f); // out aliasing q0
  expectQuaternionNear(q0, q1, 1e-6f);
}

TEST(ZtQuaternionTest, PrintsWAndTheVector) {
  std::ostringstream os;
  os << ZtQuaternion(1, 0, 0, 0);
  EXPECT_EQ(os.str(), "(1,[ 0  0  0 ])");
}

TEST(ZtRotationVectorTest, MatrixToRotationVector) {
  ZtPoint v;
  matrixToRotationVector(matrix3Identity, v);
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_EQ(v.z, 0.0f);
  matrixToRotationVector(zRotation(0.5f), v);
  EXPECT_TRUE(v == ZtPoint(0, 0, 0.5f));
  // More than pi comes back as the shorter turn the other way.
  matrixToRotationVector(zRotation(3.5f), v);
  EXPECT_TRUE(v == ZtPoint(0, 0, 3.5f - 6.2831855f));
  // Tiny angles take 2 * v directly.
  matrixToRotationVector(zRotation(1e-4f), v);
  // The cosine of 1e-4 rounds to 1 in float, so the angle survives only in the off-diagonal
  // elements. Half the angle and its sine are equal at this size, hence 2 * v.
  EXPECT_NEAR(v.z, 1e-4f, 1e-8f);
}

TEST(ZtRotationVectorTest, RoundTripBelowPi) {
  ZtMatrix3 m;
  rotationVectorToMatrix(m, ZtPoint(0, 0, 0));
  EXPECT_TRUE(m == matrix3Identity);
  rotationVectorToMatrix(m, ZtPoint(0, 0, 1.0f));
  EXPECT_TRUE(matricesNear(m, zRotation(1.0f), 1e-6f));
  // The lengths are about 1.3, 2.69 and 0.023, all below pi; a longer vector would come back as
  // the shorter turn the other way.
  for (const ZtPoint &v :
       {ZtPoint(0.3f, -0.4f, 1.2f), ZtPoint(-2.0f, 1.0f, 1.5f),
        ZtPoint(0.01f, 0.02f, -0.005f)}) {
    ZtPoint back;
    rotationVectorToMatrix(m, v);
    matrixToRotationVector(m, back);
    EXPECT_NEAR(back.x, v.x, 2e-5f);
    EXPECT_NEAR(back.y, v.y, 2e-5f);
    EXPECT_NEAR(back.z, v.z, 2e-5f);
  }
}

} // namespace
