//===- model/ZaElementMoves.h - Moving elements out -------------*- C++ -*-===//
//
// The single-pass moves with which the editing operations take elements
// out of the model's owned arrays and lists and store them elsewhere: what
// stays keeps its order, what is taken is handed on in its order, and an
// array that receives many elements grows once.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAELEMENTMOVES_H
#define LW_MODEL_ZAELEMENTMOVES_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"

namespace za {

/// Walks \p array once in index order: every non-null element for which
/// \p take answers true is handed to \p sink, the others stay in their order
/// and the array shrinks by the number taken.
template <typename T, typename Take, typename Sink>
void takeElements(ZtArray<T *> &array, Take take, Sink sink) {
  int kept = 0;
  for (int i = 0; i < array.count(); ++i) {
    T *element = array[i];
    if (element && take(*element))
      sink(element);
    else
      array[kept++] = element;
  }
  array.setSize(kept);
}

/// Stores the pointers of \p elements, in order, at the end of \p array,
/// which grows once. Range is any container of T * with begin and end.
template <typename T, typename Range>
void appendElements(ZtArray<T *> &array, const Range &elements) {
  int n = array.count();
  int added = int(elements.end() - elements.begin());
  if (added == 0)
    return;
  array.setSize(n + added);
  for (T *element : elements)
    array[n++] = element;
}

/// Grows \p array to \p slots slots, the new ones null; a longer array
/// stays as it is.
template <typename T> void growWithNulls(ZtArray<T *> &array, int slots) {
  int n = array.count();
  if (slots <= n)
    return;
  array.setSize(slots);
  for (int i = n; i < slots; ++i)
    array[i] = nullptr;
}

/// Takes every element of \p list for which \p take answers true out of the
/// list, in order, handing each to \p sink; the others keep their order.
template <typename T, typename Take, typename Sink>
void takeListElements(ZtList<T *> &list, Take take, Sink sink) {
  for (ZtListIter<T *> it(list); !it.atEnd();) {
    ZtDLListNode *node = it.node();
    T *element = *it.data();
    it.next();
    if (!take(element))
      continue;
    delete static_cast<T **>(list.remove(node));
    sink(element);
  }
}

} // namespace za

#endif // LW_MODEL_ZAELEMENTMOVES_H
