// Body-map wrappers: writing rotation angles and translations into a frame
// around the locked variables, the locked combined forms of a transform,
// the lock-aware queries and effective types, comparing lock sets, and the
// wrapper arrays with the motion systems read through them.

#include "rig/pose/ZaBodyMapWrapper.h"

#include "model/ZaBodyObj.h"
#include "rig/transform/ZaLockedTransform.h"

#include "rig/pose/PoseTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace pose;

/// Body 1: tx by 5, rx by 1, ry by 2, rz by 0.5 + v3 + 2 v4; in list order
/// tx ty tz rz ry rx.
const char kRecord[] = "1 1 2 3 6 5 4 5 0 0 1 2 -3 0.5 3 1 4 2";

// The count is asserted first so that the loop cannot index past the expected values. A failed
// assertion leaves only this helper, and the calling test goes on.
void expectValues(const ZaFrame &frame, const std::vector<float> &expected) {
  ASSERT_EQ(frame.count(), int(expected.size()));
  for (int i = 0; i < frame.count(); ++i)
    EXPECT_NEAR(frame[i], expected[std::size_t(i)], 1e-5f)
        << "variable " << i + 1;
}

TEST(FrameWriting, RotationAnglesAroundLockedVariables) {
  auto bodyMap = bodyMapOf(kRecord);
  ASSERT_TRUE(bodyMap);
  // Indexed by axis, X first, and not by the body map's list order rz ry rx.
  const float angles[3] = {0.1f, 0.2f, 0.9f};
  struct Case {
    const char *what;
    ZaLockSet locks;
    std::vector<float> expected;
  };
  // The combination's value is 21.5 at 7s: its change of -20.6 goes to v3
  // and v4 in proportion 1 : 2 over n = 5.
  const Case cases[] = {
      {"no locks", ZaLockSet(), {0.1f, 0.2f, 2.88f, -1.24f, 7}},
      {"rx locked", lockSet(true, {1}), {7, 0.2f, 2.88f, -1.24f, 7}},
      {"inactive", lockSet(false, {1, 3, 4}), {0.1f, 0.2f, 2.88f, -1.24f, 7}},
      // v3 folded into the constant (7.5): v4 alone takes the change.
      {"one term locked", lockSet(true, {3}), {0.1f, 0.2f, 7, -3.3f, 7}},
      {"all terms locked", lockSet(true, {3, 4}), {0.1f, 0.2f, 7, 7, 7}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh frame because a combination is shifted from its current value. From
    // 7s, v3 = 7 - 20.6 * 1/5 = 2.88 and v4 = 7 - 20.6 * 2/5 = -1.24, which gives 0.5 + 2.88 -
    // 2.48 = 0.9. With v3 locked, n is 2 * 2 = 4 and v4 = 7 - 20.6 * 2/4 = -3.3.
    ZaFrame frame = frameOf({7, 7, 7, 7, 7});
    setRotationAngles(frame, {bodyMap.get(), &c.locks}, angles);
    expectValues(frame, c.expected);
  }

  ZaFrame frame = frameOf({7, 7, 7, 7, 7});
  // Two angles are too few, and then not even those two are written. The 7s must survive this call
  // and the next, since the last one starts from them.
  setRotationAngles(frame, {bodyMap.get(), nullptr},
                    arrayOf<float>({0.1f, 0.2f}));
  expectValues(frame, {7, 7, 7, 7, 7});
  setRotationAngles(frame, {nullptr, nullptr}, angles);
  expectValues(frame, {7, 7, 7, 7, 7});
  // A fourth angle is ignored, and a null lock set locks nothing.
  setRotationAngles(frame, {bodyMap.get(), nullptr},
                    arrayOf<float>({0.1f, 0.2f, 0.9f, 4}));
  expectValues(frame, {0.1f, 0.2f, 2.88f, -1.24f, 7});
}

TEST(FrameWriting, TranslationsSkipRotationsAndLockedVariables) {
  auto bodyMap = bodyMapOf(kRecord);
  const float values[3] = {4, 5, 6};
  ZaFrame frame = frameOf({7, 7, 7, 7, 7});
  const ZaLockSet locks = lockSet(true, {5});
  setTranslation(frame, {bodyMap.get(), &locks}, values);
  expectValues(frame, {7, 7, 7, 7, 7});
  // Only tx has a variable, so the 4 goes to v5 while the 5 and 6 are dropped.
  setTranslation(frame, {bodyMap.get(), nullptr}, values);
  expectValues(frame, {7, 7, 7, 7, 4});
}

TEST(FrameWriting, LockedCombinedForms) {
  auto bodyMap = bodyMapOf(kRecord);
  const ZaUnlockedTransform *tx = bodyMap->findByDofCode(1);
  const ZaUnlockedTransform *rz = bodyMap->findByDofCode(6);
  const ZaLockSet locks = lockSet(true, {3, 5});
  ZaFrame frame = frameOf({1, 2, 7, 8, 9});

  // Starts with another axis, a term and a constant, to show that the call replaces them all
  // instead of adding to them.
  ZaCombTranslation t(2, arrayOf<float>({3}), arrayOf<int>({1}), 1);
  lockedCombTranslation(t, {tx, &locks}, frame);
  EXPECT_EQ(t.axis, 0);
  EXPECT_EQ(t.termCount(), 0);
  EXPECT_EQ(t.constant, 9.0f);

  ZaCombRotation r(0, {}, {}, 0);
  lockedCombRotation(r, {rz, &locks}, frame);
  EXPECT_EQ(r.axis, 2);
  EXPECT_EQ(intsOf(r.sysVarIds), (std::vector<int>{4}));
  EXPECT_EQ(r.constant, 7.5f);
  // Folding v3 = 7 into the constant keeps the value: 7.5 + 2 * 8 equals 0.5 + 7 + 2 * 8 = 23.5.
  // The constant is taken from this frame, so the form fits only frames with the same v3.
  EXPECT_EQ(r.value(frame), rz->value(frame));
  // The change of -23 falls on v4 alone: 8 - 23 * 2/4 = -3.5.
  r.setValue(frame, 0.5f);
  expectValues(frame, {1, 2, 7, -3.5f, 9});
}

TEST(WrapperQueries, FreeVariablesAndEffectiveTypes) {
  auto bodyMap = bodyMapOf(kRecord);
  const ZaLockSet locks = lockSet(true, {1, 3});
  const ZaWritableBodyMapWrapper wrapper{bodyMap.get(), &locks};
  // The 99 must be gone afterwards, as the queries replace the array's content. The ids come in
  // list order, tx rz ry rx, without the locked 3 and 1.
  ZtArray<int> ids = arrayOf<int>({99});
  wrapper.unlockedSysVarIds(ids);
  EXPECT_EQ(intsOf(ids), (std::vector<int>{5, 4, 2}));
  wrapper.freeRotationSysVars(ids);
  EXPECT_EQ(intsOf(ids), (std::vector<int>{4, 2}));
  wrapper.freeTranslationSysVars(ids);
  EXPECT_EQ(intsOf(ids), (std::vector<int>{5}));
  ZaWritableBodyMapWrapper{}.freeRotationSysVars(ids);
  EXPECT_EQ(ids.count(), 0);

  const ZaLockSet inactive = lockSet(false, {1});
  // A locked simple transform counts as a combined one, since it becomes a constant without terms:
  // rx goes from 2 to 3, and tx below from 0 to 1. An inactive lock set changes nothing.
  EXPECT_EQ(effectiveType({bodyMap->findByDofCode(4), &locks}), 3);
  EXPECT_EQ(effectiveType({bodyMap->findByDofCode(4), &inactive}), 2);
  EXPECT_EQ(effectiveType({bodyMap->findByDofCode(5), &locks}), 2);
  EXPECT_EQ(effectiveType({bodyMap->findByDofCode(6), nullptr}), 3);
  const ZaLockSet five = lockSet(true, {5});
  EXPECT_EQ(effectiveType({bodyMap->findByDofCode(1), &five}), 1);
  EXPECT_EQ(effectiveType({bodyMap->findByDofCode(2), &five}), 0);
}

TEST(WrapperQueries, SameLockSets) {
  const ZaLockSet emptyActive = lockSet(true, {});
  const ZaLockSet emptyInactive = lockSet(false, {});
  const ZaLockSet oneActive = lockSet(true, {1});
  const ZaLockSet oneInactive = lockSet(false, {1});
  const ZaLockSet twoActive = lockSet(true, {2});
  struct Case {
    const ZaLockSet *a, *b;
    bool same;
  };
  // A null set equals an empty one, whatever the active flag. Once there are ids, both the ids and
  // the flag count, so an inactive {1} differs from an empty set although neither locks a
  // variable.
  const Case cases[] = {
      {nullptr, nullptr, true},
      {nullptr, &emptyActive, true},
      {&emptyInactive, &emptyActive, true},
      {nullptr, &oneActive, false},
      {&oneInactive, &emptyActive, false},
      {&oneActive, &oneActive, true},
      {&oneActive, &oneInactive, false},
      {&oneActive, &twoActive, false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(sameLockSets({nullptr, c.a}, {nullptr, c.b}), c.same);
    // The comparison has to be symmetric, so each pair is also tried the other way round.
    EXPECT_EQ(sameLockSets({nullptr, c.b}, {nullptr, c.a}), c.same);
  }
}

TEST(WrapperArrays, FillingAndMotionSystems) {
  // Body 3: tx by 1; body 1 twice (the later wins); body 7 beyond the
  // array.
  auto mapping =
      mappingOf({"1 1 2 3 6 5 4 0 0 0 0 0 1", "3 1 2 3 6 5 4 1 0 0 0 0 0",
                 "1 1 2 3 6 5 4 0 1 0 0 0 0", "7 1 2 3 6 5 4 1 0 0 0 0 0"},
                lockSet(true, {2}));
  // Slots are indexed by body id, so four of them hold bodies 0 to 3 and the map of body 7 has to
  // be skipped.
  zarig::WritableWrappers wrappers(4, {});
  fillBodyMapWrappers(wrappers, *mapping);
  EXPECT_TRUE(wrappers[0].isEmpty());
  EXPECT_TRUE(wrappers[2].isEmpty());
  EXPECT_EQ(wrappers[1]->bodyMap->simpleTySysVar(), 1);
  EXPECT_EQ(wrappers[3]->bodyMap, mapping->byBodyId(3));
  // The wrapper points at the mapping's own body map and lock set, so the mapping must outlive the
  // wrappers.
  EXPECT_EQ(wrappers[3]->locks, &mapping->locks);
  EXPECT_EQ(zarig::wrapperOf(wrappers, 7), nullptr);
  EXPECT_EQ(zarig::wrapperOf(wrappers, -1), nullptr);
  EXPECT_EQ(zarig::wrapperOf(wrappers, 3), &*wrappers[3]);

  const ZaFrame frame = frameOf({4, 0});
  ZtCoordSystem system = quarterZ(0, 0, 0);
  applyWrappedTransforms(system, frame, *wrappers[3]);
  EXPECT_EQ(system, quarterZ(0, 4, 0)); // T * M: moved along its own X
  // Unlike the call above, this one starts from the identity, so the quarter turn already in
  // system is lost.
  bodyCoordSystemFromWrapper(system, frame, *wrappers[3]);
  EXPECT_EQ(system, translation(4, 0, 0));
  bodyCoordSystemFromWrapper(system, frame, *wrappers[2]);
  EXPECT_EQ(system, coordSystemIdentity);

  // The body belongs to no model, as its id is enough to find the body map. Id 2 has none and
  // gives the identity.
  ZaBodyObj body;
  body.setId(3);
  bodyCoordSystemFromMapping(system, frame, *mapping, body);
  EXPECT_EQ(system, translation(4, 0, 0));
  body.setId(2);
  bodyCoordSystemFromMapping(system, frame, *mapping, body);
  EXPECT_EQ(system, coordSystemIdentity);
}

} // namespace
