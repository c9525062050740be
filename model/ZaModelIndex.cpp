//===- model/ZaModelIndex.cpp - Name and id index of a model --------------===//

#include "model/ZaModelIndex.h"

#include "model/ZaBody.h"
#include "model/ZaMaterial.h"

//===--- Shapes -----------------------------------------------------------===//

bool ZaModelIndex::BodyShape::operator==(const BodyShape &o) const {
  // An invalid shape equals nothing, not even another invalid one, so a fresh index is built on
  // first use even for an empty array.
  return valid && o.valid && slots == o.slots && data == o.data;
}

bool ZaModelIndex::MaterialShape::operator==(const MaterialShape &o) const {
  // Compares the count and the two end nodes, not the nodes between them; a change that keeps
  // these three needs ZaModel::invalidateLookups to be noticed.
  return valid && o.valid && count == o.count && first == o.first &&
         last == o.last;
}

ZaModelIndex::BodyShape ZaModelIndex::shapeOf(const ZtArray<ZaBody *> &bodies) {
  return BodyShape{true, bodies.count(), bodies.data()};
}

ZaModelIndex::MaterialShape
ZaModelIndex::shapeOf(const ZtList<ZaMaterial *> &materials) {
  return MaterialShape{true, materials.count(), materials.firstNode(),
                       materials.lastNode()};
}

bool ZaModelIndex::bodiesCurrent(const ZtArray<ZaBody *> &bodies) const {
  return bodyShape_ == shapeOf(bodies);
}

bool ZaModelIndex::materialsCurrent(
    const ZtList<ZaMaterial *> &materials) const {
  return materialShape_ == shapeOf(materials);
}

//===--- Building ---------------------------------------------------------===//
// Ascending ids and list order: the first entry of a key is the one that a
// scan finds first.

void ZaModelIndex::refreshBodies(const ZtArray<ZaBody *> &bodies) {
  if (bodiesCurrent(bodies))
    return;
  // Starting from nothing drops the names of bodies that have left the array.
  bodyIds_.clear();
  for (ZaBody *body : bodies)
    if (body)
      addBody(*body);
  // Taken last, so the part counts as current once the map is complete.
  bodyShape_ = shapeOf(bodies);
}

void ZaModelIndex::refreshMaterials(const ZtList<ZaMaterial *> &materials) {
  if (materialsCurrent(materials))
    return;
  materialIds_.clear();
  materialNames_.clear();
  maxMaterialId_ = 0;
  // A removed material may have freed a low id, so the search for a free one has to start at 1
  // again.
  freeFrom_ = 1;
  for (ZtListIter<ZaMaterial *> it(materials); !it.atEnd(); it.next())
    if (ZaMaterial *material = *it.data())
      addMaterial(material);
  materialShape_ = shapeOf(materials);
}

// The caller must ask bodiesCurrent before it stores the body, because storing it changes the
// shape and the part would then look stale.
void ZaModelIndex::bodyAdded(const ZaBody &body,
                             const ZtArray<ZaBody *> &bodies, bool wasCurrent) {
  if (!wasCurrent) {
    // Adding one body to a stale map would leave the other changes out; the next refreshBodies
    // rebuilds it instead.
    bodyShape_.valid = false;
    return;
  }
  addBody(body);
  // Takes over the shape of the grown array, or the next lookup would rebuild for a body that is
  // already recorded.
  bodyShape_ = shapeOf(bodies);
}

void ZaModelIndex::materialAdded(ZaMaterial *material,
                                 const ZtList<ZaMaterial *> &materials,
                                 bool wasCurrent) {
  if (!wasCurrent) {
    materialShape_.valid = false;
    return;
  }
  addMaterial(material);
  materialShape_ = shapeOf(materials);
}

std::string ZaModelIndex::key(const char *name) {
  return name ? std::string(name) : std::string();
}

std::string ZaModelIndex::key(const ZtStr &name) {
  return std::string(name.cStr());
}

void ZaModelIndex::addBody(const ZaBody &body) {
  // emplace leaves an existing entry alone, so the lower id is put in by hand: with "arm" recorded
  // as 7, adding another "arm" with id 3 lowers the entry to 3.
  auto entry = bodyIds_.emplace(key(body.name()), body.id());
  if (!entry.second && body.id() < entry.first->second)
    entry.first->second = body.id();
}

void ZaModelIndex::addMaterial(ZaMaterial *material) {
  // For a repeated id or name emplace keeps the earlier material, which is the first in list
  // order.
  materialIds_.emplace(material->id, material);
  materialNames_.emplace(key(material->name), material);
  if (material->id > maxMaterialId_)
    maxMaterialId_ = material->id;
}

//===--- Lookups ----------------------------------------------------------===//

int ZaModelIndex::bodyIdByName(const char *name) const {
  auto found = bodyIds_.find(key(name));
  return found == bodyIds_.end() ? -1 : found->second;
}

ZaMaterial *ZaModelIndex::materialById(int id) const {
  auto found = materialIds_.find(id);
  return found == materialIds_.end() ? nullptr : found->second;
}

ZaMaterial *ZaModelIndex::materialByName(const char *name) const {
  auto found = materialNames_.find(key(name));
  return found == materialNames_.end() ? nullptr : found->second;
}

// With ids 1, 2 and 4 taken the answer is 3 and stays 3 until that id is added; the next call then
// steps over 3 and 4 to 5.
int ZaModelIndex::freeMaterialId() const {
  // Ids are only added between rebuilds, so every id below the last answer
  // is still taken and the search goes on from there.
  while (materialIds_.count(freeFrom_))
    ++freeFrom_;
  return freeFrom_;
}
