//===- tests/model/ZaEditingFixtures.h - Editing test helpers ---*- C++ -*-===//

#ifndef LW_TESTS_MODEL_ZAEDITINGFIXTURES_H
#define LW_TESTS_MODEL_ZAEDITINGFIXTURES_H

#include "ZaModelFixtures.h"
#include "model/ZaBone.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaMaterial.h"
#include "model/ZaModel.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"

#include <string>
#include <vector>

namespace editing {

/// The material ids of the elements of an array, in order: the tests tag
/// elements with their material ids.
template <typename T> std::vector<int> tags(const ZtArray<T *> &elements) {
  std::vector<int> out;
  for (const T *e : elements)
    out.push_back(e ? e->materialId : -999);
  return out;
}

/// The first \p used entries' tags of a body's array.
template <typename T>
std::vector<int> tags(const ZtArray<T *> &elements, int used) {
  std::vector<int> out;
  for (int i = 0; i < used; ++i)
    out.push_back(elements[i]->materialId);
  return out;
}

/// A polygon with corners at \p points, tagged \p tag.
inline ZaPolygon polygonAt(int bodyId, int tag,
                           const std::vector<ZtPoint> &points) {
  ZaPolygon p;
  p.bodyId = bodyId;
  p.materialId = tag;
  ZtDArray<ZaVertex> vs;
  vs.resize(int(points.size()));
  for (size_t i = 0; i < points.size(); ++i)
    vs[int(i)].setPosition(points[i]);
  p.setVertices(vs);
  return p;
}

/// The same with the texture coordinates (i, 10 i) at corner i.
inline ZaTexturedPolygon texturedAt(int bodyId, int tag,
                                    const std::vector<ZtPoint> &points) {
  ZaTexturedPolygon t;
  static_cast<ZaPolygon &>(t) = polygonAt(bodyId, tag, points);
  t.textureCoords.resize(int(points.size()));
  for (int i = 0; i < int(points.size()); ++i)
    t.textureCoords[i] = ZaTextureCoords(float(i), float(10 * i));
  return t;
}

/// A flexible polygon spanning \p bodyId and \p otherBodyId, corner i with
/// mode i.
inline ZaFlexiblePolygon *newFlexible(int bodyId, int otherBodyId, int tag,
                                      const std::vector<ZtPoint> &points) {
  auto *f = new ZaFlexiblePolygon();
  f->bodyId = bodyId;
  f->otherBodyId = otherBodyId;
  f->materialId = tag;
  f->vertices.resize(int(points.size()));
  for (int i = 0; i < int(points.size()); ++i) {
    f->vertices[i].setPosition(points[size_t(i)]);
    f->vertices[i].mode = i;
  }
  return f;
}

/// Places a flexible polygon in the model and its body, as a reader does.
inline void placeFlexible(ZaModel &model, ZaFlexiblePolygon *f) {
  int n = model.flexiblePolygons.count();
  model.flexiblePolygons.setSize(n + 1);
  model.flexiblePolygons[n] = f;
  model.bodies[f->bodyId]->addFlexiblePolygon(f);
  model.bodies[f->bodyId]->trim();
}

inline ZaBone bone(int bodyId, int tag) {
  ZaBone b;
  b.bodyId = bodyId;
  b.materialId = tag;
  return b;
}

/// A material of id \p id and name \p name whose shininess is \p shininess
/// (materials of equal shininess are equal).
inline ZaMaterial material(int id, const char *name, float shininess) {
  ZaMaterial m;
  m.id = id;
  m.name = name;
  m.addShininess()->value = shininess;
  return m;
}

/// The ids of a model's materials, in list order.
inline std::vector<int> materialIds(const ZaModel &model) {
  std::vector<int> out;
  for (ZtListIter<ZaMaterial *> it(model.materials); !it.atEnd(); it.next())
    out.push_back((*it.data())->id);
  return out;
}

/// The names of a model's materials, in list order.
inline std::vector<std::string> materialNames(const ZaModel &model) {
  std::vector<std::string> out;
  for (ZtListIter<ZaMaterial *> it(model.materials); !it.atEnd(); it.next())
    out.push_back((*it.data())->name.cStr());
  return out;
}

/// The ids of the children of \p body, in order.
inline std::vector<int> childIds(const ZaBody &body) {
  std::vector<int> out;
  for (int i = 0; i < body.childCount(); ++i)
    out.push_back(body.child(i)->id());
  return out;
}

/// The text of the newest message ("" for none).
inline std::string newest() {
  const ZtStatusMessage *m = ztStatus.head();
  return m ? m->text().cStr() : "";
}

} // namespace editing

#endif // LW_TESTS_MODEL_ZAEDITINGFIXTURES_H
