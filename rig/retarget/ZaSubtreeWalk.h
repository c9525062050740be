//===- rig/retarget/ZaSubtreeWalk.h - Walks over body subtrees --*- C++ -*-===//
//
// The walks of the motion operations over a body's subtree, alone or paired
// with a subtree of another model: depth-first, a body before its children,
// the children in their order, with an explicit stack so that a deep tree
// costs no call depth. Paired walks pair children by position, up to the
// shorter list. Each body is visited at most once, so a damaged tree whose
// links come back to a body ends the walk; a walk costs time linear in the
// bodies visited.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_RETARGET_ZASUBTREEWALK_H
#define LW_RIG_RETARGET_ZASUBTREEWALK_H

#include "model/ZaGenericBody.h"

#include <unordered_set>
#include <utility>
#include <vector>

namespace zarig {

/// What a visit asks of the walk.
enum class WalkStep { Descend, Skip, Stop };

/// Calls visit(body) on the body and, with recurse, on every body below it;
/// visit answers whether to descend into the body's children, skip them or
/// stop the walk. Answers false when the walk was stopped.
template <typename Visit>
bool walkSubtree(const ZaGenericBody &start, bool recurse, Visit visit) {
  std::vector<const ZaGenericBody *> stack(1, &start);
  std::unordered_set<const ZaGenericBody *> seen;
  while (!stack.empty()) {
    const ZaGenericBody *body = stack.back();
    stack.pop_back();
    if (!seen.insert(body).second)
      continue;
    const WalkStep step = visit(*body);
    if (step == WalkStep::Stop)
      return false;
    if (step == WalkStep::Skip || !recurse)
      continue;
    for (int c = body->childCount() - 1; c >= 0; --c)
      if (const ZaGenericBody *child = body->child(c))
        stack.push_back(child);
  }
  return true;
}

/// The same over two subtrees at once: visit(a, b) for the two start bodies
/// and, with recurse, for their children paired by position up to the
/// shorter list (a child pair with a missing body is left out).
template <typename Visit>
bool walkPairedSubtrees(const ZaGenericBody &a, const ZaGenericBody &b,
                        bool recurse, Visit visit) {
  using Pair = std::pair<const ZaGenericBody *, const ZaGenericBody *>;
  std::vector<Pair> stack(1, Pair(&a, &b));
  std::unordered_set<const ZaGenericBody *> seen;
  while (!stack.empty()) {
    const Pair pair = stack.back();
    stack.pop_back();
    if (!seen.insert(pair.first).second)
      continue;
    const WalkStep step = visit(*pair.first, *pair.second);
    if (step == WalkStep::Stop)
      return false;
    if (step == WalkStep::Skip || !recurse)
      continue;
    const int na = pair.first->childCount(), nb = pair.second->childCount();
    for (int c = (na < nb ? na : nb) - 1; c >= 0; --c) {
      const ZaGenericBody *x = pair.first->child(c), *y = pair.second->child(c);
      if (x && y)
        stack.push_back(Pair(x, y));
    }
  }
  return true;
}

} // namespace zarig

#endif // LW_RIG_RETARGET_ZASUBTREEWALK_H
