// Shared helpers of the math tests.
#ifndef LW_TESTS_TOOLKIT_MATH_MATHTESTUTIL_H
#define LW_TESTS_TOOLKIT_MATH_MATHTESTUTIL_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/math/ZtMatrix3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>

// An array holding the listed elements.
template <typename T> ZtArray<T> arrayOf(std::initializer_list<T> list) {
  ZtArray<T> a;
  a.setSize(static_cast<int>(list.size()));
  int i = 0;
  for (const T &e : list)
    a[i++] = e;
  return a;
}

template <typename M> std::string matrixText(const M &m) {
  std::ostringstream os;
  os << m;
  return os.str();
}

// Element-wise closeness with a message naming the matrices.
template <typename M>
::testing::AssertionResult matricesNear(const M &a, const M &b, float tol) {
  constexpr int n = sizeof(a.m) / sizeof(a.m[0]);
  for (int i = 0; i < n; ++i)
    if (!(std::fabs(a.m[i] - b.m[i]) <= tol))
      return ::testing::AssertionFailure()
             << "element " << i << " differs: " << matrixText(a) << " vs "
             << matrixText(b);
  return ::testing::AssertionSuccess();
}

// Element-wise bit equality (distinguishes -0 from 0).
template <typename M>
::testing::AssertionResult matricesIdentical(const M &a, const M &b) {
  if (std::memcmp(a.m, b.m, sizeof(a.m)) != 0)
    return ::testing::AssertionFailure()
           << matrixText(a) << " vs " << matrixText(b);
  return ::testing::AssertionSuccess();
}

// A rotation part with three mutually orthogonal unit rows, not along the
// axes.
inline ZtMatrix3 sampleRotation() {
  ZtMatrix3 r(1.0f);
  r.preRotateX(0.4f);
  r.preRotateY(-0.7f);
  r.preRotateZ(1.1f);
  return r;
}

#endif // LW_TESTS_TOOLKIT_MATH_MATHTESTUTIL_H
