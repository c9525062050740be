//===- rig/mapping/ZaBodyMapQueries.cpp - Body map queries ----------------===//

#include "rig/mapping/ZaUnlockedBodyMap.h"

#include "rig/transform/ZaArrayAppend.h"
#include "rig/transform/ZaDofCodes.h"
#include "rig/transform/ZaLockedTransform.h"
#include "toolkit/containers/ZtOwnedList.h"

#include <ostream>

using zarig::append;

using zarig::isMapped;

namespace {

/// The first variable of a transform: a simple one's when not 0, the first
/// term's of a combination; 0 when it has none.
int firstSysVar(const ZaUnlockedTransform &t) {
  if (const ZaSysVarComb *comb = t.sysVarComb())
    return comb->termCount() ? comb->sysVarIds[0] : 0;
  return t.simpleSysVarId() > 0 ? t.simpleSysVarId() : 0;
}

// Kept apart from firstSysVar because that returns 0 both for no variable and for a combination
// whose first id is 0. Callers test this before they append an id.
bool hasFirstSysVar(const ZaUnlockedTransform &t) {
  if (const ZaSysVarComb *comb = t.sysVarComb())
    return comb->termCount() != 0;
  return t.simpleSysVarId() > 0;
}

} // namespace

// Gives the first transform in list order with the kind and axis the code stands for, or null when
// the code is rejected or nothing matches.
ZaUnlockedTransform *ZaUnlockedBodyMap::findByDofCode(int code) const {
  int axis = 0, kind = 0;
  if (!dofKindAndAxis(code, &axis, &kind))
    return nullptr;
  return zt::findOwned(transforms, [&](const ZaUnlockedTransform &t) {
    // Kind 2 is rotation. Only rotation or not is compared here, whereas find compares the exact
    // type.
    return t.isRotation() == (kind == 2) && t.axis == axis;
  });
}

ZaUnlockedTransform *ZaUnlockedBodyMap::findBySlotIndex(int slotIndex) const {
  return zt::findOwned(transforms, [&](const ZaUnlockedTransform &t) {
    return dofSlotIndex(t) == slotIndex;
  });
}

ZaUnlockedTransform *ZaUnlockedBodyMap::find(int type, int axis) const {
  return zt::findOwned(transforms, [&](const ZaUnlockedTransform &t) {
    return t.type == type && t.axis == axis;
  });
}

// A result of 0 covers two cases: no such transform, or a simple transform that no variable
// drives.
int ZaUnlockedBodyMap::simpleSysVar(int type, int axis) const {
  const ZaUnlockedTransform *t = find(type, axis);
  return t ? t->simpleSysVarId() : 0;
}

bool ZaUnlockedBodyMap::hasMappedTranslation() const {
  return zt::findOwned(transforms, [](const ZaUnlockedTransform &t) {
           return !t.isRotation() && isMapped(t);
         }) != nullptr;
}

bool ZaUnlockedBodyMap::hasMappedRotation() const {
  return zt::findOwned(transforms, [](const ZaUnlockedTransform &t) {
           return t.isRotation() && isMapped(t);
         }) != nullptr;
}

// The mapped test is part of the search condition, so an unmapped transform does not hide a later
// mapped one of the same kind and axis.
bool ZaUnlockedBodyMap::hasMappedDof(bool rotation, int axis) const {
  return zt::findOwned(transforms, [&](const ZaUnlockedTransform &t) {
           return t.isRotation() == rotation && t.axis == axis && isMapped(t);
         }) != nullptr;
}

// Translations give 1 to 3 and rotations 4 to 6, so a rotation about axis 2 gives 6. A position
// without a node gives -1.
int ZaUnlockedBodyMap::dofCodeAt(int position) const {
  const ZtDLListNode *node = transforms.nodeAt(position);
  if (!node)
    return -1;
  // The node's data points at the list element, which is itself a pointer, hence the two
  // dereferences.
  const ZaUnlockedTransform &t =
      **static_cast<ZaUnlockedTransform *const *>(node->data);
  return t.isRotation() ? t.axis + 4 : t.axis + 1;
}

// The result has six entries whatever the list holds; positions without a transform are filled
// with -1.
void ZaUnlockedBodyMap::dofCodes(ZtList<int> &out) const {
  out.clear();
  for (int position = 0; position < 6; ++position)
    out.append(dofCodeAt(position));
}

// Writes axis numbers 1 to 3, not the DOF codes 4 to 6, and looks at the first six transforms
// only. Entries of out beyond the returned count are left as they were.
int ZaUnlockedBodyMap::rotationCodesInOrder(int out[3]) const {
  int found = 0, position = 0;
  zt::forEachWhile(transforms, [&](const ZaUnlockedTransform *t) {
    if (position++ >= 6)
      return false;
    if (t->isRotation())
      out[found++] = t->axis + 1;
    // Stopping at three keeps the writes inside out when the list holds more rotations.
    return found < 3;
  });
  return found;
}

// Works like rotationCodesInOrder but without the limit of six positions, so a rotation further
// down the list is still found.
int ZaUnlockedBodyMap::rotationOrder(int out[3]) const {
  int found = 0;
  zt::forEachWhile(transforms, [&](const ZaUnlockedTransform *t) {
    if (t->isRotation())
      out[found++] = t->axis + 1;
    return found < 3;
  });
  return found;
}

// Filters the order from rotationOrder. With rotations in the order 3, 1, 2 and axis 2 unmapped,
// out becomes 3, 1. The order counts axes from 1 and hasMappedDof from 0, hence the subtraction.
void ZaUnlockedBodyMap::mappedRotationAxes(ZtArray<int> &out) const {
  out.setSize(0);
  int order[3] = {0, 0, 0};
  const int found = rotationOrder(order);
  for (int i = 0; i < found; ++i)
    if (hasMappedDof(true, order[i] - 1))
      append(out, order[i]);
}

// Adds to what out already holds and keeps repeats, so a variable that drives two transforms
// appears twice.
void ZaUnlockedBodyMap::sysVarIds(ZtArray<int> &out) const {
  zt::forEachIn(transforms, [&](const ZaUnlockedTransform *t) {
    for (int id : transformSysVarIds(*t))
      append(out, id);
  });
}

// Takes at most one id from each translation: a combination contributes its first term's variable
// and the others are passed over. out is not cleared first.
void ZaUnlockedBodyMap::translationSysVarIds(ZtArray<int> &out) const {
  zt::forEachIn(transforms, [&](const ZaUnlockedTransform *t) {
    if (!t->isRotation() && hasFirstSysVar(*t))
      append(out, firstSysVar(*t));
  });
}

void ZaUnlockedBodyMap::rotationSysVarIds(ZtArray<int> &out) const {
  zt::forEachIn(transforms, [&](const ZaUnlockedTransform *t) {
    if (t->isRotation() && hasFirstSysVar(*t))
      append(out, firstSysVar(*t));
  });
}

bool ZaUnlockedBodyMap::usesSysVar(int id) const {
  return zt::findOwned(transforms, [id](const ZaUnlockedTransform &t) {
           // The leading colons select the free function; without them the member of the same name
           // would hide it.
           return ::usesSysVar(t, id);
         }) != nullptr;
}

// Appends the pointers this body map holds, so a change made through out changes the body map
// itself.
void ZaUnlockedBodyMap::transformsUsing(ZaTransformList &out, int id) const {
  zt::forEachIn(transforms, [&](ZaUnlockedTransform *t) {
    if (::usesSysVar(*t, id))
      out.append(t);
  });
}

bool ZaUnlockedBodyMap::hasNumericAttribute() const {
  for (const ZaBodyMapAttribute &a : attributes)
    if (a.valueType >= 1 && a.valueType <= 4)
      return true;
  return false;
}

// The first attribute whose name matches without regard to case wins. The result points into the
// attributes array, and index, which may be null, receives -1 when nothing matches.
const ZaBodyMapAttribute *ZaUnlockedBodyMap::findAttribute(const ZtStr &name,
                                                           int *index) const {
  for (int i = 0; i < attributes.count(); ++i) {
    if (attributes[i].name.compareNoCase(name.cStr()) == 0) {
      if (index)
        *index = i;
      return &attributes[i];
    }
  }
  if (index)
    *index = -1;
  return nullptr;
}

ZaBodyMapAttribute *ZaUnlockedBodyMap::findAttribute(const ZtStr &name,
                                                     int *index) {
  // The const reference selects the const overload; calling through this would recurse without
  // end.
  const ZaUnlockedBodyMap &self = *this;
  return const_cast<ZaBodyMapAttribute *>(self.findAttribute(name, index));
}

// Ids below 1 mean no variable and are never passed to renumber. Attribute variables are left
// alone.
void zarig::renumberTransformSysVars(ZaUnlockedBodyMap &bodyMap,
                                     const std::function<int(int)> &renumber) {
  zt::forEachIn(bodyMap.transforms, [&](ZaUnlockedTransform *t) {
    if (ZaSysVarComb *comb = t->sysVarComb()) {
      for (int &id : comb->sysVarIds)
        if (id >= 1)
          id = renumber(id);
    } else if (t->simpleSysVarId() >= 1) {
      t->setSysVarId(renumber(t->simpleSysVarId()));
    }
  });
}

int zarig::highestTransformSysVar(const ZaUnlockedBodyMap &bodyMap) {
  int highest = 0;
  zt::forEachIn(bodyMap.transforms, [&](const ZaUnlockedTransform *t) {
    if (const ZaSysVarComb *comb = t->sysVarComb()) {
      for (int id : comb->sysVarIds)
        highest = id > highest ? id : highest;
    } else if (t->simpleSysVarId() > highest) {
      highest = t->simpleSysVarId();
    }
  });
  return highest;
}

int zarig::highestSysVar(const ZaUnlockedBodyMap &bodyMap) {
  int highest = highestTransformSysVar(bodyMap);
  for (const ZaBodyMapAttribute &a : bodyMap.attributes)
    highest = a.sysVarId > highest ? a.sysVarId : highest;
  return highest;
}

// The table is indexed by id minus 1. With the table 4, 2, id 1 becomes 4, id 2 stays 2, and id 3
// lies beyond the table and is kept. Ids below 1 never arrive here, so the index cannot be
// negative.
void ZaUnlockedBodyMap::renumberSysVars(const ZtArray<int> &table) {
  zarig::renumberTransformSysVars(
      *this, [&](int k) { return k <= table.count() ? table[k - 1] : k; });
}

// Order matters: transforms and attributes are compared position by position. The body ids are not
// compared.
bool ZaUnlockedBodyMap::sameContents(const ZaUnlockedBodyMap &other) const {
  if (transforms.count() != other.transforms.count() ||
      attributes.count() != other.attributes.count())
    return false;
  const ZtDLListNode *b = other.transforms.firstNode();
  const bool transformsEqual =
      zt::forEachWhile(transforms, [&](const ZaUnlockedTransform *t) {
        // Deleted nodes can still be linked in the list, so they are skipped by hand to keep b in
        // step with the walk over transforms.
        while (b->deleted)
          b = b->next;
        const auto *u = *static_cast<ZaUnlockedTransform *const *>(b->data);
        b = b->next;
        return t->equals(*u);
      });
  if (!transformsEqual)
    return false;
  for (int i = 0; i < attributes.count(); ++i) {
    const ZaBodyMapAttribute &x = attributes[i], &y = other.attributes[i];
    if (x.name != y.name || x.sysVarId != y.sysVarId ||
        x.valueType != y.valueType)
      return false;
  }
  return true;
}

void ZaUnlockedBodyMap::print(std::ostream &out) const {
  out << bodyId << "  ";
  bool first = true;
  zt::forEachIn(transforms, [&](const ZaUnlockedTransform *t) {
    if (!first)
      out << '\n';
    first = false;
    t->print(out);
  });
}

std::ostream &operator<<(std::ostream &out, const ZaUnlockedBodyMap &bodyMap) {
  bodyMap.print(out);
  return out;
}
