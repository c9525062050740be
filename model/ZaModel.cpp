//===- model/ZaModel.cpp - Construction, copying and clearing -------------===//

#include "model/ZaModel.h"

#include "model/ZaBone.h"
#include "model/ZaElementArrays.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaLight.h"
#include "model/ZaLightingModel.h"
#include "model/ZaMaterial.h"
#include "model/ZaModelIndex.h"
#include "model/ZaMuscle.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "toolkit/containers/ZtOwnedList.h"

// Builds, empties and deep-copies a model whose bodies and elements point at each other. Copying
// runs in a fixed order: empty the target, create bare bodies, link them into a tree, then copy
// the elements and attach each to its new body. Bodies have to exist before elements, because
// attaching looks a body up by its id in the new array. The lookup index is dropped after clearing
// and again after copying, since both change the arrays directly.
ZaModel::ZaModel() = default;

// The units are copied here because the assignment leaves them alone. The assignment's clear()
// then runs on a model that is still empty.
ZaModel::ZaModel(const ZaModel &other)
    : combineVertexNormals(other.combineVertexNormals),
      lengthUnit(other.lengthUnit), lengthScale(other.lengthScale),
      angleUnit(other.angleUnit), angleScale(other.angleScale) {
  *this = other;
}

ZaModel::~ZaModel() {
  clear();
  tag = 0;
}

void ZaModel::clear() {
  for (ZaBody *body : bodies)
    delete body;
  bodies.setSize(0);
  deleteElements(bones);
  zt::deleteOwned(lightingModels);
  zt::deleteOwned(lights);
  zt::deleteOwned(materials);
  deleteElements(tMeshes);
  deleteElements(texturedTMeshes);
  deleteElements(polygons);
  deleteElements(texturedPolygons);
  deleteElements(flexiblePolygons);
  zt::deleteOwned(muscles);
  deleteSliderGroups(sliderGroups);
  invalidateLookups();
}

namespace {

/// Makes \p to hold a copy of every element of \p from (null stays null)
/// and lists each copy in the body its body id names, when there is one.
template <typename T>
void copyElementsIntoBodies(ZtDArray<T *> &to, const ZtDArray<T *> &from,
                            const ZtDArray<ZaBody *> &bodies,
                            void (ZaBody::*attach)(T *)) {
  // Sized to the source first, so each copy keeps its index and null slots stay in place.
  to.setSize(from.count());
  for (int i = 0; i < from.count(); ++i) {
    to[i] = from[i] ? new T(*from[i]) : nullptr;
    if (!to[i])
      continue;
    int id = to[i]->bodyId;
    // An element whose id names no body is still kept in the model's array; it is just listed in
    // no body.
    if (id >= 0 && id < bodies.count() && bodies[id])
      (bodies[id]->*attach)(to[i]);
  }
}

} // namespace

ZaModel &ZaModel::operator=(const ZaModel &other) {
  // Without this test, clear() would delete the very contents about to be copied.
  if (this == &other)
    return *this;
  clear();
  fileVersion = other.fileVersion;
  combineVertexNormals = other.combineVertexNormals;

  int n = other.bodies.count();
  bodies.setSize(n);
  for (int i = 0; i < n; ++i) {
    const ZaBody *source = other.bodies[i];
    bodies[i] = source ? new ZaBody() : nullptr;
    if (!source)
      continue;
    bodies[i]->setId(source->id());
    bodies[i]->setName(source->name());
    bodies[i]->setTransform(source->transform());
  }
  // Marks the slots whose parent link would close a cycle. If bodies 3 and 5 name each other, 3 is
  // marked and gets no parent, while 5 hangs below 3.
  std::vector<char> refused = other.refusedParents(false);
  // Starts at 1, so the root is never given a parent.
  for (int i = 1; i < n; ++i) {
    if (!bodies[i])
      continue;
    int parentId = other.bodies[i]->parentId();
    // The id is copied even when no link follows: in a model of 10 slots, a parent id of 12 is
    // kept while the parent pointer becomes null.
    bodies[i]->setParentId(parentId);
    ZaBody *parent = parentId >= 0 && parentId < n && !refused[i]
                         ? bodies[parentId]
                         : nullptr;
    bodies[i]->setParent(parent);
    // Slots are visited upwards, which puts children in increasing id order whatever their order
    // in the source.
    if (parent)
      parent->addChild(bodies[i]);
  }

  appendCopies(lightingModels, other.lightingModels);
  appendCopies(lights, other.lights);
  appendCopies(materials, other.materials);
  copySliderGroups(sliderGroups, other.sliderGroups);

  copyElementsIntoBodies(polygons, other.polygons, bodies, &ZaBody::addPolygon);
  copyElementsIntoBodies(bones, other.bones, bodies, &ZaBody::addBone);
  copyElementsIntoBodies(texturedPolygons, other.texturedPolygons, bodies,
                         &ZaBody::addTexturedPolygon);
  copyElementsIntoBodies(flexiblePolygons, other.flexiblePolygons, bodies,
                         &ZaBody::addFlexiblePolygon);
  copyElementsIntoBodies(tMeshes, other.tMeshes, bodies, &ZaBody::addTMesh);
  copyElementsIntoBodies(texturedTMeshes, other.texturedTMeshes, bodies,
                         &ZaBody::addTexturedTMesh);
  appendCopies(muscles, other.muscles);

  // Trimming waits until every kind of element has been attached, as attaching is what fills the
  // bodies' arrays.
  for (ZaBody *body : bodies)
    if (body)
      body->trim();
  invalidateLookups();
  return *this;
}
