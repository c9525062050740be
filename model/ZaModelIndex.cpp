//===- model/ZaModelIndex.cpp - Name and id index of a model --------------===//

#include "model/ZaModelIndex.h"

#include "model/ZaBody.h"
#include "model/ZaMaterial.h"

ZaModelIndex::ZaModelIndex(const ZtArray<ZaBody *> &bodies,
                           const ZtList<ZaMaterial *> &materials) {
  // Ascending ids and list order: the first entry of a key is the one that
  // a scan would find first.
  for (ZaBody *body : bodies)
    if (body)
      addBody(*body);
  for (ZtListIter<ZaMaterial *> it(materials); !it.atEnd(); it.next())
    if (ZaMaterial *material = *it.data())
      addMaterial(material);
  resync(bodies, materials);
}

bool ZaModelIndex::Shape::operator==(const Shape &o) const {
  return bodySlots == o.bodySlots && bodyData == o.bodyData &&
         materialCount == o.materialCount &&
         firstMaterialNode == o.firstMaterialNode &&
         lastMaterialNode == o.lastMaterialNode;
}

ZaModelIndex::Shape
ZaModelIndex::shapeOf(const ZtArray<ZaBody *> &bodies,
                      const ZtList<ZaMaterial *> &materials) {
  Shape shape;
  shape.bodySlots = bodies.count();
  shape.bodyData = bodies.data();
  shape.materialCount = materials.count();
  shape.firstMaterialNode = materials.firstNode();
  shape.lastMaterialNode = materials.lastNode();
  return shape;
}

bool ZaModelIndex::matches(const ZtArray<ZaBody *> &bodies,
                           const ZtList<ZaMaterial *> &materials) const {
  return shape_ == shapeOf(bodies, materials);
}

void ZaModelIndex::resync(const ZtArray<ZaBody *> &bodies,
                          const ZtList<ZaMaterial *> &materials) {
  shape_ = shapeOf(bodies, materials);
}

std::string ZaModelIndex::key(const char *name) {
  return name ? std::string(name) : std::string();
}

std::string ZaModelIndex::key(const ZtStr &name) {
  return std::string(name.cStr());
}

void ZaModelIndex::addBody(const ZaBody &body) {
  auto entry = bodyIds_.emplace(key(body.name()), body.id());
  if (!entry.second && body.id() < entry.first->second)
    entry.first->second = body.id();
}

void ZaModelIndex::addMaterial(ZaMaterial *material) {
  materialIds_.emplace(material->id, material);
  materialNames_.emplace(key(material->name), material);
}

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

int ZaModelIndex::maxMaterialId() const {
  if (materialIds_.empty())
    return 0;
  int largest = materialIds_.rbegin()->first;
  return largest > 0 ? largest : 0;
}

int ZaModelIndex::freeMaterialId() const {
  // Ids are only added between rebuilds, so every id below the last answer
  // is still taken and the search goes on from there.
  while (materialIds_.count(freeFrom_))
    ++freeFrom_;
  return freeFrom_;
}
