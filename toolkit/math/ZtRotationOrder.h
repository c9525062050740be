//===- toolkit/math/ZtRotationOrder.h - Axis codes and orders ---*- C++ -*-===//
//
// A rotation order names the axes of an Euler triple in sequence by their
// axis codes (1 = X, 2 = Y, 3 = Z). Euler angles are stored by axis, the
// angle about the axis of code k at index k - 1, whatever the order.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTROTATIONORDER_H
#define LW_TOOLKIT_MATH_ZTROTATIONORDER_H

/// An axis in a rotation order: 1 = X, 2 = Y, 3 = Z.
using ZtAxisCode = int;

/// Three axis codes o[0], o[1], o[2]; as a parameter it decays to a pointer,
/// so any array of three ints serves.
using ZtRotationOrder = ZtAxisCode[3];

namespace zt {

/// True when every code of the order is 1, 2 or 3.
inline bool isValidRotationOrder(const ZtRotationOrder order) {
  for (int t = 0; t < 3; ++t)
    if (order[t] < 1 || order[t] > 3)
      return false;
  return true;
}

} // namespace zt

#endif // LW_TOOLKIT_MATH_ZTROTATIONORDER_H
