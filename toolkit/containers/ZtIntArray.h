//===- toolkit/containers/ZtIntArray.h - Integer arrays ---------*- C++ -*-===//
//
// ZtIntArray is a ZtArray<int> with a run constructor, whole-array arithmetic
// with a scalar or another integer array, and equality tests (see
// ZtNumericArray). Arithmetic wraps around on overflow; division truncates
// toward zero, a division by zero gives 0 and INT_MIN / -1 gives INT_MIN.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_CONTAINERS_ZTINTARRAY_H
#define LW_TOOLKIT_CONTAINERS_ZTINTARRAY_H

#include "toolkit/containers/ZtNumericArray.h"

/// Wrapping 32-bit integer arithmetic.
struct ZtIntArithmetic {
  static int add(int a, int b);
  static int subtract(int a, int b);
  static int multiply(int a, int b);
  static int divide(int a, int b);
};

class ZtIntArray : public ZtNumericArray<ZtIntArray, int, ZtIntArithmetic> {
public:
  ZtIntArray() = default;
  /// The run start, start + step, start + 2 * step, ... of \p count elements.
  ZtIntArray(int count, int start, int step);
  ZtIntArray(const ZtIntArray &) = default;
  ZtIntArray(ZtIntArray &&) noexcept = default;
  ZtIntArray &operator=(const ZtIntArray &) = default;
  ~ZtIntArray() override;
};

#endif // LW_TOOLKIT_CONTAINERS_ZTINTARRAY_H
