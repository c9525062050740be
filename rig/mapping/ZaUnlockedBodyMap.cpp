//===- rig/mapping/ZaUnlockedBodyMap.cpp - Body maps and their edits ------===//

#include "rig/mapping/ZaUnlockedBodyMap.h"

#include "rig/transform/ZaDofCodes.h"
#include "toolkit/containers/ZtOwnedList.h"

#include <typeinfo>
#include <vector>

namespace {

std::vector<int> valuesOf(const ZtList<int> &list) {
  std::vector<int> values;
  zt::forEachIn(list, [&](int v) { values.push_back(v); });
  return values;
}

} // namespace

//===--- Factories --------------------------------------------------------===//

ZaUnlockedTransform *makeSimpleTransform(int code, int sysVarId) {
  int axis = 0, kind = 0;
  // A code that dofKindAndAxis rejects yields null, which insertTransform and setSixDofs treat as
  // nothing to add.
  if (!dofKindAndAxis(code, &axis, &kind))
    return nullptr;
  if (kind == 1)
    return new ZaTranslation(axis, sysVarId);
  return new ZaRotation(axis, sysVarId);
}

ZaUnlockedTransform *makeCombTransform(int code, const ZtArray<int> &ids,
                                       const ZtArray<float> &coefficients,
                                       float constant) {
  int axis = 0, kind = 0;
  if (!dofKindAndAxis(code, &axis, &kind))
    return nullptr;
  // The constructors take the coefficients before the ids, the reverse of this function's
  // parameters.
  if (kind == 1)
    return new ZaCombTranslation(axis, coefficients, ids, constant);
  return new ZaCombRotation(axis, coefficients, ids, constant);
}

ZaUnlockedTransform *cloneTransform(const ZaUnlockedTransform &t) {
  if (t.type < 0 || t.type > 3)
    return nullptr;
  // The exact dynamic type is compared, so an object of a class derived from one of these four
  // gives null instead of a copy cut down to its base.
  const std::type_info &kind = typeid(t);
  if (kind == typeid(ZaTranslation))
    return new ZaTranslation(static_cast<const ZaTranslation &>(t));
  if (kind == typeid(ZaRotation))
    return new ZaRotation(static_cast<const ZaRotation &>(t));
  if (kind == typeid(ZaCombTranslation))
    return new ZaCombTranslation(static_cast<const ZaCombTranslation &>(t));
  if (kind == typeid(ZaCombRotation))
    return new ZaCombRotation(static_cast<const ZaCombRotation &>(t));
  return nullptr;
}

// A combination counts as mapped whatever variables it holds, a simple transform only when its
// variable is not 0.
bool zarig::isMapped(const ZaUnlockedTransform &transform) {
  return transform.sysVarComb() || transform.simpleSysVarId() != 0;
}

//===--- Construction and copies ------------------------------------------===//

ZaUnlockedBodyMap::ZaUnlockedBodyMap(int id, const ZtList<int> &order,
                                     const ZtList<int> &idsByCode)
    : bodyId(id) {
  setSixDofs(order, idsByCode);
}

// The transforms are cloned, not shared, because the destructor of either body map deletes its own
// list.
ZaUnlockedBodyMap::ZaUnlockedBodyMap(const ZaUnlockedBodyMap &other)
    : bodyId(other.bodyId), attributes(other.attributes) {
  copyTransforms(other.transforms);
}

ZaUnlockedBodyMap &
ZaUnlockedBodyMap::operator=(const ZaUnlockedBodyMap &other) {
  // Without this test a self-assignment would delete the transforms before copying them.
  if (this == &other)
    return *this;
  clearTransforms();
  copyTransforms(other.transforms);
  bodyId = other.bodyId;
  attributes = other.attributes;
  return *this;
}

ZaUnlockedBodyMap::~ZaUnlockedBodyMap() { clearTransforms(); }

void ZaUnlockedBodyMap::clearTransforms() { zt::deleteOwned(transforms); }

// Order lists DOF codes, and idsByCode holds the variable of code n at index n - 1. With order {4,
// 1} and idsByCode {7, 0, 0, 9}, code 4 comes first on variable 9, then code 1 on variable 7. A
// code beyond the end of idsByCode gets variable 0, which isMapped reports as unmapped.
void ZaUnlockedBodyMap::setSixDofs(const ZtList<int> &order,
                                   const ZtList<int> &idsByCode) {
  clearTransforms();
  const std::vector<int> ids = valuesOf(idsByCode);
  for (int code : valuesOf(order)) {
    const bool known = code >= 1 && code <= int(ids.size());
    if (ZaUnlockedTransform *t =
            makeSimpleTransform(code, known ? ids[size_t(code - 1)] : 0))
      transforms.append(t);
  }
}

// Null entries and transforms that cloneTransform refuses are left out, so the copy can be shorter
// than the source and later positions can shift.
void ZaUnlockedBodyMap::copyTransforms(const ZaTransformList &other) {
  std::vector<ZaUnlockedTransform *> clones;
  zt::forEachIn(other, [&](const ZaUnlockedTransform *t) {
    if (t)
      clones.push_back(cloneTransform(*t));
  });
  for (ZaUnlockedTransform *clone : clones)
    if (clone)
      transforms.append(clone);
}

//===--- List edits -------------------------------------------------------===//

void ZaUnlockedBodyMap::insertTransform(int position,
                                        ZaUnlockedTransform *transform) {
  // The list takes ownership of the transform. The append and insert methods pass a factory's
  // result straight on, so a null from a rejected code or a refused clone ends here and leaves the
  // list unchanged.
  if (!transform)
    return;
  ZtDLListCursor cursor(transforms);
  cursor.goTo(position);
  // The list stores the address of a heap cell that holds the transform pointer, which is why
  // replaceTransform and normaliseOrder cast node data to a pointer to a pointer.
  cursor.insertBefore(new ZaUnlockedTransform *(transform));
}

void ZaUnlockedBodyMap::appendSimpleTransform(int code, int sysVarId) {
  insertTransform(-1, makeSimpleTransform(code, sysVarId));
}

void ZaUnlockedBodyMap::appendCombTransform(int code, const ZtArray<int> &ids,
                                            const ZtArray<float> &coefficients,
                                            float constant) {
  insertTransform(-1, makeCombTransform(code, ids, coefficients, constant));
}

void ZaUnlockedBodyMap::appendTransform(const ZaUnlockedTransform &transform) {
  insertTransform(-1, cloneTransform(transform));
}

void ZaUnlockedBodyMap::insertSimpleTransform(int position, int code,
                                              int sysVarId) {
  insertTransform(position, makeSimpleTransform(code, sysVarId));
}

void ZaUnlockedBodyMap::insertCombTransform(int position, int code,
                                            const ZtArray<int> &ids,
                                            const ZtArray<float> &coefficients,
                                            float constant) {
  insertTransform(position,
                  makeCombTransform(code, ids, coefficients, constant));
}

void ZaUnlockedBodyMap::replaceTransform(int position,
                                         const ZaUnlockedTransform &transform) {
  ZtDLListNode *node = transforms.nodeAt(position);
  if (!node)
    return;
  // Cloned before the old transform is deleted: the argument may be the very object at this
  // position, and a refused clone must leave the old one in place.
  ZaUnlockedTransform *clone = cloneTransform(transform);
  if (!clone)
    return;
  auto *cell = static_cast<ZaUnlockedTransform **>(node->data);
  delete *cell;
  *cell = clone;
}

//===--- Order ------------------------------------------------------------===//

namespace {

/// A sequence of at most capacity transforms, on the stack for the six of
/// a body map and on the heap for longer lists.
class TransformSequence {
public:
  // A capacity of 16 stays in small_, one of 17 goes to heap_. Since data_ points into the object
  // itself or its vector, a copied sequence would still refer to the original's storage; pass it
  // by reference, as placeAfter does.
  explicit TransformSequence(int capacity) {
    if (capacity > kSmall) {
      heap_.resize(size_t(capacity));
      data_ = heap_.data();
    }
  }

  int size() const { return size_; }
  ZaUnlockedTransform *operator[](int i) const { return data_[i]; }
  // Nothing checks the bounds here or in insert; the capacity given at construction must cover
  // both.
  void append(ZaUnlockedTransform *t) { data_[size_++] = t; }
  void insert(int at, ZaUnlockedTransform *t) {
    // Moves from the back, so that no entry is overwritten before it has been shifted; with at
    // equal to size_ nothing moves.
    for (int i = size_; i > at; --i)
      data_[i] = data_[i - 1];
    data_[at] = t;
    ++size_;
  }

private:
  static constexpr int kSmall = 16;
  ZaUnlockedTransform *small_[kSmall];
  std::vector<ZaUnlockedTransform *> heap_;
  ZaUnlockedTransform **data_ = small_;
  int size_ = 0;
};

/// The position after the first transform of the sequence with that slot
/// index (0 for slot -1, the front); -1 when there is none.
int placeAfter(const TransformSequence &ordered, int slot) {
  if (slot < 0)
    return 0;
  for (int i = 0; i < ordered.size(); ++i)
    if (dofSlotIndex(*ordered[i]) == slot)
      return i + 1;
  return -1;
}

} // namespace

// Mapped transforms keep their relative order, unmapped ones are fitted around them, and those
// without a place go to the end. Six unmapped transforms, one per slot, end up as slots 3, 4, 5,
// 2, 1, 0. If slots 0 and 4 are mapped, in that order, and the other four unmapped, the result is
// 3, 0, 4, 5, 2, 1.
void ZaUnlockedBodyMap::normaliseOrder() {
  // The chain: each unmapped DOF by slot index, after the slot before it
  // (-1 for the front).
  static const int kChain[6][2] = {{3, -1}, {4, 3}, {5, 4},
                                   {2, 5},  {1, 2}, {0, 1}};
  // A transform ends up in just one of the two sequences, so the list's count is room enough for
  // either.
  TransformSequence ordered(transforms.count()), unplaced(transforms.count());
  ZaUnlockedTransform *unmapped[6] = {};
  bool mapped[6] = {};
  zt::forEachIn(transforms, [&](ZaUnlockedTransform *t) {
    const int slot = dofSlotIndex(*t);
    if (zarig::isMapped(*t)) {
      ordered.append(t);
      mapped[slot] = true;
    } else if (!unmapped[slot]) {
      unmapped[slot] = t;
    } else {
      // The chain places one unmapped transform per slot; further ones go to the tail in list
      // order.
      unplaced.append(t);
    }
  });
  for (const int(&link)[2] : kChain) {
    ZaUnlockedTransform *t = unmapped[link[0]];
    if (!t)
      continue;
    // An unmapped transform goes to the tail when its slot also has a mapped one, or when the slot
    // before it is not in ordered. The second case carries on along the chain: with no transform
    // on slot 3, an unmapped 4 goes to the tail, and an unmapped 5 follows because 4 was not
    // placed.
    const int place = mapped[link[0]] ? -1 : placeAfter(ordered, link[1]);
    if (place < 0)
      unplaced.append(t);
    else
      ordered.insert(place, t);
  }
  // The same transforms in the new order, in the list's own nodes.
  int i = 0;
  // Only the pointers in the cells change, so no transform is created or deleted and ownership
  // stays with the list.
  for (ZtDLListNode *node = transforms.head(); node; node = node->next) {
    // A node marked deleted is still linked; i counts the live ones and must not advance for it.
    if (node->deleted)
      continue;
    auto *cell = static_cast<ZaUnlockedTransform **>(node->data);
    *cell = i < ordered.size() ? ordered[i] : unplaced[i - ordered.size()];
    ++i;
  }
}
