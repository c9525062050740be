// Key-frame filling: the spline through one to five keys (constant,
// geodesic and linear, the parabola, the blended inner segment), key
// frames and locked variables kept, frames without ids skipped, keys found
// across gaps and repeated ids, and the pose a walk over the spline reads
// equal to its value. The keys the filling refuses are in the table of
// ZaMotionOpsMessagesTest.cpp.

#include "rig/retarget/ZaKeyFrameSpline.h"

#include "rig/pose/ZaBodyPose.h"
#include "toolkit/math/ZtInterpolation.h"

#include "rig/retarget/RetargetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace retarget;

class KeyFrameFilling : public StatusTest {
protected:
  void SetUp() override {
    StatusTest::SetUp();
    smoothMotion(motion, 6, 12);
    // Keys with poses far from the smooth motion's.
    for (int id : {1, 3, 5, 9, 12}) {
      ZaFrame &f = *motion.findFrame(id);
      for (int k = 0; k < 6; ++k)
        f[k] = 0.1f * float(id) * float(k + 1) * (k % 2 ? -1.0f : 1.0f);
    }
  }

  ZtCoordSystem systemAt(int id) {
    ZtCoordSystem c;
    bodyMapCoordSystem(c, *motion.findFrame(id), *mapping->byBodyId(1));
    return c;
  }

  void fill(std::vector<int> keys, const ZaLockSet *locks = nullptr) {
    fillBodyMotionBetweenKeys(motion, arrayOf<int>(keys),
                              {mapping->byBodyId(1), locks});
  }

  std::unique_ptr<ZaLockedMapping> mapping = sixDofMapping(1);
  ZaMotion motion;
};

TEST_F(KeyFrameFilling, OneKeyChangesNothingTwoKeysInterpolate) {
  const ZaMotion before = motion;
  fill({5});
  EXPECT_TRUE(motion == before);

  const ZtCoordSystem c1 = systemAt(1), c5 = systemAt(5);
  fill({1, 5});
  for (int id = 2; id <= 4; ++id) {
    SCOPED_TRACE(id);
    ZtCoordSystem expected;
    linearInterpolateCoordSystemTo(expected, c1, c5, float(id - 1) / 4);
    expectNear(systemAt(id), expected, 2e-5f);
  }
  EXPECT_EQ(valuesOf(motion, 1), valuesOf(before, 1));
  EXPECT_EQ(valuesOf(motion, 6), valuesOf(before, 6));
}

TEST_F(KeyFrameFilling, ThreeKeysFollowTheParabola) {
  const ZtPoint t1 = systemAt(1).translation(), t5 = systemAt(5).translation(),
                t9 = systemAt(9).translation();
  fill({1, 5, 9});
  for (int id : {2, 4, 7}) {
    SCOPED_TRACE(id);
    const ZtPoint t = systemAt(id).translation();
    const float x = float(id);
    EXPECT_NEAR(t.x, quadraticInterpolate(1, t1.x, 5, t5.x, 9, t9.x, x), 1e-4f);
    EXPECT_NEAR(t.y, quadraticInterpolate(1, t1.y, 5, t5.y, 9, t9.y, x), 1e-4f);
  }
}

TEST_F(KeyFrameFilling, FiveKeysBlendTheInnerSegment) {
  const int keys[] = {1, 3, 5, 9, 12};
  ZtCoordSystem s[5];
  for (int j = 0; j < 5; ++j)
    s[j] = systemAt(keys[j]);
  const ZaMotion before = motion;
  fill({1, 3, 5, 9, 12});
  // Frame 4, between the second and third keys: the segment of the first
  // four keys, its two three-point interpolations blended halfway.
  ZtCoordSystem p, q, expected;
  quadraticInterpolateCoordSystemTo(p, s[0], s[1], s[2], 1, 3, 5, 4);
  quadraticInterpolateCoordSystemTo(q, s[1], s[2], s[3], 3, 5, 9, 4);
  linearInterpolateCoordSystemTo(expected, p, q, 0.5f);
  expectNear(systemAt(4), expected, 2e-5f);
  // Frame 11, after the fourth key: the last segment's three-point
  // interpolation of its last three keys.
  quadraticInterpolateCoordSystemTo(expected, s[2], s[3], s[4], 5, 9, 12, 11);
  expectNear(systemAt(11), expected, 2e-5f);
  for (int id : keys)
    EXPECT_EQ(valuesOf(motion, id), valuesOf(before, id)) << id;
}

TEST_F(KeyFrameFilling, LockedVariablesAndMissingFrames) {
  motion.deleteFrame(3, false);
  const ZaMotion before = motion;
  const ZaLockSet locks = lockSet(true, {2, 5});
  fill({1, 5}, &locks);
  EXPECT_EQ(idsOf(motion), idsOf(before));
  for (int id : {2, 4}) {
    EXPECT_EQ(valuesOf(motion, id)[1], valuesOf(before, id)[1]);
    EXPECT_EQ(valuesOf(motion, id)[4], valuesOf(before, id)[4]);
    EXPECT_NE(valuesOf(motion, id)[0], valuesOf(before, id)[0]);
  }
}

// Keys are the first frame of their id, found across gaps and repeated
// ids: filling with repeats gives what filling without them gives, and the
// repeats stay as they are. A key in a gap is refused.
TEST_F(KeyFrameFilling, KeysAcrossGapsAndRepeatedIds) {
  motion.deleteFrame(6, false);
  motion.deleteFrame(7, false);
  ZaMotion plain = motion;
  for (int id : {2, 5, 9}) {
    ZaFrame repeat(*motion.findFrame(id));
    for (int k = 0; k < 6; ++k)
      repeat[k] = 0.5f + 0.25f * float(k);
    motion.insertFrame(repeat);
  }
  const ZaMotion before = motion;
  const std::vector<int> keys = {1, 5, 8, 9, 12};
  fill(keys);
  fillBodyMotionBetweenKeys(plain, arrayOf<int>(keys),
                            {mapping->byBodyId(1), nullptr});
  EXPECT_FALSE(ztStatus.hasMessages());
  ASSERT_EQ(idsOf(motion), idsOf(before));
  for (int i = 0, p = 0; i < motion.frameCount(); ++i) {
    const ZaFrame &f = *motion.frames[i];
    const std::vector<float> values(f.begin(), f.end());
    if (i > 0 && motion.frames[i - 1]->frameId == f.frameId) {
      const ZaFrame &b = *before.frames[i];
      EXPECT_EQ(values, std::vector<float>(b.begin(), b.end())) << i;
      continue;
    }
    const ZaFrame &q = *plain.frames[p++];
    EXPECT_EQ(values, std::vector<float>(q.begin(), q.end())) << i;
  }
  const ZaMotion filled = motion;
  fill({1, 6, 9});
  EXPECT_TRUE(ztStatus.hasMessages());
  EXPECT_TRUE(motion == filled);
}

// unadjustedPose, as the filling walks frames, gives exactly value's
// rotation and translation for one to six keys: x ascending through every
// segment and past both ends, then going back (the cursor searches again).
TEST_F(KeyFrameFilling, UnadjustedPoseOnAWalkIsTheValue) {
  const float walk[] = {0,  1,  2.5f, 3, 4, 5, 5.5f, 7, 9, 10,
                        12, 13, 4,    2, 8, 1, 11,   6, 6, -3};
  for (int n = 1; n <= 6; ++n) {
    ZtArray<float> knots;
    ZtArray<ZtCoordSystem> systems;
    knots.setSize(n);
    systems.setSize(n);
    for (int j = 0; j < n; ++j) {
      knots[j] = float(2 * j + 1);
      systems[j] = systemAt(2 * j + 1);
    }
    const ZtCatmullRomSpline<ZtCoordSystem> spline(knots, &systems);
    int cursor = 0;
    for (float x : walk) {
      ZtCoordSystem value;
      spline.value(value, x);
      ZtMatrix3 rotation, expected;
      ZtPoint translation;
      spline.unadjustedPose(rotation, translation, x, cursor);
      value.getRotation(expected);
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
          EXPECT_EQ(rotation(r, c), expected(r, c)) << n << " keys, x " << x;
      EXPECT_EQ(translation.x, value.m[12]) << n << " keys, x " << x;
      EXPECT_EQ(translation.y, value.m[13]) << n << " keys, x " << x;
      EXPECT_EQ(translation.z, value.m[14]) << n << " keys, x " << x;
    }
  }
}

TEST(CatmullRomSpline, FewKeysAndNoKeys) {
  ZtArray<ZtCoordSystem> systems;
  systems.setSize(2);
  systems[0] = translation(0, 0, 0);
  systems[1] = translation(4, 0, 0);
  const ZtCatmullRomSpline<ZtCoordSystem> two(arrayOf<float>({2, 6}), &systems);
  ZtCoordSystem out;
  two.value(out, 3);
  expectNear(out, translation(1, 0, 0));
  two.value(out, 10); // beyond the knots: extrapolated
  expectNear(out, translation(8, 0, 0));
  const ZtCatmullRomSpline<ZtCoordSystem> one(arrayOf<float>({2}), &systems);
  one.value(out, 7);
  expectNear(out, translation(0, 0, 0));
  out = translation(5, 5, 5);
  const ZtCatmullRomSpline<ZtCoordSystem> none(ZtArray<float>(), &systems);
  none.value(out, 1);
  expectNear(out, translation(5, 5, 5));
}

TEST(CatmullRomSpline, NotANumberStaysInsideTheSegments) {
  // Four knots: an x that is not a number matches no segment test and
  // must still read the first segment, not the one before it.
  ZtArray<ZtCoordSystem> systems;
  systems.setSize(4);
  for (int i = 0; i < 4; ++i)
    systems[i] = translation(float(i), 0, 0);
  const ZtCatmullRomSpline<ZtCoordSystem> four(arrayOf<float>({0, 1, 2, 3}),
                                               &systems);
  ZtCoordSystem out;
  four.value(out, std::nanf(""));
  EXPECT_TRUE(std::isnan(out.translation().x));
  four.value(out, 1.5f);
  expectNear(out, translation(1.5f, 0, 0));
}

} // namespace
