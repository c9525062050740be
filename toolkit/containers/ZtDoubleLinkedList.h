//===- toolkit/containers/ZtDoubleLinkedList.h - Untyped list --*- C++ -*-===//
//
// ZtDoubleLinkedList is the list of untyped pointers under most collections
// of the system, built for removal during iteration. A cursor stands on a
// node and holds it; removing a held node only marks it deleted (the count
// drops at once and every walk skips it), and the node is unlinked and freed
// when its last cursor leaves it. The list never looks at its data.
//
// Cursors: Zt_DLListCursor is the abstract cursor, ZtDLListCursor walks and
// changes a list, ZtDLListReadCursor walks one without changing the list
// object. A read cursor leaving a deleted head or tail node leaves it linked
// (invisible to every walk) until the list is destroyed or a read/write
// cursor passes it.
//
// The walking idiom: make a read cursor on the list; while not atEnd(), take
// data(), call next(), then work on the element (which may then be removed).
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_CONTAINERS_ZTDOUBLELINKEDLIST_H
#define LW_TOOLKIT_CONTAINERS_ZTDOUBLELINKEDLIST_H

#include <cstddef>
#include <iosfwd>

/// One element of a ZtDoubleLinkedList. Nodes take their storage from the
/// small block pools (toolkit/containers/ZtSmallBlockPool.h), as lists of
/// millions of elements are common.
struct ZtDLListNode {
  explicit ZtDLListNode(void *data = nullptr) : data(data) {}

  static void *operator new(std::size_t bytes);
  static void operator delete(void *storage, std::size_t bytes) noexcept;

  void *data;
  bool deleted = false; ///< removed while a cursor held the node
  int holdCount = 0;    ///< cursors (and walks) standing on the node
  ZtDLListNode *next = nullptr;
  ZtDLListNode *prev = nullptr;
};

class Zt_DLListCursor;

/// The list of untyped pointers; positions count live nodes only.
class ZtDoubleLinkedList {
public:
  ZtDoubleLinkedList() = default;
  ZtDoubleLinkedList(ZtDoubleLinkedList &&other) noexcept;
  ZtDoubleLinkedList(const ZtDoubleLinkedList &) = delete;
  ZtDoubleLinkedList &operator=(const ZtDoubleLinkedList &) = delete;
  /// Frees every node of the chain, deleted ones included; data untouched.
  ~ZtDoubleLinkedList();

  /// Links a new node holding \p data after the tail.
  void append(void *data);
  /// Links a new node holding \p data before the head.
  void prepend(void *data);
  /// Takes the live \p node out of the list and returns its data. A node a
  /// cursor holds is only marked deleted. A null or deleted node gives null.
  void *remove(ZtDLListNode *node);
  /// Appends the data of every live node of \p other, in order.
  ZtDoubleLinkedList &appendAll(const ZtDoubleLinkedList &other);
  /// Removes the live element at position \p i and returns its data (null
  /// when there is no such element).
  void *removeAt(int i);
  /// Exchanges the data of the live nodes under two cursors of this list.
  void swap(Zt_DLListCursor &a, Zt_DLListCursor &b);
  /// Unlinks and frees a node that is neither head nor tail and returns its
  /// former next node; for the head or the tail only returns the next node.
  /// Changes nodes only, never the list's head, tail or count.
  ZtDLListNode *unlinkInterior(ZtDLListNode *node) const;

  /// The first live node from the head, or null.
  ZtDLListNode *firstNode() const;
  /// The last live node from the tail, or null.
  ZtDLListNode *lastNode() const;
  /// The live node at position \p i, or null.
  ZtDLListNode *nodeAt(int i) const;
  /// The data at position \p i; a missing element is reported on standard
  /// output and gives null.
  void *operator[](int i) const;

  int count() const { return count_; }
  ZtDLListNode *head() const { return head_; }
  ZtDLListNode *tail() const { return tail_; }

protected:
  /// Appends copy(data) for every live node of \p other, stopping after the
  /// node that was last when the walk began (so a list may append itself).
  void appendCopies(const ZtDoubleLinkedList &other, void *(*copy)(void *));

private:
  friend class ZtDLListCursor;

  /// Links \p node between \p before and \p after (either may be null).
  void linkBetween(ZtDLListNode *before, ZtDLListNode *after,
                   ZtDLListNode *node);
  /// Unlinks \p node from the chain, moving head and tail past it.
  void unlink(ZtDLListNode *node);

  ZtDLListNode *head_ = nullptr;
  ZtDLListNode *tail_ = nullptr;
  int count_ = 0; ///< live nodes
};

/// Writes "[", one line "   <pointer>" per live element and "]"; an empty
/// list gives "[", "Empty" and "]" on three lines.
std::ostream &operator<<(std::ostream &os, const ZtDoubleLinkedList &list);

/// The abstract cursor over a ZtDoubleLinkedList.
class Zt_DLListCursor {
public:
  virtual ~Zt_DLListCursor() = default;
  Zt_DLListCursor &operator=(const Zt_DLListCursor &) = delete;

  /// The list the cursor walks.
  virtual const ZtDoubleLinkedList *list() const = 0;
  /// Unlinks and frees a deleted node that no cursor holds any longer.
  virtual void removeNode(ZtDLListNode *node) = 0;

  void holdNode(ZtDLListNode *node) { ++node->holdCount; }
  /// Drops one hold; a deleted node whose last hold this was is removed.
  void releaseNode(ZtDLListNode *node);

  /// To the next live node; from no node, to the first. Past the last live
  /// node the cursor has no node and is at end.
  void next();
  /// To the nearest live node before this one; from the end, to the last.
  /// Without one the cursor has no node and is at end, which ends a
  /// backward walk.
  void previous();
  /// To the first live node (at end when there is none).
  void first();
  /// To the last live node (at end when there is none).
  void last();
  /// To the live node at position \p i; to the end for any i outside
  /// 0 .. count - 1.
  void goTo(int i);
  /// The number of live nodes before the current node (count at the end).
  int index() const;
  /// The data of the current node, null without one. Reading a deleted node
  /// is fatal: the text goes to standard output and the process aborts.
  void *data() const;
  /// Replaces the data of the current node.
  void setData(void *data);

  bool atEnd() const { return atEnd_; }
  ZtDLListNode *node() const { return node_; }
  /// Both at end, or neither at end and on the same node.
  bool operator==(const Zt_DLListCursor &other) const;
  bool operator!=(const Zt_DLListCursor &other) const {
    return !(*this == other);
  }

protected:
  Zt_DLListCursor() = default;
  Zt_DLListCursor(const Zt_DLListCursor &other);

  /// Stands on the first live node of the cursor's list, or at end.
  void start();
  /// Releases the current node and forgets it.
  void leave();

private:
  /// Holds \p node (when there is one), then releases the current node.
  void moveTo(ZtDLListNode *node, bool atEnd);
  /// From \p node in the given direction to the first live node, freeing
  /// deleted nodes that no cursor holds on the way.
  ZtDLListNode *skipDeleted(ZtDLListNode *node, bool forward);

  ZtDLListNode *node_ = nullptr;
  bool atEnd_ = false;
};

/// The cursor that walks a list and may change it.
class ZtDLListCursor : public Zt_DLListCursor {
public:
  ZtDLListCursor() = default;
  explicit ZtDLListCursor(ZtDoubleLinkedList &list) : list_(&list) { start(); }
  ZtDLListCursor(const ZtDLListCursor &other)
      : Zt_DLListCursor(other), list_(other.list_) {}
  ~ZtDLListCursor() override { leave(); }

  const ZtDoubleLinkedList *list() const override { return list_; }
  void removeNode(ZtDLListNode *node) override;

  /// Marks the current node deleted and returns its data; the node is freed
  /// when the cursor leaves it. Null without a current node.
  void *remove();
  /// Inserts before the current node; appends without one.
  void insertBefore(void *data);
  /// Inserts after the current node; prepends without one.
  void insertAfter(void *data);

private:
  ZtDoubleLinkedList *list_ = nullptr;
};

/// The cursor that walks a list without changing the list object.
class ZtDLListReadCursor : public Zt_DLListCursor {
public:
  ZtDLListReadCursor() = default;
  explicit ZtDLListReadCursor(const ZtDoubleLinkedList &list) : list_(&list) {
    start();
  }
  ZtDLListReadCursor(const ZtDLListReadCursor &other)
      : Zt_DLListCursor(other), list_(other.list_) {}
  ~ZtDLListReadCursor() override { leave(); }

  /// A cursor on \p list at the end position.
  static ZtDLListReadCursor endOf(const ZtDoubleLinkedList &list);

  const ZtDoubleLinkedList *list() const override { return list_; }
  void removeNode(ZtDLListNode *node) override;

private:
  const ZtDoubleLinkedList *list_ = nullptr;
};

#endif // LW_TOOLKIT_CONTAINERS_ZTDOUBLELINKEDLIST_H
