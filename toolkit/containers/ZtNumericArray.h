//===- toolkit/containers/ZtNumericArray.h - Array arithmetic ---*- C++ -*-===//
//
// ZtNumericArray is the common base of ZtIntArray and ZtFloatArray: a
// ZtArray<T> with whole-array arithmetic, with a scalar or element-wise with
// another array of the same class, and equality tests. The element
// arithmetic comes from the Arithmetic policy (static add, subtract,
// multiply and divide). Element-wise operations take their length from this
// array and leave the elements beyond the end of a shorter operand as they
// are; equality with a shorter array is false.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_CONTAINERS_ZTNUMERICARRAY_H
#define LW_TOOLKIT_CONTAINERS_ZTNUMERICARRAY_H

#include "toolkit/containers/ZtArray.h"

template <typename Derived, typename T, typename Arithmetic>
class ZtNumericArray : public ZtArray<T> {
public:
  using Element = T;

  Derived &operator+=(T s) { return applyScalar(s, Arithmetic::add); }
  Derived &operator-=(T s) { return applyScalar(s, Arithmetic::subtract); }
  Derived &operator*=(T s) { return applyScalar(s, Arithmetic::multiply); }
  Derived &operator/=(T s) { return applyScalar(s, Arithmetic::divide); }
  Derived &operator+=(const Derived &b) { return apply(b, Arithmetic::add); }
  Derived &operator-=(const Derived &b) {
    return apply(b, Arithmetic::subtract);
  }
  Derived &operator*=(const Derived &b) {
    return apply(b, Arithmetic::multiply);
  }
  Derived &operator/=(const Derived &b) { return apply(b, Arithmetic::divide); }

  /// True when every element equals \p v; an empty array gives true.
  bool operator==(T v) const {
    for (const T &e : *this)
      if (!(e == v))
        return false;
    return true;
  }
  /// True when \p b starts with this array's elements (so an empty array
  /// equals any array); a shorter \p b is never equal.
  bool operator==(const Derived &b) const {
    if (b.count() < this->count())
      return false;
    for (int i = 0; i < this->count(); ++i)
      if (!((*this)[i] == b[i]))
        return false;
    return true;
  }

private:
  Derived &applyScalar(T s, T (*op)(T, T)) {
    for (T &e : *this)
      e = op(e, s);
    return static_cast<Derived &>(*this);
  }
  Derived &apply(const Derived &b, T (*op)(T, T)) {
    int n = this->count() < b.count() ? this->count() : b.count();
    for (int i = 0; i < n; ++i)
      (*this)[i] = op((*this)[i], b[i]);
    return static_cast<Derived &>(*this);
  }
};

// The free operators: a copy of the left operand changed by the matching
// compound operator; the result has the left operand's count.
#define LW_NUMERIC_ARRAY_OPERATOR(OP)                                          \
  template <typename D, typename T, typename A>                                \
  D operator OP(const ZtNumericArray<D, T, A> &a, const D &b) {                \
    D result(static_cast<const D &>(a));                                       \
    result OP## = b;                                                           \
    return result;                                                             \
  }                                                                            \
  template <typename D, typename T, typename A>                                \
  D operator OP(const ZtNumericArray<D, T, A> &a,                              \
                typename ZtNumericArray<D, T, A>::Element s) {                 \
    D result(static_cast<const D &>(a));                                       \
    result OP## = s;                                                           \
    return result;                                                             \
  }
LW_NUMERIC_ARRAY_OPERATOR(+)
LW_NUMERIC_ARRAY_OPERATOR(-)
LW_NUMERIC_ARRAY_OPERATOR(*)
LW_NUMERIC_ARRAY_OPERATOR(/)
#undef LW_NUMERIC_ARRAY_OPERATOR

#endif // LW_TOOLKIT_CONTAINERS_ZTNUMERICARRAY_H
