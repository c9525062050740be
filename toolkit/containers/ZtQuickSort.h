//===- toolkit/containers/ZtQuickSort.h - Quicksort -------------*- C++ -*-===//
//
// The quicksort shared by ZtArray<T>::sort and sortWithIndex. It works on
// positions only: the caller says whether one position belongs before
// another and how two positions are exchanged, so one sort can carry a
// parallel array along.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_CONTAINERS_ZTQUICKSORT_H
#define LW_TOOLKIT_CONTAINERS_ZTQUICKSORT_H

/// Sorts the positions \p lo to \p hi (both valid, lo >= 0). Each pass moves
/// the middle element to the front as the pivot, gathers the elements for
/// which before(i, pivot) holds behind it and puts the pivot in its final
/// place; elements equal to the pivot stay on its right. Of the two parts the
/// smaller is sorted by recursion and the larger by the loop, so the depth of
/// recursion stays logarithmic whatever the input; since the parts are
/// disjoint, the order in which they are sorted does not change the result.
template <typename Before, typename Exchange>
void ztQuickSort(int lo, int hi, Before before, Exchange exchange) {
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    if (mid != lo)
      exchange(mid, lo);
    int last = lo;
    for (int i = lo + 1; i <= hi; ++i) {
      if (!before(i, lo))
        continue;
      ++last;
      if (last != i)
        exchange(last, i);
    }
    if (last != lo)
      exchange(lo, last);
    if (last - lo < hi - last) {
      ztQuickSort(lo, last - 1, before, exchange);
      lo = last + 1;
    } else {
      ztQuickSort(last + 1, hi, before, exchange);
      hi = last - 1;
    }
  }
}

#endif // LW_TOOLKIT_CONTAINERS_ZTQUICKSORT_H
