//===- model/ZaModelLookups.cpp - Body and vertex lookups of the model ----===//

#include "model/ZaModel.h"

#include "model/ZaBodyObjList.h"
#include "model/ZaBodyTree.h"
#include "model/ZaElementWalk.h"
#include "model/ZaModelIndex.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"

#include <cstring>

// Answers questions about a model's bodies and vertices, by name through a cached index and
// otherwise by walking the body tree or the element arrays. The index is created on first use and
// shared by the const lookups; bodyIndex and materialIndex bring their own part up to date before
// returning it. invalidateLookups discards both parts, so a reference to the index must not be
// kept across that call.
ZaModelIndex &ZaModel::index() const {
  if (!index_)
    index_.reset(new ZaModelIndex());
  return *index_;
}

const ZaModelIndex &ZaModel::bodyIndex() const {
  index().refreshBodies(bodies);
  return *index_;
}

const ZaModelIndex &ZaModel::materialIndex() const {
  index().refreshMaterials(materials);
  return *index_;
}

void ZaModel::invalidateLookups() const { index_.reset(); }

// Counts from slot 1, leaving out the root in slot 0 and the empty slots: root, null, a, b gives
// 2.
int ZaModel::bodyCount() const {
  int n = 0;
  for (int i = 1; i < bodies.count(); ++i)
    n += bodies[i] != nullptr;
  return n;
}

ZaBody *ZaModel::bodyById(int id) const {
  return id >= 0 && id < bodies.count() ? bodies[id] : nullptr;
}

ZaBody *ZaModel::bodyByName(const char *name) const {
  const char *text = name ? name : "";
  // The index cannot see a rename. If "arm" leads to a body now called "hand", the first pass
  // drops the index and the second searches a rebuilt one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    int id = bodyIndex().bodyIdByName(text);
    if (id < 0)
      return nullptr;
    ZaBody *body = bodyById(id);
    if (body && std::strcmp(body->name().cStr(), text) == 0)
      return body;
    invalidateLookups(); // a body was renamed or moved behind the index
  }
  return nullptr;
}

void ZaModel::collectEndBodies(ZtList<ZaBody *> &bodiesOut,
                               ZaBody *start) const {
  if (!start)
    start = bodyById(0);
  za::walkDepthFirst(start, bodies.count() + 1, [&bodiesOut](ZaBody *body) {
    if (body->childCount() == 0)
      bodiesOut.append(body);
  });
}

void ZaModel::collectBodyNames(std::set<ZtStr> &names, ZaBody *start) const {
  // The root's name is left out when the walk starts there by default, but included when the
  // caller passes the root as start.
  ZaBody *skipped = start ? nullptr : bodyById(0);
  za::walkDepthFirst(start ? start : skipped, bodies.count() + 1,
                     [&names, skipped](ZaBody *body) {
                       if (body != skipped)
                         names.insert(body->name());
                     });
}

void ZaModel::toBodyObjects(ZaBodyObjList &list) const {
  int n = bodies.count();
  // Empty slots stay null, so a node's position matches its body's slot.
  ZtDArray<ZaBodyObj *> nodes(n, nullptr);
  for (int i = 0; i < n; ++i) {
    if (!bodies[i])
      continue;
    nodes[i] = new ZaBodyObj();
    bodies[i]->copyNodeTo(*nodes[i]);
  }
  list.assign(nodes);
  for (ZaBodyObj *node : nodes)
    delete node;
}

//===--- Vertices ---------------------------------------------------------===//

int ZaModel::vertexCount() const {
  int n = 0;
  za::forEachElement<za::VertexElements>(
      *this, [&n](const auto &element) { n += element.vertices.count(); });
  return n;
}

void ZaModel::collectVertices(ZtArray<ZaVertex *> &vertices) const {
  // Sized once up front; the walk below must cover the same element kinds as vertexCount, or next
  // would run past the end.
  vertices.setSize(vertexCount());
  int next = 0;
  za::forEachElement<za::VertexElements>(*this, [&](auto &element) {
    // The pointers lead into the elements' own vertex arrays and do not outlive them.
    for (ZaVertex &v : element.vertices)
      vertices[next++] = &v;
  });
}
