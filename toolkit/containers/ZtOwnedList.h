//===- toolkit/containers/ZtOwnedList.h - Owned pointer lists ---*- C++ -*-===//
//
// A ZtList<T *> never owns what its pointers point to; the object that holds
// such a list does, and deletes every pointed-to object before the list
// goes. These are the owner's operations for any T: delete every object,
// delete the objects a test picks, visit every object, append a deep copy
// of another list, find an object, and take the last one. Null entries may
// stand anywhere: they are skipped by the deletions, the visit and the
// search (deleteOwned drops them from the list, removeOwnedIf keeps them),
// and stay null in copies.
//
// Each operation is one walk over the live elements: time linear in the
// list's length (lastOwned is constant), no memory beyond the copies made.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_CONTAINERS_ZTOWNEDLIST_H
#define LW_TOOLKIT_CONTAINERS_ZTOWNEDLIST_H

#include "toolkit/containers/ZtList.h"

namespace zt {

/// Takes the last entry off \p list until it is empty, deleting each object
/// pointed to (last first).
template <typename T> void deleteOwned(ZtList<T *> &list) {
  while (list.count() != 0) {
    T **cell = static_cast<T **>(list.remove(list.lastNode()));
    if (!cell)
      break;
    delete *cell;
    delete cell;
  }
}

/// Takes every object for which \p remove answers true out of \p list and
/// deletes it; the others keep their order, null entries stay.
template <typename T, typename Remove>
void removeOwnedIf(ZtList<T *> &list, Remove remove) {
  for (ZtDLListNode *node = list.head(); node;) {
    ZtDLListNode *next = node->next;
    T **cell = static_cast<T **>(node->data);
    if (!node->deleted && *cell && remove(**cell)) {
      delete *cell;
      delete static_cast<T **>(list.remove(node));
    }
    node = next;
  }
}

/// Calls \p fn on every object of \p list, in order, skipping null entries.
/// The walk must not change the list.
template <typename T, typename Fn>
void forEachOwned(const ZtList<T *> &list, Fn fn) {
  forEachIn(list, [&fn](T *object) {
    if (object)
      fn(*object);
  });
}

/// Appends to \p to, in order, a new copy (T's copy constructor) of every
/// object \p from points to when the call begins; a null entry is appended
/// as null. A list may append copies of itself.
template <typename T>
void appendOwnedCopies(ZtList<T *> &to, const ZtList<T *> &from) {
  const ZtDLListNode *last = from.lastNode();
  if (!last)
    return;
  for (const ZtDLListNode *node = from.head(); node; node = node->next) {
    if (!node->deleted) {
      const T *object = *static_cast<T *const *>(node->data);
      to.append(object ? new T(*object) : nullptr);
    }
    if (node == last)
      break;
  }
}

/// The first object of \p list for which \p match answers true, or null.
template <typename T, typename Match>
T *findOwned(const ZtList<T *> &list, Match match) {
  T *found = nullptr;
  forEachWhile(list, [&](T *object) {
    if (object && match(*object))
      found = object;
    return found == nullptr;
  });
  return found;
}

/// The last entry of \p list (which may be null), or null for an empty list.
template <typename T> T *lastOwned(const ZtList<T *> &list) {
  const ZtDLListNode *last = list.lastNode();
  return last ? *static_cast<T *const *>(last->data) : nullptr;
}

} // namespace zt

#endif // LW_TOOLKIT_CONTAINERS_ZTOWNEDLIST_H
