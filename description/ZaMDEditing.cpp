//===- description/ZaMDEditing.cpp - Editing descriptions -----------------===//

#include "description/ZaMDEditing.h"

#include "description/ZaMDKeywords.h"
#include "description/ZaMDModel.h"
#include "model/ZaSliderGroup.h"
#include "toolkit/containers/ZtOwnedList.h"

#include <set>

namespace {

/// Appends a new deep copy of record to the list and returns the list.
template <typename T>
ZtList<T *> &appendCopy(ZtList<T *> &list, const T &record) {
  // The copy is complete before the list changes, so record may itself be an element of this list.
  list.append(new T(record));
  return list;
}

/// The vertex indices of textured corner lists, appended to plain ones.
void appendVertexIndices(ZtList<ZtDArray<int>> &to,
                         const ZtList<ZtDArray<ZaMDTVertexIndex>> &from) {
  // Each corner keeps its vertex index and loses its texture coordinate index: the corners (3, 7),
  // (5, 8), (4, 9) become the list 3, 5, 4. The order of the corners is kept.
  zt::forEachIn(from, [&to](const ZtDArray<ZaMDTVertexIndex> &corners) {
    ZtDArray<int> indices;
    indices.setSize(corners.count());
    for (int i = 0; i < corners.count(); ++i)
      indices[i] = corners[i].vertex;
    to.append(std::move(indices));
  });
}

/// The material groups named from take the name to. The names are copies,
/// so a caller may pass the text of a record that is about to change.
void renameMaterialGroups(ZaMDGeometry &geometry, const ZtStr &from,
                          const ZtStr &to) {
  // Records are compared by name alone, so every group that uses the material changes, not just
  // the first.
  zt::forEachOwned(geometry.materialGroups, [&](ZaMDMaterialGroup &group) {
    if (group.material == from)
      group.material = to;
  });
}

} // namespace

//===--- Appending copies -------------------------------------------------===//

ZtList<ZaMDBody *> &ZaMDModel::addBodyCopy(const ZaMDBody &body) {
  return appendCopy(bodies, body);
}

ZtList<ZaSliderGroup *> &
ZaMDModel::addSliderGroupCopy(const ZaSliderGroup &group) {
  return appendCopy(sliderGroups, group);
}

ZtList<ZaMDMaterial *> &ZaMDModel::addMaterialCopy(const ZaMDMaterial &m) {
  return appendCopy(materials, m);
}

ZtList<ZaMDVertices *> &ZaMDModel::addVerticesCopy(const ZaMDVertices &v) {
  return appendCopy(vertexSets, v);
}

ZtList<ZaMDGeometry *> &ZaMDModel::addGeometryCopy(const ZaMDGeometry &g) {
  return appendCopy(geometries, g);
}

ZtList<ZaMDInclude *> &ZaMDModel::addIncludeCopy(const ZaMDInclude &include) {
  return appendCopy(includes, include);
}

ZtList<ZaMDVEffects *> &
ZaMDVertices::addEffectsCopy(const ZaMDVEffects &container) {
  return appendCopy(effects, container);
}

ZtList<ZaMDFlexVEffects *> &
ZaMDVEffects::addFlexCopy(const ZaMDFlexVEffects &record) {
  return appendCopy(flex, record);
}

ZtList<ZaMDBlendVEffects *> &
ZaMDVEffects::addBlendCopy(const ZaMDBlendVEffects &record) {
  return appendCopy(blend, record);
}

ZtList<ZaMDMaterialGroup *> &
ZaMDGeometry::addMaterialGroupCopy(const ZaMDMaterialGroup &group) {
  return appendCopy(materialGroups, group);
}

//===--- Replacing and removing -------------------------------------------===//

void ZaMDModel::setSliderGroups(const ZtArray<ZaSliderGroup> &groups) {
  // The array may hold copies of the description's own groups: copy first.
  ZtList<ZaSliderGroup *> fresh;
  for (const ZaSliderGroup &group : groups)
    fresh.append(new ZaSliderGroup(group));
  // The old groups may be deleted only now that the copies exist. The new pointers then pass to
  // sliderGroups, which owns them from here on.
  deleteSliderGroups(sliderGroups);
  sliderGroups.appendAll(fresh);
}

// Removes every set of that name, duplicates included. Geometries that name the set are left
// alone, so one that still has material groups will fail ZaMDGeometry::check until it gets a set
// again.
void ZaMDModel::removeVertices(const ZtStr &name) {
  zt::removeOwnedIf(vertexSets,
                    [&](const ZaMDVertices &v) { return v.name == name; });
}

// Removes every geometry of the body, but not the vertex set it names, which another geometry may
// share.
void ZaMDModel::removeGeometry(const ZtStr &body) {
  zt::removeOwnedIf(geometries,
                    [&](const ZaMDGeometry &g) { return g.body == body; });
}

void ZaMDModel::clearGeometry() {
  zt::deleteOwned(geometries);
  zt::deleteOwned(vertexSets);
}

void ZaMDModel::clearIncludes() { zt::deleteOwned(includes); }

void ZaMDVertices::clearEffects() { zt::deleteOwned(effects); }

// A material stays if its name is among those usedMaterialNames collects. With materials A, B and
// one without a name, and only A in use, both B and the nameless one are deleted.
void ZaMDModel::removeUnusedMaterials() {
  ZtList<ZtStr> used;
  usedMaterialNames(used);
  // ZtStr's order takes a null name for "", which equality tells apart.
  std::set<ZtStr> names;
  bool nullUsed = false;
  zt::forEachIn(used, [&](const ZtStr &name) {
    if (name.isNull())
      nullUsed = true;
    else
      names.insert(name);
  });
  // The null case is decided by the flag alone and never reaches the set, which matches how the
  // names were sorted in above.
  zt::removeOwnedIf(materials, [&](const ZaMDMaterial &m) {
    return m.name.isNull() ? !nullUsed : names.count(m.name) == 0;
  });
}

//===--- Renaming ---------------------------------------------------------===//

ZtStr lookupRename(const ZtStr &name, const zamd::NameMap &map) {
  if (name.isNull())
    return name;
  // The name is looked up once and the result is not looked up again. With a to b and b to c in
  // the map, a becomes b and not c, so a map can also swap two names.
  auto found = map.find(name);
  return found == map.end() ? name : found->second;
}

void applyRename(ZtStr &name, const zamd::NameMap &map) {
  name = lookupRename(name, map);
}

void ZaMDVEffects::renameBodies(const zamd::NameMap &map) {
  zt::forEachOwned(flex,
                   [&](ZaMDFlexVEffects &f) { applyRename(f.body, map); });
}

void ZaMDVertices::renameBodies(const zamd::NameMap &map) {
  // sizeof counts the terminating zero, hence the minus one. This needs kVerticesSuffix to be
  // declared as a character array; for a pointer it would give the size of the pointer.
  const int suffix = int(sizeof zamd::kVerticesSuffix) - 1;
  // A name shorter than the suffix has no body part to look up and is kept as it is.
  if (!name.isNull() && name.length() >= suffix)
    name = lookupRename(name.dropRight(suffix), map) + zamd::kVerticesSuffix;
  zt::forEachOwned(effects, [&](ZaMDVEffects &e) { e.renameBodies(map); });
}

// Bodies, parents, geometries, vertex sets and flex effects refer to each other by name only, so
// all of them must change in the same call. Each name is looked up from its own old value, so no
// list depends on another having been renamed first.
void ZaMDModel::renameBodies(const zamd::NameMap &map) {
  zt::forEachOwned(bodies, [&](ZaMDBody &b) {
    applyRename(b.name, map);
    applyRename(b.parentName, map);
  });
  zt::forEachOwned(geometries, [&](ZaMDGeometry &g) {
    // The body must be renamed before the vertex set name, which is built from the new body name.
    applyRename(g.body, map);
    // Without a body there is no name for the vertex set to follow.
    if (!g.verticesName.isNull() && !g.body.isNull())
      g.verticesName = g.body + zamd::kVerticesSuffix;
  });
  zt::forEachOwned(vertexSets, [&](ZaMDVertices &v) { v.renameBodies(map); });
}

// Changes the groups of this geometry only. The MATERIAL records belong to the model, whose
// renameMaterial changes both.
void ZaMDGeometry::renameMaterial(const char *oldName, const char *newName) {
  renameMaterialGroups(*this, ZtStr(oldName), ZtStr(newName));
}

// The records and the groups that refer to them change together; otherwise the groups would name a
// material that is no longer there.
void ZaMDModel::renameMaterial(const char *oldName, const char *newName) {
  const ZtStr from(oldName), to(newName);
  zt::forEachOwned(materials, [&](ZaMDMaterial &m) {
    if (m.name == from)
      m.name = to;
  });
  zt::forEachOwned(geometries,
                   [&](ZaMDGeometry &g) { renameMaterialGroups(g, from, to); });
}

//===--- Dropping texture data --------------------------------------------===//

void ZaMDMaterialGroup::dropTextures() {
  // Textured lists are added behind the plain ones: 2 plain and 3 textured polygons leave 5 plain
  // ones. Clearing the source afterwards keeps the polygons from being held twice and makes a
  // second call do nothing.
  appendVertexIndices(polygons, texturedPolygons);
  texturedPolygons.clear();
  appendVertexIndices(triangleStrips, texturedTriangleStrips);
  texturedTriangleStrips.clear();
}

void ZaMDGeometry::dropTextures() {
  zt::forEachOwned(materialGroups,
                   [](ZaMDMaterialGroup &group) { group.dropTextures(); });
  // The coordinates can go only once no corner refers to them. A textured corner left behind would
  // fail checkIndices against a count of 0.
  textureCoords.setSize(0);
}
