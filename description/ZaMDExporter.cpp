//===- description/ZaMDExporter.cpp - VERTICES and GEOMETRY export --------===//

#include "description/ZaMDExporter.h"

#include "description/ZaMDExportNames.h"
#include "description/ZaMDKeywords.h"
#include "description/ZaMDModel.h"
#include "description/ZaMDPositionIndex.h"
#include "description/ZaMDVertexSet.h"
#include "model/ZaBody.h"
#include "model/ZaBone.h"
#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "model/ZaVertexEffect.h"
#include "toolkit/containers/ZtBlockArray.h"
#include "toolkit/text/ZtStatus.h"

#include <algorithm>
#include <utility>

namespace {

//===--- Tables of distinct values ----------------------------------------===//

/// The distinct (u, v) pairs of a body in order of first occurrence, with
/// the map from a pair (exactly equal components) to its position.
struct TexCoordTable {
  ZtBlockArray<ZaTextureCoords> pairs;
  ZaMDPositionIndex positions;
};

/// The distinct material ids of a body in order of first use.
struct IntTable {
  ZtBlockArray<int> values;
  std::unordered_map<int, int> positions;
};

int uniqueTexCoordIndex(const ZaTextureCoords &pair, TexCoordTable &table) {
  int position = table.positions.insert(ZtPoint(pair.u, pair.v, 0.0f),
                                        table.pairs.count());
  if (position == table.pairs.count())
    table.pairs.appendCopies(1, pair);
  return position;
}

int uniqueIntIndex(int value, IntTable &table) {
  auto inserted = table.positions.try_emplace(value, table.values.count());
  if (inserted.second)
    table.values.appendCopies(1, value);
  return inserted.first->second;
}

/// Calls fn on each non-null element of the first `used` entries of a
/// body's element array.
template <typename T, typename Fn>
void forEachElement(const ZtArray<T *> &array, int used, Fn fn) {
  int n = std::min(array.count(), std::max(used, 0));
  for (int i = 0; i < n; ++i)
    if (array[i])
      fn(*array[i]);
}

/// Calls fn on every element of the body that carries a material: bones,
/// polygons, textured polygons, meshes and textured meshes, in this order.
struct BodyElements {
  const ZaBody &body;

  template <typename Bone, typename Poly, typename TPoly, typename Mesh,
            typename TMesh>
  void visit(Bone bone, Poly poly, TPoly tpoly, Mesh mesh, TMesh tmesh) const {
    forEachElement(body.bones, body.bonesUsed, bone);
    forEachElement(body.polygons, body.polygonsUsed, poly);
    forEachElement(body.texturedPolygons, body.texturedPolygonsUsed, tpoly);
    forEachElement(body.tMeshes, body.tMeshesUsed, mesh);
    forEachElement(body.texturedTMeshes, body.texturedTMeshesUsed, tmesh);
  }
};

void collectBodyMaterialIds(const ZaBody &body, IntTable &table) {
  auto add = [&table](const auto &element) {
    uniqueIntIndex(element.materialId, table);
  };
  BodyElements{body}.visit(add, add, add, add, add);
}

//===--- Index lists ------------------------------------------------------===//

/// The 1-based set indices of n corners, from their 0-based ones.
ZtDArray<int> vertexIndexList(const int *corners, int n) {
  ZtDArray<int> list;
  list.setSize(n);
  for (int i = 0; i < n; ++i)
    list[i] = corners[i] + 1;
  return list;
}

/// The n corners of a textured polygon or strip: the 1-based set index and
/// the 1-based position of the corner's pair ((0, 0) for a corner that has
/// none).
ZtDArray<ZaMDTVertexIndex>
vertexPairList(const int *corners, int n,
               const ZtArray<ZaTextureCoords> &coords, TexCoordTable &table) {
  ZtDArray<ZaMDTVertexIndex> list;
  list.setSize(n);
  for (int i = 0; i < n; ++i) {
    ZaTextureCoords pair = i < coords.count() ? coords[i] : ZaTextureCoords();
    list[i].vertex = corners[i] + 1;
    list[i].texCoord = uniqueTexCoordIndex(pair, table) + 1;
  }
  return list;
}

/// A triangle strip is written only with at least three vertices: a
/// shorter one adds nothing to the vertex set and has no triangle.
bool isWrittenStrip(const ZaTMesh &mesh) { return mesh.vertices.count() >= 3; }

} // namespace

//===--- The exporter -----------------------------------------------------===//

ZaMDMergeSwitch::ZaMDMergeSwitch(bool merge) {
  mergeEqualVertices = merge ? 1 : 0;
}

ZaMDMergeSwitch::~ZaMDMergeSwitch() { mergeEqualVertices = 1; }

ZaMDExporter::ZaMDExporter(ZaMDModel &description, const ZaModel &model)
    : description_(description) {
  for (int slot = 0; slot < model.bodies.count(); ++slot) {
    const ZaBody *body = model.bodies[slot];
    if (!body)
      continue;
    bodyNames_.emplace(body->id(), zamd::exportedBodyName(body->name()));
    slotsById_[body->id()].push_back(slot);
  }
  zamd::forEachMaterial(model, [this](const ZaMaterial &m) {
    materialNames_.emplace(m.id, m.name);
  });
}

ZtStr ZaMDExporter::bodyNameById(int id) const {
  auto found = bodyNames_.find(id);
  return found == bodyNames_.end() ? ZtStr() : found->second;
}

bool ZaMDExporter::materialName(int id, ZtStr *name) const {
  auto found = materialNames_.find(id);
  if (found == materialNames_.end())
    return false;
  *name = found->second;
  return true;
}

void ZaMDExporter::exportBody(const ZaBody &body) {
  if (!body.hasGeometry()) {
    exportGeometry(body, nullptr);
    return;
  }
  // The records need the set's vertices and the index of every corner.
  const ZaMDVertexSet set(body, ZaMDVertexSet::Contents::VerticesAndCorners);
  exportVertices(body, set);
  exportGeometry(body, &set);
}

void ZaMDExporter::exportVertices(const ZaBody &body,
                                  const ZaMDVertexSet &set) {
  ZaMDVertices *record = new ZaMDVertices;
  record->name = zamd::exportedBodyName(body.name()) + zamd::kVerticesSuffix;
  const int n = set.vertices.count();
  record->coordinates.setSize(n);
  for (int i = 0; i < n; ++i)
    record->coordinates[i] = set.vertices[i];

  // One pass over the vertices and their effects sorts the flex weights by
  // the id of the body flexed toward; the blend effects become their own
  // records in the same pass.
  ZaMDVEffects *effects = new ZaMDVEffects;
  std::unordered_map<int, ZtDArray<ZaMDFlexVEffects::Weight>> flexByTarget;
  // The weights of the body flexed toward last: most effects of a set flex
  // toward the same body as the one before.
  int lastTarget = 0;
  ZtDArray<ZaMDFlexVEffects::Weight> *lastWeights = nullptr;
  for (int i = 0; i < n; ++i) {
    const ZaVertex &vertex = set.vertices[i];
    if (vertex.effects.count() == 0)
      continue;
    int index = set.indexOf(vertex) + 1;
    for (const Za_VertexEffect *effect : vertex.effects) {
      if (!effect)
        continue;
      int target;
      float weight;
      if (effect->kind() == Za_VertexEffect::Flex) {
        target = set.parentBodyId;
        weight = static_cast<const ZaVertexFlexEffect *>(effect)->weight;
      } else if (effect->kind() == Za_VertexEffect::Flex2) {
        auto flex2 = static_cast<const ZaVertexFlex2Effect *>(effect);
        target = flex2->bodyId;
        weight = flex2->weight;
      } else if (effect->kind() == Za_VertexEffect::Blend) {
        auto blend = static_cast<const ZaVertexBlendEffect *>(effect);
        ZaMDBlendVEffects *b = new ZaMDBlendVEffects;
        b->sliderGroup = blend->sliderGroupName;
        b->slider = blend->sliderName;
        b->vectors.resize(1);
        b->vectors[0].x = blend->vector.x;
        b->vectors[0].y = blend->vector.y;
        b->vectors[0].z = blend->vector.z;
        b->vectors[0].vertex = index;
        effects->blend.append(b);
        continue;
      } else {
        continue;
      }
      if (!lastWeights || target != lastTarget) {
        if (slotsById_.count(target) == 0)
          continue; // no body has that id
        lastTarget = target;
        lastWeights = &flexByTarget[target];
      }
      ZtDArray<ZaMDFlexVEffects::Weight> &weights = *lastWeights;
      int w = weights.count();
      weights.resize(w + 1);
      weights[w].weight = weight;
      weights[w].vertex = index;
    }
  }

  // FLEX records in the order of the slots holding the bodies flexed toward.
  std::vector<std::pair<int, int>> slotTargets;
  for (const auto &entry : flexByTarget)
    for (int slot : slotsById_.at(entry.first))
      slotTargets.emplace_back(slot, entry.first);
  std::sort(slotTargets.begin(), slotTargets.end());
  for (const auto &slotTarget : slotTargets) {
    ZaMDFlexVEffects *flex = new ZaMDFlexVEffects;
    flex->body = bodyNameById(slotTarget.second);
    flex->weights = flexByTarget[slotTarget.second];
    effects->flex.append(flex);
  }

  if (effects->flex.count() + effects->blend.count() > 0)
    record->effects.append(effects);
  else
    delete effects;
  description_.vertexSets.append(record);
}

void ZaMDExporter::exportGeometry(const ZaBody &body,
                                  const ZaMDVertexSet *set) {
  ZaMDGeometry *record = new ZaMDGeometry;
  record->body = zamd::exportedBodyName(body.name());
  if (set)
    record->verticesName = record->body + zamd::kVerticesSuffix;

  TexCoordTable texCoords;
  forEachElement(body.texturedPolygons, body.texturedPolygonsUsed,
                 [&](const ZaTexturedPolygon &p) {
                   for (const ZaTextureCoords &pair : p.textureCoords)
                     uniqueTexCoordIndex(pair, texCoords);
                 });
  forEachElement(body.texturedTMeshes, body.texturedTMeshesUsed,
                 [&](const ZaTexturedTMesh &m) {
                   for (const ZaTextureCoords &pair : m.textureCoords)
                     uniqueTexCoordIndex(pair, texCoords);
                 });

  IntTable materialIds;
  collectBodyMaterialIds(body, materialIds);
  std::vector<ZaMDMaterialGroup *> groups(
      std::size_t(materialIds.values.count()));
  for (int g = 0; g < materialIds.values.count(); ++g) {
    groups[g] = new ZaMDMaterialGroup;
    if (!materialName(materialIds.values[g], &groups[g]->material)) {
      ZtStr text;
      text.format("Material id %d does not exist; elements of body \"",
                  materialIds.values[g]);
      ztWarning(text + record->body + "\" that use it are not written.");
      delete groups[g];
      groups[g] = nullptr;
    }
  }

  // One pass per element kind puts each element into its material's group.
  // The set noted the corners' indices while it walked the same elements
  // in the same order.
  const int *corner = set ? set->cornerIndices().data() : nullptr;
  auto nextCorners = [&corner](int n) {
    const int *first = corner;
    corner += n;
    return first;
  };
  int lastMaterialId = 0;
  ZaMDMaterialGroup *lastGroup = nullptr;
  bool looked = false;
  auto groupOf = [&](int materialId) {
    if (!looked || materialId != lastMaterialId) {
      lastGroup = groups[std::size_t(materialIds.positions.at(materialId))];
      lastMaterialId = materialId;
      looked = true;
    }
    return lastGroup;
  };
  BodyElements{body}.visit(
      [&](const ZaBone &b) {
        if (ZaMDMaterialGroup *g = groupOf(b.materialId))
          g->bones.append(ZaMDBone{b.first, b.second});
      },
      [&](const ZaPolygon &p) {
        const int n = p.vertices.count();
        const int *corners = nextCorners(n);
        if (ZaMDMaterialGroup *g = groupOf(p.materialId))
          g->polygons.append(vertexIndexList(corners, n));
      },
      [&](const ZaTexturedPolygon &p) {
        const int n = p.vertices.count();
        const int *corners = nextCorners(n);
        if (ZaMDMaterialGroup *g = groupOf(p.materialId))
          g->texturedPolygons.append(
              vertexPairList(corners, n, p.textureCoords, texCoords));
      },
      [&](const ZaTMesh &m) {
        if (!isWrittenStrip(m))
          return;
        const int n = m.vertices.count();
        const int *corners = nextCorners(n);
        if (ZaMDMaterialGroup *g = groupOf(m.materialId))
          g->triangleStrips.append(vertexIndexList(corners, n));
      },
      [&](const ZaTexturedTMesh &m) {
        if (!isWrittenStrip(m))
          return;
        const int n = m.vertices.count();
        const int *corners = nextCorners(n);
        if (ZaMDMaterialGroup *g = groupOf(m.materialId))
          g->texturedTriangleStrips.append(
              vertexPairList(corners, n, m.textureCoords, texCoords));
      });

  record->textureCoords.resize(texCoords.pairs.count());
  for (int i = 0; i < texCoords.pairs.count(); ++i)
    record->textureCoords[i] = texCoords.pairs[i];
  for (ZaMDMaterialGroup *g : groups)
    if (g)
      record->materialGroups.append(g);
  description_.geometries.append(record);
}
