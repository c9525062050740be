//===- model/ZaModelEditing.cpp - Moving elements between model and body -===//
//
// Extraction and deletion by body id, appending and replacing what a body
// lists, geometric objects as meshes of a body, and slider groups by name.
//
//===----------------------------------------------------------------------===//

#include "model/ZaModel.h"

#include "model/ZaBone.h"
#include "model/ZaElementMoves.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "toolkit/math/ZtGeoObj.h"
#include "toolkit/text/ZtStatusMark.h"

namespace {

template <typename T>
void extractByBody(ZtArray<T *> &array, ZtList<T *> &out, int bodyId) {
  za::takeElements(
      array, [bodyId](const T &e) { return e.bodyId == bodyId; },
      [&out](T *e) { out.append(e); });
}

template <typename T> void deleteByBody(ZtArray<T *> &array, int bodyId) {
  za::takeElements(
      array, [bodyId](const T &e) { return e.bodyId == bodyId; },
      [](T *e) { delete e; });
}

/// New copies of the non-null entries of \p elements, made by \p copy.
template <typename T, typename Copy>
ZtDArray<T *> copiesOf(const ZtArray<T *> &elements, Copy copy) {
  ZtDArray<T *> copies;
  copies.setSize(elements.count());
  int n = 0;
  for (T *element : elements)
    if (element)
      copies[n++] = copy(*element);
  copies.setSize(n);
  return copies;
}

template <typename T> T *plainCopy(const T &element) { return new T(element); }

/// Copies of \p elements carrying \p body's id, stored at the end of
/// \p modelArray and appended to \p body through \p addMany; false (nothing
/// done) without a body.
template <typename T>
bool appendToBody(ZtArray<T *> &modelArray, ZaBody *body,
                  void (ZaBody::*addMany)(const ZtArray<T *> &),
                  const ZtArray<T *> &elements) {
  if (!body)
    return false;
  int id = body->id();
  ZtDArray<T *> copies = copiesOf(elements, [id](const T &element) {
    T *copy = new T(element);
    copy->setBodyId(id);
    return copy;
  });
  za::appendElements(modelArray, copies);
  (body->*addMany)(copies);
  body->trim();
  return true;
}

/// Copies of \p elements, keeping their body ids, stored at the end of
/// \p modelArray; \p body's array becomes them through \p setAll. False
/// (nothing done) without a body.
template <typename T>
bool replaceInBody(ZtArray<T *> &modelArray, ZaBody *body,
                   void (ZaBody::*setAll)(const ZtArray<T *> &),
                   const ZtArray<T *> &elements) {
  if (!body)
    return false;
  ZtDArray<T *> copies = copiesOf(elements, plainCopy<T>);
  za::appendElements(modelArray, copies);
  (body->*setAll)(copies);
  return true;
}

} // namespace

//===--- Extraction -------------------------------------------------------===//

void ZaModel::extractBones(ZtList<ZaBone *> &out, int bodyId) {
  extractByBody(bones, out, bodyId);
}
void ZaModel::extractPolygons(ZtList<ZaPolygon *> &out, int bodyId) {
  extractByBody(polygons, out, bodyId);
}
void ZaModel::extractTexturedPolygons(ZtList<ZaTexturedPolygon *> &out,
                                      int bodyId) {
  extractByBody(texturedPolygons, out, bodyId);
}
void ZaModel::extractFlexiblePolygons(ZtList<ZaFlexiblePolygon *> &out,
                                      int bodyId) {
  extractByBody(flexiblePolygons, out, bodyId);
}
void ZaModel::extractTMeshes(ZtList<ZaTMesh *> &out, int bodyId) {
  extractByBody(tMeshes, out, bodyId);
}
void ZaModel::extractTexturedTMeshes(ZtList<ZaTexturedTMesh *> &out,
                                     int bodyId) {
  extractByBody(texturedTMeshes, out, bodyId);
}

//===--- Deletion by body -------------------------------------------------===//
// The selection goes by the elements' body ids, so an element that carries
// the id without being listed by the body goes too.

namespace {
template <typename T>
void deleteOfBody(ZaBody *body, void (ZaBody::*clear)(), ZtArray<T *> &array,
                  int bodyId) {
  if (!body)
    return;
  (body->*clear)();
  deleteByBody(array, bodyId);
}
} // namespace

void ZaModel::deleteBodyBones(int id) {
  deleteOfBody(bodyById(id), &ZaBody::clearBones, bones, id);
}
void ZaModel::deleteBodyPolygons(int id) {
  deleteOfBody(bodyById(id), &ZaBody::clearPolygons, polygons, id);
}
void ZaModel::deleteBodyTexturedPolygons(int id) {
  deleteOfBody(bodyById(id), &ZaBody::clearTexturedPolygons, texturedPolygons,
               id);
}
void ZaModel::deleteBodyFlexiblePolygons(int id) {
  deleteOfBody(bodyById(id), &ZaBody::clearFlexiblePolygons, flexiblePolygons,
               id);
}
void ZaModel::deleteBodyTMeshes(int id) {
  deleteOfBody(bodyById(id), &ZaBody::clearTMeshes, tMeshes, id);
}
void ZaModel::deleteBodyTexturedTMeshes(int id) {
  deleteOfBody(bodyById(id), &ZaBody::clearTexturedTMeshes, texturedTMeshes,
               id);
}

//===--- Appending and replacing ------------------------------------------===//
// Each passes the body (null after the error for a missing one) and the
// model's array of the kind to the common form.

bool ZaModel::appendPolygons(int id, const ZtArray<ZaPolygon *> &e) {
  return appendToBody(polygons, existingBody(id), &ZaBody::addPolygons, e);
}
bool ZaModel::appendTexturedPolygons(int id,
                                     const ZtArray<ZaTexturedPolygon *> &e) {
  return appendToBody(texturedPolygons, existingBody(id),
                      &ZaBody::addTexturedPolygons, e);
}
bool ZaModel::appendTMeshes(int id, const ZtArray<ZaTMesh *> &e) {
  return appendToBody(tMeshes, existingBody(id), &ZaBody::addTMeshes, e);
}
bool ZaModel::appendTexturedTMeshes(int id,
                                    const ZtArray<ZaTexturedTMesh *> &e) {
  return appendToBody(texturedTMeshes, existingBody(id),
                      &ZaBody::addTexturedTMeshes, e);
}

bool ZaModel::setBodyPolygons(int id, const ZtArray<ZaPolygon *> &e) {
  return replaceInBody(polygons, existingBody(id), &ZaBody::setPolygons, e);
}
bool ZaModel::setBodyTexturedPolygons(int id,
                                      const ZtArray<ZaTexturedPolygon *> &e) {
  return replaceInBody(texturedPolygons, existingBody(id),
                       &ZaBody::setTexturedPolygons, e);
}
bool ZaModel::setBodyFlexiblePolygons(int id,
                                      const ZtArray<ZaFlexiblePolygon *> &e) {
  return replaceInBody(flexiblePolygons, existingBody(id),
                       &ZaBody::setFlexiblePolygons, e);
}

//===--- Geometric objects ------------------------------------------------===//

bool ZaModel::addGeoObject(int bodyId, int materialId,
                           const Zt_GeoObj &object) {
  if (!existingBody(bodyId))
    return false;
  ZtArray<ZtTMeshData> meshes = object.transformedMeshes();
  ZtDArray<ZaTMesh *> temporaries;
  temporaries.setSize(meshes.count());
  for (int i = 0; i < meshes.count(); ++i) {
    const ZtTMeshData &data = meshes[i];
    ZaTMesh *mesh = new ZaTMesh();
    mesh->bodyId = -1;
    mesh->materialId = -1;
    mesh->setBodyId(bodyId);
    mesh->materialId = materialId;
    mesh->vertices.resize(data.points.count());
    for (int k = 0; k < data.points.count(); ++k)
      mesh->vertices[k].setPosition(data.points[k]);
    mesh->swapFlags = data.indices;
    temporaries[i] = mesh;
  }
  appendTMeshes(bodyId, temporaries);
  for (ZaTMesh *mesh : temporaries)
    delete mesh;
  return true;
}

ZaBody *ZaModel::createBodyWithMeshes(int id, int parentId, const char *name,
                                      const ZtCoordSystem &transform,
                                      int materialId, const Zt_GeoObj &object) {
  ZtStatusMark mark;
  ZaBody *body = createBody(id, parentId, name, transform);
  if (!body)
    return nullptr;
  addGeoObject(id, materialId, object);
  if (!mark.pendingErrorSince())
    return body;
  deleteBodyTMeshes(id);
  removeBodyFromTree(body);
  return nullptr;
}

//===--- Slider groups ----------------------------------------------------===//

ZaSliderGroup *ZaModel::findSliderGroup(const ZtStr &name) const {
  for (ZtListIter<ZaSliderGroup *> it(sliderGroups); !it.atEnd(); it.next())
    if (ZaSliderGroup *group = *it.data())
      if (group->name == name)
        return group;
  return nullptr;
}

void ZaModel::removeSliderGroup(const ZtStr &name) {
  bool found = false;
  za::takeListElements(
      sliderGroups,
      [&](ZaSliderGroup *group) {
        if (found || !group || group->name != name)
          return false;
        return found = true;
      },
      [](ZaSliderGroup *group) { delete group; });
}
