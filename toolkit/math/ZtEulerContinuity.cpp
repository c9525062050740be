//===- toolkit/math/ZtEulerContinuity.cpp - Continuing Euler triples ------===//
//
// The choice among equivalent Euler triples, whole-turn wrapping, the
// rotation about one axis and the module's settings. Angles are moved by
// whole turns in float with pi = 3.1415927 and 2pi = 6.2831855.
//
//===----------------------------------------------------------------------===//

#include "toolkit/math/ZtEuler.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;

// Beyond this distance from the centre, or beyond this magnitude (where a
// float step of 2pi becomes coarse or vanishes), one fmod step brings the
// angle near the centre before the whole-turn loops run.
constexpr double kFarDistance = 4096.0 * kTwoPi;
constexpr double kLargeMagnitude = 16777216.0;

int gContinuityMode = 1;
int gRotationSetting = 438;

// Returns false when the angle or the centre is infinite or NaN, for which
// the whole-turn loops would not end (or not run); otherwise brings a far or
// huge angle within one turn of the centre.
bool prepareTurnShift(float &x, float centre) {
  if (!std::isfinite(x) || !std::isfinite(centre))
    return false;
  double d = static_cast<double>(x) - static_cast<double>(centre);
  if (std::fabs(d) > kFarDistance || std::fabs(x) >= kLargeMagnitude ||
      std::fabs(centre) >= kLargeMagnitude)
    x = static_cast<float>(static_cast<double>(centre) + std::fmod(d, kTwoPi));
  return true;
}

// Adds 2pi while x is below centre - pi, then subtracts while above
// centre + pi.
float addThenSubtractTurns(float x, float centre) {
  if (!prepareTurnShift(x, centre))
    return x;
  float lo = centre - kPi, hi = centre + kPi;
  while (x < lo)
    x += kTwoPi;
  while (x > hi)
    x -= kTwoPi;
  return x;
}

// Subtracts 2pi while x is above centre + pi, then adds while below
// centre - pi.
float subtractThenAddTurns(float x, float centre) {
  if (!prepareTurnShift(x, centre))
    return x;
  float lo = centre - kPi, hi = centre + kPi;
  while (x > hi)
    x -= kTwoPi;
  while (x < lo)
    x += kTwoPi;
  return x;
}

// 1 inside (-pi/2, pi/2), -1 outside, 0 exactly at +-pi/2 or NaN; the
// angle is first brought into [-pi, pi].
int middleAngleClass(float x) {
  x = addThenSubtractTurns(x, 0.0f);
  if (x > -kHalfPi && x < kHalfPi)
    return 1;
  if (x < -kHalfPi || x > kHalfPi)
    return -1;
  return 0;
}

// (first + pi, pi - middle, third + pi): the same rotation.
void equivalentTriple(float out[3], const float q[3]) {
  out[0] = q[0] + kPi;
  out[1] = kPi - q[1];
  out[2] = q[2] + kPi;
}

void halfRangeRule(float out[3], const float r[3], const float q[3]) {
  float start[3] = {q[0], q[1], q[2]};
  if (middleAngleClass(r[1]) == -middleAngleClass(q[1]))
    equivalentTriple(start, q);
  for (int t = 0; t < 3; ++t)
    out[t] = addThenSubtractTurns(start[t], r[t]);
}

// Sum of squared differences, each square formed in double and added into
// a float sum.
float squaredDistance(const float a[3], const float r[3]) {
  float sum = 0.0f;
  for (int t = 0; t < 3; ++t) {
    double d = static_cast<double>(a[t] - r[t]);
    sum = static_cast<float>(static_cast<double>(sum) + d * d);
  }
  return sum;
}

void leastSquaresRule(float out[3], const float r[3], const float q[3]) {
  float t1[3], t2[3];
  equivalentTriple(t2, q);
  for (int t = 0; t < 3; ++t) {
    t1[t] = subtractThenAddTurns(q[t], r[t]);
    t2[t] = subtractThenAddTurns(t2[t], r[t]);
  }
  const float *best =
      (squaredDistance(t2, r) >= squaredDistance(t1, r)) ? t1 : t2;
  for (int t = 0; t < 3; ++t)
    out[t] = best[t];
}

// Orders that start with the axis of index 0, 1 and 2.
constexpr ZtAxisCode kAxisFirstOrders[3][3] = {{1, 3, 2}, {2, 1, 3}, {3, 2, 1}};

} // namespace

void closestEulerTriple(float out[3], const float reference[3],
                        const float candidate[3]) {
  float r[3] = {reference[0], reference[1], reference[2]};
  float q[3] = {candidate[0], candidate[1], candidate[2]};
  if (gContinuityMode == 1)
    halfRangeRule(out, r, q);
  else
    leastSquaresRule(out, r, q);
}

void closestEulerAngles(float out[3], const float reference[3],
                        const float angles[3], const ZtRotationOrder order) {
  if (!zt::isValidRotationOrder(order))
    return;
  float r[3], q[3], result[3];
  for (int t = 0; t < 3; ++t) {
    r[t] = reference[order[t] - 1];
    q[t] = angles[order[t] - 1];
  }
  closestEulerTriple(result, r, q);
  for (int t = 0; t < 3; ++t)
    out[order[t] - 1] = result[t];
}

// Gives out three elements when it has fewer; new elements start at 0.
static void ensureTriple(ZtArray<float> &out) {
  int old = out.count();
  if (old >= 3)
    return;
  out.setSize(3);
  for (int i = old; i < 3; ++i)
    out[i] = 0.0f;
}

void closestEulerAngles(ZtArray<float> &out, const ZtArray<float> &reference,
                        const ZtArray<float> &angles,
                        const ZtArray<int> &order) {
  if (reference.count() < 3 || angles.count() < 3 || order.count() < 3 ||
      !zt::isValidRotationOrder(order.data()))
    return;
  float result[3];
  const float r[3] = {reference[0], reference[1], reference[2]};
  const float q[3] = {angles[0], angles[1], angles[2]};
  closestEulerAngles(result, r, q, order.data());
  ensureTriple(out);
  for (int t = 0; t < 3; ++t)
    out[order[t] - 1] = result[order[t] - 1];
}

void closestEulerTriple(ZtArray<float> &out, const ZtArray<float> &reference,
                        const ZtArray<float> &candidate) {
  if (reference.count() < 3 || candidate.count() < 3)
    return;
  float result[3];
  closestEulerTriple(result, reference.data(), candidate.data());
  ensureTriple(out);
  for (int t = 0; t < 3; ++t)
    out[t] = result[t];
}

float wrapAngleNear(float reference, float angle) {
  return subtractThenAddTurns(angle, reference);
}

void extractAxisRotation(ZtMatrix3 &r, int axis) {
  if (axis < 0 || axis > 2)
    return;
  const ZtAxisCode *order = kAxisFirstOrders[axis];
  float a[3];
  matrixToEuler(a, order, r);
  float theta = a[axis];
  float refA[3] = {0.0f, 0.0f, 0.0f}, refB[3] = {0.0f, 0.0f, 0.0f};
  refA[axis] = theta;
  refB[axis] = theta + kPi;
  float ca[3], cb[3];
  closestEulerAngles(ca, refA, a, order);
  closestEulerAngles(cb, refB, a, order);
  int u = (axis + 1) % 3, v = (axis + 2) % 3;
  double restA = std::fabs(static_cast<double>(ca[u])) +
                 std::fabs(static_cast<double>(ca[v]));
  double restB = std::fabs(static_cast<double>(cb[u])) +
                 std::fabs(static_cast<double>(cb[v]));
  float *chosen = (restB > restA) ? ca : cb;
  chosen[u] = 0.0f;
  chosen[v] = 0.0f;
  eulerToMatrix(r, chosen, order);
}

float angleFromSine(float s, float c) {
  if (s > 1.0f)
    s = 1.0f;
  else if (s < -1.0f)
    s = -1.0f;
  float theta = std::asin(s);
  if (c < 0.0f)
    theta = kPi - theta;
  return theta;
}

void setEulerContinuityMode(int mode) { gContinuityMode = mode; }
int eulerContinuityMode() { return gContinuityMode; }

void setRotationSetting(int value) { gRotationSetting = value; }
int rotationSetting() { return gRotationSetting; }
