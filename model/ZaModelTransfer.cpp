//===- model/ZaModelTransfer.cpp - Moving a body subtree to another model -===//
//
// transferBody moves a body with its subtree from this model (the source)
// into a destination model: the bodies keep their ids and hang below the
// destination's root, their elements move from array to array, the
// materials they use are matched by name or copied, and flex-to-body
// effects toward bodies left behind are dropped. Everything the transfer
// relies on is checked before anything moves.
//
//===----------------------------------------------------------------------===//

#include "model/ZaModel.h"

#include "model/ZaBodySubtree.h"
#include "model/ZaBodyTree.h"
#include "model/ZaBone.h"
#include "model/ZaElementMoves.h"
#include "model/ZaElementWalk.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaMaterial.h"
#include "model/ZaMaterialNamer.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "toolkit/text/ZtStatus.h"

#include <vector>

namespace {

// Hands a body subtree over between two models by moving pointers, so bodies and elements keep
// their addresses while materials are matched or copied. transferBody first collects the subtree's
// body and material ids; those two sets then drive the checks, the element move and the material
// mapping. The tree is relinked and both indexes dropped before materials are looked up, and
// remapMaterialIds runs once the map is complete.
template <typename T>
void moveByBody(ZtArray<T *> &from, ZtArray<T *> &to,
                const std::set<int> &bodyIds) {
  std::vector<T *> moved;
  za::takeElements(
      from, [&](const T &e) { return bodyIds.count(e.bodyId) != 0; },
      [&moved](T *e) { moved.push_back(e); });
  za::appendElements(to, moved);
}

} // namespace

bool ZaModel::transferBody(ZaModel &destination, int bodyId,
                           bool keepWorldPlacement) {
  if (&destination == this) {
    ztError("A body cannot be transferred into its own model.");
    return false;
  }
  ZaBody *body = existingBody(bodyId);
  if (!body)
    return false;
  if (bodyId == 0) {
    ztError("The root body cannot be transferred.");
    return false;
  }
  std::set<int> bodyIds, materialIds;
  int highestId = -1;
  collectSubtreeIds(*body, bodyIds, highestId, materialIds);
  // The bodies keep their ids, so each needs an empty or not yet existing slot in the destination.
  for (int id : bodyIds)
    if (id <= 0 || destination.bodyById(id)) {
      ztError("Body id %d is already taken in the destination model.", id);
      return false;
    }
  // The material loop further down dereferences these lookups without a test and relies on this
  // check.
  for (int m : materialIds)
    if (!materialById(m)) {
      ztError("There is no material with id %d for the bodies to transfer.", m);
      return false;
    }

  // Has to happen while the parent links still lead through the source's ancestors; after
  // relinking, their transforms could no longer be gathered.
  if (keepWorldPlacement) {
    ZtCoordSystem world = coordSystemIdentity;
    accumulateBodyTransform(world, body);
    body->setTransform(world);
  }
  if (!destination.bodyById(0))
    destination.createRootBody();
  ZaBody *root = destination.bodies[0];
  // Slots are indexed by body id, so a highest id of 9 calls for 10 slots.
  za::growWithNulls(destination.bodies, highestId + 1);
  moveBodySlots(bodies, destination.bodies, body);
  // Unlinks from the old parent first, since setParent below replaces the pointer that leads to
  // it.
  if (ZaBody *parent = body->parent())
    parent->removeChild(body);
  body->setParentId(0);
  body->setParent(root);
  root->addChild(body);
  // Moving bodies out can leave the source array's size and buffer unchanged, which the index's
  // shape test would not notice.
  invalidateLookups();
  destination.invalidateLookups();

  moveElements(destination, bodyIds);

  std::map<int, int> materialMap;
  ZaMaterialNamer namer(destination);
  for (int m : materialIds) {
    const ZaMaterial *source = materialById(m);
    const ZaMaterial *named = destination.findMaterial(source->name.cStr());
    // A match under id 0 does not count, and the material is copied instead.
    if (named && named->id != 0) {
      materialMap[m] = named->id;
      continue;
    }
    ZaMaterial copy(*source);
    // The copy keeps its id where that is free. If id 4 is taken and the destination's largest is
    // 7, it becomes 8.
    if (destination.materialById(copy.id))
      copy.id = destination.nextMaterialId();
    copy.name = namer.freeName(source->name);
    destination.addMaterial(copy);
    materialMap[m] = copy.id;
  }
  // The body's own lists still hold the moved elements, so they are reached through the subtree.
  remapMaterialIds(*body, materialMap);

  if (removeInvalidFlex2Effects(*body, bodyIds))
    ztWarning("Removed invalid vertex effects that were flexing to bodies "
              "that do not exist.");
  return true;
}

void ZaModel::moveElements(ZaModel &destination, const std::set<int> &bodyIds) {
  moveByBody(polygons, destination.polygons, bodyIds);
  moveByBody(texturedPolygons, destination.texturedPolygons, bodyIds);
  moveByBody(flexiblePolygons, destination.flexiblePolygons, bodyIds);
  moveByBody(tMeshes, destination.tMeshes, bodyIds);
  moveByBody(texturedTMeshes, destination.texturedTMeshes, bodyIds);
  moveByBody(bones, destination.bones, bodyIds);
}

void ZaModel::remapMaterialIds(ZaBody &body,
                               const std::map<int, int> &materialMap) {
  // Looks each id up once, so with 4 mapped to 8 and 8 mapped to 9 an element using 4 ends at 8.
  // Ids without an entry stay.
  auto remap = [&materialMap](auto &element) {
    auto found = materialMap.find(element.materialId);
    if (found != materialMap.end())
      element.materialId = found->second;
  };
  za::walkDepthFirst(&body, bodies.count() + 1, [&](ZaBody *b) {
    za::forEachElement<za::Bones | za::VertexElements>(*b, remap);
  });
}
