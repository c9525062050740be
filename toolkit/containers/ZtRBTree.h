//===- toolkit/containers/ZtRBTree.h - Red-black tree of keys ---*- C++ -*-===//
//
// ZtRBTree is a red-black tree of untyped keys ordered by a comparison
// function handed to each call (the owner always hands the same one). It
// never looks at a key itself. Insertion is top-down in a single pass, so
// finds and inserts take logarithmic time. The system-variable file reader
// uses it to detect duplicate frame numbers.
//
// ZtRBTreeIter walks a tree in ascending key order.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_CONTAINERS_ZTRBTREE_H
#define LW_TOOLKIT_CONTAINERS_ZTRBTREE_H

#include <cstdint>

/// One key of a ZtRBTree.
struct ZtRBTreeNode {
  ZtRBTreeNode *right = nullptr; ///< keys comparing greater (or equal)
  ZtRBTreeNode *left = nullptr;  ///< keys comparing less
  ZtRBTreeNode *parent = nullptr;
  std::int32_t red = 0;
  void *key = nullptr;
};

class ZtRBTree {
public:
  /// Negative, 0 or positive as the first key is less than, equal to or
  /// greater than the second.
  using CompareFn = int (*)(const void *, const void *);
  /// Called by clear() for every key, with the tree's user data.
  using ReleaseFn = void (*)(void *key, std::uint64_t userData);
  /// Called by destroyNodes() for every key, with the caller's argument.
  using VisitFn = void (*)(void *key, void *arg);

  ZtRBTree();
  ZtRBTree(const ZtRBTree &) = delete;
  ZtRBTree &operator=(const ZtRBTree &) = delete;
  /// Clears the tree.
  ~ZtRBTree();

  /// The node whose key compares equal to \p key, or null.
  ZtRBTreeNode *find(const void *key, CompareFn compare) const;
  /// The stored key equal to \p key when there is one (the tree unchanged);
  /// otherwise inserts \p key and returns it. Callers tell a duplicate by
  /// comparing the result with the key they passed.
  void *findOrInsert(void *key, CompareFn compare);
  /// Takes the subtree under \p node out of the tree and frees it in
  /// post-order (left, right, then fn(key, arg) when fn is set, then the
  /// node).
  void destroyNodes(ZtRBTreeNode *node, VisitFn fn, void *arg);
  /// Frees every node, releasing each key through releaseKey when set.
  void clear();

  /// Sets the function clear() releases the keys with, and its user data.
  void setReleaseKey(ReleaseFn releaseKey, std::uint64_t userData) {
    releaseKey_ = releaseKey;
    userData_ = userData;
  }

  ZtRBTreeNode *root() const { return root_; }
  int count() const { return count_; }
  /// Iterations started and not yet run to their end.
  int iterationCount() const { return *iterationCount_; }

private:
  friend class ZtRBTreeIter;

  /// Brings \p child up over its parent.
  void rotateUp(ZtRBTreeNode *child);
  /// Removes the conflict of a red \p node under a red parent.
  void repairRedPair(ZtRBTreeNode *node);
  /// Frees the subtree under \p node; returns the number of nodes freed.
  static int freeSubtree(ZtRBTreeNode *node, VisitFn fn, void *arg);
  static void releaseThroughTree(void *key, void *tree);

  ZtRBTreeNode *root_ = nullptr;
  int count_ = 0;
  int *iterationCount_;
  ReleaseFn releaseKey_ = nullptr;
  std::uint64_t userData_ = 0;
};

/// Walks a tree in ascending key order:
///   for (it.begin(tree); !it.atEnd();) { void *key = it.next(); ... }
class ZtRBTreeIter {
public:
  /// Stands on the smallest key of \p tree (at the end for an empty tree).
  void begin(ZtRBTree &tree);
  /// Returns the current key and moves to the next; only while !atEnd().
  void *next();
  bool atEnd() const { return node_ == nullptr; }

private:
  ZtRBTree *tree_ = nullptr;
  ZtRBTreeNode *node_ = nullptr;
};

#endif // LW_TOOLKIT_CONTAINERS_ZTRBTREE_H
