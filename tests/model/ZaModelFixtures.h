//===- tests/model/ZaModelFixtures.h - Small test models --------*- C++ -*-===//

#ifndef LW_TESTS_MODEL_ZAMODELFIXTURES_H
#define LW_TESTS_MODEL_ZAMODELFIXTURES_H

#include "model/ZaBody.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaVertexEffect.h"
#include "toolkit/text/ZtStatus.h"

#include <string>
#include <vector>

namespace fixtures {

/// A vertex at (x, 0, 0) with a flex-to-body effect toward \p flexBody
/// when that is not negative.
inline ZaVertex vertex(float x, int flexBody = -1) {
  ZaVertex v(ZtPoint(x, 0.0f, 0.0f));
  if (flexBody >= 0)
    v.addEffect(new ZaVertexFlex2Effect(0.5f, flexBody));
  return v;
}

/// A polygon of \p n vertices at x = 0, 1, ...
inline ZaPolygon polygon(int bodyId, int materialId, int n = 3,
                         int flexBody = -1) {
  ZaPolygon p;
  p.bodyId = bodyId;
  p.materialId = materialId;
  ZtDArray<ZaVertex> vs;
  vs.resize(n);
  for (int i = 0; i < n; ++i)
    vs[i] = vertex(float(i), flexBody);
  p.setVertices(vs);
  return p;
}

/// A triangle strip of \p n vertices at x = 0, 1, ...
inline ZaTMesh mesh(int bodyId, int materialId, int n = 3, int flexBody = -1) {
  ZaTMesh m;
  m.bodyId = bodyId;
  m.materialId = materialId;
  m.vertices.resize(n);
  m.swapFlags.resize(n);
  for (int i = 0; i < n; ++i) {
    m.vertices[i] = vertex(float(i), flexBody);
    m.swapFlags[i] = 0;
  }
  return m;
}

/// The body ids that the flex-to-body effects of \p v name, in order.
inline std::vector<int> flexBodies(const ZaVertex &v) {
  std::vector<int> ids;
  for (Za_VertexEffect *e : v.effects)
    if (e->kind() == Za_VertexEffect::Flex2)
      ids.push_back(static_cast<ZaVertexFlex2Effect *>(e)->bodyId);
  return ids;
}

/// The texts of the process-wide messages, newest first.
inline std::vector<std::string> messages() {
  std::vector<std::string> out;
  for (const ZtStatusMessage *m = ztStatus.head(); m; m = m->next())
    out.push_back(m->text().cStr());
  return out;
}

/// A translation by (x, y, z).
inline ZtCoordSystem translation(float x, float y, float z) {
  ZtCoordSystem m;
  m.setScalar(1.0f);
  m.setTranslation(ZtPoint(x, y, z));
  return m;
}

/// A model with the root and the bodies (id, parent id, name) of \p bodies,
/// added in this order.
struct BodySpec {
  int id;
  int parentId;
  const char *name;
};
inline void addBodies(ZaModel &model, const std::vector<BodySpec> &bodies) {
  if (model.isEmpty())
    model.createRootBody();
  for (const BodySpec &b : bodies)
    model.createBody(b.id, b.parentId, b.name, coordSystemIdentity);
}

/// The ids of the bodies of a list, in order.
template <typename List> std::vector<int> ids(const List &list) {
  std::vector<int> out;
  for (ZtListIter<ZaBody *> it(list); !it.atEnd(); it.next())
    out.push_back((*it.data())->id());
  return out;
}

/// The ids of a body's children, in order.
inline std::vector<int> childIds(const ZaBody *body) {
  std::vector<int> out;
  for (int i = 0; i < body->childCount(); ++i)
    out.push_back(body->child(i)->id());
  return out;
}

/// Places a new flexible polygon in the model and in body \p bodyId (the
/// model has no add operation for them).
inline ZaFlexiblePolygon *addFlexiblePolygon(ZaModel &model, int bodyId,
                                             int materialId) {
  auto *f = new ZaFlexiblePolygon();
  f->bodyId = bodyId;
  f->materialId = materialId;
  int n = model.flexiblePolygons.count();
  model.flexiblePolygons.setSize(n + 1);
  model.flexiblePolygons[n] = f;
  model.bodies[bodyId]->addFlexiblePolygon(f);
  model.bodies[bodyId]->trim();
  return f;
}

} // namespace fixtures

#endif // LW_TESTS_MODEL_ZAMODELFIXTURES_H
