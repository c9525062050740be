//===- model/ZaVertex.cpp - Vertices with effects -------------------------===//

#include "model/ZaVertex.h"

#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/math/ZtPolygonGeometry.h"

#include <set>
#include <utility>

ZaVertex &ZaVertex::operator=(const ZaVertex &other) {
  if (this == &other)
    return *this;
  // Binds to the ZtPoint part of the other vertex, so just x, y and z are copied here; the effects
  // follow separately.
  setPosition(other);
  effects = other.effects;
  return *this;
}

ZaVertex &ZaVertex::operator=(ZaVertex &&other) noexcept {
  if (this == &other)
    return *this;
  // The source keeps its position; the move takes just its effects.
  setPosition(other);
  effects = std::move(other.effects);
  return *this;
}

ZaVertex::~ZaVertex() { clear(); }

void ZaVertex::clear() {
  setPosition(ZtPoint());
  effects.deleteAll();
}

void ZaVertex::setPosition(const ZtPoint &p) {
  x = p.x;
  y = p.y;
  z = p.z;
}

void ZaVertex::transform(const ZtCoordSystem &cs) {
  const float *m = cs.m;
  // The old coordinates are saved first because each result needs all three, and x is overwritten
  // before y and z are computed. The point is a row vector with the translation in m[12] to m[14]:
  // (1, 2, 3) under an identity with m[12] = 5 becomes (6, 2, 3).
  float ox = x, oy = y, oz = z;
  x = ox * m[0] + oy * m[4] + oz * m[8] + m[12];
  y = ox * m[1] + oy * m[5] + oz * m[9] + m[13];
  z = ox * m[2] + oy * m[6] + oz * m[10] + m[14];
}

void ZaVertex::addEffect(Za_VertexEffect *effect) { effects.add(effect); }

void ZaVertex::removeEffect(Za_VertexEffect *effect) { effects.remove(effect); }

bool ZaVertex::mergeFlexEffect(ZaVertexFlexEffect *effect) {
  // Null also gives false, so false alone does not tell that a weight was merged.
  if (!effect)
    return false;
  for (Za_VertexEffect *e : effects) {
    if (e && e->kind() == Za_VertexEffect::Flex) {
      static_cast<ZaVertexFlexEffect *>(e)->weight += effect->weight;
      return false;
    }
  }
  addEffect(effect);
  return true;
}

bool ZaVertex::mergeFlex2Effect(ZaVertexFlex2Effect *effect) {
  if (!effect)
    return false;
  for (Za_VertexEffect *e : effects) {
    if (!e || e->kind() != Za_VertexEffect::Flex2)
      continue;
    auto *flex2 = static_cast<ZaVertexFlex2Effect *>(e);
    // Weights add up per body: 0.25 and then 0.5 for body 3 leave one effect of 0.75, while body 4
    // gets its own effect.
    if (flex2->bodyId == effect->bodyId) {
      flex2->weight += effect->weight;
      return false;
    }
  }
  addEffect(effect);
  return true;
}

namespace {

/// Calls \p fn on every flex2 effect of \p effects, in order.
template <typename Fn>
void forEachFlex2(const ZaVertexEffects &effects, Fn fn) {
  for (Za_VertexEffect *e : effects)
    if (e && e->kind() == Za_VertexEffect::Flex2)
      fn(*static_cast<ZaVertexFlex2Effect *>(e));
}

} // namespace

// Effects are renamed but not merged, so a vertex that already names the new body ends up with two
// effects for it, and hasDistinctFlex2Bodies then returns false.
void ZaVertex::replaceFlex2BodyId(int from, int to) {
  forEachFlex2(effects, [=](ZaVertexFlex2Effect &e) {
    if (e.bodyId == from)
      e.bodyId = to;
  });
}

namespace za {

void replaceFlex2BodyIds(ZtArray<ZaVertex> &vertices, int from, int to) {
  for (ZaVertex &v : vertices)
    v.replaceFlex2BodyId(from, to);
}

} // namespace za

void ZaVertex::normalizeFlex2Weights() {
  float sum = 0.0f;
  forEachFlex2(effects, [&](ZaVertexFlex2Effect &e) { sum += e.weight; });
  // Written as a negation so that a NaN sum also leaves the weights alone. Weights 0.5 and 1.5 sum
  // to 2 and become 0.25 and 0.75.
  if (!(sum > 1.0f))
    return;
  float r = 1.0f / sum;
  forEachFlex2(effects, [=](ZaVertexFlex2Effect &e) { e.weight *= r; });
}

bool ZaVertex::hasDistinctFlex2Bodies() const {
  std::set<int> seen;
  bool distinct = true;
  forEachFlex2(effects, [&](ZaVertexFlex2Effect &e) {
    if (!seen.insert(e.bodyId).second)
      distinct = false;
  });
  return distinct;
}

void ZaVertex::collectFlex2BodyIds(ZtList<int> &ids) const {
  forEachFlex2(effects, [&](ZaVertexFlex2Effect &e) {
    // Ids from earlier calls count too, so one list can gather the bodies of many vertices without
    // repeats.
    if (ids.indexOf(e.bodyId) < 0)
      ids.append(e.bodyId);
  });
}

ZtPoint polygonNormal(const ZtArray<ZaVertex> &vertices) {
  ZtDArray<ZtPoint> points;
  points.resize(vertices.count());
  for (int i = 0; i < vertices.count(); ++i)
    points[i] = vertices[i];
  // Picks the overload for plain points, so this does not recurse.
  return polygonNormal(points);
}
