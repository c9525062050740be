//===- toolkit/containers/ZtList.h - Typed list, iterator -------*- C++ -*-===//
//
// ZtList<T> is the typed form of ZtDoubleLinkedList: every element's data is
// a heap copy of a T that the list owns (for a pointer type, a heap cell
// holding the pointer; the list never owns what such a pointer points to).
// Untyped list operations apply to it unchanged; data they hand in or out
// are these heap cells.
//
// ZtListIter<T> walks a typed list from first to last:
//
//   for (ZtListIter<T> it(list); !it.atEnd();) {
//     T *element = it.data();
//     it.next();
//     ... work on *element, which may now be removed from the list ...
//   }
//
// zt::forEachIn and zt::forEachWhile walk the live elements of a typed list
// in order without a cursor: the walk must not change the list.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_CONTAINERS_ZTLIST_H
#define LW_TOOLKIT_CONTAINERS_ZTLIST_H

#include "toolkit/containers/ZtDoubleLinkedList.h"

#include <utility>

template <typename T> class ZtList : public ZtDoubleLinkedList {
public:
  ZtList() = default;
  ZtList(ZtList &&) noexcept = default;
  /// Deletes every element copy, then frees the nodes.
  ~ZtList() { clear(); }

  /// Appends a heap copy of \p value.
  ZtList &append(const T &value) {
    ZtDoubleLinkedList::append(new T(value));
    return *this;
  }

  /// Appends \p value, moved to the heap.
  ZtList &append(T &&value) {
    ZtDoubleLinkedList::append(new T(std::move(value)));
    return *this;
  }

  /// Appends a heap copy of every live element of \p other, in order; a list
  /// may append itself (it then holds its elements twice).
  ZtList &appendAll(const ZtList &other) {
    appendCopies(other, [](void *data) -> void * {
      return new T(*static_cast<const T *>(data));
    });
    return *this;
  }

  /// Removes the elements from the last to the first and deletes each copy.
  ZtList &clear() {
    while (count() != 0)
      delete static_cast<T *>(remove(lastNode()));
    return *this;
  }

  /// The position of the first element equal to \p value, or -1.
  int indexOf(const T &value) const {
    int i = 0;
    for (ZtDLListNode *node = head(); node; node = node->next) {
      if (node->deleted)
        continue;
      if (*static_cast<const T *>(node->data) == value)
        return i;
      ++i;
    }
    return -1;
  }
};

/// The iteration object over a ZtList<T>: the list, an end cursor and a read
/// cursor made on the first live element.
template <typename T> class ZtListIter {
public:
  explicit ZtListIter(const ZtList<T> &list)
      : list_(&list), end_(ZtDLListReadCursor::endOf(list)), cursor_(list) {}

  /// Whether the walk has passed the last live element.
  bool atEnd() const { return cursor_ == end_; }
  /// The element under the cursor (null at the end).
  T *data() const { return static_cast<T *>(cursor_.data()); }
  /// Steps to the next live element.
  void next() { cursor_.next(); }

  const ZtList<T> *list() const { return list_; }
  ZtDLListNode *node() const { return cursor_.node(); }
  ZtDLListReadCursor &cursor() { return cursor_; }

private:
  const ZtList<T> *list_;
  ZtDLListReadCursor end_;
  ZtDLListReadCursor cursor_;
};

namespace zt {

/// Calls \p fn on every live element of \p list, in order, while fn answers
/// true; answers whether the walk reached the end.
template <typename T, typename Fn>
bool forEachWhile(const ZtList<T> &list, Fn fn) {
  for (const ZtDLListNode *node = list.head(); node; node = node->next)
    if (!node->deleted && !fn(*static_cast<const T *>(node->data)))
      return false;
  return true;
}

/// Calls \p fn on every live element of \p list, in order.
template <typename T, typename Fn>
void forEachIn(const ZtList<T> &list, Fn fn) {
  forEachWhile(list, [&fn](const T &element) {
    fn(element);
    return true;
  });
}

/// Replaces the elements of \p to by copies of those of \p from.
template <typename T> void assignValues(ZtList<T> &to, const ZtList<T> &from) {
  if (&to == &from)
    return;
  to.clear();
  to.appendAll(from);
}

} // namespace zt

#endif // LW_TOOLKIT_CONTAINERS_ZTLIST_H
