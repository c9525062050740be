//===- description/ZaMDEditing.cpp - Editing descriptions -----------------===//

#include "description/ZaMDEditing.h"

#include "description/ZaMDKeywords.h"
#include "description/ZaMDModel.h"
#include "model/ZaSliderGroup.h"

#include <set>

namespace {

/// Appends a new deep copy of record to the list and returns the list.
template <typename T>
ZtList<T *> &appendCopy(ZtList<T *> &list, const T &record) {
  list.append(new T(record));
  return list;
}

/// Takes every record for which remove answers true out of the list and
/// deletes it; the others keep their order. Null entries stay.
template <typename T, typename Remove>
void removeRecordsIf(ZtList<T *> &list, Remove remove) {
  for (ZtDLListCursor cursor(list); !cursor.atEnd();) {
    T **cell = static_cast<T **>(cursor.data());
    if (*cell && remove(**cell)) {
      delete *cell;
      delete static_cast<T **>(cursor.remove());
    }
    cursor.next();
  }
}

template <typename T> void deleteAll(ZtList<T *> &list) {
  removeRecordsIf(list, [](const T &) { return true; });
}

/// Calls fn on every non-null record of the list, in order.
template <typename T, typename Fn>
void forEachRecord(ZtList<T *> &list, Fn fn) {
  for (ZtListIter<T *> it(list); !it.atEnd(); it.next())
    if (T *record = *it.data())
      fn(*record);
}

/// The vertex indices of textured corner lists, appended to plain ones.
void appendVertexIndices(ZtList<ZtDArray<int>> &to,
                         const ZtList<ZtDArray<ZaMDTVertexIndex>> &from) {
  for (ZtListIter<ZtDArray<ZaMDTVertexIndex>> it(from); !it.atEnd();
       it.next()) {
    const ZtDArray<ZaMDTVertexIndex> &corners = *it.data();
    ZtDArray<int> indices;
    indices.setSize(corners.count());
    for (int i = 0; i < corners.count(); ++i)
      indices[i] = corners[i].vertex;
    to.append(std::move(indices));
  }
}

/// The material groups named from take the name to. The names are copies,
/// so a caller may pass the text of a record that is about to change.
void renameMaterialGroups(ZaMDGeometry &geometry, const ZtStr &from,
                          const ZtStr &to) {
  forEachRecord(geometry.materialGroups, [&](ZaMDMaterialGroup &group) {
    if (group.material == from)
      group.material = to;
  });
}

} // namespace

//===--- Appending copies -------------------------------------------------===//

ZtList<ZaMDBody *> &addBodyCopy(ZaMDModel &description, const ZaMDBody &body) {
  return appendCopy(description.bodies, body);
}

ZtList<ZaSliderGroup *> &addSliderGroupCopy(ZaMDModel &description,
                                            const ZaSliderGroup &group) {
  return appendCopy(description.sliderGroups, group);
}

ZtList<ZaMDMaterial *> &addMaterialCopy(ZaMDModel &description,
                                        const ZaMDMaterial &material) {
  return appendCopy(description.materials, material);
}

ZtList<ZaMDVertices *> &addVerticesCopy(ZaMDModel &description,
                                        const ZaMDVertices &vertices) {
  return appendCopy(description.vertexSets, vertices);
}

ZtList<ZaMDGeometry *> &addGeometryCopy(ZaMDModel &description,
                                        const ZaMDGeometry &geometry) {
  return appendCopy(description.geometries, geometry);
}

ZtList<ZaMDInclude *> &addIncludeCopy(ZaMDModel &description,
                                      const ZaMDInclude &include) {
  return appendCopy(description.includes, include);
}

ZtList<ZaMDVEffects *> &addEffectsCopy(ZaMDVertices &vertices,
                                       const ZaMDVEffects &effects) {
  return appendCopy(vertices.effects, effects);
}

ZtList<ZaMDFlexVEffects *> &addFlexCopy(ZaMDVEffects &effects,
                                        const ZaMDFlexVEffects &flex) {
  return appendCopy(effects.flex, flex);
}

ZtList<ZaMDBlendVEffects *> &addBlendCopy(ZaMDVEffects &effects,
                                          const ZaMDBlendVEffects &blend) {
  return appendCopy(effects.blend, blend);
}

ZtList<ZaMDMaterialGroup *> &
addMaterialGroupCopy(ZaMDGeometry &geometry, const ZaMDMaterialGroup &group) {
  return appendCopy(geometry.materialGroups, group);
}

//===--- Replacing and removing -------------------------------------------===//

void setSliderGroups(ZaMDModel &description,
                     const ZtArray<ZaSliderGroup> &groups) {
  // The array may hold copies of the description's own groups: copy first.
  ZtList<ZaSliderGroup *> fresh;
  for (const ZaSliderGroup &group : groups)
    fresh.append(new ZaSliderGroup(group));
  deleteSliderGroups(description.sliderGroups);
  description.sliderGroups.appendAll(fresh);
}

void removeVertices(ZaMDModel &description, const ZtStr &name) {
  removeRecordsIf(description.vertexSets,
                  [&](const ZaMDVertices &v) { return v.name == name; });
}

void removeGeometry(ZaMDModel &description, const ZtStr &body) {
  removeRecordsIf(description.geometries,
                  [&](const ZaMDGeometry &g) { return g.body == body; });
}

void clearGeometry(ZaMDModel &description) {
  deleteAll(description.geometries);
  deleteAll(description.vertexSets);
}

void clearIncludes(ZaMDModel &description) { deleteAll(description.includes); }

void clearEffects(ZaMDVertices &vertices) { deleteAll(vertices.effects); }

void removeUnusedMaterials(ZaMDModel &description) {
  ZtList<ZtStr> used;
  description.usedMaterialNames(used);
  // ZtStr's order takes a null name for "", which equality tells apart.
  std::set<ZtStr> names;
  bool nullUsed = false;
  for (ZtListIter<ZtStr> it(used); !it.atEnd(); it.next()) {
    if (it.data()->isNull())
      nullUsed = true;
    else
      names.insert(*it.data());
  }
  removeRecordsIf(description.materials, [&](const ZaMDMaterial &m) {
    return m.name.isNull() ? !nullUsed : names.count(m.name) == 0;
  });
}

//===--- Renaming ---------------------------------------------------------===//

ZtStr lookupRename(const ZtStr &name, const zamd::NameMap &map) {
  if (name.isNull())
    return name;
  auto found = map.find(name);
  return found == map.end() ? name : found->second;
}

void applyRename(ZtStr &name, const zamd::NameMap &map) {
  name = lookupRename(name, map);
}

void renameBodies(ZaMDVEffects &effects, const zamd::NameMap &map) {
  forEachRecord(effects.flex,
                [&](ZaMDFlexVEffects &f) { applyRename(f.body, map); });
}

void renameBodies(ZaMDVertices &vertices, const zamd::NameMap &map) {
  const int suffix = int(sizeof zamd::kVerticesSuffix) - 1;
  if (!vertices.name.isNull() && vertices.name.length() >= suffix)
    vertices.name = lookupRename(vertices.name.dropRight(suffix), map) +
                    zamd::kVerticesSuffix;
  forEachRecord(vertices.effects,
                [&](ZaMDVEffects &e) { renameBodies(e, map); });
}

void renameBodies(ZaMDModel &description, const zamd::NameMap &map) {
  forEachRecord(description.bodies, [&](ZaMDBody &b) {
    applyRename(b.name, map);
    applyRename(b.parentName, map);
  });
  forEachRecord(description.geometries, [&](ZaMDGeometry &g) {
    applyRename(g.body, map);
    // Without a body there is no name for the vertex set to follow.
    if (!g.verticesName.isNull() && !g.body.isNull())
      g.verticesName = g.body + zamd::kVerticesSuffix;
  });
  forEachRecord(description.vertexSets,
                [&](ZaMDVertices &v) { renameBodies(v, map); });
}

void renameMaterial(ZaMDGeometry &geometry, const char *oldName,
                    const char *newName) {
  renameMaterialGroups(geometry, ZtStr(oldName), ZtStr(newName));
}

void renameMaterial(ZaMDModel &description, const char *oldName,
                    const char *newName) {
  const ZtStr from(oldName), to(newName);
  forEachRecord(description.materials, [&](ZaMDMaterial &m) {
    if (m.name == from)
      m.name = to;
  });
  forEachRecord(description.geometries,
                [&](ZaMDGeometry &g) { renameMaterialGroups(g, from, to); });
}

//===--- Dropping texture data --------------------------------------------===//

void dropTextures(ZaMDMaterialGroup &group) {
  appendVertexIndices(group.polygons, group.texturedPolygons);
  group.texturedPolygons.clear();
  appendVertexIndices(group.triangleStrips, group.texturedTriangleStrips);
  group.texturedTriangleStrips.clear();
}

void dropTextures(ZaMDGeometry &geometry) {
  forEachRecord(geometry.materialGroups,
                [](ZaMDMaterialGroup &group) { dropTextures(group); });
  geometry.textureCoords.setSize(0);
}
