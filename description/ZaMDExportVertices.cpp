//===- description/ZaMDExportVertices.cpp - VERTICES export ---------------===//
//
// The VERTICES record of a body: the points of its vertex set and the
// effects of their vertices. One pass over the vertices sorts the flex
// weights by the body flexed toward, each vertex effect kind through a
// function of its own; the FLEX records then follow the slots of the
// bodies flexed toward.
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDExporter.h"

#include "description/ZaMDExportNames.h"
#include "description/ZaMDKeywords.h"
#include "description/ZaMDModel.h"
#include "description/ZaMDVertexSet.h"
#include "model/ZaBody.h"
#include "model/ZaVertexEffect.h"

#include <algorithm>
#include <utility>

namespace {

/// The FLEX weights of one vertex set, by the id of the body flexed toward.
class FlexWeights {
public:
  using Weights = ZtDArray<ZaMDFlexVEffects::Weight>;

  explicit FlexWeights(
      const std::unordered_map<int, std::vector<int>> &slotsById)
      : slotsById_(slotsById) {}

  /// Adds the weight of the vertex of 1-based index \p vertex toward body
  /// \p target; nothing when no body has that id.
  void add(int target, float weight, int vertex) {
    // Most effects of a set flex toward the same body as the one before.
    if (!last_ || target != lastTarget_) {
      if (slotsById_.count(target) == 0)
        return;
      lastTarget_ = target;
      last_ = &byTarget_[target];
    }
    const int w = last_->count();
    last_->resize(w + 1);
    (*last_)[w].weight = weight;
    (*last_)[w].vertex = vertex;
  }

  const std::unordered_map<int, Weights> &byTarget() const { return byTarget_; }

private:
  const std::unordered_map<int, std::vector<int>> &slotsById_;
  std::unordered_map<int, Weights> byTarget_;
  int lastTarget_ = 0;
  Weights *last_ = nullptr;
};

/// What the export writes of the effects of one vertex: the FLEX weights
/// and the BLEND records.
struct VertexEffects {
  /// The body a plain flex effect flexes toward: the set's parent body.
  int parentBodyId;
  FlexWeights &flex;
  ZaMDVEffects &records;
  /// The vertex's 1-based index in the set.
  int vertex;
};

void exportFlex(const ZaVertexFlexEffect &effect, VertexEffects &out) {
  out.flex.add(out.parentBodyId, effect.weight, out.vertex);
}

void exportFlex2(const ZaVertexFlex2Effect &effect, VertexEffects &out) {
  out.flex.add(effect.bodyId, effect.weight, out.vertex);
}

/// Each blend effect becomes a BLEND record of its own.
void exportBlend(const ZaVertexBlendEffect &effect, VertexEffects &out) {
  ZaMDBlendVEffects *blend = new ZaMDBlendVEffects;
  blend->sliderGroup = effect.sliderGroupName;
  blend->slider = effect.sliderName;
  blend->vectors.resize(1);
  blend->vectors[0].x = effect.vector.x;
  blend->vectors[0].y = effect.vector.y;
  blend->vectors[0].z = effect.vector.z;
  blend->vectors[0].vertex = out.vertex;
  out.records.blend.append(blend);
}

/// Bulge and morph effects are not written.
void exportEffect(const Za_VertexEffect &effect, VertexEffects &out) {
  switch (effect.kind()) {
  case Za_VertexEffect::Flex:
    return exportFlex(static_cast<const ZaVertexFlexEffect &>(effect), out);
  case Za_VertexEffect::Flex2:
    return exportFlex2(static_cast<const ZaVertexFlex2Effect &>(effect), out);
  case Za_VertexEffect::Blend:
    return exportBlend(static_cast<const ZaVertexBlendEffect &>(effect), out);
  default:
    return;
  }
}

} // namespace

void ZaMDExporter::exportVertices(const ZaBody &body,
                                  const ZaMDVertexSet &set) {
  ZaMDVertices *record = new ZaMDVertices;
  record->name = zamd::exportedBodyName(body.name()) + zamd::kVerticesSuffix;
  const int n = set.vertices.count();
  record->coordinates.setSize(n);
  for (int i = 0; i < n; ++i)
    record->coordinates[i] = set.vertices[i];

  // One pass over the vertices and their effects sorts the flex weights by
  // the id of the body flexed toward; the blend effects become their own
  // records in the same pass.
  ZaMDVEffects *effects = new ZaMDVEffects;
  FlexWeights flex(slotsById_);
  VertexEffects out{set.parentBodyId, flex, *effects, 0};
  for (int i = 0; i < n; ++i) {
    const ZaVertex &vertex = set.vertices[i];
    if (vertex.effects.count() == 0)
      continue;
    out.vertex = set.indexOf(vertex) + 1;
    for (const Za_VertexEffect *effect : vertex.effects)
      if (effect)
        exportEffect(*effect, out);
  }

  // FLEX records in the order of the slots holding the bodies flexed toward.
  std::vector<std::pair<int, int>> slotTargets;
  for (const auto &entry : flex.byTarget())
    for (int slot : slotsById_.at(entry.first))
      slotTargets.emplace_back(slot, entry.first);
  std::sort(slotTargets.begin(), slotTargets.end());
  for (const auto &slotTarget : slotTargets) {
    ZaMDFlexVEffects *weights = new ZaMDFlexVEffects;
    weights->body = bodyNameById(slotTarget.second);
    weights->weights = flex.byTarget().at(slotTarget.second);
    effects->flex.append(weights);
  }

  if (effects->flex.count() + effects->blend.count() > 0)
    record->effects.append(effects);
  else
    delete effects;
  description_.vertexSets.append(record);
}
