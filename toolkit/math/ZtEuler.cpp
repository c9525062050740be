//===- toolkit/math/ZtEuler.cpp - Euler angle conversions -----------------===//
//
// The matrix of an Euler triple and its decomposition. The decomposition
// takes every atan2 in double on widened floats and rounds the result back
// to float, and compares the pivot element, widened, with the double
// threshold 0.70711 (about sin pi/4): from there on the third angle comes
// from sums and differences of four other elements, which stay well
// conditioned near the gimbal poles.
//
//===----------------------------------------------------------------------===//

#include "toolkit/math/ZtEuler.h"

#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/math/ZtRotation.h"

#include <cmath>

namespace {

constexpr double kPoleThreshold = 0.70711;

struct EulerTriple {
  float first, middle, third;
};

float atan2Widened(float y, float x) {
  return static_cast<float>(
      std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

// An order is even when its second axis follows the first cyclically.
bool isEvenOrder(const ZtRotationOrder o) { return o[1] == (o[0] % 3) + 1; }

// Orders of three different axes i, j, k (indices).
EulerTriple decomposeThreeAxes(const ZtMatrix3 &r, int i, int j, int k) {
  EulerTriple e;
  float m = std::sqrt(r(k, j) * r(k, j) + r(k, k) * r(k, k));
  e.middle = atan2Widened(r(k, i), m);
  double pivot = r(k, i);
  if (pivot >= kPoleThreshold) {
    float a = atan2Widened(r(i, j) + r(j, k), r(j, j) - r(i, k));
    e.first = (m != 0.0f) ? atan2Widened(-r(k, j), r(k, k)) : a * 0.5f;
    e.third = a - e.first;
  } else if (pivot <= -kPoleThreshold) {
    float a = atan2Widened(r(j, k) - r(i, j), r(j, j) + r(i, k));
    e.first = (m != 0.0f) ? atan2Widened(-r(k, j), r(k, k)) : a * 0.5f;
    e.third = e.first - a;
  } else {
    e.first = atan2Widened(-r(k, j), r(k, k));
    e.third = atan2Widened(-r(j, i), r(i, i));
  }
  return e;
}

// Orders whose first and third axis i is the same; j is the middle axis and
// h the axis the order does not name.
EulerTriple decomposeRepeatedAxis(const ZtMatrix3 &r, int i, int j, int h) {
  EulerTriple e;
  float y = std::sqrt(r(i, j) * r(i, j) + r(i, h) * r(i, h));
  e.middle = atan2Widened(y, r(i, i));
  double pivot = r(i, i);
  if (pivot >= kPoleThreshold) {
    float a = atan2Widened(r(j, h) - r(h, j), r(j, j) + r(h, h));
    e.first = (y != 0.0f) ? atan2Widened(r(i, j), -r(i, h)) : a * 0.5f;
    e.third = a - e.first;
  } else if (pivot <= -kPoleThreshold) {
    float a = atan2Widened(r(j, h) + r(h, j), r(j, j) - r(h, h));
    e.first = (y != 0.0f) ? atan2Widened(r(i, j), -r(i, h)) : a * 0.5f;
    e.third = e.first - a;
  } else {
    e.first = atan2Widened(r(i, j), -r(i, h));
    e.third = atan2Widened(r(j, i), r(h, i));
  }
  return e;
}

} // namespace

void eulerToMatrix(ZtMatrix3 &out, const float angles[3],
                   const ZtRotationOrder order) {
  if (!zt::isValidRotationOrder(order))
    return;
  ZtMatrix3 result, factor;
  for (int t = 0; t < 3; ++t) {
    int axis = order[t] - 1;
    float angle = angles[axis];
    zt::elementaryRotation(factor, axis, std::cos(angle), std::sin(angle));
    if (t == 0)
      result = factor;
    else
      mulMatrix3(result, factor, result);
  }
  out = result;
}

void eulerArrayToMatrix(ZtMatrix3 &out, const ZtArray<float> &angles,
                        const ZtArray<int> &order) {
  if (angles.count() >= 3 && order.count() >= 3)
    eulerToMatrix(out, angles.data(), order.data());
}

void eulerPointToMatrix(ZtMatrix3 &out, const ZtPoint &angles,
                        const ZtArray<int> &order) {
  if (order.count() < 3)
    return;
  const float byAxis[3] = {angles.x, angles.y, angles.z};
  eulerToMatrix(out, byAxis, order.data());
}

void matrixToEuler(float angles[3], const ZtRotationOrder order,
                   const ZtMatrix3 &r) {
  if (!zt::isValidRotationOrder(order))
    return;
  int i = order[0] - 1, j = order[1] - 1, k = order[2] - 1;
  bool even = isEvenOrder(order);
  EulerTriple e;
  if (i == k) {
    int h = even ? (order[2] + 1) % 3 : order[0] % 3;
    e = decomposeRepeatedAxis(r, i, j, h);
  } else {
    e = decomposeThreeAxes(r, i, j, k);
  }
  if (!even) {
    e.first = -e.first;
    e.middle = -e.middle;
    e.third = -e.third;
  }
  angles[i] = e.first;
  angles[j] = e.middle;
  angles[k] = e.third;
}

void rotationToEuler(const ZtMatrix3 &r, float angles[3],
                     const ZtRotationOrder order) {
  matrixToEuler(angles, order, r);
}

void ZtCoordSystem::toEuler(float out[3], const ZtRotationOrder order) const {
  ZtMatrix3 r;
  getRotation(r);
  matrixToEuler(out, order, r);
}

float storeAtan2(float &out, float y, float x) {
  out = std::atan2(y, x);
  return out;
}
