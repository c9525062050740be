//===- toolkit/containers/ZtFloatArray.h - Float arrays ---------*- C++ -*-===//
//
// ZtFloatArray is a ZtArray<float> with a run constructor, whole-array
// arithmetic with a scalar or another float array, and equality tests (see
// ZtNumericArray), all in single precision; a NaN never compares equal.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_CONTAINERS_ZTFLOATARRAY_H
#define LW_TOOLKIT_CONTAINERS_ZTFLOATARRAY_H

#include "toolkit/containers/ZtNumericArray.h"

/// Single-precision arithmetic.
struct ZtFloatArithmetic {
  static float add(float a, float b) { return a + b; }
  static float subtract(float a, float b) { return a - b; }
  static float multiply(float a, float b) { return a * b; }
  static float divide(float a, float b) { return a / b; }
};

class ZtFloatArray
    : public ZtNumericArray<ZtFloatArray, float, ZtFloatArithmetic> {
public:
  ZtFloatArray() = default;
  /// \p count elements: element i is start plus step added i times (the
  /// offset accumulates in single precision).
  ZtFloatArray(int count, float start, float step);
  ZtFloatArray(const ZtFloatArray &) = default;
  ZtFloatArray(ZtFloatArray &&) noexcept = default;
  ZtFloatArray &operator=(const ZtFloatArray &) = default;
  ~ZtFloatArray() override;
};

#endif // LW_TOOLKIT_CONTAINERS_ZTFLOATARRAY_H
