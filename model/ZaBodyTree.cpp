//===- model/ZaBodyTree.cpp - Walks over the body tree --------------------===//

#include "model/ZaBodyTree.h"

#include "model/ZaBody.h"

namespace {
/// Whether a walk up the parents stops before \p body.
bool endsChain(const ZaGenericBody *body) { return !body || body->id() == 0; }
} // namespace

namespace za {

int bodyChainLength(const ZaGenericBody *body) {
  if (endsChain(body))
    return 0;
  // Brent's cycle search: the hare runs ahead, the tortoise jumps to it
  // at every power of two. Either the hare reaches the end of the chain
  // (its step count is the length) or it meets the tortoise inside a cycle
  // of length `cycle`.
  const ZaGenericBody *tortoise = body;
  const ZaGenericBody *hare = body->parent();
  int steps = 1, power = 1, cycle = 1;
  while (hare != tortoise) {
    if (endsChain(hare))
      return steps;
    if (power == cycle) {
      tortoise = hare;
      power *= 2;
      cycle = 0;
    }
    hare = hare->parent();
    ++cycle;
    ++steps;
  }
  // The chain is a lead-in of `lead` bodies followed by the cycle.
  tortoise = hare = body;
  for (int i = 0; i < cycle; ++i)
    hare = hare->parent();
  int lead = 0;
  for (; tortoise != hare; ++lead) {
    tortoise = tortoise->parent();
    hare = hare->parent();
  }
  return lead + cycle;
}

} // namespace za

ZtCoordSystem restWorldCoordSystem(const ZaGenericBody &body) {
  ZtCoordSystem result;
  result.setScalar(1.0f);
  if (body.id() == 0)
    return result;
  body.getTransform(result);
  const ZaGenericBody *node = body.parent();
  ZtCoordSystem local;
  for (int steps = za::bodyChainLength(node); steps > 0; --steps) {
    node->getTransform(local);
    result.multiplyAffine(local);
    result.m[15] = 1.0f;
    node = node->parent();
  }
  return result;
}

void accumulateBodyTransform(ZtCoordSystem &m, const ZaGenericBody *body) {
  ZtCoordSystem local;
  for (int steps = za::bodyChainLength(body); steps > 0; --steps) {
    body->getTransform(local);
    m.multiplyAffine(local);
    body = body->parent();
  }
}

void moveBodySlots(ZtDArray<ZaBody *> &from, ZtDArray<ZaBody *> &to,
                   ZaBody *body) {
  int bound = from.count() + 1;
  za::walkDepthFirst(body, bound, [&](ZaBody *b) {
    int id = b->id();
    if (id < 0 || id >= from.count() || id >= to.count())
      return;
    from[id] = nullptr;
    to[id] = b;
  });
}
