//===- model/ZaOwnedList.h - Lists that own what they point to --*- C++ -*-===//
//
// The attribute lists of materials and lights point at objects that their
// owner deletes. deleteOwned empties such a list from its last element to
// its first, deleting each object pointed to.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAOWNEDLIST_H
#define LW_MODEL_ZAOWNEDLIST_H

#include "toolkit/containers/ZtList.h"

/// Deletes every object \p list points to, last first, and empties it.
template <typename T> void deleteOwned(ZtList<T *> &list) {
  while (list.count() != 0) {
    T **cell = static_cast<T **>(list.remove(list.lastNode()));
    delete *cell;
    delete cell;
  }
}

/// The last object \p list points to, or null for an empty list.
template <typename T> T *lastOwned(const ZtList<T *> &list) {
  if (list.count() == 0)
    return nullptr;
  return *static_cast<T **>(list.lastNode()->data);
}

#endif // LW_MODEL_ZAOWNEDLIST_H
