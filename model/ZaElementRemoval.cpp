//===- model/ZaElementRemoval.cpp - Removing polygons through indexers ----===//

#include "model/ZaModel.h"

#include "model/ZaElementIndexer.h"
#include "model/ZaPolygon.h"
#include "model/ZaTexturedPolygon.h"
#include "toolkit/text/ZtStatus.h"

namespace {
// Removes a polygon or textured polygon from its body and from the model, then deletes it. The
// overloads without an indexer build a searching one over the live model array and call the
// overload that takes one; that passes the matching members of ZaBody to the shared removeElement.
// A batch of removals can hand in the same indexer each time, since removeElement reports every
// change of position to it.
template <typename T> const char *kindName();
// The primary template has no definition, so another element type needs its own specialisation
// before removeElement can be used with it.
template <> const char *kindName<ZaPolygon>() { return "polygon"; }
template <> const char *kindName<ZaTexturedPolygon>() {
  return "textured polygon";
}
} // namespace

template <typename T>
bool ZaModel::removeElement(int bodyId, int index, ZtDArray<T *> ZaBody::*list,
                            int ZaBody::*used, ZtDArray<T *> &modelArray,
                            void (ZaBody::*removeAt)(int),
                            ZaElementIndexer<T> &indexer) {
  ZaBody *body = existingBody(bodyId);
  if (!body)
    return false;
  ZtDArray<T *> &bodyArray = body->*list;
  // The used count and the array's real size are both tested, as the array may hold spare slots
  // past the used ones.
  if (index < 0 || index >= body->*used || index >= bodyArray.count() ||
      !bodyArray[index]) {
    ztError("Body %d has no %s at position %d.", bodyId, kindName<T>(), index);
    return false;
  }
  T *element = bodyArray[index];
  int k = indexer.indexOf(element);
  // An indexer with a stored table may be out of date, so its answer is checked against the array.
  // Both lookups come before the first change, so a refusal leaves body and model as they were.
  if (k < 0 || k >= modelArray.count() || modelArray[k] != element) {
    ztError("The %s at position %d of body %d is not in the model.",
            kindName<T>(), index, bodyId);
    return false;
  }

  (body->*removeAt)(index);
  indexer.removed(element);
  // The last element fills the hole, so the model's order is not kept: removing B from A, B, C, D
  // gives A, D, C and reports D at 1. Removing the last element moves nothing.
  int last = modelArray.count() - 1;
  if (k < last) {
    modelArray[k] = modelArray[last];
    indexer.moved(modelArray[k], k);
  }
  modelArray.setSize(last);
  // Deleted last, when the body, the indexer and the model array have all been dealt with.
  delete element;
  return true;
}

bool ZaModel::removePolygon(int bodyId, int index) {
  ZaElementSearchIndexer<ZaPolygon> indexer(polygons);
  return removePolygon(bodyId, index, indexer);
}

bool ZaModel::removePolygon(int bodyId, int index,
                            ZaElementIndexer<ZaPolygon> &indexer) {
  return removeElement(bodyId, index, &ZaBody::polygons, &ZaBody::polygonsUsed,
                       polygons, &ZaBody::removePolygonAt, indexer);
}

bool ZaModel::removeTexturedPolygon(int bodyId, int index) {
  ZaElementSearchIndexer<ZaTexturedPolygon> indexer(texturedPolygons);
  return removeTexturedPolygon(bodyId, index, indexer);
}

bool ZaModel::removeTexturedPolygon(
    int bodyId, int index, ZaElementIndexer<ZaTexturedPolygon> &indexer) {
  return removeElement(bodyId, index, &ZaBody::texturedPolygons,
                       &ZaBody::texturedPolygonsUsed, texturedPolygons,
                       &ZaBody::removeTexturedPolygonAt, indexer);
}

bool ZaModel::removeBodyPolygon(int bodyId, int index,
                                ZaElementIndexer<ZaPolygon> &indexer) {
  return removePolygon(bodyId, index, indexer);
}

bool ZaModel::removeBodyTexturedPolygon(
    int bodyId, int index, ZaElementIndexer<ZaTexturedPolygon> &indexer) {
  return removeTexturedPolygon(bodyId, index, indexer);
}
