//===- model/ZaModelTriangulate.cpp - Splitting polygons into triangles ---===//
//
// Every polygon, textured polygon and flexible polygon of four or more
// vertices becomes the fan of triangles (P0, Pk, Pk+1) of its corners;
// smaller ones are copied unchanged. A body's new elements replace what it
// lists and stand in the model's array behind the elements of the bodies
// that were not triangulated, body after body in id order.
//
// The elements of all the bodies being triangulated are rebuilt in one
// pass over each model array, so a whole model costs time linear in its
// size. Every body's new elements are made before any old element is
// deleted, so a body that lists an element carrying another body's id
// still reads it intact.
//
//===----------------------------------------------------------------------===//

#include "model/ZaModel.h"

#include "model/ZaElementMoves.h"
#include "model/ZaElementWalk.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaPolygon.h"
#include "model/ZaTexturedPolygon.h"

#include <new>
#include <vector>

namespace {

/// \p to becomes copies of the corners \p a, \p b and \p c of \p from.
template <typename V>
void setCorners(ZtArray<V> &to, const ZtArray<V> &from, int a, int b, int c) {
  to.setSize(0);
  to.setSize(3);
  new (&to[0]) V(from[a]);
  new (&to[1]) V(from[b]);
  new (&to[2]) V(from[c]);
}

/// The length of (b - a) x (c - a) is above 0 (not a number fails).
bool hasArea(const ZtPoint &a, const ZtPoint &b, const ZtPoint &c) {
  ZtPoint ab(b.x - a.x, b.y - a.y, b.z - a.z);
  ZtPoint ac(c.x - a.x, c.y - a.y, c.z - a.z);
  return crossProduct(ab, ac).length() > 0.0f;
}

bool samePosition(const ZtPoint &p, const ZtPoint &q) {
  return p.x == q.x && p.y == q.y && p.z == q.z;
}

bool distinctCorners(const ZtPoint &a, const ZtPoint &b, const ZtPoint &c) {
  return !samePosition(a, b) && !samePosition(a, c) && !samePosition(b, c);
}

/// The polygon part of a fan triangle: ids, no flag, three corners.
void fillTriangle(ZaPolygon &t, const ZaPolygon &p, int k) {
  t.bodyId = p.bodyId;
  t.materialId = p.materialId;
  t.sFlag = 0;
  setCorners(t.vertices, p.vertices, 0, k, k + 1);
  t.vertexCount = 3;
}

template <typename T> void push(ZtDArray<T *> &out, T *element) {
  int n = out.count();
  out.setSize(n + 1);
  out[n] = element;
}

/// Appends to \p out the elements that replace \p p: a copy of \p p when
/// it has fewer than 4 corners or \p whole says so, else \p triangle(k)
/// for every fan triangle (P0, Pk, Pk+1) that \p keep(k) accepts.
template <typename T, typename Keep, typename Triangle>
void splitFan(const T &p, bool whole, ZtDArray<T *> &out, Keep keep,
              Triangle triangle) {
  int n = p.vertices.count();
  if (n < 4 || whole) {
    push(out, new T(p));
    return;
  }
  for (int k = 1; k + 1 < n; ++k)
    if (keep(k))
      push(out, triangle(k));
}

/// Plain polygons keep the fan triangles that have area.
void splitPolygon(const ZaPolygon &p, ZtDArray<ZaPolygon *> &out) {
  const ZtArray<ZaVertex> &v = p.vertices;
  splitFan(
      p, false, out, [&](int k) { return hasArea(v[0], v[k], v[k + 1]); },
      [&](int k) {
        auto *t = new ZaPolygon();
        fillTriangle(*t, p, k);
        return t;
      });
}

/// Textured polygons keep the fan triangles whose corners are distinct,
/// each with its corners' texture coordinates; a polygon with fewer
/// coordinates than vertices is copied unchanged.
void splitTexturedPolygon(const ZaTexturedPolygon &p,
                          ZtDArray<ZaTexturedPolygon *> &out) {
  const ZtArray<ZaVertex> &v = p.vertices;
  splitFan(
      p, p.textureCoords.count() < v.count(), out,
      [&](int k) { return distinctCorners(v[0], v[k], v[k + 1]); },
      [&](int k) {
        auto *t = new ZaTexturedPolygon();
        fillTriangle(*t, p, k);
        setCorners(t->textureCoords, p.textureCoords, 0, k, k + 1);
        return t;
      });
}

/// Flexible polygons keep every fan triangle, with the corners' modes.
void splitFlexiblePolygon(const ZaFlexiblePolygon &p,
                          ZtDArray<ZaFlexiblePolygon *> &out) {
  splitFan(
      p, false, out, [](int) { return true; },
      [&](int k) {
        auto *t = new ZaFlexiblePolygon();
        t->bodyId = p.bodyId;
        t->otherBodyId = p.otherBodyId;
        t->materialId = p.materialId;
        setCorners(t->vertices, p.vertices, 0, k, k + 1);
        return t;
      });
}

/// Rebuilds one element kind of \p targets (bodies of a body array of
/// \p slots slots): every target's new elements are split from what it
/// lists, the model's elements carrying a target's id are deleted, and the
/// new elements are appended to \p modelArray target by target and become
/// what each target lists.
template <typename T, typename Split>
void rebuildKind(const std::vector<ZaBody *> &targets, int slots,
                 ZtDArray<T *> &modelArray, ZtDArray<T *> ZaBody::*list,
                 int ZaBody::*used,
                 void (ZaBody::*setAll)(const ZtArray<T *> &), Split split) {
  std::vector<ZtDArray<T *>> fresh(targets.size());
  for (size_t i = 0; i < targets.size(); ++i)
    za::forEachElement(targets[i]->*list, targets[i]->*used,
                       [&](const T &e) { split(e, fresh[i]); });

  std::vector<char> isTarget(slots, 0);
  for (ZaBody *body : targets)
    if (body->id() >= 0 && body->id() < slots)
      isTarget[body->id()] = 1;
  za::takeElements(
      modelArray,
      [&](const T &e) {
        return e.bodyId >= 0 && e.bodyId < slots && isTarget[e.bodyId];
      },
      [](T *e) { delete e; });

  for (size_t i = 0; i < targets.size(); ++i) {
    za::appendElements(modelArray, fresh[i]);
    (targets[i]->*setAll)(fresh[i]);
  }
}

void triangulateBodies(ZaModel &model, const std::vector<ZaBody *> &targets) {
  int slots = model.bodies.count();
  rebuildKind(targets, slots, model.polygons, &ZaBody::polygons,
              &ZaBody::polygonsUsed, &ZaBody::setPolygons, splitPolygon);
  rebuildKind(targets, slots, model.texturedPolygons, &ZaBody::texturedPolygons,
              &ZaBody::texturedPolygonsUsed, &ZaBody::setTexturedPolygons,
              splitTexturedPolygon);
  rebuildKind(targets, slots, model.flexiblePolygons, &ZaBody::flexiblePolygons,
              &ZaBody::flexiblePolygonsUsed, &ZaBody::setFlexiblePolygons,
              splitFlexiblePolygon);
}

} // namespace

void ZaModel::triangulate() {
  std::vector<ZaBody *> targets;
  for (ZaBody *body : bodies)
    if (body)
      targets.push_back(body);
  triangulateBodies(*this, targets);
}

bool ZaModel::triangulateBody(ZaBody *body) {
  if (!isOwnBody(body))
    return false;
  triangulateBodies(*this, std::vector<ZaBody *>(1, body));
  return true;
}
