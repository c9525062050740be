//===- rig/pose/ZaWorldTables.cpp - World-system tables -------------------===//

#include "rig/pose/ZaBodyPose.h"

#include "model/ZaGenericBody.h"
#include "rig/transform/ZaArrayAppend.h"

#include <cstddef>
#include <vector>

namespace {

/// Appends the system of \p start and of every body below it, depth-first
/// in child order with an explicit stack. compute(w, body, above) sets the
/// body's system from its parent's (null for a body without parent) and
/// answers whether the body has one; a body it refuses, whose id lies
/// outside the table, whose parent has no entry or that was seen before is
/// left out with its subtree.
template <typename Compute>
void fillTable(ZaWorldCoordSystemTable &table, const ZaGenericBody &start,
               Compute compute) {
  const int n = table.indexByBodyId.count();
  std::vector<char> seen(std::size_t(n > 0 ? n : 0), 0);
  std::vector<const ZaGenericBody *> stack(1, &start);
  while (!stack.empty()) {
    const ZaGenericBody &body = *stack.back();
    stack.pop_back();
    const int id = body.id();
    if (id < 0 || id >= n || seen[std::size_t(id)])
      continue;
    seen[std::size_t(id)] = 1;
    const ZaGenericBody *parent = body.parent();
    const ZtCoordSystem *above = parent ? table.find(parent->id()) : nullptr;
    ZtCoordSystem w;
    if ((parent && !above) || !compute(w, body, above))
      continue;
    zarig::append(table.systems, w);
    table.indexByBodyId[id] = table.systems.count() - 1;
    for (int c = body.childCount() - 1; c >= 0; --c)
      if (const ZaGenericBody *child = body.child(c))
        stack.push_back(child);
  }
}

/// w = first * above, or first alone without a parent system.
void onParent(ZtCoordSystem &w, const ZtCoordSystem &first,
              const ZtCoordSystem *above) {
  if (above)
    mulCoordSystem(w, first, *above);
  else
    w = first;
}

} // namespace

ZaWorldCoordSystemTable::ZaWorldCoordSystemTable(int bodyCount)
    : indexByBodyId(bodyCount > 0 ? bodyCount : 0, -1) {}

const ZtCoordSystem *ZaWorldCoordSystemTable::find(int bodyId) const {
  if (bodyId < 0 || bodyId >= indexByBodyId.count())
    return nullptr;
  const int position = indexByBodyId[bodyId];
  if (position < 0 || position >= systems.count())
    return nullptr;
  return &systems[position];
}

void restWorldCoordSystems(ZaWorldCoordSystemTable &table,
                           const ZaGenericBody &body) {
  fillTable(
      table, body,
      [](ZtCoordSystem &w, const ZaGenericBody &b, const ZtCoordSystem *above) {
        ZtCoordSystem local;
        b.getTransform(local);
        onParent(w, local, above);
        return true;
      });
}

void posedWorldCoordSystems(ZaWorldCoordSystemTable &table,
                            const ZaGenericBody &body,
                            const zarig::ReadOnlyWrappers &wrappers,
                            const ZaFrame &frame) {
  fillTable(table, body,
            [&](ZtCoordSystem &w, const ZaGenericBody &b,
                const ZtCoordSystem *above) {
              const int id = b.id();
              if (id >= wrappers.count())
                return false;
              ZtCoordSystem local;
              b.getTransform(local);
              if (wrappers[id].isEmpty()) {
                onParent(w, local, above);
                return true;
              }
              ZtCoordSystem motion, moved;
              bodyMapCoordSystem(motion, frame, *wrappers[id]->bodyMap);
              mulCoordSystem(moved, motion, local);
              onParent(w, moved, above);
              return true;
            });
}
