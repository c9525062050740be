//===- rig/transform/ZaArrayAppend.h - Appending to arrays ------*- C++ -*-===//
//
// The rig's queries fill ZtArray outputs one id at a time; the array grows
// its storage geometrically, so appending costs amortised constant time.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_TRANSFORM_ZAARRAYAPPEND_H
#define LW_RIG_TRANSFORM_ZAARRAYAPPEND_H

#include "toolkit/containers/ZtArray.h"

namespace zarig {

/// Appends a copy of value to the array.
template <typename T> void append(ZtArray<T> &array, const T &value) {
  array.resize(array.count() + 1);
  array[array.count() - 1] = value;
}

} // namespace zarig

#endif // LW_RIG_TRANSFORM_ZAARRAYAPPEND_H
