//===- tool/ZaBodySlots.h - Buckets by id, walks by parent id ---*- C++ -*-===//
//
// The model-wide operations of the tool look things up by body id many times
// over: the bodies whose parent id is a given id, the elements of a given
// body. IdBuckets groups indices by an int key once, in time and memory
// linear in the indices; ChildSlots groups the body slots by parent id. The
// walk by parent id visits a body, then its whole subtree, then its next
// sibling, siblings in slot order, with an explicit stack: it costs time
// linear in the bodies and visits each slot at most once, so parent ids that
// come back to a body cannot lead it round in a circle. The world walk hands
// each body its world system, the product of the coordinate systems from it
// up to where the walk began.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOL_ZABODYSLOTS_H
#define LW_TOOL_ZABODYSLOTS_H

#include "model/ZaBody.h"
#include "model/ZaModel.h"
#include "toolkit/math/ZtCoordSystem.h"

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zatool {

/// Indices 0 .. n-1 grouped by an int key, each group in increasing index
/// order. Keys from 0 to slots - 1 have a bucket each in one flat array; the
/// few other keys go in a map.
class IdBuckets {
public:
  using Range = std::pair<const int *, const int *>;

  IdBuckets() : start_(1, 0) {}

  /// Groups the indices for which \p keyOf(i, key) returns true by the key
  /// it sets; the others are left out.
  template <typename KeyOf> IdBuckets(int n, int slots, KeyOf keyOf) {
    slots = slots > 0 ? slots : 0;
    start_.assign(std::size_t(slots) + 1, 0);
    std::vector<int> keys(n > 0 ? std::size_t(n) : 0, -1);
    std::vector<char> inSlot(keys.size(), 0);
    for (int i = 0; i < n; ++i) {
      int key;
      if (!keyOf(i, key))
        continue;
      if (key >= 0 && key < slots) {
        keys[std::size_t(i)] = key;
        inSlot[std::size_t(i)] = 1;
        ++start_[std::size_t(key) + 1];
      } else {
        others_[key].push_back(i);
      }
    }
    for (int k = 0; k < slots; ++k)
      start_[std::size_t(k) + 1] += start_[std::size_t(k)];
    indices_.resize(std::size_t(start_[std::size_t(slots)]));
    std::vector<int> fill(start_.begin(), start_.end() - 1);
    for (int i = 0; i < n; ++i)
      if (inSlot[std::size_t(i)])
        indices_[std::size_t(fill[std::size_t(keys[std::size_t(i)])]++)] = i;
  }

  /// The indices whose key is \p key, in increasing order.
  Range of(int key) const {
    if (key >= 0 && std::size_t(key) + 1 < start_.size()) {
      const int *base = indices_.data();
      return {base + start_[std::size_t(key)],
              base + start_[std::size_t(key) + 1]};
    }
    auto found = others_.find(key);
    if (found == others_.end())
      return {nullptr, nullptr};
    return {found->second.data(), found->second.data() + found->second.size()};
  }

private:
  std::vector<int> start_;
  std::vector<int> indices_;
  std::unordered_map<int, std::vector<int>> others_;
};

/// The slots of the bodies of each parent id, in slot order.
class ChildSlots : public IdBuckets {
public:
  explicit ChildSlots(const ZaModel &model)
      : IdBuckets(model.bodies.count(), model.bodies.count(),
                  [&model](int slot, int &parentId) {
                    const ZaBody *body = model.bodies[slot];
                    if (body)
                      parentId = body->parentId();
                    return body != nullptr;
                  }) {}
};

/// Calls \p visit(slot) for the bodies whose parent id is \p parentId and
/// everything below them, in pre-order by slot index: a body, then the
/// bodies whose parent id is its slot and everything below them, then its
/// next sibling. Each slot is visited at most once.
template <typename Visit>
void walkSlotsBelow(const ZaModel &model, const ChildSlots &children,
                    int parentId, Visit visit) {
  std::vector<char> handled(std::size_t(model.bodies.count()), 0);
  std::vector<int> stack;
  auto pushChildren = [&](int parent) {
    auto slots = children.of(parent);
    for (const int *s = slots.second; s != slots.first;)
      stack.push_back(*--s);
  };
  pushChildren(parentId);
  while (!stack.empty()) {
    int slot = stack.back();
    stack.pop_back();
    if (handled[std::size_t(slot)])
      continue;
    handled[std::size_t(slot)] = 1;
    visit(slot);
    pushChildren(slot);
  }
}

/// walkSlotsBelow with the world system of each body: visit(slot, w) gets
/// w = L * the world system of the body's parent (\p parentWorld for the
/// bodies whose parent id is \p parentId), L the body's coordinate system;
/// it may change w before the bodies below use it.
template <typename Visit>
void walkWorldSystemsBelow(const ZaModel &model, int parentId,
                           const ZtCoordSystem &parentWorld, Visit visit) {
  const ChildSlots children(model);
  // A body's parent is visited before it, or is the slot the walk starts
  // below.
  std::vector<ZtCoordSystem> world(std::size_t(model.bodies.count()));
  walkSlotsBelow(model, children, parentId, [&](int slot) {
    const ZaBody &body = *model.bodies[slot];
    const int p = body.parentId();
    const ZtCoordSystem &above =
        p == parentId ? parentWorld : world[std::size_t(p)];
    ZtCoordSystem local;
    body.getTransform(local);
    ZtCoordSystem &w = world[std::size_t(slot)];
    mulCoordSystem(w, local, above);
    visit(slot, w);
  });
}

} // namespace zatool

#endif // LW_TOOL_ZABODYSLOTS_H
