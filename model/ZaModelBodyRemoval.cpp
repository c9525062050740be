//===- model/ZaModelBodyRemoval.cpp - Body removal and id changes ---------===//
//
// Deleting a body while keeping its children in the tree, moving a body to
// another id with every reference following it, exchanging two bodies'
// ids, and deleting the materials nothing uses.
//
//===----------------------------------------------------------------------===//

#include "model/ZaModel.h"

#include "model/ZaBone.h"
#include "model/ZaElementMoves.h"
#include "model/ZaElementWalk.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaMaterial.h"
#include "model/ZaMuscle.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "toolkit/text/ZtStatus.h"

#include <unordered_map>
#include <unordered_set>

bool ZaModel::isOwnBody(const ZaBody *body) const {
  if (!body) {
    ztError("No body was given.");
    return false;
  }
  // The comparison is by pointer, so a body of another model is refused even when its id is in use
  // here.
  if (bodyById(body->id()) != body) {
    ztError("Body %d (%s) is not a body of this model.", body->id(),
            body->name().cStr());
    return false;
  }
  return true;
}

void ZaModel::trimBodies() {
  int n = bodies.count();
  // Only empty slots at the end are cut, and slot 0 stays even when it is empty.
  if (n <= 1 || bodies[n - 1])
    return;
  int keep = 1;
  // With 6 slots and bodies at 0 and 2, the search runs down from slot 4, stops at 2 and keeps 3
  // slots. If nothing is found above slot 0, one slot is kept.
  for (int i = n - 2; i >= 1; --i)
    if (bodies[i]) {
      keep = i + 1;
      break;
    }
  bodies.setSize(keep);
}

void ZaModel::removeBodyFromTree(ZaBody *body) {
  // The id is read now because the slot is cleared after the body has been deleted.
  int id = body->id();
  ZaBody *parent = body->parent();
  if (parent)
    parent->removeChild(body);
  for (int i = 0; i < body->childCount(); ++i) {
    ZaBody *child = body->child(i);
    if (!child)
      continue;
    // The parent id changes along with the pointer, since linking works from the ids. When body 2
    // under body 1 goes, its child 4 gets parent id 1 and joins body 1's children.
    child->setParentId(body->parentId());
    child->setParent(parent);
    if (parent)
      parent->addChild(child);
  }
  delete body;
  bodies[id] = nullptr;
  // Trimming looks for null slots at the end, so it has to follow the clearing of this one.
  trimBodies();
  invalidateLookups();
}

bool ZaModel::deleteBody(ZaBody *body) {
  if (!isOwnBody(body))
    return false;
  if (body->id() == 0) {
    ztError("The root body cannot be deleted.");
    return false;
  }
  if (!body->parent()) {
    ztError("Body %d (%s) has no parent and cannot be deleted.", body->id(),
            body->name().cStr());
    return false;
  }
  // deleteBodyBones finds the body by its id and does nothing without one, so it must run while
  // the body still holds its slot.
  deleteBodyBones(body->id());
  removeBodyFromTree(body);
  return true;
}

//===--- Id changes -------------------------------------------------------===//

bool ZaModel::changeBodyId(int oldId, int newId) {
  ZaBody *body = existingBody(oldId);
  return body && changeBodyId(body, newId);
}

bool ZaModel::changeBodyId(ZaBody *body, int newId) {
  if (!isOwnBody(body))
    return false;
  int oldId = body->id();
  // This test must precede the duplicate check, which would otherwise find the body itself under
  // newId.
  if (newId == oldId)
    return true;
  if (newId < 0 || newId > maxBodyId) {
    ztError("Invalid body id %d.", newId);
    return false;
  }
  if (bodyById(newId)) {
    ztError("Duplicate body id %d.", newId);
    return false;
  }

  body->setId(newId);
  auto followId = [=](auto &e) {
    if (e.bodyId == oldId)
      e.bodyId = newId;
  };
  za::forEachElement(*this,
                     za::Overloaded{
                         [=](ZaPolygon &p) { p.replaceBodyId(oldId, newId); },
                         [=](ZaTMesh &m) { m.replaceBodyId(oldId, newId); },
                         [=](ZaBone &b) { followId(b); },
                         [=](ZaFlexiblePolygon &f) { followId(f); },
                     });
  // Muscles are kept in a list of their own, which may hold null entries, so they need a separate
  // pass.
  for (ZtListIter<ZaMuscle *> it(muscles); !it.atEnd(); it.next())
    if (ZaMuscle *muscle = *it.data())
      muscle->replaceBodyId(oldId, newId);

  // The old slot is emptied first and trimming comes last, once the new slot is filled. Moving
  // body 7 to a free id 3 in an array of 8 leaves slot 7 empty, and the array then shrinks to its
  // highest body.
  bodies[oldId] = nullptr;
  za::growWithNulls(bodies, newId + 1);
  bodies[newId] = body;
  trimBodies();
  invalidateLookups();
  return true;
}

bool ZaModel::swapBodyIds(int a, int b) {
  ZaBody *bodyA = existingBody(a);
  ZaBody *bodyB = existingBody(b);
  if (!bodyA || !bodyB)
    return false;
  // Equal ids succeed only after both lookups, so a missing body still fails with its error.
  if (a == b)
    return true;
  // changeBodyId would refuse either id as a duplicate, so ids and slots are exchanged directly.
  // Both slots stay filled, and no trimming is needed.
  bodyA->setId(b);
  bodyB->setId(a);
  bodies[b] = bodyA;
  bodies[a] = bodyB;
  invalidateLookups();
  return true;
}

//===--- Unused materials -------------------------------------------------===//

namespace {

/// Every material id carried by an element or a muscle of \p model, passed
/// by reference to \p visit.
template <typename Visit> void forEachMaterialUse(ZaModel &model, Visit visit) {
  auto use = [&visit](auto &element) { visit(element.materialId); };
  za::forEachElement(model, use);
  for (ZtListIter<ZaMuscle *> it(model.muscles); !it.atEnd(); it.next())
    if (ZaMuscle *muscle = *it.data())
      use(*muscle);
}

} // namespace

void ZaModel::removeUnusedMaterials(bool renumber) {
  ZtList<ZaMaterial *> unused;
  collectUnusedMaterials(unused);
  // When every material is in use nothing happens at all, not even the renumbering.
  if (unused.count() == 0)
    return;
  std::unordered_set<ZaMaterial *> doomed;
  for (ZtListIter<ZaMaterial *> it(unused); !it.atEnd(); it.next())
    doomed.insert(*it.data());
  za::takeListElements(
      materials, [&doomed](ZaMaterial *m) { return doomed.count(m) != 0; },
      [](ZaMaterial *m) { delete m; });
  // The list has already changed here, so the lookups are dropped even if the ids are to stay.
  invalidateLookups();
  if (!renumber)
    return;

  // The material at position i (from 1) takes the id i; the users of an id
  // follow the first material that carried it. One map applied once keeps
  // every material's id distinct whatever order the old ids had.
  std::unordered_map<int, int> newIds;
  bool changed = false;
  int position = 0;
  for (ZtListIter<ZaMaterial *> it(materials); !it.atEnd(); it.next()) {
    ZaMaterial *material = *it.data();
    if (!material)
      continue;
    ++position;
    // emplace keeps the first entry for an id. Materials with ids 5, 2, 5 become 1, 2, 3 while the
    // map holds 5 to 1 and 2 to 2, so users of 5 go to the first material.
    newIds.emplace(material->id, position);
    changed |= material->id != position;
    material->id = position;
  }
  if (!changed)
    return;
  // Each use is looked up once by its old id; an id that no remaining material carried is left
  // alone.
  forEachMaterialUse(*this, [&newIds](int &id) {
    auto found = newIds.find(id);
    if (found != newIds.end())
      id = found->second;
  });
  invalidateLookups();
}
