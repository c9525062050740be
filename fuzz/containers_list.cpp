// Drives a ZtDoubleLinkedList and up to four cursors through arbitrary
// sequences of insertions, removals (through the list and through cursors,
// under cursors and ahead of them) and cursor moves, and checks the list
// against a plain model of its live elements after every step.

#include "FuzzSupport.h"

#include "toolkit/containers/ZtDoubleLinkedList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Turns the fuzz bytes into list operations until they run out. Each step takes an operation and a
// cursor slot, makes the same change to the list and to a vector of numbers, and then has verify
// compare the two. The cursors persist from step to step, so a later operation can meet one whose
// node was removed in the meantime.
struct Input {
  const std::uint8_t *data;
  std::size_t size;
  std::uint8_t byte() {
    // Used-up input reads as zeros, so a step begun on the last byte still gets its operands.
    if (size == 0)
      return 0;
    --size;
    return *data++;
  }
};

using lwfuzz::check;

// The elements are plain numbers carried in the pointer and never dereferenced. Numbering starts
// at 1, so no element looks like the null that removeAt gives for a bad position.
void *token(int v) { return reinterpret_cast<void *>(std::intptr_t(v)); }
int value(void *p) { return int(reinterpret_cast<std::intptr_t>(p)); }

class Harness {
public:
  void step(Input &in) {
    std::uint8_t op = in.byte();
    int slot = in.byte() % 4;
    std::unique_ptr<Zt_DLListCursor> &cursor = cursors_[slot];
    ZtDLListNode *node = cursor ? cursor->node() : nullptr;
    // A cursor can still stand on a node that has been removed, so a node pointer alone does not
    // prove there is an element in the model to compare with.
    bool onLive = node && !node->deleted;
    switch (op % 16) {
    case 0:
      if (model_.size() < 64) {
        list_.append(token(++next_));
        model_.push_back(next_);
      }
      break;
    case 1:
      if (model_.size() < 64) {
        list_.prepend(token(++next_));
        model_.insert(model_.begin(), next_);
      }
      break;
    case 2:
      if (in.byte() % 2)
        cursor.reset(new ZtDLListCursor(list_));
      else
        cursor.reset(new ZtDLListReadCursor(list_));
      break;
    case 3:
      cursor.reset();
      break;
    case 4:
      if (cursor)
        cursor->next();
      break;
    case 5:
      if (cursor)
        cursor->previous();
      break;
    case 6:
      if (cursor)
        (in.byte() % 2) ? cursor->first() : cursor->last();
      break;
    case 7:
      // Gives -3 to 66, which reaches both before the start and past the limit of 64 elements.
      if (cursor)
        cursor->goTo(int(in.byte() % 70) - 3);
      break;
    case 8:
      if (onLive) {
        // The index has to be taken before the removal, while the node still has its place in the
        // list.
        int at = cursor->index();
        check(value(list_.remove(node)) == model_[at]);
        model_.erase(model_.begin() + at);
      }
      break;
    case 9:
      // A slot may hold a read cursor, for which writer gives null; only the writing kind can
      // remove.
      if (onLive && writer(slot)) {
        int at = cursor->index();
        check(value(writer(slot)->remove()) == model_[at]);
        model_.erase(model_.begin() + at);
      }
      break;
    case 10:
      if (writer(slot) && model_.size() < 64)
        insert(*writer(slot), in.byte() % 2);
      break;
    case 11: {
      int at = int(in.byte() % 70) - 3;
      void *removed = list_.removeAt(at);
      if (at >= 0 && at < int(model_.size())) {
        check(value(removed) == model_[at]);
        model_.erase(model_.begin() + at);
      } else {
        check(removed == nullptr);
      }
      break;
    }
    case 12:
      if (model_.size() < 32) {
        // Appending the list to itself must stop at the elements it had at the start. The limit of
        // 32 keeps the doubled list within 64.
        list_.appendAll(list_);
        // A vector may not insert a range of its own elements, hence the copy.
        std::vector<int> copy = model_;
        model_.insert(model_.end(), copy.begin(), copy.end());
      }
      break;
    case 13: {
      // Both slots may be the same one; then the two indexes are equal and the model stays as it
      // is.
      std::unique_ptr<Zt_DLListCursor> &other = cursors_[in.byte() % 4];
      ZtDLListNode *otherNode = other ? other->node() : nullptr;
      if (onLive && otherNode && !otherNode->deleted) {
        int a = cursor->index(), b = other->index();
        list_.swap(*cursor, *other);
        std::swap(model_[a], model_[b]);
      }
      break;
    }
    case 14: {
      int at = int(in.byte() % 70);
      ZtDLListNode *target = list_.nodeAt(at);
      // Checks both directions: a node for each position in range, and null from the count
      // upwards.
      check((target != nullptr) == (at < int(model_.size())));
      if (target) {
        list_.remove(target);
        model_.erase(model_.begin() + at);
      }
      break;
    }
    default:
      if (onLive)
        check(value(cursor->data()) == model_[cursor->index()]);
      break;
    }
    verify();
  }

private:
  ZtDLListCursor *writer(int slot) {
    return dynamic_cast<ZtDLListCursor *>(cursors_[slot].get());
  }

  void insert(ZtDLListCursor &cursor, bool after) {
    ZtDLListNode *node = cursor.node();
    int at;
    // Without a node, inserting after means the front and inserting before means the end. On a
    // live node at index 2 the new element lands at 3 or 2; on a removed node it lands at 2 either
    // way, in the gap that node left.
    if (!node)
      at = after ? 0 : int(model_.size());
    else
      at = cursor.index() + (after && !node->deleted ? 1 : 0);
    if (after)
      cursor.insertAfter(token(++next_));
    else
      cursor.insertBefore(token(++next_));
    model_.insert(model_.begin() + at, next_);
  }

  void verify() {
    check(list_.count() == int(model_.size()));
    std::vector<int> seen;
    for (ZtDLListReadCursor c(list_); !c.atEnd();) {
      void *data = c.data();
      c.next();
      seen.push_back(value(data));
    }
    check(seen == model_);
    // The walk above only goes forward, so the back links are compared here node by node. In an
    // empty list prev stays null, and the tail must be null too.
    ZtDLListNode *prev = nullptr;
    for (ZtDLListNode *n = list_.head(); n; n = n->next) {
      check(n->prev == prev);
      check(n->holdCount >= 0);
      prev = n;
    }
    check(list_.tail() == prev);
    // A change made through the list or another cursor must leave each cursor on a live node with
    // the right index and data.
    for (const auto &cursor : cursors_) {
      ZtDLListNode *node = cursor ? cursor->node() : nullptr;
      if (node && !node->deleted)
        check(value(cursor->data()) == model_[cursor->index()]);
    }
  }

  // Declared before the cursors, so that the cursors go first.
  ZtDoubleLinkedList list_;
  std::vector<int> model_;
  int next_ = 0;
  std::unique_ptr<Zt_DLListCursor> cursors_[4];
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  Input in{data, size};
  Harness harness;
  // Each step uses up at least one byte, so the loop ends.
  while (in.size > 0)
    harness.step(in);
  return 0;
}
