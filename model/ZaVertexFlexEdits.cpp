//===- model/ZaVertexFlexEdits.cpp - Adding and removing flex effects -----===//

#include "model/ZaVertex.h"

#include <vector>

void ZaVertexEffects::addFlex(ZaVertex &vertex, int targetBodyId, int parentId,
                              float weight) {
  if (targetBodyId == parentId)
    vertex.addEffect(new ZaVertexFlexEffect(weight));
  else
    vertex.addEffect(new ZaVertexFlex2Effect(weight, targetBodyId));
}

void ZaVertex::removeFlex2EffectsFor(int bodyId) {
  std::vector<Za_VertexEffect *> found;
  for (Za_VertexEffect *e : effects)
    if (e && e->kind() == Za_VertexEffect::Flex2 &&
        static_cast<ZaVertexFlex2Effect *>(e)->bodyId == bodyId)
      found.push_back(e);
  for (Za_VertexEffect *e : found) {
    removeEffect(e);
    delete e;
  }
}
