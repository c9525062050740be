// Drives two small models through arbitrary sequences of the editing
// operations (bodies created, deleted, renumbered, swapped, transferred and
// merged; polygons, textured, flexible polygons, meshes and bones added,
// removed through indexers, replaced and deleted by body; triangulation and
// material clean-up) with arbitrary ids, and checks after every step that
// each body sits at its id, that its children point back to it and that
// every element a body lists is owned by the model.

#include "FuzzSupport.h"

#include "model/ZaBone.h"
#include "model/ZaElementIndexer.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaMaterial.h"
#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "toolkit/text/ZtStatus.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

namespace {

// A view of the fuzzer's bytes that shrinks from the front and owns nothing. It is passed by
// reference so that all helpers share one position. Past the end a byte reads as 0, so a step
// begun on the last byte still completes.
struct Input {
  const std::uint8_t *data;
  std::size_t size;
  int byte() {
    if (size == 0)
      return 0;
    --size;
    return *data++;
  }
  /// A small id, sometimes negative or far out of range.
  int id() {
    // Bytes below 240 give 0 to 11, so ids collide often. The rest give -1 to -3 when odd and 1240
    // to 1254 when even: 241 becomes -2, 240 becomes 1240.
    int b = byte();
    return b < 240 ? b % 12 : (b % 2 ? -1 - b % 3 : 1000 + b);
  }
};

using lwfuzz::check;

// Compares addresses in one direction only: a listed element must be owned, but an owned element
// that no body lists passes. The used count must equal the length of the list.
template <typename T>
void checkListed(const ZtArray<T *> &owned, const ZtArray<T *> &listed,
                 int used) {
  std::unordered_set<const T *> set(owned.begin(), owned.end());
  check(used == listed.count());
  for (const T *e : listed)
    check(set.count(e) == 1);
}

void checkModel(const ZaModel &m) {
  for (int i = 0; i < m.bodies.count(); ++i) {
    const ZaBody *b = m.bodies[i];
    // Ids may have gaps, so an empty slot is no failure.
    if (!b)
      continue;
    check(b->id() == i);
    for (int c = 0; c < b->childCount(); ++c)
      check(b->child(c)->parent() == b);
    checkListed(m.polygons, b->polygons, b->polygonsUsed);
    checkListed(m.texturedPolygons, b->texturedPolygons,
                b->texturedPolygonsUsed);
    checkListed(m.flexiblePolygons, b->flexiblePolygons,
                b->flexiblePolygonsUsed);
    checkListed(m.tMeshes, b->tMeshes, b->tMeshesUsed);
    checkListed(m.texturedTMeshes, b->texturedTMeshes, b->texturedTMeshesUsed);
    checkListed(m.bones, b->bones, b->bonesUsed);
  }
}

// Makes 0 to 6 vertices on a 3 by 3 grid in the plane z = 0, so repeated and collinear corners are
// frequent, as are polygons with too few corners. An effect's body id may name no body.
ZtDArray<ZaVertex> corners(Input &in) {
  ZtDArray<ZaVertex> vs;
  vs.resize(in.byte() % 7);
  for (ZaVertex &v : vs) {
    v.setPosition(ZtPoint(float(in.byte() % 3), float(in.byte() % 3), 0.0f));
    if (in.byte() % 2)
      v.addEffect(new ZaVertexFlex2Effect(0.5f, in.id()));
  }
  return vs;
}

// The polygon is built before the kind is chosen, since the other kinds borrow its material id,
// its vertices or their count. The body id is passed on unchecked except for bones.
void addElement(ZaModel &m, Input &in) {
  int body = in.id();
  ZaPolygon p;
  p.bodyId = body;
  p.materialId = in.byte() % 5;
  p.setVertices(corners(in));
  switch (in.byte() % 5) {
  case 0:
    m.addPolygon(body, p);
    break;
  case 1: {
    ZaTexturedPolygon t(
        p, ZtDArray<ZaTextureCoords>(p.vertices.count(), ZaTextureCoords()));
    m.addTexturedPolygon(body, t);
    break;
  }
  case 2: {
    ZaTMesh mesh;
    mesh.bodyId = body;
    mesh.materialId = p.materialId;
    mesh.vertices = p.vertices;
    m.addTMesh(body, mesh);
    break;
  }
  case 3: {
    ZaFlexiblePolygon f;
    f.bodyId = body;
    f.otherBodyId = in.id();
    f.vertices.resize(p.vertices.count());
    // f is a local, so the pointer in given is good only during the call.
    ZtDArray<ZaFlexiblePolygon *> given(1, &f);
    m.setBodyFlexiblePolygons(body, given);
    break;
  }
  default: {
    ZaBone bone;
    bone.bodyId = body;
    bone.materialId = p.materialId;
    if (m.bodyById(body))
      m.addBone(bone);
  }
  }
}

// The first byte picks the model, the second the operation, and the rest serve as arguments. Both
// models are checked afterwards because transferBody and merge involve the other one too.
void step(ZaModel *models, Input &in) {
  ZaModel &m = models[in.byte() % 2];
  ZaModel &other = &m == &models[0] ? models[1] : models[0];
  switch (in.byte() % 14) {
  case 0: {
    int id = in.id();
    m.createBody(id, in.id(), ("b" + std::to_string(id)).c_str(),
                 coordSystemIdentity);
    break;
  }
  case 1:
    addElement(m, in);
    break;
  case 2:
    m.deleteBody(m.bodyById(in.id()));
    break;
  case 3:
    m.changeBodyId(in.id(), in.id());
    break;
  case 4:
    m.swapBodyIds(in.id(), in.id());
    break;
  case 5: {
    // The indexer is filled anew from the current positions, so it cannot be stale from an earlier
    // step.
    ZaElementMapIndexer<ZaPolygon> indexer;
    for (int i = 0; i < m.polygons.count(); ++i)
      indexer.moved(m.polygons[i], i);
    // The second argument runs from -1 to 2, which covers a negative value and, for a body with
    // few polygons, one past its list.
    m.removeBodyPolygon(in.id(), in.byte() % 4 - 1, indexer);
    m.removeTexturedPolygon(in.id(), in.byte() % 4 - 1);
    break;
  }
  case 6: {
    int id = in.id();
    switch (in.byte() % 3) {
    case 0:
      m.deleteBodyPolygons(id);
      break;
    case 1:
      m.deleteBodyBones(id);
      break;
    default:
      m.deleteBodyTMeshes(id);
    }
    break;
  }
  case 7:
    m.triangulate();
    break;
  case 8:
    m.triangulateBody(m.bodyById(in.id()));
    break;
  case 9: {
    ZaMaterial material;
    // Ids run from -1 to 4, overlapping the 0 to 4 that addElement uses. With two names and two
    // shininess values, equal materials and same-named different ones both come up.
    material.id = in.byte() % 6 - 1;
    material.name = (in.byte() % 2) ? "skin" : "bone";
    material.addShininess()->value = float(in.byte() % 2);
    m.addMaterial(material);
    break;
  }
  case 10:
    m.removeUnusedMaterials(in.byte() % 2);
    break;
  case 11:
    m.transferBody(other, in.id(), in.byte() % 2);
    break;
  case 12: {
    // Runs from -2 to 17, so it can be negative or smaller than the body ids already in use.
    int offset = in.byte() % 20 - 2;
    m.merge(other, offset, in.byte() % 2 ? "_x" : nullptr);
    break;
  }
  default:
    if (m.isEmpty())
      m.createRootBody();
  }
  checkModel(models[0]);
  checkModel(models[1]);
  // A refused operation may leave an error; clearing it keeps it out of the next step. The checks
  // above look only at the models.
  ztStatus.clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  Input in{data, size};
  ZaModel models[2];
  // Only the first model starts with a root body; the second starts empty, so operations also meet
  // a model without bodies.
  models[0].createRootBody();
  // The step limit bounds a run, since repeated merges can keep enlarging both models.
  for (int steps = 0; steps < 64 && in.size > 0; ++steps)
    step(models, in);
  return 0;
}
