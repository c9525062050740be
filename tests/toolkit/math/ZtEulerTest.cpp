#include "toolkit/math/ZtEuler.h"

#include "MathTestUtil.h"
#include "toolkit/math/ZtRotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;

const int kThreeAxisOrders[6][3] = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3},
                                    {2, 3, 1}, {3, 1, 2}, {3, 2, 1}};
const int kRepeatedAxisOrders[6][3] = {{1, 2, 1}, {1, 3, 1}, {2, 1, 2},
                                       {2, 3, 2}, {3, 1, 3}, {3, 2, 3}};

bool isEven(const int o[3]) { return o[1] == o[0] % 3 + 1; }

ZtMatrix3 axisRotation(int code, float angle) {
  ZtMatrix3 e;
  zt::elementaryRotation(e, code - 1, std::cos(angle), std::sin(angle));
  return e;
}

// E(o[2], third) * E(o[1], middle) * E(o[0], first).
ZtMatrix3 composed(const int o[3], float first, float middle, float third) {
  ZtMatrix3 r = axisRotation(o[0], first);
  mulMatrix3(r, axisRotation(o[1], middle), r);
  mulMatrix3(r, axisRotation(o[2], third), r);
  return r;
}

float wrapped(float a) { return std::remainder(a, 2.0f * float(M_PI)); }

struct ModeGuard {
  int saved = eulerContinuityMode();
  ~ModeGuard() { setEulerContinuityMode(saved); }
};

TEST(ZtEulerTest, ZeroAnglesGiveTheIdentityForEveryOrder) {
  const float zero[3] = {0, 0, 0};
  for (const auto *orders : {kThreeAxisOrders, kRepeatedAxisOrders})
    for (int n = 0; n < 6; ++n) {
      ZtMatrix3 r(5.0f);
      eulerToMatrix(r, zero, orders[n]);
      EXPECT_TRUE(r == matrix3Identity) << n;
    }
}

TEST(ZtEulerTest, MatrixIsTheProductOfTheFactorsInOrder) {
  const float angles[3] = {0.3f, -0.2f, 1.1f}; // by axis: X, Y, Z
  for (const auto &o : kThreeAxisOrders) {
    ZtMatrix3 r;
    eulerToMatrix(r, angles, o);
    ZtMatrix3 expected =
        composed(o, angles[o[0] - 1], angles[o[1] - 1], angles[o[2] - 1]);
    EXPECT_TRUE(matricesIdentical(r, expected)) << o[0] << o[1] << o[2];
  }
  // Order Z, Y, X: R = Rx * Ry * Rz.
  ZtMatrix3 r, rx = axisRotation(1, 0.3f), ry = axisRotation(2, -0.2f),
               rz = axisRotation(3, 1.1f), expected;
  const int zyx[3] = {3, 2, 1};
  eulerToMatrix(r, angles, zyx);
  mulMatrix3(expected, ry, rz);
  mulMatrix3(expected, rx, expected);
  EXPECT_TRUE(matricesIdentical(r, expected));
}

TEST(ZtEulerTest, RoundTripForAllOrdersAndBranches) {
  // Middle angles inside the middle branch and beyond sin(pi/4) on both
  // sides, where the outer branches take over.
  const float triples[][3] = {{0.3f, 0.2f, 0.1f},   {-2.5f, 0.7f, 3.0f},
                              {1.0f, -0.6f, -1.2f}, {0.4f, 1.2f, -0.9f},
                              {-1.3f, -1.4f, 2.2f}, {2.9f, 1.5f, 0.2f},
                              {0.0f, -1.5f, 0.0f}};
  for (const auto &o : kThreeAxisOrders)
    for (const auto &t : triples) {
      float angles[3];
      angles[o[0] - 1] = t[0];
      angles[o[1] - 1] = t[1];
      angles[o[2] - 1] = t[2];
      ZtMatrix3 r, back;
      eulerToMatrix(r, angles, o);
      float out[3];
      matrixToEuler(out, o, r);
      EXPECT_LE(std::fabs(out[o[1] - 1]), kHalfPi);
      eulerToMatrix(back, out, o);
      EXPECT_TRUE(matricesNear(back, r, 2e-6f)) << o[0] << o[1] << o[2];
      if (std::fabs(t[1]) < 0.78f) { // middle branch: the angles themselves
        for (int a = 0; a < 3; ++a)
          EXPECT_NEAR(out[a], angles[a], 2e-6f) << o[0] << o[1] << o[2];
      }
    }
}

TEST(ZtEulerTest, GimbalPoleSharesTheCombinedAngle) {
  // Middle exactly +-pi/2 leaves m = 0: first and third split A equally.
  for (const auto &o : kThreeAxisOrders)
    for (float middle : {kHalfPi, -kHalfPi}) {
      ZtMatrix3 r = composed(o, 0.5f, middle, 0.3f);
      r(o[2] - 1, o[1] - 1) = 0.0f; // make m exactly 0
      r(o[2] - 1, o[2] - 1) = 0.0f;
      float out[3];
      matrixToEuler(out, o, r);
      EXPECT_NEAR(std::fabs(out[o[1] - 1]), kHalfPi, 1e-6f);
      EXPECT_EQ(std::fabs(out[o[0] - 1]), std::fabs(out[o[2] - 1]));
      EXPECT_NE(out[o[0] - 1], 0.0f);
      ZtMatrix3 back;
      eulerToMatrix(back, out, o);
      EXPECT_TRUE(matricesNear(back, r, 1e-5f)) << o[0] << o[1] << o[2];
    }
}

TEST(ZtEulerTest, ThresholdComparesTheWidenedFloat) {
  float below = 0.70711f; // the nearest float lies just below 0.70711
  float above = std::nextafter(below, 1.0f);
  ASSERT_LT(static_cast<double>(below), 0.70711);
  ASSERT_GT(static_cast<double>(above), 0.70711);
  const int xyz[3] = {1, 2, 3};
  // Identity but R(2,0) = pivot and R(1,0) = 0.5: the middle branch gives
  // the third angle atan2(-0.5, 1), the outer branches give A - first = 0.
  auto thirdFor = [&](float pivot) {
    ZtMatrix3 r(1.0f);
    r(2, 0) = pivot;
    r(1, 0) = 0.5f;
    float out[3];
    matrixToEuler(out, xyz, r);
    return out[2];
  };
  float middleThird = static_cast<float>(std::atan2(-0.5, 1.0));
  EXPECT_EQ(thirdFor(below), middleThird);
  EXPECT_EQ(thirdFor(above), 0.0f);
  EXPECT_EQ(thirdFor(-below), middleThird);
  EXPECT_EQ(thirdFor(-above), 0.0f);
  EXPECT_EQ(thirdFor(std::nanf("")), middleThird);
}

TEST(ZtEulerTest, OddOrdersNegateAndKeepSignedZeros) {
  const int zyx[3] = {3, 2, 1};
  float out[3];
  matrixToEuler(out, zyx, matrix3Identity);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_FALSE(std::signbit(out[0]));
  EXPECT_TRUE(std::signbit(out[1])); // the middle angle comes out as -0
  EXPECT_FALSE(std::signbit(out[2]));
  const int xyz[3] = {1, 2, 3};
  matrixToEuler(out, xyz, matrix3Identity);
  EXPECT_TRUE(std::signbit(out[0])); // atan2(-0, 1) without negation
  EXPECT_FALSE(std::signbit(out[1]));
  EXPECT_TRUE(std::signbit(out[2]));
}

TEST(ZtEulerTest, RepeatedAxisOrdersStoreTheThirdAngle) {
  for (const auto &o : kRepeatedAxisOrders)
    for (float middle : {1.0f, 0.3f, 2.8f}) { // middle and both outer branches
      ZtMatrix3 r = composed(o, 0.4f, middle, 0.7f);
      int unnamed = 6 - o[0] - o[1];
      float out[3] = {9, 9, 9};
      out[unnamed - 1] = 42.0f;
      matrixToEuler(out, o, r);
      EXPECT_EQ(out[unnamed - 1], 42.0f);
      // Even orders give the triple itself, odd ones its equivalent
      // (first - pi, -middle, third - pi).
      float sign = isEven(o) ? 1.0f : -1.0f;
      float shift = isEven(o) ? 0.0f : kPi;
      EXPECT_NEAR(out[o[1] - 1], sign * middle, 1e-5f) << o[0] << o[1];
      EXPECT_NEAR(wrapped(out[o[0] - 1] - (0.7f - shift)), 0.0f, 1e-5f)
          << o[0] << o[1] << " middle " << middle;
    }
}

TEST(ZtEulerTest, InvalidOrdersLeaveTheOutputUntouched) {
  const int bad[][3] = {{0, 2, 3}, {1, 4, 3}, {1, 2, -1}, {7, 7, 7}};
  const float angles[3] = {0.1f, 0.2f, 0.3f};
  for (const auto &o : bad) {
    ZtMatrix3 r(3.0f);
    eulerToMatrix(r, angles, o);
    EXPECT_TRUE(r == ZtMatrix3(3.0f));
    float out[3] = {5, 6, 7};
    matrixToEuler(out, o, sampleRotation());
    closestEulerAngles(out, angles, angles, o);
    EXPECT_EQ(out[0], 5.0f);
    EXPECT_EQ(out[1], 6.0f);
    EXPECT_EQ(out[2], 7.0f);
  }
}

TEST(ZtEulerTest, ArgumentOrderVariantsAgree) {
  const int yzx[3] = {2, 3, 1};
  float a[3], b[3], c[3];
  matrixToEuler(a, yzx, sampleRotation());
  rotationToEuler(sampleRotation(), b, yzx);
  ZtCoordSystem cs(sampleRotation(), ZtPoint(1, 2, 3));
  cs.toEuler(c, yzx);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a[i], b[i]);
    EXPECT_EQ(a[i], c[i]);
  }
  float out = 0;
  EXPECT_EQ(storeAtan2(out, 1.0f, -1.0f), std::atan2(1.0f, -1.0f));
  EXPECT_EQ(out, std::atan2(1.0f, -1.0f));
}

ZtArray<float> floatArray(float a, float b, float c) {
  return arrayOf<float>({a, b, c});
}

ZtArray<int> intArray(int a, int b, int c) { return arrayOf<int>({a, b, c}); }

TEST(ZtEulerTest, ArrayFormsMatchThePlainForms) {
  const float angles[3] = {0.3f, -0.2f, 1.1f};
  const int zyx[3] = {3, 2, 1};
  ZtMatrix3 plain, fromArray, fromPoint;
  eulerToMatrix(plain, angles, zyx);
  eulerArrayToMatrix(fromArray, floatArray(0.3f, -0.2f, 1.1f),
                     intArray(3, 2, 1));
  eulerPointToMatrix(fromPoint, ZtPoint(0.3f, -0.2f, 1.1f), intArray(3, 2, 1));
  EXPECT_TRUE(matricesIdentical(fromArray, plain));
  EXPECT_TRUE(matricesIdentical(fromPoint, plain));
  // Short or invalid arrays are refused.
  ZtMatrix3 untouched(2.0f);
  ZtArray<int> shortOrder = arrayOf<int>({1, 2});
  eulerArrayToMatrix(untouched, floatArray(1, 2, 3), shortOrder);
  eulerPointToMatrix(untouched, ZtPoint(1, 2, 3), shortOrder);
  eulerPointToMatrix(untouched, ZtPoint(1, 2, 3), intArray(1, 2, 4));
  eulerArrayToMatrix(untouched, ZtArray<float>(), intArray(1, 2, 3));
  EXPECT_TRUE(untouched == ZtMatrix3(2.0f));

  ModeGuard guard;
  setEulerContinuityMode(1);
  ZtArray<float> ref = floatArray(0, 0, 0), cand = floatArray(3.0f, 0.2f, 0.1f);
  ZtArray<float> out;
  closestEulerAngles(out, ref, cand, intArray(3, 1, 2));
  ASSERT_EQ(out.count(), 3);
  float expected[3];
  const float r[3] = {0, 0, 0}, q[3] = {3.0f, 0.2f, 0.1f};
  const int zxy[3] = {3, 1, 2};
  closestEulerAngles(expected, r, q, zxy);
  for (int a = 0; a < 3; ++a)
    EXPECT_EQ(out[a], expected[a]);
  closestEulerAngles(cand, ref, cand, intArray(3, 1, 2)); // out is angles
  for (int a = 0; a < 3; ++a)
    EXPECT_EQ(cand[a], expected[a]);
  ZtArray<float> triple;
  closestEulerTriple(triple, ref, floatArray(3, 3, 3));
  ASSERT_EQ(triple.count(), 3);
  EXPECT_EQ(triple[1], kPi - 3.0f);
  ZtArray<float> kept = floatArray(1, 2, 3);
  closestEulerTriple(kept, ref, ZtArray<float>());
  closestEulerAngles(kept, ref, cand, intArray(0, 1, 2));
  EXPECT_EQ(kept[0], 1.0f);
  EXPECT_EQ(kept[2], 3.0f);
}

TEST(ZtEulerTest, ContinuityRulesChooseTheEquivalentTriple) {
  ModeGuard guard;
  ASSERT_EQ(eulerContinuityMode(), 1);
  const float ref[3] = {0, 0, 0}, cand[3] = {3, 3, 3};
  for (int mode : {1, 0}) {
    setEulerContinuityMode(mode);
    float out[3];
    closestEulerTriple(out, ref, cand);
    EXPECT_EQ(out[0], 3.0f + kPi - kTwoPi) << mode;
    EXPECT_EQ(out[1], kPi - 3.0f) << mode;
    EXPECT_EQ(out[2], 3.0f + kPi - kTwoPi) << mode;
    EXPECT_NEAR(out[0], -0.1416f, 1e-4f);
  }
}

TEST(ZtEulerTest, HalfRangeRuleCases) {
  ModeGuard guard;
  setEulerContinuityMode(1);
  struct Case {
    float ref[3], cand[3], expected[3];
  } cases[] = {
      // Both middle angles at +-pi/2 (class 0): the equivalent is taken;
      // its middle lies exactly pi from the reference and is not moved.
      {{0, kHalfPi, 0},
       {0.5f, -kHalfPi, 0.2f},
       {0.5f + kPi - kTwoPi, kPi + kHalfPi, 0.2f + kPi - kTwoPi}},
      // Same class: only whole turns.
      {{10, 0, -10},
       {0.5f, 0.1f, -0.5f},
       {0.5f + kTwoPi + kTwoPi, 0.1f, -0.5f - kTwoPi - kTwoPi}},
      // The reference's middle is classed after wrapping into [-pi, pi].
      {{0, kTwoPi + 0.1f, 0},
       {0.2f, 3.0f, 0.2f},
       {0.2f + kPi - kTwoPi, kPi - 3.0f + kTwoPi, 0.2f + kPi - kTwoPi}},
  };
  for (const Case &c : cases) {
    float out[3];
    closestEulerTriple(out, c.ref, c.cand);
    for (int t = 0; t < 3; ++t)
      EXPECT_NEAR(out[t], c.expected[t], 1e-6f) << t;
  }
}

TEST(ZtEulerTest, LeastSquaresRuleTieGoesToTheCandidate) {
  ModeGuard guard;
  setEulerContinuityMode(0);
  const float ref[3] = {kHalfPi, kHalfPi, kHalfPi}, cand[3] = {0, 0, 0};
  float out[3];
  closestEulerTriple(out, ref, cand);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_EQ(out[1], 0.0f);
  EXPECT_EQ(out[2], 0.0f);
  const float ref2[3] = {kPi, 0.2f, kPi};
  closestEulerTriple(out, ref2, cand);
  EXPECT_EQ(out[0], kPi);
  EXPECT_EQ(out[1], kPi);
}

TEST(ZtEulerTest, ClosestAnglesGatherAndScatterByAxis) {
  ModeGuard guard;
  setEulerContinuityMode(1);
  const int zxy[3] = {3, 1, 2};
  // In order sequence the reference is (0, 0, 0) and the candidate
  // (3, 3, 3) only at the middle axis X: (Z, X, Y) = (0.1, 3, 0.2).
  float ref[3] = {0, 0, 0};
  float angles[3] = {3.0f, 0.2f, 0.1f}; // X, Y, Z
  float out[3];
  closestEulerAngles(out, ref, angles, zxy);
  EXPECT_NEAR(out[0], kPi - 3.0f, 1e-6f);          // middle: pi - 3
  EXPECT_NEAR(out[1], 0.2f + kPi - kTwoPi, 1e-6f); // third
  EXPECT_NEAR(out[2], 0.1f + kPi - kTwoPi, 1e-6f); // first
  // out may be the angles or the reference.
  float same[3] = {3.0f, 0.2f, 0.1f};
  closestEulerAngles(same, ref, same, zxy);
  for (int a = 0; a < 3; ++a)
    EXPECT_EQ(same[a], out[a]);
  float refAlias[3] = {0, 0, 0};
  closestEulerAngles(refAlias, refAlias, angles, zxy);
  for (int a = 0; a < 3; ++a)
    EXPECT_EQ(refAlias[a], out[a]);
}

TEST(ZtEulerTest, WrapAngleNear) {
  EXPECT_EQ(wrapAngleNear(0.0f, 7.0f), 7.0f - kTwoPi);
  EXPECT_NEAR(wrapAngleNear(0.0f, 7.0f), 0.7168f, 1e-4f);
  EXPECT_EQ(wrapAngleNear(0.0f, kPi), kPi);
  EXPECT_EQ(wrapAngleNear(0.0f, -kPi), -kPi);
  EXPECT_EQ(wrapAngleNear(1.0f, -5.0f), -5.0f + kTwoPi);
  // Many turns step one turn at a time, exactly as a loop of float steps.
  for (float x : {100.0f, -250.0f, 3000.0f}) {
    float expected = x;
    while (expected > 0.5f + kPi)
      expected -= kTwoPi;
    while (expected < 0.5f - kPi)
      expected += kTwoPi;
    EXPECT_EQ(wrapAngleNear(0.5f, x), expected) << x;
  }
}

TEST(ZtEulerTest, WholeTurnStepsEndForNonFiniteAndHugeAngles) {
  ModeGuard guard;
  float inf = std::numeric_limits<float>::infinity();
  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(wrapAngleNear(0.0f, inf), inf);
  EXPECT_EQ(wrapAngleNear(0.0f, -inf), -inf);
  EXPECT_TRUE(std::isnan(wrapAngleNear(0.0f, nan)));
  EXPECT_EQ(wrapAngleNear(inf, 1.0f), 1.0f);
  for (float huge : {1e30f, -3e38f, 2e8f, 6e5f}) {
    float w = wrapAngleNear(0.0f, huge);
    EXPECT_LE(std::fabs(w), kPi) << huge;
    EXPECT_NEAR(wrapAngleNear(huge, 0.0f), huge, kPi + std::fabs(huge) * 1e-6f);
  }
  for (int mode : {0, 1}) {
    setEulerContinuityMode(mode);
    const float refs[][3] = {{0, 0, 0}, {inf, nan, 1e30f}};
    const float cands[][3] = {{inf, -inf, nan}, {1e30f, -2e9f, 5e7f}};
    for (const auto &r : refs)
      for (const auto &q : cands) {
        float out[3];
        closestEulerTriple(out, r, q); // must return
      }
  }
}

TEST(ZtEulerTest, ExtractAxisRotation) {
  for (int axis = 0; axis < 3; ++axis)
    for (float angle : {0.8f, -2.9f, 3.0f}) {
      ZtMatrix3 pure = axisRotation(axis + 1, angle), r = pure;
      extractAxisRotation(r, axis);
      EXPECT_TRUE(matricesNear(r, pure, 2e-6f)) << axis << " " << angle;
    }
  // A small tilt about the other axes is removed.
  ZtMatrix3 r = axisRotation(3, 1.0f), tilt = axisRotation(1, 0.05f);
  mulMatrix3(r, tilt, r);
  extractAxisRotation(r, 2);
  EXPECT_TRUE(matricesNear(r, axisRotation(3, 1.0f), 2e-3f));
  EXPECT_EQ(r(2, 2), 1.0f);
  EXPECT_EQ(r(0, 2), 0.0f);
  ZtMatrix3 untouched = sampleRotation();
  extractAxisRotation(untouched, 3);
  extractAxisRotation(untouched, -1);
  EXPECT_TRUE(untouched == sampleRotation());
}

TEST(ZtEulerTest, AngleFromSine) {
  EXPECT_NEAR(angleFromSine(0.5f, -1.0f), 5.0 * M_PI / 6.0, 1e-6);
  EXPECT_EQ(angleFromSine(2.0f, 1.0f), std::asin(1.0f));
  EXPECT_EQ(angleFromSine(-2.0f, -1.0f), kPi - std::asin(-1.0f));
  EXPECT_EQ(angleFromSine(0.5f, 0.0f), std::asin(0.5f));
}

TEST(ZtEulerTest, Settings) {
  EXPECT_EQ(rotationSetting(), 438);
  setRotationSetting(5);
  EXPECT_EQ(rotationSetting(), 5);
  setRotationSetting(438);
  ModeGuard guard;
  setEulerContinuityMode(7);
  EXPECT_EQ(eulerContinuityMode(), 7);
}

} // namespace
