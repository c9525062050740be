//===- rig/mapping/ZaUnlockedBodyMap.cpp - Body maps and their edits ------===//

#include "rig/mapping/ZaUnlockedBodyMap.h"

#include "description/ZaMDRecordList.h"
#include "model/ZaOwnedList.h"
#include "rig/transform/ZaDofCodes.h"

#include <vector>

namespace {

std::vector<int> valuesOf(const ZtList<int> &list) {
  std::vector<int> values;
  forEachIn(list, [&](int v) { values.push_back(v); });
  return values;
}

} // namespace

//===--- Factories --------------------------------------------------------===//

ZaUnlockedTransform *makeSimpleTransform(int code, int sysVarId) {
  int axis = 0, kind = 0;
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
  if (kind == 1)
    return new ZaCombTranslation(axis, coefficients, ids, constant);
  return new ZaCombRotation(axis, coefficients, ids, constant);
}

ZaUnlockedTransform *cloneTransform(const ZaUnlockedTransform &t) {
  if (t.type < 0 || t.type > 3)
    return nullptr;
  if (auto *x = dynamic_cast<const ZaTranslation *>(&t))
    return new ZaTranslation(*x);
  if (auto *x = dynamic_cast<const ZaRotation *>(&t))
    return new ZaRotation(*x);
  if (auto *x = dynamic_cast<const ZaCombTranslation *>(&t))
    return new ZaCombTranslation(*x);
  if (auto *x = dynamic_cast<const ZaCombRotation *>(&t))
    return new ZaCombRotation(*x);
  return nullptr;
}

bool zarig::isMapped(const ZaUnlockedTransform &transform) {
  return transform.sysVarComb() || transform.simpleSysVarId() != 0;
}

//===--- Construction and copies ------------------------------------------===//

ZaUnlockedBodyMap::ZaUnlockedBodyMap(int id, const ZtList<int> &order,
                                     const ZtList<int> &idsByCode)
    : bodyId(id) {
  setSixDofs(order, idsByCode);
}

ZaUnlockedBodyMap::ZaUnlockedBodyMap(const ZaUnlockedBodyMap &other)
    : bodyId(other.bodyId), attributes(other.attributes) {
  copyTransforms(other.transforms);
}

ZaUnlockedBodyMap &
ZaUnlockedBodyMap::operator=(const ZaUnlockedBodyMap &other) {
  if (this == &other)
    return *this;
  clearTransforms();
  copyTransforms(other.transforms);
  bodyId = other.bodyId;
  attributes = other.attributes;
  return *this;
}

ZaUnlockedBodyMap::~ZaUnlockedBodyMap() { clearTransforms(); }

void ZaUnlockedBodyMap::clearTransforms() { deleteOwned(transforms); }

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

void ZaUnlockedBodyMap::copyTransforms(const ZaTransformList &other) {
  std::vector<ZaUnlockedTransform *> clones;
  forEachIn(other, [&](const ZaUnlockedTransform *t) {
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
  if (!transform)
    return;
  ZtDLListCursor cursor(transforms);
  cursor.goTo(position);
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
  ZaUnlockedTransform *clone = cloneTransform(transform);
  if (!clone)
    return;
  auto *cell = static_cast<ZaUnlockedTransform **>(node->data);
  delete *cell;
  *cell = clone;
}

//===--- Order ------------------------------------------------------------===//

void ZaUnlockedBodyMap::normaliseOrder() {
  // The chain: each unmapped DOF by slot index, after the slot before it
  // (-1 for the front).
  static const int kChain[6][2] = {{3, -1}, {4, 3}, {5, 4},
                                   {2, 5},  {1, 2}, {0, 1}};
  std::vector<ZaUnlockedTransform *> ordered, unplaced;
  ZaUnlockedTransform *unmapped[6] = {};
  bool mapped[6] = {};
  forEachIn(transforms, [&](ZaUnlockedTransform *t) {
    const int slot = dofSlotIndex(*t);
    if (zarig::isMapped(*t)) {
      ordered.push_back(t);
      mapped[slot] = true;
    } else if (!unmapped[slot]) {
      unmapped[slot] = t;
    } else {
      unplaced.push_back(t);
    }
  });
  for (const int(&link)[2] : kChain) {
    ZaUnlockedTransform *t = unmapped[link[0]];
    if (!t)
      continue;
    if (mapped[link[0]]) {
      unplaced.push_back(t);
      continue;
    }
    auto place = ordered.begin();
    if (link[1] >= 0) {
      while (place != ordered.end() && dofSlotIndex(**place) != link[1])
        ++place;
      if (place == ordered.end()) {
        unplaced.push_back(t);
        continue;
      }
      ++place;
    }
    ordered.insert(place, t);
  }
  ordered.insert(ordered.end(), unplaced.begin(), unplaced.end());
  transforms.clear();
  for (ZaUnlockedTransform *t : ordered)
    transforms.append(t);
}
