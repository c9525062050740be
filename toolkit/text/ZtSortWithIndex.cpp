//===- toolkit/text/ZtSortWithIndex.cpp - Sort carrying an index ----===//

#include "toolkit/text/ZtSortWithIndex.h"

#include "toolkit/containers/ZtQuickSort.h"

#include <utility>

// Sorts the range lo to hi, both inclusive, ascending for mode 0 and descending for mode 1.
// Strings and index entries are exchanged together, so each entry stays with its string.
void sortWithIndex(ZtArray<ZtStr> &strings, ZtArray<int> &index, int mode,
                   int lo, int hi) {
  if (hi < 0 || lo >= strings.count() || (mode != 0 && mode != 1))
    return;
  if (lo < 0)
    lo = 0;
  // The shorter array sets the bound: with 5 strings and 3 index entries, hi is at most 2.
  int last =
      (strings.count() < index.count() ? strings.count() : index.count()) - 1;
  if (hi > last)
    hi = last;
  auto before = [&](int i, int pivot) {
    return mode == 0 ? strings[i] < strings[pivot]
                     : strings[i] > strings[pivot];
  };
  auto exchange = [&](int i, int j) {
    std::swap(strings[i], strings[j]);
    std::swap(index[i], index[j]);
  };
  ztQuickSort(lo, hi, before, exchange);
}
