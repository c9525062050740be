//===- toolkit/containers/ZtDoubleLinkedList.cpp - Untyped list -----------===//

#include "toolkit/containers/ZtDoubleLinkedList.h"

#include "toolkit/containers/ZtSmallBlockPool.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

// Keeps a doubly linked chain in which elements can be removed while cursors stand on them.
// Removal lowers the live count at once, but a held node stays linked, so its next and prev still
// lead a cursor onward. Cursor steps end in moveTo, which swaps one hold for another; releaseNode
// then hands a deleted node without holds to the virtual removeNode, where the two cursor kinds
// differ. A list must outlive its cursors, because leaving a node writes to it and may relink the
// chain.
void *ZtDLListNode::operator new(std::size_t bytes) {
  return zt::newSmallObject(bytes);
}

void ZtDLListNode::operator delete(void *storage, std::size_t bytes) noexcept {
  zt::deleteSmallObject(storage, bytes);
}

//===----------------------------------------------------------------------===//
// ZtDoubleLinkedList
//===----------------------------------------------------------------------===//

ZtDoubleLinkedList::ZtDoubleLinkedList(ZtDoubleLinkedList &&other) noexcept
    : head_(other.head_), tail_(other.tail_), count_(other.count_) {
  // The chain now belongs to this list; other must end empty, or both destructors would free the
  // same nodes.
  other.head_ = other.tail_ = nullptr;
  other.count_ = 0;
}

ZtDoubleLinkedList::~ZtDoubleLinkedList() {
  for (ZtDLListNode *node = head_; node;) {
    // The link is read before the node that holds it is freed.
    ZtDLListNode *next = node->next;
    delete node;
    node = next;
  }
  head_ = tail_ = nullptr;
}

// The two neighbours must be adjacent. A null side makes the node the new head or tail, so two
// nulls on an empty chain make it both.
void ZtDoubleLinkedList::linkBetween(ZtDLListNode *before, ZtDLListNode *after,
                                     ZtDLListNode *node) {
  node->prev = before;
  node->next = after;
  if (before)
    before->next = node;
  else
    head_ = node;
  if (after)
    after->prev = node;
  else
    tail_ = node;
  ++count_;
}

// Leaves count_ alone, because the removing call already lowered it, perhaps long before the node
// is unlinked.
void ZtDoubleLinkedList::unlink(ZtDLListNode *node) {
  if (node->prev)
    node->prev->next = node->next;
  else
    head_ = node->next;
  if (node->next)
    node->next->prev = node->prev;
  else
    tail_ = node->prev;
}

// A chain whose live count is 0 may still hold deleted nodes; new nodes are
// linked to it so that the list keeps (and finally frees) every node.
void ZtDoubleLinkedList::append(void *data) {
  linkBetween(tail_, nullptr, new ZtDLListNode(data));
}

void ZtDoubleLinkedList::prepend(void *data) {
  linkBetween(nullptr, head_, new ZtDLListNode(data));
}

void *ZtDoubleLinkedList::remove(ZtDLListNode *node) {
  if (!node || node->deleted)
    return nullptr;
  void *data = node->data;
  --count_;
  // A cursor still needs this node's links, so freeing waits for the last releaseNode.
  if (node->holdCount != 0) {
    node->deleted = true;
    return data;
  }
  unlink(node);
  delete node;
  return data;
}

ZtDLListNode *ZtDoubleLinkedList::unlinkInterior(ZtDLListNode *node) const {
  ZtDLListNode *next = node->next;
  // Replacing an end node would change head_ or tail_, which a const list cannot do. Any other
  // node has both neighbours, so the links below need no null check.
  if (node == head_ || node == tail_)
    return next;
  node->prev->next = next;
  next->prev = node->prev;
  delete node;
  return next;
}

ZtDLListNode *ZtDoubleLinkedList::firstNode() const {
  ZtDLListNode *node = head_;
  while (node && node->deleted)
    node = node->next;
  return node;
}

ZtDLListNode *ZtDoubleLinkedList::lastNode() const {
  ZtDLListNode *node = tail_;
  while (node && node->deleted)
    node = node->prev;
  return node;
}

ZtDLListNode *ZtDoubleLinkedList::nodeAt(int i) const {
  if (i < 0)
    return nullptr;
  // i counts down over live nodes only: with A, deleted B and C, nodeAt(1) lowers i to 0 at A,
  // skips B and returns C.
  for (ZtDLListNode *node = head_; node; node = node->next) {
    if (node->deleted)
      continue;
    if (i-- == 0)
      return node;
  }
  return nullptr;
}

void *ZtDoubleLinkedList::operator[](int i) const {
  ZtDLListNode *node = nodeAt(i);
  if (node)
    return node->data;
  std::printf("ZtDoubleLinkedList::operator [] (int) : element %d not found!\n",
              i);
  return nullptr;
}

void ZtDoubleLinkedList::appendCopies(const ZtDoubleLinkedList &other,
                                      void *(*copy)(void *)) {
  // Fixed before the first append, so a list A, B appended to itself ends as A, B, A, B instead of
  // chasing its own new tail.
  ZtDLListNode *stop = other.lastNode();
  for (ZtDLListNode *node = other.firstNode(); node; node = node->next) {
    if (node->deleted)
      continue;
    append(copy(node->data));
    if (node == stop)
      break;
  }
}

ZtDoubleLinkedList &
ZtDoubleLinkedList::appendAll(const ZtDoubleLinkedList &other) {
  appendCopies(other, [](void *data) { return data; });
  return *this;
}

void *ZtDoubleLinkedList::removeAt(int i) {
  if (i < 0 || i >= count_)
    return nullptr;
  // The cursor's hold keeps the node until the return, when its destructor unlinks and frees it
  // unless another cursor stands there.
  ZtDLListCursor cursor(*this);
  cursor.goTo(i);
  return cursor.remove();
}

// Only the data pointers trade places; the nodes stay, so other cursors on them see the exchanged
// data. Deleted nodes are turned away first, as data() would abort on them.
void ZtDoubleLinkedList::swap(Zt_DLListCursor &a, Zt_DLListCursor &b) {
  ZtDLListNode *x = a.node();
  ZtDLListNode *y = b.node();
  if (!x || !y || x->deleted || y->deleted || a.index() == b.index())
    return;
  void *data = a.data();
  a.setData(b.data());
  b.setData(data);
}

std::ostream &operator<<(std::ostream &os, const ZtDoubleLinkedList &list) {
  os << "[" << std::endl;
  if (list.count() == 0) {
    os << "Empty" << std::endl << "]";
    return os;
  }
  ZtDLListReadCursor cursor(list);
  while (!cursor.atEnd()) {
    const void *data = cursor.data();
    cursor.next();
    os << "   " << data << std::endl;
  }
  os << "]";
  return os;
}

//===----------------------------------------------------------------------===//
// Zt_DLListCursor
//===----------------------------------------------------------------------===//

Zt_DLListCursor::Zt_DLListCursor(const Zt_DLListCursor &other)
    : node_(other.node_), atEnd_(other.atEnd_) {
  // Each copy needs a hold of its own, since each cursor releases one when it leaves.
  if (node_)
    holdNode(node_);
}

void Zt_DLListCursor::releaseNode(ZtDLListNode *node) {
  if (--node->holdCount == 0 && node->deleted)
    removeNode(node);
}

void Zt_DLListCursor::moveTo(ZtDLListNode *node, bool atEnd) {
  // Holding first matters when the target is the current node and is deleted: its count goes 1, 2,
  // 1. Releasing first would reach 0 and free the node about to be stood on.
  if (node)
    holdNode(node);
  ZtDLListNode *old = node_;
  node_ = node;
  atEnd_ = atEnd;
  if (old)
    releaseNode(old);
}

ZtDLListNode *Zt_DLListCursor::skipDeleted(ZtDLListNode *node, bool forward) {
  while (node && node->deleted) {
    ZtDLListNode *following = forward ? node->next : node->prev;
    // The hold and release pair lets releaseNode decide: an unheld node goes 0, 1, 0 and is
    // removed, one held elsewhere goes 1, 2, 1 and stays. The following node is read beforehand
    // for that reason.
    holdNode(node);
    releaseNode(node);
    node = following;
  }
  return node;
}

// Runs from the derived constructors, once list_ is set, because list() is pure virtual here. The
// count is tested since a chain of deleted nodes alone must also give the end.
void Zt_DLListCursor::start() {
  const ZtDoubleLinkedList *walked = list();
  if (walked && walked->count() != 0)
    moveTo(walked->firstNode(), false);
  else
    moveTo(nullptr, true);
}

// The derived destructors call this while their removeNode can still be reached; in the base
// destructor the override would be gone.
void Zt_DLListCursor::leave() {
  if (node_)
    releaseNode(node_);
  node_ = nullptr;
}

void Zt_DLListCursor::next() {
  const ZtDoubleLinkedList *walked = list();
  // The current node may be deleted: its hold keeps it linked, and it is released only in moveTo,
  // after its successor is found.
  ZtDLListNode *node = node_ ? node_->next : walked ? walked->head() : nullptr;
  node = skipDeleted(node, true);
  moveTo(node, node ? atEnd_ : true);
}

void Zt_DLListCursor::previous() {
  const ZtDoubleLinkedList *walked = list();
  ZtDLListNode *node = node_ ? node_->prev : nullptr;
  // Only a cursor at end starts from the tail. Running off the front also sets the end, so one
  // more call begins again at the last live node.
  if (!node_ && atEnd_ && walked)
    node = walked->tail();
  node = skipDeleted(node, false);
  moveTo(node, node == nullptr);
}

void Zt_DLListCursor::first() {
  const ZtDoubleLinkedList *walked = list();
  ZtDLListNode *node = skipDeleted(walked ? walked->head() : nullptr, true);
  moveTo(node, node == nullptr);
}

void Zt_DLListCursor::last() {
  const ZtDoubleLinkedList *walked = list();
  ZtDLListNode *node = skipDeleted(walked ? walked->tail() : nullptr, false);
  moveTo(node, node == nullptr);
}

void Zt_DLListCursor::goTo(int i) {
  const ZtDoubleLinkedList *walked = list();
  ZtDLListNode *node = walked ? walked->nodeAt(i) : nullptr;
  moveTo(node, node == nullptr);
}

// On a deleted current node this is the position its live successor has: with A, deleted B and C,
// a cursor on B gives 1.
int Zt_DLListCursor::index() const {
  const ZtDoubleLinkedList *walked = list();
  int i = 0;
  for (ZtDLListNode *node = walked ? walked->head() : nullptr;
       node && node != node_; node = node->next)
    if (!node->deleted)
      ++i;
  return i;
}

void *Zt_DLListCursor::data() const {
  if (!node_)
    return nullptr;
  if (node_->deleted) {
    std::fputs("Zt_DLListCursor::data(): retrieving data from deleted node.\n",
               stdout);
    std::fflush(stdout);
    std::abort();
  }
  return node_->data;
}

void Zt_DLListCursor::setData(void *data) {
  if (node_)
    node_->data = data;
}

// Two cursors at end compare equal even when they walk different lists.
bool Zt_DLListCursor::operator==(const Zt_DLListCursor &other) const {
  if (atEnd_ || other.atEnd_)
    return atEnd_ && other.atEnd_;
  return node_ == other.node_;
}

//===----------------------------------------------------------------------===//
// ZtDLListCursor and ZtDLListReadCursor
//===----------------------------------------------------------------------===//

void ZtDLListCursor::removeNode(ZtDLListNode *node) {
  list_->unlink(node);
  delete node;
}

void *ZtDLListCursor::remove() {
  ZtDLListNode *current = node();
  // Reading the data first makes a second remove() on the same node abort, so the count cannot
  // drop twice for one element.
  void *data = Zt_DLListCursor::data();
  if (!current)
    return nullptr;
  current->deleted = true;
  --list_->count_;
  return data;
}

// A deleted current node still serves as the anchor, because it is linked while held. The cursor
// itself does not move.
void ZtDLListCursor::insertBefore(void *data) {
  ZtDLListNode *current = node();
  if (!current)
    list_->append(data);
  else
    list_->linkBetween(current->prev, current, new ZtDLListNode(data));
}

// Repeated calls reverse their order: inserting x and then y after A gives A, y, x.
void ZtDLListCursor::insertAfter(void *data) {
  ZtDLListNode *current = node();
  if (!current)
    list_->prepend(data);
  else
    list_->linkBetween(current, current->next, new ZtDLListNode(data));
}

ZtDLListReadCursor ZtDLListReadCursor::endOf(const ZtDoubleLinkedList &list) {
  ZtDLListReadCursor cursor(list);
  // No live node has position count, so goTo finds none and sets the end, after walking the whole
  // chain.
  cursor.goTo(list.count());
  return cursor;
}

// The returned next node is not needed, as skipDeleted has saved its own. An end node left here
// has no holds, so a later ZtDLListCursor passing it can free it.
void ZtDLListReadCursor::removeNode(ZtDLListNode *node) {
  list_->unlinkInterior(node);
}
