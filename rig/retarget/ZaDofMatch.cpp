//===- rig/retarget/ZaDofMatch.cpp - Putting DOFs in correspondence -------===//

#include "rig/retarget/ZaBodyMotionChange.h"

#include "rig/mapping/ZaLockedMapping.h"
#include "rig/motion/ZaFrame.h"
#include "rig/retarget/ZaSubtreeWalk.h"
#include "rig/transform/ZaArrayAppend.h"
#include "rig/transform/ZaDofCodes.h"
#include "rig/transform/ZaLockedTransform.h"
#include "toolkit/text/ZtStatus.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

using zarig::WalkStep;

namespace {

/// The DOF index of a transform: its axis, plus 3 for a rotation.
int dofIndex(const ZaUnlockedTransform &t) {
  // The axis runs from 0 to 2, so a translation along y gives 1 and a rotation about y gives 4.
  // This numbering serves the caller's DOF list; dofSlotIndex, which puts rotations first, serves
  // the terms, and the two must not be mixed.
  return t.axis + (t.isRotation() ? 3 : 0);
}

bool holds(const ZtArray<int> &list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

const ZaUnlockedTransform &transformOf(const ZtDLListNode *node) {
  // The list's elements are themselves pointers to transforms, so the node's data is the address
  // of a pointer and takes two dereferences.
  return **static_cast<ZaUnlockedTransform *const *>(node->data);
}

/// The destination variables by the (body, slot, coefficient) of their
/// terms; coefficients compare as floats (0 equal to -0), NaN never.
class TermIndex {
public:
  explicit TermIndex(const ZaDofTermMap &terms) {
    for (const auto &entry : terms)
      zt::forEachIn(entry.second, [&](const ZaDofTerm &u) {
        // NaN is neither less nor greater than any number, so as part of a key it would look equal
        // to every coefficient and break the map's ordering.
        if (!std::isnan(u.coefficient))
          byKey_[keyOf(u.bodyId, u.dofSlot, u.coefficient)].insert(entry.first);
      });
  }
  const std::set<int> *find(int bodyId, int slot, float coefficient) const {
    // The same NaN would otherwise find an entry of the same body and slot with an unrelated
    // coefficient.
    if (std::isnan(coefficient))
      return nullptr;
    const auto found = byKey_.find(keyOf(bodyId, slot, coefficient));
    return found == byKey_.end() ? nullptr : &found->second;
  }

private:
  using Key = std::tuple<int, int, float>;
  static Key keyOf(int bodyId, int slot, float coefficient) {
    return Key(bodyId, slot, coefficient == 0.0f ? 0.0f : coefficient);
  }
  std::map<Key, std::set<int>> byKey_;
};

void appendTerm(ZaDofTermMap &map, int id, int slot, float coefficient,
                int bodyId) {
  ZaDofTerm term;
  term.sysVarId = id;
  term.dofSlot = slot;
  term.coefficient = coefficient;
  term.bodyId = bodyId;
  // The first term of a variable creates its list; later ones, perhaps from other transforms or
  // bodies, extend it.
  map[id].append(term);
}

const char *axisSuffix(int axis) {
  // The caller's format ends in "a%s", so the x suffix supplies the missing n: "an x", but "a y".
  return axis == 0 ? "n x" : axis == 1 ? " y" : " z";
}

/// The order check of one body pair's transform lists; false after the
/// error that ends the pair's check.
bool checkPairOrder(ZtDArray<int> &sourceIds,
                    ZtDArray<ZtDArray<int>> &destinationIds,
                    const ZaUnlockedBodyMap &sm, const ZaUnlockedBodyMap &dm,
                    const ZaLockSet *locks, const char *sourceName,
                    const char *destinationName, const ZtArray<int> &dofs) {
  // Both lists advance together even when a source transform is skipped below, so transforms are
  // compared strictly by position.
  for (const ZtDLListNode *sn = sm.transforms.firstNode(),
                          *dn = dm.transforms.firstNode();
       sn && dn; sn = sn->next, dn = dn->next) {
    const ZaUnlockedTransform &s = transformOf(sn), &d = transformOf(dn);
    if (s.isCombined() || s.simpleSysVarId() < 1)
      continue;
    const int wanted = s.isRotation() ? ZaUnlockedTransform::RotationType
                                      : ZaUnlockedTransform::TranslationType;
    // The order is checked before the DOF list is consulted, so a mismatch ends the pair even at a
    // DOF the caller did not ask for. The destination's type is taken under its locks.
    if (effectiveType({&d, locks}) != wanted || d.axis != s.axis) {
      if (s.isRotation())
        ztError("The transformation order for the source body '%s' and the "
                "destination body '%s' do not match.",
                sourceName, destinationName);
      else
        ztError("The transformation order for source body '%s' and "
                "destination body '%s' do not match.",
                sourceName, destinationName);
      return false;
    }
    if (!holds(dofs, dofIndex(s)))
      continue;
    if (d.simpleSysVarId() == 0) {
      if (s.isRotation())
        ztError("The destination body '%s' does not have a%s rotation.",
                destinationName, axisSuffix(s.axis));
      else
        ztError("The destination body '%s' does not have a%s translation.",
                destinationName, axisSuffix(s.axis));
      return false;
    }
    // The two arrays grow together: entry i of one belongs to entry i of the other. The
    // destination side is a list of one here because structuralMatch may give a source variable
    // several. Entries added before a later mismatch stay.
    zarig::append(sourceIds, s.simpleSysVarId());
    zarig::append(destinationIds, ZtDArray<int>(1, d.simpleSysVarId()));
  }
  return true;
}

} // namespace

//===--- Terms ------------------------------------------------------------===//

void zarig::collectDofTerms(ZaDofTermMap &map, const ZaGenericBody &body,
                            const ZaUnlockedMapping &mapping,
                            const ZaLockSet *locks, bool recurse,
                            const ZtArray<int> &dofs) {
  // This frame is only the value argument reduceLocked asks for; of the reduced combination, just
  // the remaining ids and coefficients are read.
  const ZaFrame zeros;
  walkSubtree(body, recurse, [&](const ZaGenericBody &b) {
    const ZaUnlockedBodyMap *bodyMap = mapping.byBodyId(b.id());
    if (!bodyMap)
      return WalkStep::Descend;
    zt::forEachIn(bodyMap->transforms, [&](const ZaUnlockedTransform *t) {
      if (!isMapped(*t) || !holds(dofs, dofIndex(*t)))
        return;
      const int slot = dofSlotIndex(*t);
      if (const ZaSysVarComb *comb = t->sysVarComb()) {
        // With 0.5 * v7 + 2 * v9 and v9 locked, only v7 is recorded, with coefficient 0.5. A
        // combination whose variables are all locked adds nothing.
        const ZaSysVarComb free = comb->reduceLocked(locks, zeros);
        for (int i = 0; i < free.termCount(); ++i)
          appendTerm(map, free.sysVarIds[i], slot, free.coefficients[i],
                     b.id());
      } else if (!isLocked(locks, t->simpleSysVarId())) {
        // A simple transform counts as coefficient 1, so it can match a combination's term of
        // coefficient 1 in the same slot.
        appendTerm(map, t->simpleSysVarId(), slot, 1.0f, b.id());
      }
    });
    return WalkStep::Descend;
  });
}

void collectDofTerms(ZaDofTermMap &map, const ZaGenericBody &body,
                     const ZaLockedMapping &mapping, bool recurse,
                     const ZtArray<int> &dofs) {
  zarig::collectDofTerms(map, body, mapping, &mapping.locks, recurse, dofs);
}

bool zarig::structuralMatch(ZtDArray<int> &sourceIds,
                            ZtDArray<ZtDArray<int>> &destinationIds,
                            const ZaDofTermMap &sourceTerms,
                            const ZaDofTermMap &destinationTerms,
                            const ZaBodyPairing &pairing) {
  const TermIndex index(destinationTerms);
  // Destination variables already claimed by earlier source variables. The outer map is walked by
  // ascending id, so lower source ids choose first and a destination variable is given to at most
  // one source variable.
  std::set<int> used;
  for (const auto &entry : sourceTerms) {
    std::set<int> matched;
    std::vector<std::vector<int>> ambiguous;
    zt::forEachIn(entry.second, [&](const ZaDofTerm &t) {
      const auto paired = pairing.find(t.bodyId);
      const std::set<int> *candidates =
          index.find(paired == pairing.end() ? 0 : paired->second, t.dofSlot,
                     t.coefficient);
      // A term without a counterpart is passed over rather than failing the match; the variable's
      // other terms can still decide it.
      if (!candidates)
        return;
      std::vector<int> available;
      for (int d : *candidates)
        if (!used.count(d))
          available.push_back(d);
      if (available.size() == 1)
        matched.insert(available[0]);
      else if (available.size() > 1)
        ambiguous.push_back(available);
    });
    // Ambiguous terms wait until all terms of the variable are read, since a later one may settle
    // them. If one term offers {4, 5} and another only {5}, matched is {5} and the first is
    // resolved. With neither or both of 4 and 5 matched the answer is false, and pairs appended
    // for earlier variables remain in the output arrays.
    for (const std::vector<int> &set : ambiguous)
      if (std::count_if(set.begin(), set.end(),
                        [&](int d) { return matched.count(d) != 0; }) != 1)
        return false;
    // Claiming happens only after the whole variable is done, so several of its own terms may
    // point to the same destination variable.
    used.insert(matched.begin(), matched.end());
    // An unmatched source variable gets no entry, so true can come with empty arrays.
    if (matched.empty())
      continue;
    ZtDArray<int> ids;
    for (int d : matched)
      append(ids, d);
    append(sourceIds, entry.first);
    append(destinationIds, ids);
  }
  return true;
}

//===--- Body trees -------------------------------------------------------===//

bool pairBodyTrees(ZaBodyPairing &pairing, const ZaGenericBody &destination,
                   const ZaGenericBody &source, bool recurse) {
  return zarig::walkPairedSubtrees(
      source, destination, recurse,
      [&](const ZaGenericBody &s, const ZaGenericBody &d) {
        // The pair is recorded before the child counts are compared, so on failure the map still
        // holds the mismatched pair and those visited before it.
        pairing[s.id()] = d.id();
        return recurse && s.childCount() != d.childCount() ? WalkStep::Stop
                                                           : WalkStep::Descend;
      });
}

bool checkChildCounts(const ZaGenericBody &source,
                      const ZaGenericBody &destination, bool recurse) {
  // Without descendants the child counts play no part, so even bodies with different numbers of
  // children pass.
  if (!recurse)
    return true;
  return zarig::walkPairedSubtrees(
      source, destination, recurse,
      [&](const ZaGenericBody &s, const ZaGenericBody &d) {
        if (s.childCount() == d.childCount())
          return WalkStep::Descend;
        ztError(ZtStr("The number of children (") +
                std::to_string(s.childCount()).c_str() + ") " + "of body " +
                s.name() + " does not match the number " + "of children (" +
                std::to_string(d.childCount()).c_str() + ") " + "of body " +
                d.name() + ".");
        return WalkStep::Stop;
      });
}

void checkTransformOrder(ZtDArray<int> &sourceIds,
                         ZtDArray<ZtDArray<int>> &destinationIds,
                         const ZaGenericBody &destination,
                         const ZaLockedMapping &destinationMapping,
                         const ZaGenericBody &source,
                         const ZaUnlockedMapping &sourceMapping, bool recurse,
                         const ZtArray<int> &dofs) {
  // The walk's result is dropped: mismatches show only as pushed errors, and the arrays may then
  // hold a partial correspondence.
  zarig::walkPairedSubtrees(
      source, destination, recurse,
      [&](const ZaGenericBody &s, const ZaGenericBody &d) {
        const ZaUnlockedBodyMap *dm = destinationMapping.byBodyId(d.id());
        const ZaUnlockedBodyMap *sm = sourceMapping.byBodyId(s.id());
        const char *sName = s.name().cStr(), *dName = d.name().cStr();
        if (sm && !dm) {
          ztError("Destination body '%s' has no transformations, but the "
                  "source body '%s' does.",
                  dName, sName);
          // Skipping instead of stopping lets the walk go on to other pairs, so one call can
          // report several mismatches.
          return WalkStep::Skip;
        }
        if (dm && !sm) {
          ztError("Source body '%s' has no transformations, but the "
                  "destination body '%s' does.",
                  sName, dName);
          return WalkStep::Skip;
        }
        // After the two tests above the maps are either both present or both null, so testing sm
        // also covers dm. Two bodies without maps count as matching, and the walk continues to
        // their children.
        if (sm &&
            !checkPairOrder(sourceIds, destinationIds, *sm, *dm,
                            &destinationMapping.locks, sName, dName, dofs))
          return WalkStep::Skip;
        // Unlike the failures above, a differing child count is reported without leaving out the
        // children.
        if (recurse && s.childCount() != d.childCount())
          ztError("Source body '%s' and destination body '%s' have a "
                  "different number of children.",
                  sName, dName);
        return WalkStep::Descend;
      });
}
