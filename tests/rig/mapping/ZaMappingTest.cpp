// Mappings: body maps and the index, the variable count, compaction, the
// queries over variables, slider groups, copies, the two comparisons and
// the lock-aware queries of ZaLockedMapping.

#include "rig/mapping/ZaLockedMapping.h"

#include "model/ZaBody.h"
#include "model/ZaModel.h"

#include "MappingTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Builds mappings from one-line body map records, edits or queries them, and compares the outcome
// as plain vectors of ids. Records go through add, which hands the parsed body map over to the
// mapping, and bodiesOf reads the ids back in stored order. Failures are observed through the
// global ztStatus, which is cleared before each test and again between checks that expect a single
// message. The last test puts a lock set over such a mapping and repeats queries with the locks
// off and on.
class ZaMapping : public ::testing::Test {
protected:
  void SetUp() override { ztStatus.clear(); }
};

/// Adds the body map of a record "id codes entries".
void add(ZaUnlockedMapping &m, const std::string &record) {
  // A failed ASSERT leaves only this helper, so the calling test still runs on without the body
  // map.
  ASSERT_TRUE(m.addBodyMap(bodyMapOf(record).release())) << record;
}

/// A body map of body id whose tx is driven by variable v.
std::string tx(int id, int v) {
  return std::to_string(id) + " 1 2 3 4 5 6 " + std::to_string(v) +
         " 0 0 0 0 0";
}

ZaUnlockedMapping::SliderGroup
group(const char *name, std::vector<std::pair<const char *, int>> sliders) {
  ZaUnlockedMapping::SliderGroup g;
  g.name = name;
  for (const auto &s : sliders) {
    // Grows the array by one and fills the new last slot, which keeps the sliders in the order
    // given.
    g.sliders.resize(g.sliders.count() + 1);
    g.sliders[g.sliders.count() - 1] = {s.first, s.second};
  }
  return g;
}

std::vector<int> bodiesOf(const ZaUnlockedMapping &m) {
  ZtArray<int> ids;
  m.bodyIds(ids);
  return intsOf(ids);
}

//===--- Body maps --------------------------------------------------------===//

TEST_F(ZaMapping, IndexAndEdits) {
  ZaUnlockedMapping m;
  add(m, tx(5, 1));
  add(m, "2000000000 1 2 3 4 5 6 0 0 0 0 0 0"); // a huge id costs one entry
  add(m, tx(3, 2));
  // Body ids come back in the order of adding, not sorted.
  EXPECT_EQ(bodiesOf(m), (std::vector<int>{5, 2000000000, 3}));
  EXPECT_EQ(m.byBodyId(3)->bodyId, 3);
  EXPECT_EQ(m.byBodyId(4), nullptr);
  EXPECT_EQ(m.byBodyId(-1), nullptr);

  // Moving a body to its own id, or moving an id that has no body map, changes nothing.
  m.moveBodyMap(3, 3);
  m.moveBodyMap(4, 9);
  EXPECT_EQ(bodiesOf(m), (std::vector<int>{5, 2000000000, 3}));
  // The body map keeps its place in the order; the index must drop 3 and find 7.
  m.moveBodyMap(3, 7);
  EXPECT_EQ(bodiesOf(m), (std::vector<int>{5, 2000000000, 7}));
  EXPECT_EQ(m.byBodyId(3), nullptr);
  EXPECT_EQ(m.byBodyId(7)->bodyId, 7);

  // Body 2000000000 has six zero entries, so it counts as unmapped and goes.
  m.deleteUnmappedBodyMaps();
  EXPECT_EQ(bodiesOf(m), (std::vector<int>{5, 7}));
  m.deleteBodyMap(5);
  m.deleteBodyMap(99);
  EXPECT_EQ(bodiesOf(m), std::vector<int>{7});
  EXPECT_EQ(m.byBodyId(5), nullptr);

  // A new body map starts with id -1, which addBodyMap refuses with a message, leaving the mapping
  // as it was.
  auto *negative = new ZaUnlockedBodyMap;
  EXPECT_FALSE(m.addBodyMap(negative));
  EXPECT_EQ(messages(), std::vector<std::string>{"Invalid body id (-1)."});
  EXPECT_EQ(m.bodyMaps.count(), 1);
}

//===--- Variables --------------------------------------------------------===//

TEST_F(ZaMapping, RecountGivesTheHighestIdInUse) {
  ZaUnlockedMapping m;
  m.textureIndexMaps.append({1, 5});
  // The 5 in the texture index map is no variable, so the recount gives 0.
  m.recountSysVars();
  EXPECT_EQ(m.numSysVars, 0);
  // After the id and six codes come six entries. An entry of -n is followed by one number and n -
  // 1 pairs that start with a variable id, so -2 0 3 1 uses variable 3, the highest here.
  add(m, "1 1 2 3 4 5 6 1 2 -2 0 3 1 0 0 0");
  m.recountSysVars();
  EXPECT_EQ(m.numSysVars, 3);
  m.sliderGroups.append(group("face", {{"smile", 12}}));
  m.recountSysVars();
  EXPECT_EQ(m.numSysVars, 12);
  m.byBodyId(1)->attributes.resize(1);
  m.byBodyId(1)->attributes[0].sysVarId = 20;
  m.recountSysVars();
  EXPECT_EQ(m.numSysVars, 20);
}

TEST_F(ZaMapping, ListConstructorCountsDistinctVariables) {
  ZaBodyMapList list;
  std::unique_ptr<ZaUnlockedBodyMap> a = bodyMapOf(tx(1, 2));
  std::unique_ptr<ZaUnlockedBodyMap> b = bodyMapOf(tx(2, 9));
  list.append(a.get());
  list.append(b.get());
  ZaUnlockedMapping counted(list);
  // Two distinct variables, 2 and 9, give 2 here, whereas adding copies one by one below gives the
  // highest id, 9.
  EXPECT_EQ(counted.numSysVars, 2);
  EXPECT_EQ(bodiesOf(counted), (std::vector<int>{1, 2}));
  // The unique_ptrs still own the listed body maps, so the mapping must hold copies of its own.
  EXPECT_NE(counted.byBodyId(1), a.get());
  ZaUnlockedMapping recounted;
  recounted.addBodyMapCopy(*a);
  recounted.addBodyMapCopy(*b);
  EXPECT_EQ(recounted.numSysVars, 9);
}

TEST_F(ZaMapping, CompactSysVars) {
  ZaUnlockedMapping m;
  add(m, tx(1, 7));
  add(m, "2 1 2 3 4 5 6 0 0 0 -3 0 3 1 7 1 0 0");
  m.sliderGroups.append(group("face", {{"smile", 5}, {"frown", 7}}));
  m.numSysVars = 7;
  // The result lists the old ids by new id: 3 becomes 1 and 7 becomes 2. Slider variable 5 is
  // absent because no transform uses it.
  EXPECT_EQ(intsOf(m.compactSysVars()), (std::vector<int>{3, 7}));
  ZtArray<int> ids;
  m.byBodyId(1)->sysVarIds(ids);
  // sysVarIds appends, so the ids of body 2 follow those of body 1 in the same array.
  m.byBodyId(2)->sysVarIds(ids);
  EXPECT_EQ(intsOf(ids), (std::vector<int>{2, 1, 2}));
  const ZaUnlockedMapping::SliderGroup *face = m.findSliderGroup("face");
  // A slider whose variable no transform uses is set to 0, the value for no variable.
  EXPECT_EQ(face->sliders[0].sysVarId, 0);
  EXPECT_EQ(face->sliders[1].sysVarId, 2);
  EXPECT_EQ(m.numSysVars, 2);

  // A header count near the int limit sizes nothing.
  ZaUnlockedMapping big;
  add(big, tx(1, 2000000000));
  big.numSysVars = INT_MAX;
  // Storage must follow the one variable in use; an array sized by the count or by the highest id
  // would need billions of entries.
  EXPECT_EQ(intsOf(big.compactSysVars()), std::vector<int>{2000000000});
  EXPECT_EQ(big.byBodyId(1)->simpleTxSysVar(), 1);
  EXPECT_EQ(big.numSysVars, 1);
}

TEST_F(ZaMapping, RenumberAndQueriesOverVariables) {
  ZaUnlockedMapping m;
  add(m, "4 1 2 3 4 5 6 3 0 0 0 0 8");
  // Three transforms of body 7 use variable 3: two directly and one through the combination.
  add(m, "7 1 2 3 4 5 6 3 3 -2 0 3 1 0 0 0");
  add(m, tx(9, 8));
  ZaUnlockedTransform *body4tx = m.byBodyId(4)->findByDofCode(1);

  ZtArray<int> out;
  // The body that holds the transform is left out, so 4 is missing. The output array is replaced
  // on each call, unlike that of sysVarIds.
  m.bodiesSharingSysVars(out, *body4tx);
  EXPECT_EQ(intsOf(out), std::vector<int>{7});
  m.bodiesSharingSysVars(out, *m.byBodyId(4)->findByDofCode(6));
  EXPECT_EQ(intsOf(out), std::vector<int>{9});
  EXPECT_TRUE(m.sharesSysVars(*body4tx));
  ZaTranslation alone(0, 5);
  EXPECT_FALSE(m.sharesSysVars(alone));

  m.bodiesUsingSysVar(out, 3);
  EXPECT_EQ(intsOf(out), (std::vector<int>{4, 7}));
  // Variable 0 means unmapped, so the many zero entries match nothing.
  m.bodiesUsingSysVar(out, 0);
  EXPECT_EQ(intsOf(out), std::vector<int>{});
  ZaTransformList using3;
  m.transformsUsing(using3, 3);
  // One transform of body 4 and three of body 7.
  EXPECT_EQ(using3.count(), 4);
  ZtDArray<int> used;
  m.usedSysVarIds(used);
  EXPECT_EQ(intsOf(used), (std::vector<int>{3, 8}));

  m.sliderGroups.append(group("g", {{"s", 2}, {"t", 40}}));
  // Entry i of the array is the new id of variable i + 1, so 2 becomes 12 and 3 becomes 13. Ids
  // past its end, here 8 and 40, stay as they are.
  m.renumberSysVars(arrayOf<int>({11, 12, 13}));
  m.usedSysVarIds(used);
  // The ids come out ascending; in transform order 13 of body 4 would precede 8.
  EXPECT_EQ(intsOf(used), (std::vector<int>{8, 13}));
  EXPECT_EQ(m.sliderSysVar("g", "s"), 12);
  EXPECT_EQ(m.sliderSysVar("g", "t"), 40);

  ZtList<int> collected;
  collected.append(8);
  // Adds to what the list already holds and skips repeats, so 13 appears once for three
  // transforms.
  ZaUnlockedMapping::collectSysVarIds(collected, m.byBodyId(7)->transforms);
  std::vector<int> seen;
  for (ZtListIter<int> it(collected); !it.atEnd(); it.next())
    seen.push_back(*it.data());
  EXPECT_EQ(seen, (std::vector<int>{8, 13}));
}

TEST_F(ZaMapping, SliderGroupsAndIncludes) {
  ZaUnlockedMapping m;
  m.sliderGroups.append(group("face", {{"smile", 1}}));
  m.sliderGroups.append(group("body", {{"smile", 2}}));
  m.sliderGroups.append(group("face", {{"frown", 3}, {"smile", 4}}));
  EXPECT_EQ(m.sliderSysVar("face", "smile"), 1);
  // The first group called face has no frown, so the search must go on to later groups of the same
  // name.
  EXPECT_EQ(m.sliderSysVar("face", "frown"), 3);
  // Names are compared with case, and a slider that is not found gives 0.
  EXPECT_EQ(m.sliderSysVar("Face", "smile"), 0);
  EXPECT_EQ(m.findSliderGroup("body")->sliders[0].sysVarId, 2);
  EXPECT_EQ(m.findSliderGroup("none"), nullptr);
  // Removes both groups called face, leaving body.
  m.deleteSliderGroup("face");
  EXPECT_EQ(m.sliderGroups.count(), 1);

  m.addInclude("sub.map", 10, -1);
  m.addInclude("other.map", 0, 4);
  EXPECT_EQ(m.includes.count(), 2);
  m.clearIncludes();
  EXPECT_EQ(m.includes.count(), 0);
}

TEST_F(ZaMapping, CopiesAreDeepWithoutTheIncludeOffsets) {
  ZaUnlockedMapping m;
  add(m, tx(1, 4));
  m.numSysVars = 9;
  m.sliderGroups.append(group("face", {{"smile", 1}}));
  m.textureIndexMaps.append({2, 3});
  m.addInclude("sub.map", 10, -1);
  m.bodyIdOffset = 5;
  m.sysVarIdOffset = 6;
  ZaUnlockedMapping copy(m);
  // Equality holds although the two include offsets of the copy fall back to 0 and -1, so those
  // are not compared.
  EXPECT_EQ(copy, m);
  EXPECT_EQ(copy.numSysVars, 9);
  EXPECT_EQ(copy.bodyIdOffset, 0);
  EXPECT_EQ(copy.sysVarIdOffset, -1);
  EXPECT_NE(copy.byBodyId(1), m.byBodyId(1));
  // Editing the copy must leave m alone; with shared transforms both would change and still be
  // equal.
  copy.byBodyId(1)->findByDofCode(1)->setSysVarId(5);
  EXPECT_NE(copy, m);
  copy = m;
  EXPECT_EQ(copy, m);
  m.clear();
  EXPECT_EQ(m.numSysVars, 0);
  EXPECT_EQ(m.byBodyId(1), nullptr);
  EXPECT_EQ(m.includes.count() + m.sliderGroups.count(), 0);
}

//===--- Comparison -------------------------------------------------------===//

TEST_F(ZaMapping, EqualityMatchesBodyMapsByIdAndTablesByPosition) {
  ZaUnlockedMapping a, b;
  add(a, tx(1, 1));
  add(a, tx(2, 2));
  add(b, tx(2, 2));
  add(b, tx(1, 1));
  // The stored count takes no part in equality, and neither does the order of the body maps.
  b.numSysVars = 40;
  EXPECT_EQ(a, b);

  ZaUnlockedMapping c(a);
  c.byBodyId(2)->findByDofCode(1)->setSysVarId(3);
  EXPECT_NE(a, c);
  ZaUnlockedMapping d;
  add(d, tx(1, 1));
  add(d, tx(3, 2));
  EXPECT_NE(a, d);
  ZaUnlockedMapping dup; // body 1 twice: the counts agree, body 2 is missed
  add(dup, tx(1, 1));
  add(dup, tx(1, 1));
  // Compared in both directions, since a lookup of each body of dup in a finds a match every time
  // and only the reverse misses body 2.
  EXPECT_NE(a, dup);
  EXPECT_NE(dup, a);

  ZaUnlockedMapping x(a), y(a);
  x.sliderGroups.append(group("f", {}));
  x.sliderGroups.append(group("g", {}));
  y.sliderGroups.append(group("g", {}));
  y.sliderGroups.append(group("f", {}));
  EXPECT_NE(x, y);
  ZaUnlockedMapping p(a), q(a);
  p.addInclude("s.map", 0, -1);
  q.addInclude("s.map", 0, 3);
  EXPECT_NE(p, q);
  ZaUnlockedMapping t(a);
  t.textureIndexMaps.append({1, 2});
  EXPECT_NE(a, t);
}

TEST_F(ZaMapping, TransformsMatch) {
  ZaUnlockedMapping target, source;
  add(target, tx(1, 1));
  add(target, tx(2, 2));
  add(source, tx(2, 2));
  // The check runs from source to target: each source body needs a matching one in the target,
  // while body 1 of the target may go unmatched.
  EXPECT_TRUE(target.transformsMatch(source, nullptr)); // target extras pass
  EXPECT_EQ(messages(), std::vector<std::string>{});

  EXPECT_FALSE(source.transformsMatch(target, nullptr));
  EXPECT_EQ(messages(),
            std::vector<std::string>{"The source model has extra "
                                     "transformations for body with id of 1."});

  ZaModel model;
  model.createRootBody();
  ZaBody arm;
  arm.setId(1);
  arm.setParentId(0);
  arm.setName("arm");
  model.addBody(arm);
  ztStatus.clear();
  // The model names body 1, so the message gives the name in place of the id.
  EXPECT_FALSE(source.transformsMatch(target, &model));
  EXPECT_EQ(messages(), std::vector<std::string>{"The source model has extra "
                                                 "transformations for body "
                                                 "\"arm\"."});
  ZaUnlockedMapping changed;
  add(changed, tx(1, 5));
  add(changed, tx(2, 6));
  ztStatus.clear();
  // Both bodies differ but one message is expected, so the check stops at the first mismatch.
  EXPECT_FALSE(target.transformsMatch(changed, &model));
  EXPECT_EQ(messages(), std::vector<std::string>{"The transformations do not "
                                                 "match for body \"arm\"."});
  ztStatus.clear();
  ZaUnlockedMapping changed2;
  add(changed2, tx(2, 6));
  // The model has no body 2, so the message falls back to the id.
  EXPECT_FALSE(target.transformsMatch(changed2, &model));
  EXPECT_EQ(messages(), std::vector<std::string>{"The transformations do not "
                                                 "match for body with id of "
                                                 "2."});
}

//===--- Locks ------------------------------------------------------------===//

TEST_F(ZaMapping, LockedMapping) {
  ZaUnlockedMapping m;
  add(m, "3 1 2 3 4 5 6 4 4 -3 0 4 1 7 1 0 -2 0 7 1 6");
  add(m, tx(5, 7));
  ZaLockSet locks;
  // The ids alone lock nothing; until active is set, the lock queries give empty results and
  // variable 7 counts as free.
  locks.ids = {4, 7};
  ZaLockedMapping inactive(m, locks);
  EXPECT_EQ(inactive, m);
  EXPECT_EQ(intsOf(inactive.lockedSysVars(3)), std::vector<int>{});
  EXPECT_EQ(intsOf(inactive.lockedDofCodes(3)), std::vector<int>{});
  ZtArray<int> bodies;
  inactive.bodiesUsingFreeSysVar(bodies, 7);
  EXPECT_EQ(intsOf(bodies), (std::vector<int>{3, 5}));

  locks.active = true;
  const ZaLockedMapping locked(m, locks);
  // Transforms in order tx ty tz ry rx rz: 4, 4, (4 7), (7), none, 6.
  EXPECT_EQ(codesOf(*locked.byBodyId(3)), "1 2 3 5 4 6");
  // One entry per use in transform order, repeats kept: 4 from tx, 4 from ty, 4 and 7 from tz, 7
  // from ry.
  EXPECT_EQ(intsOf(locked.lockedSysVars(3)), (std::vector<int>{4, 4, 4, 7, 7}));
  EXPECT_EQ(intsOf(locked.lockedDofCodes(3)), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(intsOf(locked.lockedSysVars(99)), std::vector<int>{});
  // Variable 7 is locked, so no body is reported even though 3 and 5 use it; 6 is not locked and
  // still gives body 3.
  locked.bodiesUsingFreeSysVar(bodies, 7);
  EXPECT_EQ(intsOf(bodies), std::vector<int>{});
  locked.bodiesUsingFreeSysVar(bodies, 6);
  EXPECT_EQ(intsOf(bodies), std::vector<int>{3});

  const ZaLockedMapping empty;
  EXPECT_FALSE(empty.locks.active);
  EXPECT_TRUE(empty.locks.ids.empty());
}

} // namespace
