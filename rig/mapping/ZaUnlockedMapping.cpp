//===- rig/mapping/ZaUnlockedMapping.cpp - Mappings and their edits -------===//

#include "rig/mapping/ZaUnlockedMapping.h"

#include "toolkit/containers/ZtOwnedList.h"
#include "toolkit/text/ZtStatus.h"

#include <unordered_set>

//===--- Construction -----------------------------------------------------===//

ZaUnlockedMapping::ZaUnlockedMapping(const ZaBodyMapList &list) {
  // Counted from the source list up front, because addCopy never touches numSysVars.
  numSysVars = countUsedSysVars(list);
  zt::forEachIn(list, [this](const ZaUnlockedBodyMap *bodyMap) {
    if (bodyMap)
      addCopy(*bodyMap);
  });
}

// The members already hold their default initialisers here, so the clear inside the assignment
// works on empty lists.
ZaUnlockedMapping::ZaUnlockedMapping(const ZaUnlockedMapping &other) {
  *this = other;
}

ZaUnlockedMapping &
ZaUnlockedMapping::operator=(const ZaUnlockedMapping &other) {
  // Without this test, clear would delete the very body maps that are about to be copied.
  if (this == &other)
    return *this;
  clear();
  numSysVars = other.numSysVars;
  zt::forEachIn(other.bodyMaps, [this](const ZaUnlockedBodyMap *bodyMap) {
    addCopy(*bodyMap);
  });
  sliderGroups.appendAll(other.sliderGroups);
  textureIndexMaps.appendAll(other.textureIndexMaps);
  // The list holds owning pointers, so each mapping needs its own Include objects; sharing them
  // would delete them twice.
  zt::appendOwnedCopies(includes, other.includes);
  return *this;
}

ZaUnlockedMapping::~ZaUnlockedMapping() { clear(); }

// The index only borrows the pointers that bodyMaps owns, so both are emptied together; a
// left-over entry would point to a deleted body map.
void ZaUnlockedMapping::clear() {
  zt::deleteOwned(bodyMaps);
  index_.clear();
  numSysVars = 0;
  sliderGroups.clear();
  textureIndexMaps.clear();
  zt::deleteOwned(includes);
}

//===--- Body maps --------------------------------------------------------===//

ZaUnlockedBodyMap *ZaUnlockedMapping::byBodyId(int bodyId) const {
  return index_.find(bodyId);
}

// Ownership passes on the call, even on failure: a refused body map is already deleted when false
// comes back, so the caller must not touch it again. Null gives false without an error.
bool ZaUnlockedMapping::addBodyMap(ZaUnlockedBodyMap *bodyMap) {
  if (!bodyMap)
    return false;
  if (bodyMap->bodyId < 0) {
    ztError("Invalid body id (%d).", bodyMap->bodyId);
    delete bodyMap;
    return false;
  }
  bodyMaps.append(bodyMap);
  // A second body map with the same id takes over the index entry, while the earlier one stays in
  // the list and is still visited by list walks.
  index_.set(bodyMap->bodyId, bodyMap);
  return true;
}

void ZaUnlockedMapping::addCopy(const ZaUnlockedBodyMap &bodyMap) {
  addBodyMap(new ZaUnlockedBodyMap(bodyMap));
}

bool ZaUnlockedMapping::addBodyMapCopy(const ZaUnlockedBodyMap &bodyMap) {
  if (!addBodyMap(new ZaUnlockedBodyMap(bodyMap)))
    return false;
  // Reached only after a successful add, so a refused copy leaves numSysVars as it was.
  recountSysVars();
  return true;
}

namespace {

/// Deletes every body map of the list for which doomed answers true, in
/// one pass, and removes their ids from the index.
template <typename Doomed>
void deleteBodyMapsIf(ZaBodyMapList &bodyMaps,
                      zarig::IdTable<ZaUnlockedBodyMap *> &index,
                      Doomed doomed) {
  for (ZtDLListNode *node = bodyMaps.head(); node;) {
    // Fetched before the body runs, since remove may take the node out of the list.
    ZtDLListNode *next = node->next;
    if (!node->deleted) {
      auto *cell = static_cast<ZaUnlockedBodyMap **>(node->data);
      if (doomed(**cell)) {
        // The id is read from the body map, so this must come before its deletion. Then the body
        // map goes, and last the heap cell that held its pointer, which remove hands back.
        index.erase((*cell)->bodyId);
        delete *cell;
        delete static_cast<ZaUnlockedBodyMap **>(bodyMaps.remove(node));
      }
    }
    node = next;
  }
}

} // namespace

void ZaUnlockedMapping::deleteBodyMap(int bodyId) {
  index_.erase(bodyId);
  deleteBodyMapsIf(bodyMaps, index_, [bodyId](const ZaUnlockedBodyMap &m) {
    return m.bodyId == bodyId;
  });
}

// Works by id in two passes: first the ids of unmapped body maps are gathered, then every body map
// with such an id goes. If body 7 has one mapped and one unmapped entry, both are deleted.
void ZaUnlockedMapping::deleteUnmappedBodyMaps() {
  std::unordered_set<int> doomedIds;
  zt::forEachIn(bodyMaps, [&](const ZaUnlockedBodyMap *m) {
    if (!m->hasMappedTranslation() && !m->hasMappedRotation())
      doomedIds.insert(m->bodyId);
  });
  for (int id : doomedIds)
    index_.erase(id);
  deleteBodyMapsIf(bodyMaps, index_, [&](const ZaUnlockedBodyMap &m) {
    return doomedIds.count(m.bodyId) != 0;
  });
}

void ZaUnlockedMapping::moveBodyMap(int fromId, int toId) {
  ZaUnlockedBodyMap *bodyMap = fromId == toId ? nullptr : byBodyId(fromId);
  if (!bodyMap || toId < 0)
    return;
  // The index is keyed by body id, so the old key is removed and the new one entered around the
  // change of bodyId. The list position stays the same.
  index_.erase(fromId);
  bodyMap->bodyId = toId;
  index_.set(toId, bodyMap);
}

void ZaUnlockedMapping::bodyIds(ZtArray<int> &out) const {
  out.setSize(bodyMaps.count());
  int i = 0;
  zt::forEachIn(bodyMaps,
                [&](const ZaUnlockedBodyMap *m) { out[i++] = m->bodyId; });
}

//===--- Slider groups and include entries --------------------------------===//

void ZaUnlockedMapping::SliderGroup::renumberSysVars(
    const ZtArray<int> &table) {
  for (SliderVar &slider : sliders)
    if (slider.sysVarId >= 1 && slider.sysVarId <= table.count())
      slider.sysVarId = table[slider.sysVarId - 1];
}

const ZaUnlockedMapping::SliderGroup *
ZaUnlockedMapping::findSliderGroup(const ZtStr &name) const {
  const SliderGroup *found = nullptr;
  zt::forEachWhile(sliderGroups, [&](const SliderGroup &group) {
    if (group.name == name)
      found = &group;
    return !found;
  });
  return found;
}

ZaUnlockedMapping::SliderGroup *
ZaUnlockedMapping::findSliderGroup(const ZtStr &name) {
  const ZaUnlockedMapping &self = *this;
  // The cast only takes off the const added through self; the group belongs to this non-const
  // mapping.
  return const_cast<SliderGroup *>(self.findSliderGroup(name));
}

void ZaUnlockedMapping::deleteSliderGroup(const ZtStr &name) {
  // Goes on after a match, so all groups of that name are removed.
  for (ZtDLListNode *node = sliderGroups.head(); node;) {
    ZtDLListNode *next = node->next;
    if (!node->deleted && static_cast<SliderGroup *>(node->data)->name == name)
      delete static_cast<SliderGroup *>(sliderGroups.remove(node));
    node = next;
  }
}

int ZaUnlockedMapping::sliderSysVar(const char *groupName,
                                    const ZtStr &sliderName) const {
  int found = 0;
  zt::forEachWhile(sliderGroups, [&](const SliderGroup &group) {
    // Returning true continues the walk: a group of the right name without the slider does not end
    // the search, and a later group of the same name can still supply it.
    if (group.name != groupName)
      return true;
    for (const SliderVar &slider : group.sliders) {
      if (slider.name == sliderName) {
        found = slider.sysVarId;
        return false;
      }
    }
    return true;
  });
  return found;
}

void ZaUnlockedMapping::addInclude(const ZtStr &fileName, int bodyOffset,
                                   int sysVarOffset) {
  // The braces fill the fields in declaration order, so swapping the two integer offsets would
  // compile unnoticed. The entry is only recorded here; no file is read.
  includes.append(new Include{fileName, bodyOffset, sysVarOffset});
}

void ZaUnlockedMapping::clearIncludes() { zt::deleteOwned(includes); }
