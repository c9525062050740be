//===- toolkit/containers/ZtIntArray.cpp - Integer array arithmetic -------===//

#include "toolkit/containers/ZtIntArray.h"

// Computed in unsigned form, so that overflow wraps around.
int ZtIntArithmetic::add(int a, int b) {
  return int(unsigned(a) + unsigned(b));
}
int ZtIntArithmetic::subtract(int a, int b) {
  return int(unsigned(a) - unsigned(b));
}
int ZtIntArithmetic::multiply(int a, int b) {
  return int(unsigned(a) * unsigned(b));
}
int ZtIntArithmetic::divide(int a, int b) {
  if (b == 0)
    return 0;
  // INT_MIN / -1 overflows int, which is undefined behaviour; negating in unsigned form wraps
  // instead, and 7 / -1 still gives -7.
  if (b == -1)
    return int(0u - unsigned(a));
  return a / b;
}

ZtIntArray::ZtIntArray(int count, int start, int step) {
  setSize(count);
  int value = start;
  for (int &e : *this) {
    e = value;
    // Also runs after the last element is stored, so a run ending exactly at INT_MAX still relies
    // on wrapping here.
    value = ZtIntArithmetic::add(value, step);
  }
}

ZtIntArray::~ZtIntArray() {}
