//===- model/ZaBodySubtree.cpp - Ids and effects of a body subtree --------===//

#include "model/ZaBodySubtree.h"

#include "model/ZaBody.h"
#include "model/ZaBodyTree.h"
#include "model/ZaBone.h"
#include "model/ZaElementWalk.h"
#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"

#include <vector>

namespace {
/// No model holds more bodies, so a walk that visits more has met a loop of
/// damaged links and stops.
constexpr int kMaxVisits = ZaModel::maxBodyId + 1;
} // namespace

// The sets are only added to and highestId is only raised, so the caller's starting values count:
// starting at 10, a subtree with ids 3 and 7 leaves 10.
void collectSubtreeIds(const ZaBody &body, std::set<int> &bodyIds,
                       int &highestId, std::set<int> &materialIds) {
  auto note = [&materialIds](const auto &e) {
    materialIds.insert(e.materialId);
  };
  za::walkDepthFirst(&body, kMaxVisits, [&](const ZaBody *b) {
    bodyIds.insert(b->id());
    if (b->id() > highestId)
      highestId = b->id();
    za::forEachElement<za::Bones | za::VertexElements>(*b, note);
  });
}

bool removeInvalidFlex2Effects(ZtArray<ZaVertex> &vertices,
                               const std::set<int> &bodyIds) {
  bool removed = false;
  std::vector<Za_VertexEffect *> effects;
  for (ZaVertex &vertex : vertices) {
    // The loop runs over a copy of the pointers, because removeEffect changes the vertex's own
    // list during the pass.
    effects.assign(vertex.effects.begin(), vertex.effects.end());
    for (Za_VertexEffect *effect : effects) {
      if (!effect || effect->kind() != Za_VertexEffect::Flex2)
        continue;
      // The cast relies on the kind check above. With bodyIds {2, 5}, an effect naming 5 stays and
      // one naming 7 goes.
      if (bodyIds.count(static_cast<ZaVertexFlex2Effect *>(effect)->bodyId))
        continue;
      // The effect leaves the vertex before it is deleted, so the list does not keep a dangling
      // pointer.
      vertex.removeEffect(effect);
      delete effect;
      removed = true;
    }
  }
  return removed;
}

bool removeInvalidFlex2Effects(ZaBody &body, const std::set<int> &bodyIds) {
  bool removed = false;
  auto clean = [&](auto &element) {
    // With |= the call runs for each element even once removed is true; a short-circuiting ||
    // would skip the rest.
    removed |= removeInvalidFlex2Effects(element.vertices, bodyIds);
  };
  za::walkDepthFirst(&body, kMaxVisits, [&](ZaBody *b) {
    za::forEachElement<za::VertexElements>(*b, clean);
  });
  return removed;
}
