// Combinations of system variables and the four transform classes: values,
// the least-norm setting, folding locked terms, applying, printing, the DOF
// table and the lock-aware queries.

#include "rig/motion/ZaFrame.h"
#include "rig/transform/ZaDofCodes.h"
#include "rig/transform/ZaLockedTransform.h"
#include "rig/transform/ZaUnlockedTransform.h"

#include "toolkit/math/ZtCoordSystem.h"

#include "rig/RigTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

namespace {

// Checks transforms and combinations of system variables on small hand-computed frames. A
// combination's value is its constant plus each coefficient times its variable, and setting a
// value spreads the change over the variables with the least-norm rule. Variable ids count from 1,
// so id 3 reads f[2], and id 0 means that no variable is mapped. Later tests build on this: a
// transform applies its value to a coordinate system, and a lock set turns locked terms into
// constants.
ZaSysVarComb comb(float constant, std::vector<int> ids,
                  std::vector<float> coefficients) {
  return ZaSysVarComb(arrayOf(coefficients), arrayOf(ids), constant);
}

template <typename T> std::string printed(const T &printable) {
  std::ostringstream out;
  printable.print(out);
  return out.str();
}

// The value is 1 + 2 * 1 - 1 * 0.5 = 2.5. Setting 4 leaves a difference of 1.5 and n = 2 * 2 + 1 *
// 1 = 5, so f[2] grows by 1.5 * 2 / 5 = 0.6 and f[4] by 1.5 * -1 / 5 = -0.3.
TEST(ZaSysVarComb, ValueAndLeastNormSetting) {
  const ZaSysVarComb c = comb(1, {3, 5}, {2.0f, -1.0f});
  ZaFrame f = frameOf({0, 0, 1, 0, 0.5f});
  EXPECT_FLOAT_EQ(c.value(f), 2.5f);
  c.setValue(f, 4);
  EXPECT_FLOAT_EQ(f[2], 1.6f);
  EXPECT_FLOAT_EQ(f[4], 0.2f);
  EXPECT_FLOAT_EQ(c.value(f), 4.0f);

  // Setting the value a frame already has must leave it exactly equal, without rounding drift.
  ZaFrame same = f;
  c.setValue(same, c.value(same));
  EXPECT_EQ(same, f);
  ZaFrame zero = f;
  // With zero coefficients or no terms n is 0, and with a NaN coefficient it is NaN. Dividing by
  // either would spoil the frame, so it has to stay as it was.
  comb(1, {3, 5}, {0, 0}).setValue(zero, 10);
  EXPECT_EQ(zero, f);
  comb(1, {}, {}).setValue(zero, 10);
  EXPECT_EQ(zero, f);
  comb(1, {3}, {NAN}).setValue(zero, 10);
  EXPECT_EQ(zero, f);
}

TEST(ZaSysVarComb, TermsBeyondTheFrameAndRepeatedVariables) {
  ZaFrame f = frameOf({1, 2});
  // Id 9 lies past the two values, so its term adds nothing to the value. Its coefficient must
  // stay out of n too: with it n would be 26 instead of 1, and f[0] would hardly move.
  const ZaSysVarComb beyond = comb(0, {1, 9}, {1, 5});
  EXPECT_FLOAT_EQ(beyond.value(f), 1.0f);
  beyond.setValue(f, 3);
  EXPECT_EQ(f.count(), 2);
  EXPECT_FLOAT_EQ(f[0], 3.0f); // only term 1 takes part: n = 1
  EXPECT_FLOAT_EQ(f[1], 2.0f);

  // Variable 1 in two terms (a = 1, b = 2): it gets (d - s)(a + b) / n.
  ZaFrame g = frameOf({0});
  // Here d = 5, s = 0, a + b = 3 and n = 1 + 4 = 5, which gives 3.
  comb(0, {1, 1}, {1, 2}).setValue(g, 5);
  EXPECT_FLOAT_EQ(g[0], 5.0f * 3.0f / 5.0f);
}

TEST(ZaSysVarComb, EqualityEditsAndFolding) {
  EXPECT_EQ(comb(1, {1, 2}, {3, 4}), comb(1, {1, 2}, {3, 4}));
  // Equality goes by the order of the terms: the same sum with its terms swapped counts as
  // different.
  EXPECT_NE(comb(1, {1, 2}, {3, 4}), comb(1, {2, 1}, {4, 3}));
  EXPECT_NE(comb(1, {1}, {3}), comb(2, {1}, {3}));

  ZaSysVarComb c = comb(0, {1, 2, 3, 4}, {10, 20, 30, 40});
  // The numbers are positions, not variable ids. They may come unsorted, repeated or out of range:
  // positions 0 and 2 go once each, while 7 and -1 are ignored.
  c.removeTerms(arrayOf<int>({2, 0, 2, 7, -1}));
  EXPECT_EQ(intsOf(c.sysVarIds), (std::vector<int>{2, 4}));
  EXPECT_EQ(c.coefficients[1], 40.0f);
  c.removeTerm(0);
  EXPECT_EQ(intsOf(c.sysVarIds), (std::vector<int>{4}));
  c.addTerm(6, 0.5f);
  EXPECT_EQ(intsOf(c.sysVarIds), (std::vector<int>{4, 6}));

  const ZaFrame f = frameOf({1, 2, 3});
  const ZaSysVarComb all = comb(1, {1, 2, 9}, {2, 3, 4});
  ZaLockSet inactive;
  inactive.ids = {1, 2};
  // Nothing is folded without a lock set, nor with an inactive one, even when that one lists ids.
  EXPECT_EQ(all.reduceLocked(nullptr, f), all);
  EXPECT_EQ(all.reduceLocked(&inactive, f), all);
  ZaLockSet locks;
  locks.active = true;
  locks.ids = {2, 9};
  const ZaSysVarComb reduced = all.reduceLocked(&locks, f);
  // Locked variable 2 holds 2 and adds 3 * 2 = 6 to the constant; variable 9 is beyond the frame
  // and adds 0. Variable 1 stays a term, and both forms give 9 for this frame.
  EXPECT_EQ(reduced, comb(1 + 3 * 2 + 0, {1}, {2}));
  EXPECT_FLOAT_EQ(reduced.value(f), all.value(f));
}

TEST(ZaUnlockedTransform, ApplyValueAndSetValue) {
  ZtCoordSystem system = coordSystemIdentity;
  ZaFrame f = frameOf({0.5f, 2});
  // Id 0 maps no variable, so applying the rotation leaves the system unchanged.
  ZaRotation(2, 0).apply(f, system);
  EXPECT_EQ(system, coordSystemIdentity);

  // A combination without terms is worth its constant, here a turn of 0.5 about axis 2, the Z
  // axis. The following translation goes onto the same system, so the order of the two steps
  // counts.
  ZaCombRotation(2, ZtArray<float>(), ZtArray<int>(), 0.5f).apply(f, system);
  ZtCoordSystem expected = coordSystemIdentity;
  expected.preRotateZ(0.5f);
  EXPECT_EQ(system, expected);

  ZaTranslation(1, 2).apply(f, system);
  expected.preTranslateY(2);
  EXPECT_EQ(system, expected);

  // A simple variable beyond the frame reads 0 and writes nothing.
  const ZaTranslation far(0, 5);
  EXPECT_EQ(far.value(f), 0.0f);
  far.setValue(f, 9);
  EXPECT_EQ(f, frameOf({0.5f, 2}));
  ZaRotation(0, 2).setValue(f, 7);
  EXPECT_EQ(f[1], 7.0f);
}

TEST(ZaUnlockedTransform, EqualsAndPrint) {
  const ZaCombTranslation ct(1, arrayOf<float>({0.5f, 2}), arrayOf<int>({3, 4}),
                             1);
  EXPECT_TRUE(ZaRotation(1, 3).equals(ZaRotation(1, 3)));
  EXPECT_FALSE(ZaRotation(1, 3).equals(ZaRotation(1, 4)));
  EXPECT_FALSE(ZaRotation(1, 3).equals(ZaRotation(2, 3)));
  // Axis and variable match here, so the difference in class alone must make them unequal. The
  // simple and combined translations are compared both ways round, because each class has to
  // reject the other.
  EXPECT_FALSE(ZaRotation(1, 3).equals(ZaTranslation(1, 3)));
  EXPECT_TRUE(ct.equals(ZaCombTranslation(ct)));
  EXPECT_FALSE(ct.equals(ZaTranslation(1, 3)));
  EXPECT_FALSE(ZaTranslation(1, 3).equals(ct));

  EXPECT_EQ(printed(ZaTranslation(0, 7)), "Translation  XAxis  7");
  // Axis 5 is out of range and prints as ZAxis.
  EXPECT_EQ(printed(ZaRotation(5, 2)), "Rotation  ZAxis  2");
  EXPECT_EQ(printed(ct), "CombTranslation  YAxis  \n"
                         "  System Variables:\n  3\n  4\n"
                         "  Coefficients:\n  0.5\n  2");
  // The constant 1 does not appear in the text, and both headings stay when there are no terms.
  EXPECT_EQ(printed(ZaCombRotation(0, ZtArray<float>(), ZtArray<int>(), 1)),
            "CombRotation  XAxis  \n  System Variables:\n  Coefficients:\n");
}

TEST(ZaDofCodes, TableAndNames) {
  struct Case {
    int type, axis, code, slot;
  };
  // Types 0 and 1 give codes 1 to 3 and slots 3 to 5; types 2 and 3 give codes 4 to 6 and slots 0
  // to 2. The last three rows have an axis out of range: they get the first code of their kind and
  // slot 3, even for rotations.
  const Case cases[] = {{0, 0, 1, 3}, {1, 1, 2, 4},  {0, 2, 3, 5},
                        {2, 0, 4, 0}, {3, 1, 5, 1},  {2, 2, 6, 2},
                        {0, 7, 1, 3}, {2, -1, 4, 3}, {3, 3, 4, 3}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    ZaTranslation t(c.axis, 1);
    // Overwriting the type lets one class stand for all four types, so the table functions must go
    // by this field.
    t.type = c.type;
    EXPECT_EQ(dofCode(t), c.code);
    EXPECT_EQ(dofSlotIndex(t), c.slot);
  }
  for (int code = 1; code <= 6; ++code) {
    int axis = -1, kind = -1;
    ASSERT_TRUE(dofKindAndAxis(code, &axis, &kind));
    // Code 5, for example, gives axis 1 and kind 2.
    EXPECT_EQ(axis, (code - 1) % 3);
    EXPECT_EQ(kind, code <= 3 ? 1 : 2);
    EXPECT_EQ(dofCodeFromName(dofName(code)), code);
  }
  int axis = 9, kind = 9;
  EXPECT_FALSE(dofKindAndAxis(0, &axis, &kind));
  EXPECT_FALSE(dofKindAndAxis(7, &axis, &kind));
  // A rejected code leaves both outputs at 9.
  EXPECT_EQ(axis + kind, 18);
  EXPECT_TRUE(dofName(7).isNull());
  EXPECT_EQ(dofCodeFromName("RY"), 5);
  EXPECT_EQ(dofCodeFromName("x"), -1);
  EXPECT_EQ(dofCodeFromName("rxx"), -1);

  EXPECT_EQ(transformTypeName(1, false), "Combination Translation");
  EXPECT_EQ(transformTypeName(3, true), "CR");
  EXPECT_TRUE(transformTypeName(4, true).isNull());
  EXPECT_EQ(axisName(ZaRotation(1, 0), false), "YAxis");
  EXPECT_EQ(axisName(ZaRotation(2, 0), true), "Z");
  // A bad axis has no name here, whereas writeAxis below writes ZAxis for 7.
  EXPECT_TRUE(axisName(ZaRotation(3, 0), true).isNull());
  std::ostringstream out;
  writeAxis(writeAxis(writeAxis(out, 0), 1), 7);
  EXPECT_EQ(out.str(), "XAxisYAxisZAxis");
}

TEST(ZaLockedTransform, LockAwareQueries) {
  ZaLockSet locks;
  locks.active = true;
  locks.ids = {4};
  // Variable 4 appears twice, to show that the lists keep order and repeats and that a lock drops
  // both terms.
  const ZaCombRotation cr(0, arrayOf<float>({1, 1, 1}), arrayOf<int>({4, 2, 4}),
                          0);
  const ZaTranslation locked(0, 4), free(1, 2), unmapped(2);

  EXPECT_EQ(intsOf(transformSysVarIds(cr)), (std::vector<int>{4, 2, 4}));
  EXPECT_EQ(intsOf(transformSysVarIds(unmapped)), std::vector<int>{});
  EXPECT_EQ(intsOf(unlockedSysVarIds({&cr, &locks})), std::vector<int>{2});
  EXPECT_EQ(intsOf(unlockedSysVarIds({&cr, nullptr})),
            (std::vector<int>{4, 2, 4}));
  EXPECT_TRUE(usesSysVar(cr, 4));
  EXPECT_FALSE(usesFreeSysVar({&cr, &locks}, 4));
  EXPECT_TRUE(usesFreeSysVar({&cr, &locks}, 2));
  // Id 0 marks an unmapped transform, so it never counts as a used variable.
  EXPECT_FALSE(usesSysVar(unmapped, 0));

  int id = -1;
  EXPECT_FALSE(freeSysVar({&locked, &locks}, &id));
  EXPECT_FALSE(freeSysVar({&unmapped, &locks}, &id));
  // A combination has no single free variable, even without locks. The failed calls must also
  // leave id alone, as the check for -1 shows.
  EXPECT_FALSE(freeSysVar({&cr, nullptr}, &id));
  EXPECT_EQ(id, -1);
  EXPECT_TRUE(freeSysVar({&free, &locks}, &id));
  EXPECT_EQ(id, 2);

  // A locked simple transform is named as a combination, since its value no longer follows a free
  // variable. An unmapped one keeps its simple name, and so does a locked one once the set is
  // inactive.
  EXPECT_EQ(lockedTypeName({&locked, &locks}, false),
            "Combination Translation");
  EXPECT_EQ(lockedTypeName({&locked, &locks}, true), "CT");
  EXPECT_EQ(lockedTypeName({&free, &locks}, true), "T");
  EXPECT_EQ(lockedTypeName({&unmapped, &locks}, true), "T");
  const ZaRotation lockedRotation(0, 4);
  EXPECT_EQ(lockedTypeName({&lockedRotation, &locks}, true), "CR");
  locks.active = false;
  EXPECT_EQ(lockedTypeName({&locked, &locks}, true), "T");
}

} // namespace
