//===- description/ZaMDExporter.cpp - VERTICES and GEOMETRY export --------===//

#include "description/ZaMDExporter.h"

#include "description/ZaMDExportNames.h"
#include "description/ZaMDKeywords.h"
#include "description/ZaMDModel.h"
#include "description/ZaMDPositionIndex.h"
#include "description/ZaMDVertexSet.h"
#include "model/ZaBody.h"
#include "model/ZaBone.h"
#include "model/ZaElementWalk.h"
#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "toolkit/containers/ZtBlockArray.h"
#include "toolkit/text/ZtStatus.h"

#include <variant>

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

void collectBodyMaterialIds(const ZaBody &body, IntTable &table) {
  za::forEachElement<za::Bones | za::VertexElements>(
      body, [&table](const auto &element) {
        uniqueIntIndex(element.materialId, table);
      });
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

//===--- Material groups --------------------------------------------------===//

/// Puts each element of one body into the MATERIAL_GROUP of its material:
/// groups[i] is the group of the i-th material id of the body in order of
/// first use, null for an id without material (its elements are dropped).
class GroupFiller {
public:
  GroupFiller(const std::vector<ZaMDMaterialGroup *> &groups,
              const IntTable &materialIds, TexCoordTable &texCoords)
      : groups_(groups), materialIds_(materialIds), texCoords_(texCoords) {}

  void add(const ZaBone &b) {
    if (ZaMDMaterialGroup *g = groupOf(b.materialId))
      g->bones.append(ZaMDBone{b.first, b.second});
  }
  /// The elements with corners, their n corners' 0-based set indices given.
  void add(const ZaPolygon &p, const int *corners, int n) {
    if (ZaMDMaterialGroup *g = groupOf(p.materialId))
      g->polygons.append(vertexIndexList(corners, n));
  }
  void add(const ZaTexturedPolygon &p, const int *corners, int n) {
    if (ZaMDMaterialGroup *g = groupOf(p.materialId))
      g->texturedPolygons.append(
          vertexPairList(corners, n, p.textureCoords, texCoords_));
  }
  void add(const ZaTMesh &m, const int *corners, int n) {
    if (!isWrittenStrip(m))
      return;
    if (ZaMDMaterialGroup *g = groupOf(m.materialId))
      g->triangleStrips.append(vertexIndexList(corners, n));
  }
  void add(const ZaTexturedTMesh &m, const int *corners, int n) {
    if (!isWrittenStrip(m))
      return;
    if (ZaMDMaterialGroup *g = groupOf(m.materialId))
      g->texturedTriangleStrips.append(
          vertexPairList(corners, n, m.textureCoords, texCoords_));
  }

private:
  /// Most elements of a body use the material of the one before.
  ZaMDMaterialGroup *groupOf(int materialId) {
    if (!looked_ || materialId != lastMaterialId_) {
      last_ = groups_[std::size_t(materialIds_.positions.at(materialId))];
      lastMaterialId_ = materialId;
      looked_ = true;
    }
    return last_;
  }

  const std::vector<ZaMDMaterialGroup *> &groups_;
  const IntTable &materialIds_;
  TexCoordTable &texCoords_;
  int lastMaterialId_ = 0;
  ZaMDMaterialGroup *last_ = nullptr;
  bool looked_ = false;
};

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

void ZaMDExporter::exportGeometry(const ZaBody &body,
                                  const ZaMDVertexSet *set) {
  ZaMDGeometry *record = new ZaMDGeometry;
  record->body = zamd::exportedBodyName(body.name());
  if (set)
    record->verticesName = record->body + zamd::kVerticesSuffix;

  TexCoordTable texCoords;
  za::forEachElement<za::TexturedPolygons | za::TexturedTMeshes>(
      body, [&texCoords](const auto &element) {
        for (const ZaTextureCoords &pair : element.textureCoords)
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

  // The bones come from the body; the elements with corners from the set,
  // which lists each with the indices of its corners.
  GroupFiller filler(groups, materialIds, texCoords);
  za::forEachElement<za::Bones>(body,
                                [&filler](const ZaBone &b) { filler.add(b); });
  if (set)
    for (const ZaMDVertexSetElement &element : set->elements())
      std::visit(
          [&](const auto *e) {
            filler.add(*e, set->corners(element), element.cornerCount);
          },
          element.element);

  record->textureCoords.resize(texCoords.pairs.count());
  for (int i = 0; i < texCoords.pairs.count(); ++i)
    record->textureCoords[i] = texCoords.pairs[i];
  for (ZaMDMaterialGroup *g : groups)
    if (g)
      record->materialGroups.append(g);
  description_.geometries.append(record);
}
