//===- model/ZaElementIndexer.h - Positions of model elements ---*- C++ -*-===//
//
// An element indexer tells where an element stands in one of the model's
// owned element arrays and is told when elements leave the array or move in
// it. The removal of a polygon (ZaModel::removePolygon and its sisters)
// asks the indexer for the position, then reports the removal and the one
// move that fills the hole.
//
// ZaElementSearchIndexer scans the live array on every question, which
// suits a single removal. ZaElementMapIndexer keeps a table of positions,
// which its user fills (with moved, in array order) before a batch of
// removals; the removals keep it up to date from then on.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAELEMENTINDEXER_H
#define LW_MODEL_ZAELEMENTINDEXER_H

#include "toolkit/containers/ZtArray.h"

#include <unordered_map>

/// The position finder of elements of type T in a model array.
template <typename T> class ZaElementIndexer {
public:
  virtual ~ZaElementIndexer() = default;

  /// The element's position in the model's array, or -1 when unknown.
  virtual int indexOf(const T *element) const = 0;
  /// The element has left the array.
  virtual void removed(const T *element) = 0;
  /// The element now stands at \p position.
  virtual void moved(const T *element, int position) = 0;
};

/// Looks every element up in the live array, from index 0 upwards.
template <typename T>
class ZaElementSearchIndexer : public ZaElementIndexer<T> {
public:
  /// Searches \p array, which stays the caller's.
  explicit ZaElementSearchIndexer(const ZtArray<T *> &array) : array_(&array) {}

  /// The first index holding \p element; -1 when none does.
  int indexOf(const T *element) const override {
    for (int i = 0; i < array_->count(); ++i)
      if ((*array_)[i] == element)
        return i;
    return -1;
  }
  void removed(const T *) override {}
  void moved(const T *, int) override {}

private:
  const ZtArray<T *> *array_;
};

/// Keeps a table from element to position, filled by its user and kept up
/// to date by the removals.
template <typename T> class ZaElementMapIndexer : public ZaElementIndexer<T> {
public:
  /// An empty table.
  ZaElementMapIndexer() = default;

  /// The stored position, or -1 when the element has none.
  int indexOf(const T *element) const override {
    auto found = positions_.find(element);
    return found == positions_.end() ? -1 : found->second;
  }
  /// Forgets the element (nothing when it has no entry).
  void removed(const T *element) override { positions_.erase(element); }
  /// Stores \p position for the element, inserting or overwriting.
  void moved(const T *element, int position) override {
    positions_[element] = position;
  }

private:
  std::unordered_map<const T *, int> positions_;
};

#endif // LW_MODEL_ZAELEMENTINDEXER_H
