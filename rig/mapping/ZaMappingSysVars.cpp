//===- rig/mapping/ZaMappingSysVars.cpp - The variables of a mapping ------===//

#include "rig/mapping/ZaUnlockedMapping.h"

#include "rig/transform/ZaArrayAppend.h"
#include "rig/transform/ZaLockedTransform.h"
#include "toolkit/containers/ZtOwnedList.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

using zarig::append;

namespace {

/// Calls fn on every variable of every transform of the body maps.
template <typename Fn>
void forEachTransformSysVar(const ZaBodyMapList &bodyMaps, Fn fn) {
  // A variable used by several transforms reaches fn once per use, so the callers remove
  // duplicates themselves. Attributes and sliders are not visited.
  zt::forEachIn(bodyMaps, [&](const ZaUnlockedBodyMap *m) {
    zt::forEachIn(m->transforms, [&](const ZaUnlockedTransform *t) {
      for (int id : transformSysVarIds(*t))
        fn(id);
    });
  });
}

} // namespace

// numSysVars becomes the highest id in use, not the number of ids: with transforms on just 2 and 7
// it becomes 7, where countUsedSysVars returns 2.
void ZaUnlockedMapping::recountSysVars() {
  int highest = 0;
  zt::forEachIn(bodyMaps, [&](const ZaUnlockedBodyMap *m) {
    highest = std::max(highest, zarig::highestSysVar(*m));
  });
  zt::forEachIn(sliderGroups, [&](const SliderGroup &group) {
    for (const SliderVar &slider : group.sliders)
      highest = std::max(highest, slider.sysVarId);
  });
  numSysVars = highest;
}

int ZaUnlockedMapping::countUsedSysVars(const ZaBodyMapList &list) {
  std::unordered_set<int> ids;
  forEachTransformSysVar(list, [&](int id) { ids.insert(id); });
  return int(ids.size());
}

// Adds the variables that ids does not hold yet, in the order they are met. The set starts with
// the ids already there: {4, 2} with transforms on 2, 5 and 5 becomes {4, 2, 5}.
void ZaUnlockedMapping::collectSysVarIds(ZtList<int> &ids,
                                         const ZaTransformList &transforms) {
  std::unordered_set<int> held;
  zt::forEachIn(ids, [&](int id) { held.insert(id); });
  zt::forEachIn(transforms, [&](const ZaUnlockedTransform *t) {
    for (int id : transformSysVarIds(*t))
      if (held.insert(id).second)
        ids.append(id);
  });
}

// The result is ascending and without duplicates; compactSysVars depends on both for its binary
// search and its ranks.
void ZaUnlockedMapping::usedSysVarIds(ZtDArray<int> &out) const {
  std::vector<int> ids;
  forEachTransformSysVar(bodyMaps, [&](int id) { ids.push_back(id); });
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  out.setSize(int(ids.size()));
  std::copy(ids.begin(), ids.end(), out.begin());
}

// numSysVars keeps its value here, unlike in compactSysVars, which recounts at its end.
void ZaUnlockedMapping::renumberSysVars(const ZtArray<int> &table) {
  zt::forEachIn(bodyMaps,
                [&](ZaUnlockedBodyMap *m) { m->renumberSysVars(table); });
  for (ZtListIter<SliderGroup> it(sliderGroups); !it.atEnd(); it.next())
    it.data()->renumberSysVars(table);
}

// Renumbers the variables used by transforms to 1, 2, 3 and so on, keeping their order. The
// returned array is the way back: entry n - 1 holds the old id of the new variable n.
ZtDArray<int> ZaUnlockedMapping::compactSysVars() {
  ZtDArray<int> ids;
  usedSysVarIds(ids);
  // The table of the old ids up to bound, without building it: an id in
  // use becomes its rank, any other id within the bound 0.
  const int bound =
      std::max(numSysVars, ids.count() ? ids[ids.count() - 1] : 0);
  // With ids {2, 5, 9} and numSysVars 10 the bound is 10: 5 becomes 2, 9 becomes 3, a slider on 4
  // goes to 0, and 12 stays 12.
  auto renumber = [&](int k) {
    if (k < 1 || k > bound)
      return k;
    const int *found = std::lower_bound(ids.begin(), ids.end(), k);
    return found != ids.end() && *found == k ? int(found - ids.begin()) + 1 : 0;
  };
  zt::forEachIn(bodyMaps, [&](ZaUnlockedBodyMap *m) {
    zarig::renumberTransformSysVars(*m, renumber);
  });
  for (ZtListIter<SliderGroup> it(sliderGroups); !it.atEnd(); it.next())
    for (SliderVar &slider : it.data()->sliders)
      slider.sysVarId = renumber(slider.sysVarId);
  recountSysVars();
  return ids;
}

//===--- Queries over variables -------------------------------------------===//

void ZaUnlockedMapping::bodiesUsingSysVar(ZtArray<int> &out,
                                          int sysVarId) const {
  // Emptied before the test for 0, so that an early return leaves no old entries.
  out.setSize(0);
  if (sysVarId == 0)
    return;
  zt::forEachIn(bodyMaps, [&](const ZaUnlockedBodyMap *m) {
    if (m->usesSysVar(sysVarId))
      append(out, m->bodyId);
  });
}

void ZaUnlockedMapping::transformsUsing(ZaTransformList &out,
                                        int sysVarId) const {
  // The list is not emptied here; the body maps are handed the same one in turn.
  zt::forEachIn(bodyMaps, [&](const ZaUnlockedBodyMap *m) {
    m->transformsUsing(out, sysVarId);
  });
}

void ZaUnlockedMapping::bodiesSharingSysVars(
    ZtArray<int> &out, const ZaUnlockedTransform &transform) const {
  const ZtDArray<int> used = transformSysVarIds(transform);
  const std::unordered_set<int> wanted(used.begin(), used.end());
  std::vector<int> bodies;
  zt::forEachIn(bodyMaps, [&](const ZaUnlockedBodyMap *m) {
    zt::forEachIn(m->transforms, [&](const ZaUnlockedTransform *s) {
      // Compared by address, so an equal transform elsewhere still counts, as does another
      // transform of the same body.
      if (s == &transform)
        return;
      for (int id : transformSysVarIds(*s))
        if (wanted.count(id)) {
          // The return below leaves the lambda for one transform only, so a body with several
          // matches is pushed several times; the sort and unique at the end reduce it to one
          // entry.
          bodies.push_back(m->bodyId);
          return;
        }
    });
  });
  std::sort(bodies.begin(), bodies.end());
  bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
  out.setSize(int(bodies.size()));
  std::copy(bodies.begin(), bodies.end(), out.begin());
}

// forEachWhile returns false once its function has stopped it. The first shared variable thus
// stops both loops and the negation makes that true; a transform without variables gives false.
bool ZaUnlockedMapping::sharesSysVars(
    const ZaUnlockedTransform &transform) const {
  const ZtDArray<int> used = transformSysVarIds(transform);
  return !zt::forEachWhile(bodyMaps, [&](const ZaUnlockedBodyMap *m) {
    return zt::forEachWhile(m->transforms, [&](const ZaUnlockedTransform *s) {
      if (s == &transform)
        return true;
      for (int id : used)
        if (usesSysVar(*s, id))
          return false;
      return true;
    });
  });
}
