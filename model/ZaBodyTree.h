//===- model/ZaBodyTree.h - Walks over the body tree ------------*- C++ -*-===//
//
// Walks along a body's parent chain (the body's coordinate system relative
// to the root, products of coordinate systems up the chain) and down its
// subtree (depth-first in child order), and the search for parent-id cycles
// that linking refuses. Every walk is bounded: a damaged tree whose links
// come back to a body ends the walk instead of looping.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZABODYTREE_H
#define LW_MODEL_ZABODYTREE_H

#include "model/ZaGenericBody.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/math/ZtCoordSystem.h"

#include <vector>

class ZaBody;

/// The coordinate system of \p body relative to the root: the identity for
/// the root; otherwise the body's own system times each ancestor's below the
/// root, element 15 set to 1.0 after each product.
ZtCoordSystem restWorldCoordSystem(const ZaGenericBody &body);

/// Multiplies \p m on the right by the coordinate system of \p body, then
/// of its parent and so on up to the root, whose system is not applied.
/// Element 15 is never reset.
void accumulateBodyTransform(ZtCoordSystem &m, const ZaGenericBody *body);

/// For \p body and every body below it: empties the slot at its id in
/// \p from and stores it at that id in \p to. A body whose id has no slot in
/// either array is left where it is; its subtree is still moved.
void moveBodySlots(ZtDArray<ZaBody *> &from, ZtDArray<ZaBody *> &to,
                   ZaBody *body);

namespace za {

/// The number of bodies a walk from \p body up through the parents visits
/// before it stops at the root (id 0), at a body without parent or at a body
/// it visited before. Null gives 0.
int bodyChainLength(const ZaGenericBody *body);

/// Calls \p visit on \p start and every node below it, depth-first with the
/// children in their order (null children skipped), visiting at most
/// \p maxVisits nodes. Node is ZaBodyObj or ZaBody.
template <typename Node, typename Visit>
void walkDepthFirst(Node *start, int maxVisits, Visit visit) {
  if (!start)
    return;
  std::vector<Node *> stack(1, start);
  for (int visits = 0; !stack.empty() && visits < maxVisits; ++visits) {
    Node *node = stack.back();
    stack.pop_back();
    visit(node);
    for (int i = node->childCount() - 1; i >= 0; --i)
      if (Node *c = node->child(i))
        stack.push_back(c);
  }
}

/// The bodies that linking by parent id refuses. For slots 0 .. count - 1,
/// where \p parentOf(i) gives the slot that body i's parent id names (or
/// -1 for none), the result marks the lowest slot of every cycle of
/// parents, a body that is its own parent included; linking leaves these
/// bodies without parent, which breaks every cycle.
template <typename ParentOf>
std::vector<char> findParentCycles(int count, ParentOf parentOf) {
  std::vector<char> cut(count > 0 ? count : 0, 0);
  std::vector<int> walk(cut.size(), -1); // the walk that reached a slot
  auto inRange = [count](int i) { return i >= 0 && i < count; };
  for (int start = 0; start < count; ++start) {
    int i = start;
    while (inRange(i) && walk[i] < 0) {
      walk[i] = start;
      i = parentOf(i);
    }
    if (!inRange(i) || walk[i] != start)
      continue; // ended outside, or in a part walked before
    int lowest = i;
    for (int j = parentOf(i); j != i; j = parentOf(j))
      lowest = j < lowest ? j : lowest;
    cut[lowest] = 1;
  }
  return cut;
}

} // namespace za

#endif // LW_MODEL_ZABODYTREE_H
