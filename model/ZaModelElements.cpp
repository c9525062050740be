//===- model/ZaModelElements.cpp - Adding and deleting elements -----------===//

#include "model/ZaModel.h"

#include "model/ZaBone.h"
#include "model/ZaElementArrays.h"
#include "model/ZaLight.h"
#include "model/ZaLightingModel.h"
#include "model/ZaMaterial.h"
#include "model/ZaModelIndex.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "toolkit/containers/ZtOwnedList.h"
#include "toolkit/text/ZtStatus.h"

#include <utility>

namespace {

/// Stores a new element made from \p element (a copy, or a move for an
/// rvalue) in the last slot of \p array, which grows by one, and appends it
/// to \p body's array of its kind through \p attach; the body is trimmed.
/// Null without a body (nothing is taken from \p element) and after an
/// allocation error.
template <typename T, typename Source>
T *addElement(ZtDArray<T *> &array, ZaBody *body, void (ZaBody::*attach)(T *),
              Source &&element) {
  // Testing the body before the array grows means a missing body changes nothing; existingBody has
  // already pushed the error.
  if (!body)
    return nullptr;
  int n = array.count();
  array.setSize(n + 1);
  // The slot is reserved before the element is made and holds null meanwhile, so no early return
  // leaves an unset pointer in the array.
  array[n] = nullptr;
  if (!checkArrayAllocation(array))
    return nullptr;
  // Forwarding selects the copy or the move constructor, so a caller's rvalue is emptied only once
  // the body and the slot are there.
  T *stored = new T(std::forward<Source>(element));
  if (!checkAllocation(stored)) {
    // The reserved slot is given back, so the array ends with the same count as before the call.
    array.setSize(n);
    return nullptr;
  }
  // The model's array and the body's array now share one object. The model's delete functions free
  // it, after the body has dropped its pointer.
  array[n] = stored;
  (body->*attach)(stored);
  body->trim();
  return stored;
}

/// Appends a new copy of \p element to \p list; the copy, or null after an
/// allocation error.
template <typename T> T *appendCopy(ZtList<T *> &list, const T &element) {
  T *copy = new T(element);
  if (!checkAllocation(copy))
    return nullptr;
  list.append(copy);
  return copy;
}

} // namespace

ZaBody *ZaModel::existingBody(int bodyIndex) const {
  ZaBody *body = bodyById(bodyIndex);
  // The error is pushed here so that callers need only pass the null on or return.
  if (!body)
    ztError("There is no body with id %d.", bodyIndex);
  return body;
}

ZaPolygon *ZaModel::addPolygon(int bodyIndex, const ZaPolygon &polygon) {
  // The body is looked up before addElement runs, so an unknown id comes back as null with its
  // error pushed and the array untouched.
  return addElement(polygons, existingBody(bodyIndex), &ZaBody::addPolygon,
                    polygon);
}

ZaPolygon *ZaModel::addPolygon(int bodyIndex, ZaPolygon &&polygon) {
  // A polygon refused for want of a body keeps its contents, and the caller may use it again.
  return addElement(polygons, existingBody(bodyIndex), &ZaBody::addPolygon,
                    std::move(polygon));
}

ZaTexturedPolygon *
ZaModel::addTexturedPolygon(int bodyIndex, const ZaTexturedPolygon &polygon) {
  return addElement(texturedPolygons, existingBody(bodyIndex),
                    &ZaBody::addTexturedPolygon, polygon);
}

ZaTexturedPolygon *ZaModel::addTexturedPolygon(int bodyIndex,
                                               ZaTexturedPolygon &&polygon) {
  return addElement(texturedPolygons, existingBody(bodyIndex),
                    &ZaBody::addTexturedPolygon, std::move(polygon));
}

ZaTMesh *ZaModel::addTMesh(int bodyIndex, const ZaTMesh &mesh) {
  // The array holds pointers, so the returned mesh keeps its address when later additions make the
  // array grow.
  return addElement(tMeshes, existingBody(bodyIndex), &ZaBody::addTMesh, mesh);
}

ZaTMesh *ZaModel::addTMesh(int bodyIndex, ZaTMesh &&mesh) {
  return addElement(tMeshes, existingBody(bodyIndex), &ZaBody::addTMesh,
                    std::move(mesh));
}

ZaTexturedTMesh *ZaModel::addTexturedTMesh(int bodyIndex,
                                           const ZaTexturedTMesh &mesh) {
  return addElement(texturedTMeshes, existingBody(bodyIndex),
                    &ZaBody::addTexturedTMesh, mesh);
}

ZaTexturedTMesh *ZaModel::addTexturedTMesh(int bodyIndex,
                                           ZaTexturedTMesh &&mesh) {
  return addElement(texturedTMeshes, existingBody(bodyIndex),
                    &ZaBody::addTexturedTMesh, std::move(mesh));
}

void ZaModel::addBone(const ZaBone &bone) {
  // The bone names its own body, unlike the other elements, whose body is an argument. Nothing is
  // returned, so a failure shows only through the pushed error.
  ZaBody *body = existingBody(bone.bodyId);
  if (!body)
    return;
  int n = bones.count();
  bones.setSize(n + 1);
  // Same order as in addElement: a null slot first, then the copy, and the slot is given back if
  // the copy fails.
  bones[n] = nullptr;
  if (!checkArrayAllocation(bones))
    return;
  ZaBone *copy = new ZaBone(bone);
  if (!checkAllocation(copy)) {
    bones.setSize(n);
    return;
  }
  bones[n] = copy;
  body->addBone(copy);
}

ZaMaterial *ZaModel::addMaterial(const ZaMaterial &material) {
  // Whether the index matches the list must be asked before the append, since afterwards the list
  // holds a material the index has not seen.
  bool indexCurrent = index_ && index_->materialsCurrent(materials);
  ZaMaterial *copy = appendCopy(materials, material);
  // The index is optional; without one, the material is simply in the list.
  if (copy && index_)
    index_->materialAdded(copy, materials, indexCurrent);
  return copy;
}

bool ZaModel::addLight(const ZaLight &light) {
  // Lights belong to no body, so only the list changes, and the result tells whether the copy was
  // made.
  return appendCopy(lights, light) != nullptr;
}

bool ZaModel::addLightingModel(const ZaLightingModel &lightingModel) {
  return appendCopy(lightingModels, lightingModel) != nullptr;
}

//===--- Slider groups ----------------------------------------------------===//

void ZaModel::setSliderGroups(const ZtList<ZaSliderGroup *> &groups) {
  // Setting the list to itself must stop here, because the deletion below would free the very
  // groups that are to be copied.
  if (&groups == &sliderGroups)
    return;
  deleteSliderGroups(sliderGroups);
  copySliderGroups(sliderGroups, groups);
}

void ZaModel::appendSliderGroups(const ZtList<ZaSliderGroup *> &groups) {
  // Nothing is deleted first, so the groups already present stay.
  copySliderGroups(sliderGroups, groups);
}

//===--- Deleting all elements of a kind ----------------------------------===//

void ZaModel::deleteLights() { zt::deleteOwned(lights); }

void ZaModel::deleteBones() {
  // The bodies drop their pointers before the bones are freed; in the other order their arrays
  // would point to deleted bones for a while.
  for (ZaBody *body : bodies)
    if (body)
      body->clearBones();
  deleteElements(bones);
}

void ZaModel::deleteGeometry() {
  for (ZaBody *body : bodies) {
    if (!body)
      continue;
    // Four kinds are cleared in the bodies and then deleted from the model. Flexible polygons and
    // bones are not touched.
    body->clearPolygons();
    body->clearTexturedPolygons();
    body->clearTMeshes();
    body->clearTexturedTMeshes();
  }
  // No body lists these elements any more, so the objects can be freed.
  deleteElements(polygons);
  deleteElements(texturedPolygons);
  deleteElements(tMeshes);
  deleteElements(texturedTMeshes);
}
