//===- description/ZaMDImportGeometry.cpp - GEOMETRY to model elements ----===//
//
// For each GEOMETRY record: the body, the vertex effects of its vertex
// set's coordinates (from the FLEX and BLEND records), then per material
// group the bones, polygons, textured polygons, triangle strips and textured
// triangle strips, each corner a copy of its coordinate with clones of the
// coordinate's effects.
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDImport.h"

#include "description/ZaMDChecks.h"
#include "description/ZaMDModel.h"
#include "description/ZaMDVertexSetIndex.h"
#include "model/ZaBone.h"
#include "model/ZaMaterial.h"
#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStatus.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace {

const char *textOf(const ZtStr &s) { return s.isNull() ? "" : s.cStr(); }

/// The effects of every coordinate of a vertex set, in the order the
/// records give them: the containers in order, in each its FLEX records,
/// then its BLEND records. The table owns the effects it holds; corners get
/// clones.
class VertexEffectTable {
public:
  VertexEffectTable() = default;
  VertexEffectTable(const VertexEffectTable &) = delete;
  VertexEffectTable &operator=(const VertexEffectTable &) = delete;
  ~VertexEffectTable() {
    for (Za_VertexEffect *effect : effects_)
      delete effect;
  }

  /// The effects of the set for the geometry's body; false after pushing
  /// the flex error for a FLEX record that names no body of the model.
  bool build(const ZaMDVertices &set, const ZaModel &model, const ZaBody &body);

  /// Gives the vertex clones of the effects of coordinate index (0-based).
  void addTo(ZaVertex &vertex, int index) const {
    if (offsets_.empty())
      return;
    const int first = offsets_[index];
    addEffectCopies(vertex, effects_.data() + first,
                    offsets_[index + 1] - first);
  }

private:
  /// Calls add(vertex index, 0-based; new effect) for every entry, in order.
  template <typename Add>
  bool forEachEntry(const ZaMDVertices &set, const ZaModel &model,
                    const ZaBody &body, Add add) const;

  std::vector<int> offsets_;
  std::vector<Za_VertexEffect *> effects_;
};

template <typename Add>
bool VertexEffectTable::forEachEntry(const ZaMDVertices &set,
                                     const ZaModel &model, const ZaBody &body,
                                     Add add) const {
  bool ok = true;
  zt::forEachIn(set.effects, [&](const ZaMDVEffects *container) {
    if (!ok || !container)
      return;
    zt::forEachIn(container->flex, [&](const ZaMDFlexVEffects *flex) {
      if (!ok || !flex)
        return;
      const ZaBody *target = model.bodyByName(textOf(flex->body));
      if (!target) {
        ztError(ZtStr("A flexible vertex effect on body \"") + body.name() +
                "\" flexes to a non-existing body \"" + textOf(flex->body) +
                "\".");
        ok = false;
        return;
      }
      const bool toParent = target->id() == body.parentId();
      for (const ZaMDFlexVEffects::Weight &w : flex->weights)
        add(w.vertex - 1, [&]() -> Za_VertexEffect * {
          if (toParent)
            return new ZaVertexFlexEffect(w.weight);
          return new ZaVertexFlex2Effect(w.weight, target->id());
        });
    });
    zt::forEachIn(container->blend, [&](const ZaMDBlendVEffects *blend) {
      if (!ok || !blend)
        return;
      for (const ZaMDBlendVEffects::Vector &v : blend->vectors)
        add(v.vertex - 1, [&]() -> Za_VertexEffect * {
          return new ZaVertexBlendEffect(ZtPoint(v.x, v.y, v.z),
                                         blend->sliderGroup, blend->slider);
        });
    });
  });
  return ok;
}

bool VertexEffectTable::build(const ZaMDVertices &set, const ZaModel &model,
                              const ZaBody &body) {
  const int n = set.coordinates.count();
  // Count the entries per coordinate, then place them in order.
  std::vector<int> counts(std::size_t(n) + 1, 0);
  if (!forEachEntry(set, model, body,
                    [&](int i, auto &&) { ++counts[std::size_t(i) + 1]; }))
    return false;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    any = any || counts[std::size_t(i) + 1] != 0;
    counts[std::size_t(i) + 1] += counts[std::size_t(i)];
  }
  if (!any)
    return true;
  offsets_ = counts;
  effects_.assign(std::size_t(offsets_[std::size_t(n)]), nullptr);
  std::vector<int> next(offsets_.begin(), offsets_.end() - 1);
  return forEachEntry(set, model, body, [&](int i, auto &&make) {
    effects_[std::size_t(next[std::size_t(i)]++)] = make();
  });
}

/// What one GEOMETRY record draws from: its body, its vertex set's
/// coordinates with their effects, and its texture coordinates.
struct GeometrySource {
  const ZaBody &body;
  const ZtDArray<ZtPoint> *coordinates;
  const VertexEffectTable &effects;
  const ZtDArray<ZaTextureCoords> &textureCoords;
};

int vertexOf(int index) { return index; }
int vertexOf(const ZaMDTVertexIndex &corner) { return corner.vertex; }

/// The corners of one index list into vertices: copies of the coordinates,
/// with clones of their effects when withEffects is set.
template <typename Corner>
void buildVertices(ZtArray<ZaVertex> &vertices, const ZtDArray<Corner> &list,
                   const GeometrySource &source, bool withEffects) {
  const int n = list.count();
  vertices.clear();
  vertices.setSize(n);
  for (int i = 0; i < n; ++i) {
    const int index = vertexOf(list[i]) - 1;
    ZaVertex *vertex =
        new (&vertices[i]) ZaVertex((*source.coordinates)[index]);
    if (withEffects)
      source.effects.addTo(*vertex, index);
  }
}

/// Gives the corners of an element the model has stored the clones of the
/// effects of their coordinates, corner i that of list entry i.
template <typename Corner>
void addCornerEffects(ZtArray<ZaVertex> &vertices, const ZtDArray<Corner> &list,
                      const GeometrySource &source) {
  for (int i = 0; i < vertices.count(); ++i)
    source.effects.addTo(vertices[i], vertexOf(list[i]) - 1);
}

/// The texture coordinates of the corners of one textured list.
void buildTextureCoords(ZtArray<ZaTextureCoords> &coords,
                        const ZtDArray<ZaMDTVertexIndex> &list,
                        const GeometrySource &source) {
  const int n = list.count();
  coords.clear();
  coords.setSize(n);
  for (int i = 0; i < n; ++i)
    new (&coords[i])
        ZaTextureCoords(source.textureCoords[list[i].texCoord - 1]);
}

/// The corners of a polygon from an index list (and, for a textured list,
/// the texture coordinates into coords), without duplicates. The corners are
/// built without their effects, which the caller gives the copy the model
/// stores, so that no effect is cloned twice; answers true then. When
/// duplicates were removed, the corners no longer follow the list: they are
/// built again with their effects, and the answer is false.
template <typename Corner>
bool buildPolygonCorners(ZaPolygon &polygon, ZtArray<ZaTextureCoords> *coords,
                         const ZtDArray<Corner> &list,
                         const GeometrySource &source) {
  auto build = [&](bool withEffects) {
    buildVertices(polygon.vertices, list, source, withEffects);
    if constexpr (std::is_same<Corner, ZaMDTVertexIndex>::value)
      buildTextureCoords(*coords, list, source);
  };
  build(false);
  const bool follows = !removeDuplicateCoordinates(polygon.vertices, coords);
  if (!follows) {
    build(true);
    removeDuplicateVertices(polygon.vertices, coords);
  }
  polygon.vertexCount = polygon.vertices.count();
  return follows;
}

void addPolygons(ZaModel &model, const ZaMDMaterialGroup &group, int material,
                 const GeometrySource &source) {
  const int bodyId = source.body.id();
  zt::forEachIn(group.polygons, [&](const ZtDArray<int> &list) {
    ZaPolygon polygon;
    polygon.bodyId = bodyId;
    polygon.materialId = material;
    const bool follows = buildPolygonCorners(polygon, nullptr, list, source);
    if (polygon.vertexCount <= 2) {
      ztWarning("Degenerate polygon removed");
      return;
    }
    ZaPolygon *added = model.addPolygon(bodyId, std::move(polygon));
    if (added && follows)
      addCornerEffects(added->vertices, list, source);
  });
  zt::forEachIn(
      group.texturedPolygons, [&](const ZtDArray<ZaMDTVertexIndex> &list) {
        ZaTexturedPolygon polygon;
        polygon.bodyId = bodyId;
        polygon.materialId = material;
        const bool follows =
            buildPolygonCorners(polygon, &polygon.textureCoords, list, source);
        if (polygon.vertexCount < 3) {
          ztWarning("Degenerate polygon removed.");
          return;
        }
        ZaTexturedPolygon *added =
            model.addTexturedPolygon(bodyId, std::move(polygon));
        if (added && follows)
          addCornerEffects(added->vertices, list, source);
      });
}

/// A strip's body id is set as it is: no vertex effect is renamed. The
/// vertices get their effects once the model has stored the strip.
template <typename Mesh, typename Corner>
void buildStrip(Mesh &mesh, const ZtDArray<Corner> &list, int material,
                const GeometrySource &source) {
  mesh.bodyId = source.body.id();
  mesh.materialId = material;
  buildVertices(mesh.vertices, list, source, false);
  mesh.swapFlags.setSize(mesh.vertices.count());
  for (int &flag : mesh.swapFlags)
    flag = 0;
}

void addStrips(ZaModel &model, const ZaMDMaterialGroup &group, int material,
               const GeometrySource &source) {
  const int bodyId = source.body.id();
  zt::forEachIn(group.triangleStrips, [&](const ZtDArray<int> &list) {
    ZaTMesh mesh;
    buildStrip(mesh, list, material, source);
    if (ZaTMesh *added = model.addTMesh(bodyId, std::move(mesh)))
      addCornerEffects(added->vertices, list, source);
  });
  zt::forEachIn(group.texturedTriangleStrips,
                [&](const ZtDArray<ZaMDTVertexIndex> &list) {
                  ZaTexturedTMesh mesh;
                  buildStrip(mesh, list, material, source);
                  buildTextureCoords(mesh.textureCoords, list, source);
                  if (ZaTexturedTMesh *added =
                          model.addTexturedTMesh(bodyId, std::move(mesh)))
                    addCornerEffects(added->vertices, list, source);
                });
}

/// The elements of one material group; false after the material error.
bool buildGroup(ZaModel &model, const ZaMDMaterialGroup &group, bool withBones,
                const GeometrySource &source) {
  const ZaMaterial *material = model.findMaterial(textOf(group.material));
  if (!material) {
    ztError(ZtStr("MATERIAL_GROUP specifies a material, \"") +
            textOf(group.material) + "\", that does not exist.");
    return false;
  }
  if (withBones) {
    zt::forEachIn(group.bones, [&](const ZaMDBone &record) {
      ZaBone bone;
      bone.bodyId = source.body.id();
      bone.materialId = material->id;
      bone.first = record.start;
      bone.second = record.end;
      model.addBone(bone);
    });
  }
  addPolygons(model, group, material->id, source);
  addStrips(model, group, material->id, source);
  return !ztStatus.hasError();
}

/// The elements of one GEOMETRY record; false after an error. Its indices
/// are checked first unless \p checked says they were, so that none is used
/// outside its array.
bool buildGeometryRecord(const ZaMDGeometry &geometry, ZaModel &model,
                         const ZaMDVertexSetIndex &sets, bool withBones,
                         bool checked) {
  const ZaBody *body = model.bodyByName(textOf(geometry.body));
  if (!body) {
    ztError(ZtStr("GEOMETRY section specifies a body, \"") +
            textOf(geometry.body) + "\", that does not exist.");
    return false;
  }
  const ZaMDVertices *set = sets.find(geometry.verticesName);
  if (!checked &&
      (!geometry.check(sets) || (set && !zamd::checkEffectIndices(*set))))
    return false;
  VertexEffectTable effects;
  if (set && !effects.build(*set, model, *body))
    return false;
  const GeometrySource source{*body, set ? &set->coordinates : nullptr, effects,
                              geometry.textureCoords};
  bool ok = true;
  zt::forEachIn(geometry.materialGroups, [&](const ZaMDMaterialGroup *group) {
    if (ok && group)
      ok = buildGroup(model, *group, withBones, source);
  });
  return ok;
}

} // namespace

void addEffectCopies(ZaVertex &vertex, Za_VertexEffect *const *effects,
                     int count) {
  for (int i = 0; i < count; ++i)
    vertex.addEffect(effects[i]->clone());
}

bool removeDuplicateCoordinates(ZtArray<ZaVertex> &vertices,
                                ZtArray<ZaTextureCoords> *coords) {
  if (!removeDuplicateVertices(vertices, coords))
    return false;
  ztWarning("Duplicate vertex coordinates in polygon removed.");
  return true;
}

namespace {

void buildGeometries(const ZaMDModel &description, ZaModel &model,
                     bool withBones, const ZaMDVertexSetIndex &sets,
                     bool checked) {
  bool ok = true;
  zt::forEachIn(description.geometries, [&](const ZaMDGeometry *geometry) {
    if (ok && geometry)
      ok = buildGeometryRecord(*geometry, model, sets, withBones, checked);
  });
}

} // namespace

void buildGeometry(const ZaMDModel &description, ZaModel &model,
                   bool withBones) {
  buildGeometries(description, model, withBones,
                  ZaMDVertexSetIndex(description.vertexSets), false);
}

void zamd::buildCheckedGeometry(const ZaMDModel &description, ZaModel &model,
                                bool withBones,
                                const ZaMDVertexSetIndex &sets) {
  buildGeometries(description, model, withBones, sets, true);
}
