// Driven bodies and skeleton matching: the roots' tolerance, candidates
// told apart by names, moved translations, lock sets on one side, the pairs
// of chosen candidates only, the highest driven bodies, and a chain deeper
// than any recursion would go.

#include "rig/pose/ZaSkeletonMatch.h"

#include "model/ZaBody.h"
#include "toolkit/containers/ZtOwnedList.h"

#include "rig/pose/PoseTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace pose;

// One body to create, its fields in the order createBody takes them. The lists in this file put a
// parent ahead of its children, so that it already exists when a child refers to it by parentId.
struct Named {
  int id;
  int parentId;
  const char *name;
  ZtCoordSystem local;
};

/// A model with the identity root and the bodies, added in this order.
void build(ZaModel &model, const std::vector<Named> &bodies) {
  // The root gets no entry in the list. It has to come first, because top-level entries name it as
  // parent 0.
  model.createRootBody();
  for (const Named &b : bodies)
    ASSERT_TRUE(model.createBody(b.id, b.parentId, b.name, b.local));
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The pairs come out in the map's own iteration order and are compared with the expected lists
// position by position. That is why those lists are written sorted by the first name.
Pairs pairsOf(const ZaBodyNameMap &names) {
  Pairs out;
  for (const auto &pair : names)
    out.emplace_back(pair.first.cStr(), pair.second.cStr());
  return out;
}

/// Matches and gives the pairs; a map holding ("unchanged", "") on failure.
Pairs match(const ZaModel &a, const ZaLockedMapping &ma, const ZaModel &b,
            const ZaLockedMapping &mb, bool moved = false) {
  // The seeded entry is a marker: a successful match has to replace the whole content, not just
  // add to it, and a failed one has to leave the marker in place. The check on count() below ties
  // both to the returned flag.
  ZaBodyNameMap names = {{ZtStr("unchanged"), ZtStr("")}};
  const bool matched = matchSkeleton(a, ma, b, mb, &names, moved);
  EXPECT_EQ(matched, names.count(ZtStr("unchanged")) == 0);
  return pairsOf(names);
}

// Equal to the seed in match(), so comparing with it proves both that the match failed and that no
// partial pairs were left behind.
const Pairs kFailed = {{"unchanged", ""}};
const char *const kRoot = "ReferenceSystemZero";

TEST(SkeletonMatch, NothingDrivenBelowTheRootsMatchesAtOnce) {
  ZaModel a, b;
  build(a, {{1, 0, "Hip", translation(0, 1, 0)}});
  build(b, {{1, 0, "Pelvis", translation(5, 0, 0)},
            {2, 0, "Tail", translation(0, 0, 0)}});
  // Body 1 has a body map that drives nothing.
  auto mapping = mappingOf({"1 1 2 3 4 5 6 0 0 0 0 0 0"});
  // B has one body more and its rest positions differ, yet only the roots are compared and paired,
  // because no variable drives anything below them on either side.
  EXPECT_EQ(match(a, *mapping, b, *mapping), (Pairs{{kRoot, kRoot}}));
}

// Each case shifts a single element of B's root system. Elements 1 and 10 belong to the rotation,
// 12 to 14 to the translation, and both parts have to accept 0.0009 and reject 0.002. The negative
// delta makes sure the size of the difference counts, not its sign.
TEST(SkeletonMatch, TheRootsAgreeWithinATolerance) {
  struct Case {
    float delta;
    int element;
    bool matches;
  } cases[] = {{0.0009f, 1, true},
               {0.002f, 1, false},
               {-0.002f, 10, false},
               {0.0009f, 14, true},
               {0.002f, 12, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.delta) + " at " + std::to_string(c.element));
    ZaModel a, b;
    build(a, {});
    build(b, {});
    ZtCoordSystem shifted = coordSystemIdentity;
    shifted.m[c.element] += c.delta;
    b.bodyById(0)->setTransform(shifted);
    ZaLockedMapping none;
    // Null for the names asks for the verdict alone.
    EXPECT_EQ(matchSkeleton(a, none, b, none, nullptr, false), c.matches);
  }
}

/// A: Arm and Leg below the root, holding Hand and Foot; B: two children
/// named as given, holding Hand1 and Hand2. All children rest and move
/// alike on both sides, so only names tell them apart.
void twoLimbs(ZaModel &a, ZaModel &b, const char *first, const char *second) {
  build(a, {{1, 0, "Arm", translation(1, 0, 0)},
            {2, 0, "Leg", translation(1, 0, 0)},
            {3, 1, "Hand", translation(0, 1, 0)},
            {4, 2, "Foot", translation(0, 1, 0)}});
  build(b, {{1, 0, first, translation(1, 0, 0)},
            {2, 0, second, translation(1, 0, 0)},
            {3, 1, "Hand1", translation(0, 1, 0)},
            {4, 2, "Hand2", translation(0, 1, 0)}});
}

// After the body id and six numbers for the order, a record lists the variables driving tx ty tz
// rx ry rz, with 0 for none. Variable 1 thus turns both limbs about X and variable 2 both bodies
// below them about Y. Sharing the variables is what leaves Arm and Leg with two equal candidates
// each.
std::unique_ptr<ZaLockedMapping> twoLimbMapping(ZaLockSet locks = {}) {
  return mappingOf({"1 1 2 3 4 5 6 0 0 0 1 0 0", "2 1 2 3 4 5 6 0 0 0 1 0 0",
                    "3 1 2 3 4 5 6 0 0 0 0 2 0", "4 1 2 3 4 5 6 0 0 0 0 2 0"},
                   locks);
}

TEST(SkeletonMatch, NamesTellQualifyingCandidatesApart) {
  struct Case {
    const char *first, *second;
    Pairs pairs;
  } cases[] = {
      // The trials of both candidates match the hands; only the chosen
      // one's pairs count, so Hand and Foot follow their limbs.
      {"Arm",
       "Leg",
       {{"Arm", "Arm"},
        {"Foot", "Hand2"},
        {"Hand", "Hand1"},
        {"Leg", "Leg"},
        {kRoot, kRoot}}},
      {"Leg",
       "Arm",
       {{"Arm", "Arm"},
        {"Foot", "Hand1"},
        {"Hand", "Hand2"},
        {"Leg", "Leg"},
        {kRoot, kRoot}}},
      {"Left", "Right", kFailed}, // neither carries Arm
      {"Arm", "Arm", kFailed},    // both do
      {"Arm", "Knee", kFailed},   // Leg finds two and neither of its name
  };
  // In the swapped case B's body 1 is Leg and holds Hand1, so A's Leg takes body 1 and its Foot
  // goes to Hand1, while Arm takes body 2 and Hand goes to Hand2. The names Hand and Foot need no
  // counterpart in B, since below a chosen limb there is just one candidate.
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.second);
    ZaModel a, b;
    twoLimbs(a, b, c.first, c.second);
    EXPECT_EQ(match(a, *twoLimbMapping(), b, *twoLimbMapping()), c.pairs);
  }
}

// With Knee, Arm has a partner by name but Leg has none, so the whole call fails and the caller's
// old entry "before" must survive. With Leg the entry is overwritten. No root pair appears,
// because matchChildren records what lies below the two bodies it is given.
TEST(SkeletonMatch, MatchChildrenWritesOnlyWhatItMatched) {
  for (const char *second : {"Knee", "Leg"}) {
    ZaModel a, b;
    twoLimbs(a, b, "Arm", second);
    ZaBodyNameMap names = {{ZtStr("Arm"), ZtStr("before")}};
    const bool matched =
        matchChildren(*a.bodyById(0), *b.bodyById(0), *twoLimbMapping(),
                      *twoLimbMapping(), names, false);
    EXPECT_EQ(matched, std::string(second) == "Leg");
    EXPECT_EQ(pairsOf(names), matched ? (Pairs{{"Arm", "Arm"},
                                               {"Foot", "Hand2"},
                                               {"Hand", "Hand1"},
                                               {"Leg", "Leg"}})
                                      : (Pairs{{"Arm", "before"}}));
  }
}

TEST(SkeletonMatch, ChildrenMustAgreeInCountsRestAndBodyMaps) {
  // Starts from two limbs that match, changes B or its mapping and matches again, so the one
  // change must be the cause of a failure. Both mappings are built anew for each call.
  auto differs = [](void (*change)(ZaModel & b, ZaLockedMapping & mb)) {
    ZaModel a, b;
    twoLimbs(a, b, "Arm", "Leg");
    auto ma = twoLimbMapping(), mb = twoLimbMapping();
    change(b, *mb);
    return match(a, *ma, b, *mb);
  };
  // The added Tail is driven by nothing, but it gives B's root three children against two.
  EXPECT_EQ(differs([](ZaModel &b, ZaLockedMapping &) {
              b.createBody(5, 0, "Tail", translation(0, 0, 0));
            }),
            kFailed);
  EXPECT_EQ(differs([](ZaModel &b, ZaLockedMapping &) {
              b.bodyById(4)->setTransform(quarterZ(0, 1, 0));
            }),
            kFailed);
  // The rest position is 0.002 off, the same step that the root test rejects.
  EXPECT_EQ(differs([](ZaModel &b, ZaLockedMapping &) {
              b.bodyById(4)->setTransform(translation(0, 1.002f, 0));
            }),
            kFailed);
  // Variable 2 still drives the body, but about Z instead of Y. The old body map is deleted before
  // its successor for the same body is added, and release() hands that one over to the mapping.
  EXPECT_EQ(differs([](ZaModel &, ZaLockedMapping &mb) {
              mb.deleteBodyMap(3);
              mb.addBodyMap(bodyMapOf("3 1 2 3 4 5 6 0 0 0 0 0 2").release());
            }),
            kFailed);
  // A body map on one side only.
  EXPECT_EQ(
      differs([](ZaModel &, ZaLockedMapping &mb) { mb.deleteBodyMap(4); }),
      kFailed);
}

// Variable 1 drives ty, and the hips rest at heights 1 and 3. With the moved flag set, the driven
// translation excuses the difference; without it, the same pair fails.
TEST(SkeletonMatch, AMovedTranslationMayRestElsewhere) {
  ZaModel a, b;
  build(a, {{1, 0, "Hip", translation(0, 1, 0)}});
  build(b, {{1, 0, "Hip", translation(0, 3, 0)}});
  auto mapping = mappingOf({"1 1 2 3 4 5 6 0 1 0 0 0 0"});
  EXPECT_EQ(match(a, *mapping, b, *mapping, false), kFailed);
  EXPECT_EQ(match(a, *mapping, b, *mapping, true),
            (Pairs{{"Hip", "Hip"}, {kRoot, kRoot}}));
  // A rotation alone does not excuse another rest position.
  auto turning = mappingOf({"1 1 2 3 4 5 6 0 0 0 1 0 0"});
  EXPECT_EQ(match(a, *turning, b, *turning, true), kFailed);
}

// An inactive empty set counts the same as none at all. Otherwise both the active flag and the
// members must agree: the fourth case differs in the flag alone, the fifth in the member alone.
TEST(SkeletonMatch, LockSetsMustAgree) {
  ZaModel a, b;
  twoLimbs(a, b, "Arm", "Leg");
  const ZaLockSet none, inactive = lockSet(false, {}),
                        held = lockSet(true, {1});
  struct Case {
    ZaLockSet locksA, locksB;
    bool matches;
  } cases[] = {{none, inactive, true},
               {held, held, true},
               {held, none, false},
               {lockSet(false, {1}), held, false},
               {held, lockSet(true, {2}), false}};
  for (const Case &c : cases) {
    ZaBodyNameMap names;
    EXPECT_EQ(matchSkeleton(a, *twoLimbMapping(c.locksA), b,
                            *twoLimbMapping(c.locksB), &names, false),
              c.matches);
  }
}

// The model named empty never gets a root body, and it is tried on either side. The last call
// shows that one model may stand on both sides and that a lone root is enough for a match.
TEST(SkeletonMatch, WithoutARootNothingMatches) {
  ZaModel a, empty;
  build(a, {});
  ZaLockedMapping none;
  ZaBodyNameMap names;
  EXPECT_FALSE(matchSkeleton(a, none, empty, none, &names, false));
  EXPECT_FALSE(matchSkeleton(empty, none, a, none, &names, false));
  EXPECT_TRUE(matchSkeleton(a, none, a, none, &names, false));
  EXPECT_EQ(pairsOf(names), (Pairs{{kRoot, kRoot}}));
}

TEST(DrivenBodies, TopMappedBodiesAndDrivenDescendants) {
  // Branch 1: Spine (driven) above Neck (driven); branch 2: Leg (still)
  // above Knee (driven) and Foot (driven) as siblings; branch 3 is still.
  ZaModel model;
  build(model, {{1, 0, "Spine", translation(0, 0, 0)},
                {2, 0, "Leg", translation(0, 0, 0)},
                {3, 0, "Tail", translation(0, 0, 0)},
                {4, 1, "Neck", translation(0, 0, 0)},
                {5, 2, "Knee", translation(0, 0, 0)},
                {6, 2, "Foot", translation(0, 0, 0)}});
  auto mapping =
      mappingOf({"1 1 2 3 4 5 6 1 0 0 0 0 0", "4 1 2 3 4 5 6 0 0 0 2 0 0",
                 "5 1 2 3 4 5 6 0 0 0 0 3 0", "6 1 2 3 4 5 6 0 0 0 0 0 4",
                 "3 1 2 3 4 5 6 0 0 0 0 0 0"});
  ZtList<ZaGenericBody *> tops;
  topMappedBodies(tops, model, *mapping);
  std::vector<std::string> names;
  zt::forEachIn(tops,
                [&](ZaGenericBody *b) { names.push_back(b->name().cStr()); });
  // Neck is left out because the driven Spine lies above it. Leg has no body map, so the search
  // goes on below it and finds both of its children. Tail has a body map with six zeros, which
  // does not count as driven.
  EXPECT_EQ(names, (std::vector<std::string>{"Spine", "Knee", "Foot"}));

  EXPECT_TRUE(hasDrivenDescendant(*model.bodyById(0), *mapping));
  EXPECT_TRUE(hasDrivenDescendant(*model.bodyById(2), *mapping));
  // Neck is driven itself but has no children: a body does not count as its own descendant.
  EXPECT_FALSE(hasDrivenDescendant(*model.bodyById(4), *mapping));
  EXPECT_FALSE(hasDrivenDescendant(*model.bodyById(3), *mapping));
  ZaModel rootless;
  // Without a root the list is left as it was, so the three entries of the first call remain; it
  // is not cleared.
  topMappedBodies(tops, rootless, *mapping);
  EXPECT_EQ(tops.count(), 3);
}

TEST(SkeletonMatch, AChainDeeperThanAnyRecursionMatches) {
  const int depth = 100000;
  ZaModel a, b;
  a.createRootBody();
  b.createRootBody();
  auto mapping = std::make_unique<ZaLockedMapping>();
  // Each body hangs from the one before it, body 1 from the root, and both models get the same
  // names and rest systems.
  for (int id = 1; id <= depth; ++id) {
    const std::string name = "b" + std::to_string(id);
    ASSERT_TRUE(a.createBody(id, id - 1, name.c_str(), translation(0, 1, 0)));
    ASSERT_TRUE(b.createBody(id, id - 1, name.c_str(), translation(0, 1, 0)));
  }
  // Only the deepest body is driven, so nothing short of walking all 100000 levels can find it.
  mapping->addBodyMap(
      bodyMapOf(std::to_string(depth) + " 1 2 3 4 5 6 0 0 0 1 0 0").release());
  ZaBodyNameMap names;
  ASSERT_TRUE(matchSkeleton(a, *mapping, b, *mapping, &names, false));
  // One pair for each body of the chain and one for the roots.
  EXPECT_EQ(names.size(), std::size_t(depth) + 1);
  EXPECT_TRUE(hasDrivenDescendant(*a.bodyById(0), *mapping));
  ZtList<ZaGenericBody *> tops;
  topMappedBodies(tops, a, *mapping);
  ASSERT_EQ(tops.count(), 1);
  EXPECT_EQ(zt::lastOwned(tops)->id(), depth);
}

} // namespace
