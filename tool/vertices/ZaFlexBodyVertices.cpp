//===- tool/vertices/ZaFlexBodyVertices.cpp - Flexing inside bodies -------===//

#include "tool/vertices/ZaFlexCells.h"
#include "tool/vertices/ZaFlexVertices.h"
#include "tool/vertices/ZaWeightTotals.h"

#include "model/ZaBody.h"
#include "model/ZaElementWalk.h"
#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "toolkit/text/ZtStatusMark.h"

#include <cstddef>
#include <vector>

namespace {

/// Fills \p map from the body's own arrays: polygons, textured polygons,
/// then both mesh kinds with their strip flags.
void fileBody(zatool::LocalCellMap &map, ZaBody &body) {
  za::forEachElement<za::VertexElements>(
      body, za::Overloaded{
                [&map](ZaPolygon &p) { groupVerticesByCell(map, p.vertices); },
                [&map](ZaTMesh &m) {
                  groupMeshVerticesByCell(map, m.vertices, m.swapFlags);
                }});
}

bool hasFlexEffect(const ZaVertex &vertex) {
  for (const Za_VertexEffect *e : vertex.effects)
    if (e && (e->kind() == Za_VertexEffect::Flex ||
              e->kind() == Za_VertexEffect::Flex2))
      return true;
  return false;
}

/// Adds the flex weights of \p vertex to \p totals: a flex2 effect's
/// toward its body, a flex effect's toward \p parentId.
void addWeights(zatool::WeightTotals &totals, const ZaVertex &vertex,
                int parentId) {
  for (const Za_VertexEffect *e : vertex.effects) {
    if (!e)
      continue;
    if (e->kind() == Za_VertexEffect::Flex2) {
      auto *flex2 = static_cast<const ZaVertexFlex2Effect *>(e);
      totals.add(flex2->bodyId, flex2->weight);
    } else if (e->kind() == Za_VertexEffect::Flex) {
      totals.add(parentId, static_cast<const ZaVertexFlexEffect *>(e)->weight);
    }
  }
}

} // namespace

bool flexBodyVertices(ZaBody &body) {
  const int parentId = body.parent() ? body.parent()->id() : -1;
  zatool::LocalCellMap map(flexTolerance);
  fileBody(map, body);
  if (!map.valid()) {
    zatool::refuseVertexCell(body.id());
    return false;
  }
  map.finish();

  const int groups = map.groupCount();
  // A group counts as flexed by its first corner, as it stood before any
  // vertex of the body was given effects.
  std::vector<char> flagged(std::size_t(groups), 0);
  for (int g = 0; g < groups; ++g) {
    auto corners = map.vertices(g);
    flagged[std::size_t(g)] =
        corners.first != corners.second && hasFlexEffect(**corners.first);
  }
  zatool::WeightTotals totals;
  for (int g = 0; g < groups; ++g) {
    auto near = map.neighbours(g);
    const float divisor = float(near.second - near.first);
    auto corners = map.vertices(g);
    for (ZaVertex *const *v = corners.first; v != corners.second; ++v) {
      if ((*v)->effects.count() != 0)
        continue;
      totals.clear();
      for (const int *n = near.first; n != near.second; ++n)
        if (flagged[std::size_t(*n)])
          addWeights(totals, **map.vertices(*n).first, parentId);
      for (const auto &t : totals.ascending())
        ZaVertexEffects::addFlex(**v, t.first, parentId, t.second / divisor);
    }
  }
  return true;
}

bool flexVertices(ZaModel &model, const ZtList<int> &bodyIds, float tolerance) {
  if (!zatool::checkFlexTolerance(tolerance))
    return false;
  flexTolerance = tolerance;
  const zatool::BodyIdSet selected(bodyIds);
  ZtStatusMark mark;
  for (int slot = 0; slot < model.bodies.count(); ++slot) {
    ZaBody *body = model.bodies[slot];
    if (!body || !body->parent())
      continue;
    if (!selected.selects(body->id()))
      continue;
    flexBodyVertices(*body);
    if (mark.errorSince())
      return false;
  }
  return true;
}
