//===- tool/vertices/ZaDominantBody.cpp - Dominant bodies -----------------===//

#include "tool/vertices/ZaDominantBody.h"

#include "model/ZaBody.h"
#include "model/ZaBodyTree.h"
#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "model/ZaTexturedPolygon.h"
#include "tool/vertices/ZaPositionIndexer.h"
#include "tool/vertices/ZaWeightTotals.h"
#include "toolkit/math/ZtRotation.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

int dominantBody(const ZtArray<ZaVertex> &vertices, const ZaGenericBody &owner,
                 zatool::WeightTotals &totals) {
  if (vertices.count() == 0)
    return -1;
  const int ownerId = owner.id();
  const int parentId = owner.parent() ? owner.parent()->id() : -1;
  totals.clear();
  for (const ZaVertex &v : vertices) {
    float given = 0.0f;
    for (const Za_VertexEffect *e : v.effects) {
      if (!e)
        continue;
      float weight;
      int bodyId;
      if (e->kind() == Za_VertexEffect::Flex2) {
        auto *flex2 = static_cast<const ZaVertexFlex2Effect *>(e);
        weight = flex2->weight;
        bodyId = flex2->bodyId;
      } else if (e->kind() == Za_VertexEffect::Flex) {
        weight = static_cast<const ZaVertexFlexEffect *>(e)->weight;
        bodyId = parentId;
      } else {
        continue;
      }
      if (bodyId == -1 || bodyId == ownerId)
        continue;
      totals.add(bodyId, weight);
      given += weight;
    }
    totals.add(ownerId, 1.0f - given);
  }
  float best = 0.0f;
  int result = -1;
  for (const auto &t : totals.ascending())
    if (t.second > best) {
      best = t.second;
      result = t.first;
    }
  return result;
}

/// The rest world system of each body of the model and its rigid inverse,
/// each computed when first asked for.
class RestWorlds {
public:
  explicit RestWorlds(const ZaModel &model)
      : model_(model), known_(std::size_t(model.bodies.count()), 0),
        worlds_(known_.size()), inverses_(known_.size()) {}

  /// M = W(from) * inverse(W(to)): from \p from's frame into \p to's.
  ZtCoordSystem between(const ZaBody &from, const ZaBody &to) {
    const ZtCoordSystem world = entry(from).first;
    ZtCoordSystem m;
    mulCoordSystem(m, world, entry(to).second);
    return m;
  }

private:
  using Entry = std::pair<const ZtCoordSystem &, const ZtCoordSystem &>;

  Entry entry(const ZaBody &body) {
    const int id = body.id();
    if (id < 0 || id >= model_.bodies.count() || model_.bodies[id] != &body) {
      fill(body, scratchWorld_, scratchInverse_);
      return Entry(scratchWorld_, scratchInverse_);
    }
    const std::size_t slot = std::size_t(id);
    if (!known_[slot]) {
      fill(body, worlds_[slot], inverses_[slot]);
      known_[slot] = 1;
    }
    return Entry(worlds_[slot], inverses_[slot]);
  }
  static void fill(const ZaBody &body, ZtCoordSystem &world,
                   ZtCoordSystem &inverse) {
    world = restWorldCoordSystem(body);
    invertRigid(inverse, world);
  }

  const ZaModel &model_;
  std::vector<char> known_;
  std::vector<ZtCoordSystem> worlds_;
  std::vector<ZtCoordSystem> inverses_;
  ZtCoordSystem scratchWorld_;
  ZtCoordSystem scratchInverse_;
};

/// Whether removeDuplicateVertices would remove anything: a vertex equal to
/// the one before it, or a last vertex equal to the first.
bool hasRepeats(const ZtArray<ZaVertex> &vertices) {
  auto same = [](const ZaVertex &a, const ZaVertex &b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
  };
  const int n = vertices.count();
  for (int i = 1; i < n; ++i)
    if (same(vertices[i], vertices[i - 1]))
      return true;
  return n >= 1 && same(vertices[n - 1], vertices[0]);
}

/// What the two passes do differently, for polygons and textured polygons.
struct PolygonKind {
  using Element = ZaPolygon;
  static ZtDArray<ZaPolygon *> &listed(ZaBody &b) { return b.polygons; }
  static int used(const ZaBody &b) { return b.polygonsUsed; }
  static ZtDArray<ZaPolygon *> &owned(ZaModel &m) { return m.polygons; }
  static ZaPolygon *add(ZaModel &m, int bodyId, const ZaPolygon &p) {
    return m.addPolygon(bodyId, p);
  }
  static bool remove(ZaModel &m, int bodyId, int index,
                     ZaElementIndexer<ZaPolygon> &indexer) {
    return m.removeBodyPolygon(bodyId, index, indexer);
  }
  static bool removeSearching(ZaModel &m, int bodyId, int index) {
    return m.removePolygon(bodyId, index);
  }
  static void removeRepeats(ZaPolygon &p) {
    removeDuplicateVertices(p.vertices);
  }
};

struct TexturedPolygonKind {
  using Element = ZaTexturedPolygon;
  static ZtDArray<ZaTexturedPolygon *> &listed(ZaBody &b) {
    return b.texturedPolygons;
  }
  static int used(const ZaBody &b) { return b.texturedPolygonsUsed; }
  static ZtDArray<ZaTexturedPolygon *> &owned(ZaModel &m) {
    return m.texturedPolygons;
  }
  static ZaTexturedPolygon *add(ZaModel &m, int bodyId,
                                const ZaTexturedPolygon &p) {
    return m.addTexturedPolygon(bodyId, p);
  }
  static bool remove(ZaModel &m, int bodyId, int index,
                     ZaElementIndexer<ZaTexturedPolygon> &indexer) {
    return m.removeBodyTexturedPolygon(bodyId, index, indexer);
  }
  static bool removeSearching(ZaModel &m, int bodyId, int index) {
    return m.removeTexturedPolygon(bodyId, index);
  }
  static void removeRepeats(ZaTexturedPolygon &p) {
    removeDuplicateVertices(p.vertices, &p.textureCoords);
  }
};

/// Shared by the passes over one body.
struct Reassignment {
  ZaModel &model;
  RestWorlds worlds;
  zatool::WeightTotals totals;
  // A moved copy is added before its original is removed: one spare.
  zatool::PositionIndexer<ZaPolygon> polygons;
  zatool::PositionIndexer<ZaTexturedPolygon> texturedPolygons;

  explicit Reassignment(ZaModel &m)
      : model(m), worlds(m), polygons(m.polygons, 1),
        texturedPolygons(m.texturedPolygons, 1) {}
  zatool::PositionIndexer<ZaPolygon> &indexer(PolygonKind) { return polygons; }
  zatool::PositionIndexer<ZaTexturedPolygon> &indexer(TexturedPolygonKind) {
    return texturedPolygons;
  }
};

/// The position of \p element in \p body's array of its kind, searched from
/// the end, where an added element stands; -1 when it is not there.
template <typename Kind>
int positionIn(ZaBody &body, const typename Kind::Element *element) {
  const auto &listed = Kind::listed(body);
  int at = std::min(Kind::used(body), listed.count()) - 1;
  while (at >= 0 && listed[at] != element)
    --at;
  return at;
}

/// Moves polygon \p j of \p owner to \p target; false after an error.
template <typename Kind>
bool movePolygon(Reassignment &r, ZaBody &owner, int j, ZaBody &target) {
  using T = typename Kind::Element;
  auto &indexer = r.indexer(Kind());
  const int h = target.id();
  T *moved = Kind::add(r.model, h, *Kind::listed(owner)[j]);
  if (!moved)
    return false;
  moved->setBodyId(h);
  // The removal moves the copy, the model's last polygon, into the
  // original's place and tells the indexer so. When it is refused (the
  // model does not hold the original), the copy goes again.
  if (!Kind::remove(r.model, owner.id(), j, indexer)) {
    Kind::removeSearching(r.model, h, positionIn<Kind>(target, moved));
    return false;
  }

  const ZtCoordSystem m = r.worlds.between(owner, target);
  for (ZaVertex &v : moved->vertices)
    v.transform(m);
  if (hasRepeats(moved->vertices))
    Kind::removeRepeats(*moved);
  moved->vertexCount = moved->vertices.count();
  for (ZaVertex &v : moved->vertices)
    v.removeFlex2EffectsFor(h);
  if (moved->vertices.count() > 2)
    return true;
  return Kind::remove(r.model, h, positionIn<Kind>(target, moved), indexer);
}

/// One pass over \p owner's array of the kind, from the end.
template <typename Kind> bool reassignPass(Reassignment &r, ZaBody &owner) {
  for (int j = Kind::used(owner) - 1; j >= 0; --j) {
    if (j >= Kind::used(owner) || j >= Kind::listed(owner).count())
      continue;
    const auto *g = Kind::listed(owner)[j];
    if (!g || g->vertices.count() == 0)
      continue;
    const int d = dominantBody(g->vertices, owner, r.totals);
    if (d < 0 || d == owner.id())
      continue;
    ZaBody *target = r.model.bodyById(d);
    if (!target)
      continue;
    if (!movePolygon<Kind>(r, owner, j, *target))
      return false;
  }
  return true;
}

} // namespace

int dominantBody(const ZtArray<ZaVertex> &vertices,
                 const ZaGenericBody &owner) {
  zatool::WeightTotals totals;
  return dominantBody(vertices, owner, totals);
}

bool reassignPolygons(ZaModel &model) {
  Reassignment r(model);
  for (int slot = 0; slot < model.bodies.count(); ++slot) {
    ZaBody *body = model.bodies[slot];
    if (!body)
      continue;
    if (!reassignPass<PolygonKind>(r, *body) ||
        !reassignPass<TexturedPolygonKind>(r, *body))
      return false;
  }
  return true;
}
