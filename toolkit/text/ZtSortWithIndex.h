//===- toolkit/text/ZtSortWithIndex.h - Sort with index ---------*- C++ -*-===//
//
// sortWithIndex sorts a range of a string array and applies every exchange to
// a parallel index array as well. A slider group sorts a copy of its slider
// names over an index filled with 0, 1, 2, ..., so that the index then gives
// for each sorted position the former position of that name.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTSORTWITHINDEX_H
#define LW_TOOLKIT_TEXT_ZTSORTWITHINDEX_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/text/ZtStr.h"

/// Sorts strings[lo..hi] in place, ascending in byte order for \p mode 0 and
/// descending for mode 1, exchanging the same positions of \p index alike.
/// The range is clipped to both arrays; nothing happens when hi < 0, lo is
/// not below the count of strings, lo >= hi or the mode is another one. The
/// sort is not stable: an element equal to the pivot stays on its right.
void sortWithIndex(ZtArray<ZtStr> &strings, ZtArray<int> &index, int mode,
                   int lo, int hi);

#endif // LW_TOOLKIT_TEXT_ZTSORTWITHINDEX_H
