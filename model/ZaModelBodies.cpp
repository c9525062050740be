//===- model/ZaModelBodies.cpp - Creating and linking the model's bodies --===//

#include "model/ZaModel.h"

#include "model/ZaBodyTree.h"
#include "model/ZaBone.h"
#include "model/ZaElementArrays.h"
#include "model/ZaElementWalk.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaModelIndex.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "toolkit/text/ZtStatus.h"

namespace {

/// Pushes the error for a body that cannot take slot \p id with parent id
/// \p parentId in \p bodies and returns false; true when it can.
bool acceptsNewBody(const ZtDArray<ZaBody *> &bodies, int id, int parentId) {
  // Ids index the body array directly, so this bound also limits how far storeBody can grow it: id
  // 40 in a model with three bodies makes an array of 41 slots.
  if (id < 0 || id > ZaModel::maxBodyId) {
    ztError("Invalid body id %d.", id);
    return false;
  }
  // A slot is free when it lies past the end of the array or holds null, so gaps between ids can
  // be filled later in any order.
  if (id < bodies.count() && bodies[id]) {
    ztError("Duplicate body id %d.", id);
    return false;
  }
  // Body 0 is exempt because storeBody and the linking functions never give it a parent, whatever
  // parent id it carries.
  if (id != 0 && parentId == id) {
    ztError("Body %d has an invalid parent id.", id);
    return false;
  }
  return true;
}

/// A new body copied from \p source for the body array \p bodies, or null
/// after pushing the error that refuses it.
template <typename Source>
ZaBody *newBodyFor(const ZtDArray<ZaBody *> &bodies, const Source &source) {
  if (!acceptsNewBody(bodies, source.id(), source.parentId()))
    return nullptr;
  ZaBody *copy = new ZaBody(source);
  return checkAllocation(copy) ? copy : nullptr;
}

/// Appends the first \p used elements of a new body's array to the model's
/// array of that kind, which then owns them.
template <typename T>
void adoptElements(ZtDArray<T *> &modelArray, const ZtDArray<T *> &bodyArray,
                   int used) {
  za::forEachElement(bodyArray, used, [&modelArray](T &element) {
    int n = modelArray.count();
    modelArray.setSize(n + 1);
    modelArray[n] = &element;
  });
}

} // namespace

ZaBody *ZaModel::createRootBody() {
  return createBody(0, -1, "ReferenceSystemZero", coordSystemIdentity);
}

ZaBody *ZaModel::createBody(int id, int parentId, const char *name,
                            const ZtCoordSystem &transform) {
  // This local body only carries the four values; the pointer returned is the copy that addBody
  // makes and stores.
  ZaBody body;
  body.setId(id);
  body.setParentId(parentId);
  body.setName(ZtStr(name));
  body.setTransform(transform);
  return addBody(body);
}

ZaBody *ZaModel::addBody(const ZaBody &body) {
  // The checks run before anything is copied or adopted, so a refused body leaves the model's
  // arrays as they were.
  ZaBody *copy = newBodyFor(bodies, body);
  if (!copy)
    return nullptr;
  // The elements adopted are those of the new copy, not of the argument. From here the model's
  // arrays and the copy's arrays point to the same objects.
  adoptElements(polygons, copy->polygons, copy->polygonsUsed);
  adoptElements(flexiblePolygons, copy->flexiblePolygons,
                copy->flexiblePolygonsUsed);
  adoptElements(texturedPolygons, copy->texturedPolygons,
                copy->texturedPolygonsUsed);
  adoptElements(tMeshes, copy->tMeshes, copy->tMeshesUsed);
  adoptElements(texturedTMeshes, copy->texturedTMeshes,
                copy->texturedTMeshesUsed);
  adoptElements(bones, copy->bones, copy->bonesUsed);
  return storeBody(copy);
}

ZaBody *ZaModel::addBody(const ZaBodyObj &node) {
  ZaBody *copy = newBodyFor(bodies, node);
  return copy ? storeBody(copy) : nullptr;
}

ZaBody *ZaModel::storeBody(ZaBody *body) {
  // The index has to be asked before the array changes, because bodyAdded needs to know whether it
  // matched the bodies as they stood without the new one.
  bool indexCurrent = index_ && index_->bodiesCurrent(bodies);
  int id = body->id();
  int parentId = body->parentId();
  // Bodies may arrive before their parents. With three slots in use, body 5 naming parent 4 is
  // stored unlinked, and adding body 4 later does not pick it up here; linkBodies makes such links
  // from the parent ids.
  if (id != 0 && parentId >= 0 && parentId < bodies.count()) {
    ZaBody *parent = bodies[parentId];
    body->setParent(parent);
    if (parent)
      parent->addChild(body);
  }
  int old = bodies.count();
  if (id >= old) {
    bodies.setSize(id + 1);
    // The new slots are set to null because other methods test them. Growing from 3 slots for id 6
    // clears slots 3 to 6, then slot 6 takes the body.
    for (int i = old; i <= id; ++i)
      bodies[i] = nullptr;
  }
  bodies[id] = body;
  if (index_)
    index_->bodyAdded(*body, bodies, indexCurrent);
  return body;
}

//===--- Linking ----------------------------------------------------------===//

std::vector<char> ZaModel::refusedParents(bool report) const {
  int n = bodies.count();
  std::vector<char> refused = za::findParentCycles(n, [this, n](int i) {
    // The cycle search sees -1 for the root, for empty slots and for parents that are out of range
    // or absent, so a missing parent ends a chain and is not itself reported here.
    int p = i > 0 && bodies[i] ? bodies[i]->parentId() : -1;
    return p >= 0 && p < n && bodies[p] ? p : -1;
  });
  if (report)
    for (int i = 0; i < n; ++i)
      if (refused[i])
        ztError("Body %d has an invalid parent id.", bodies[i]->id());
  return refused;
}

void ZaModel::linkParentPointers(const std::vector<char> &refused) {
  int n = bodies.count();
  for (int i = 1; i < n; ++i) {
    ZaBody *body = bodies[i];
    if (!body)
      continue;
    int p = body->parentId();
    // A missing or refused parent gives null, which also clears a pointer left from earlier
    // linking.
    body->setParent(p >= 0 && p < n && !refused[i] ? bodies[p] : nullptr);
  }
}

void ZaModel::linkChildren(const std::vector<char> &refused) {
  int n = bodies.count();
  // Children are added to the lists as they stand; nothing is cleared first. The root is skipped
  // because it is nobody's child.
  for (int i = 1; i < n; ++i) {
    ZaBody *body = bodies[i];
    int p = body ? body->parentId() : -1;
    if (p >= 0 && p < n && bodies[p] && !refused[i])
      bodies[p]->addChild(body);
  }
}

void ZaModel::linkParentPointers() { linkParentPointers(refusedParents(true)); }

void ZaModel::linkChildren() { linkChildren(refusedParents(true)); }

bool ZaModel::linkBodies() {
  // One search serves both passes, so each bad parent id is reported once; calling the two public
  // link functions in turn would report it twice.
  std::vector<char> refused = refusedParents(true);
  linkParentPointers(refused);
  linkChildren(refused);
  for (ZaBody *body : bodies)
    if (body)
      body->trim();
  invalidateLookups();
  // False means that at least one parent was refused, but the other bodies are linked all the
  // same.
  for (char r : refused)
    if (r)
      return false;
  return true;
}
