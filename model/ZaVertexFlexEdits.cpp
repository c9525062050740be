//===- model/ZaVertexFlexEdits.cpp - Adding and removing flex effects -----===//

#include "model/ZaVertex.h"

#include <vector>

// Adds a flex or flex2 effect to a vertex, and removes and deletes its flex2 effects that name a
// given body.
void ZaVertexEffects::addFlex(ZaVertex &vertex, int targetBodyId, int parentId,
                              float weight) {
  if (targetBodyId == parentId)
    vertex.addEffect(new ZaVertexFlexEffect(weight));
  else
    vertex.addEffect(new ZaVertexFlex2Effect(weight, targetBodyId));
}

void ZaVertex::removeFlex2EffectsFor(int bodyId) {
  // Most vertices have few effects: the matches are listed on the stack.
  Za_VertexEffect *few[8];
  std::vector<Za_VertexEffect *> many;
  int found = 0;
  for (Za_VertexEffect *e : effects) {
    if (!e || e->kind() != Za_VertexEffect::Flex2 ||
        static_cast<ZaVertexFlex2Effect *>(e)->bodyId != bodyId)
      continue;
    if (found < 8)
      few[found] = e;
    else
      many.push_back(e);
    ++found;
  }
  // Removal waits until the walk over effects has ended, as it changes that array. The tenth
  // match, i = 9, comes from many[1].
  for (int i = 0; i < found; ++i) {
    Za_VertexEffect *e = i < 8 ? few[i] : many[std::size_t(i - 8)];
    removeEffect(e);
    delete e;
  }
}
