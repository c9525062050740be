// Frame interpolation (the keys at x = 0 and 1, tags by x or merged, the
// short way between two rotations, attributes present in one frame only)
// and fitting body DOFs (reproducing a system in any transform order, near
// gimbal lock too, the other Euler triple for a lacking axis, the checks'
// messages, continuity with a reference frame).

#include "rig/retarget/ZaFrameFitting.h"

#include "rig/pose/ZaBodyPose.h"
#include "rig/transform/ZaArrayAppend.h"

#include "rig/retarget/RetargetTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace retarget;

constexpr float kPi = 3.14159265f;

/// Two frames of body 1 (tx..rz by 1..6) and a tag each.
struct Keys {
  std::unique_ptr<ZaLockedMapping> mapping = sixDofMapping(1);
  ZaFrame a = frameOf({1, 2, 3, 0.1f, 0.2f, 0.3f}, 4);
  ZaFrame b = frameOf({3, 6, -1, 0.3f, -0.2f, 0.5f}, 5);
  Keys() {
    a.setTag("pose", "a");
    b.setTag("pose", "b");
  }
};

TEST(FrameInterpolation, KeysAtTheEndsAndTagsByX) {
  Keys k;
  struct Case {
    float x;
    std::vector<float> values;
    const char *tag;
  };
  const Case cases[] = {
      {0.0f, {1, 2, 3, 0.1f, 0.2f, 0.3f}, "a"},
      {0.25f, {1.5f, 3, 2, 0, 0, 0}, "a"},
      {0.5f, {2, 4, 1, 0, 0, 0}, "b"},
      {1.0f, {3, 6, -1, 0.3f, -0.2f, 0.5f}, "b"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.x);
    ZaFrame out(9, 6);
    interpolateFrames(out, k.a, k.b, *k.mapping, false, c.x);
    EXPECT_EQ(out.frameId, 9);
    EXPECT_STREQ(out.findTag("pose").cStr(), c.tag);
    // Translations are linear; rotations at the ends are the keys'.
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(out[i], c.values[std::size_t(i)], 1e-6f);
    if (c.x == 0.0f || c.x == 1.0f)
      expectValuesNear(std::vector<float>(out.begin(), out.end()), c.values);
  }
  ZaFrame out(9, 6);
  interpolateFrames(out, k.a, k.b, *k.mapping, false, std::nanf(""));
  EXPECT_STREQ(out.findTag("pose").cStr(), "b");
}

TEST(FrameInterpolation, ThreeRotationsTurnTheShortWay) {
  // 95 and -95 degrees about Z: 170 degrees apart through the half turn.
  const float z = 95.0f * kPi / 180.0f;
  auto mapping = sixDofMapping(1);
  const ZaFrame a = frameOf({0, 0, 0, 0, 0, z});
  const ZaFrame b = frameOf({0, 0, 0, 0, 0, -z});
  ZaFrame out(1, 6);
  interpolateFrames(out, a, b, *mapping, false, 0.5f);
  // The half turn, as the triple nearest to a's angles (pi, not -pi).
  EXPECT_NEAR(out[5], kPi, 1e-5f);
  EXPECT_NEAR(out[3], 0.0f, 1e-5f);
  EXPECT_NEAR(out[4], 0.0f, 1e-5f);
  interpolateFrames(out, a, b, *mapping, false, 0.25f);
  EXPECT_NEAR(out[5], z + 42.5f * kPi / 180.0f, 1e-5f);
}

TEST(FrameInterpolation, AttributesAndMergedTags) {
  Keys k;
  ZaUnlockedBodyMap &bodyMap = *k.mapping->byBodyId(1);
  ZaBodyMapAttribute open;
  open.name = "open";
  open.valueType = 1;
  zarig::append(bodyMap.attributes, open);
  // Present in b only (as its tag): b's value at every x.
  k.b.setTag("body1.open", "0.75");
  k.a.setTag("note", "kept");
  ZaFrame out(9, 6);
  interpolateFrames(out, k.a, k.b, *k.mapping, true, 0.25f);
  EXPECT_STREQ(out.findTag("body1.open").cStr(), "0.75");
  // The attribute's tag is written once; "pose" of both keys twice.
  std::vector<std::string> names;
  zt::forEachIn(*out.tags,
                [&](const ZaFrameTag &t) { names.push_back(t.name.cStr()); });
  EXPECT_EQ(names,
            (std::vector<std::string>{"body1.open", "pose", "note", "pose2"}));
  EXPECT_STREQ(out.findTag("pose2").cStr(), "b");

  // Present in both: blended in double.
  k.a.setTag("body1.open", "0.25");
  interpolateFrames(out, k.a, k.b, *k.mapping, false, 0.5f);
  EXPECT_STREQ(out.findTag("body1.open").cStr(), "0.5");
}

TEST(FrameInterpolation, LockedVariablesAndShortFramesStay) {
  auto mapping = sixDofMapping(1);
  const ZaLockSet locks = lockSet(true, {1, 6});
  const ZaFrame a = frameOf({1, 2, 3, 0.1f, 0.2f});
  const ZaFrame b = frameOf({3, 4, 5, 0.3f, 0.4f});
  ZaFrame out = frameOf({7, 7, 7, 7, 7});
  interpolateBodyValues(out, a, b, {mapping->byBodyId(1), &locks}, 0.5f);
  // tx and the missing rz are locked; the others blend.
  EXPECT_EQ(out[0], 7.0f);
  EXPECT_EQ(out[1], 3.0f);
  EXPECT_EQ(out[2], 4.0f);
  EXPECT_EQ(out.count(), 5);
}

/// A body map of body 1 made in code: the transforms in the order given.
std::unique_ptr<ZaUnlockedBodyMap>
bodyMapWith(std::initializer_list<ZaUnlockedTransform *> transforms) {
  auto m = std::make_unique<ZaUnlockedBodyMap>();
  m->bodyId = 1;
  for (ZaUnlockedTransform *t : transforms)
    m->transforms.append(t);
  return m;
}

TEST(FrameInterpolation, MoreThanThreeRotationsAreNotRewritten) {
  // X, Y, Z and X again: four rotations, neither the three-axis blend nor
  // the per-axis one; the translation still blends.
  auto bodyMap = bodyMapWith({new ZaTranslation(0, 1), new ZaRotation(0, 2),
                              new ZaRotation(1, 3), new ZaRotation(2, 4),
                              new ZaRotation(0, 5)});
  const ZaFrame a = frameOf({1, 0.1f, 0.2f, 0.3f, 0.4f});
  const ZaFrame b = frameOf({3, 0.3f, 0.4f, 0.5f, 0.8f});
  ZaFrame out = frameOf({7, 7, 7, 7, 7});
  interpolateBodyValues(out, a, b, {bodyMap.get(), nullptr}, 0.5f);
  EXPECT_EQ(out[0], 2.0f);
  for (int i = 1; i < 5; ++i)
    EXPECT_EQ(out[i], 7.0f) << i;
}

ZtCoordSystem motionOf(const ZaFrame &frame, const ZaUnlockedBodyMap &m) {
  ZtCoordSystem c;
  bodyMapCoordSystem(c, frame, m);
  return c;
}

TEST(FittingDofs, ReproducesTheSystemInEveryOrderAndNearGimbalLock) {
  const float quarter = kPi / 2;
  const ZtCoordSystem desired[] = {
      eulerSystem(0.3f, -0.4f, 1.2f, ZtPoint(1, -2, 3)),
      eulerSystem(2.5f, 0.1f, -2.9f, ZtPoint(0, 0, 0)),
      eulerSystem(0.3f, quarter - 1e-4f, -0.2f, ZtPoint(4, 5, 6)),
      eulerSystem(0.3f, quarter, -0.2f, ZtPoint(4, 5, 6)),
      eulerSystem(-1.0f, -quarter, 0.7f, ZtPoint(-1, 0, 2)),
  };
  // Every order whose translations stand together (an interleaved order
  // turns each translation by other rotations, which the fit does not
  // solve for).
  for (const char *codes :
       {"1 2 3 6 5 4", "4 5 6 1 2 3", "5 6 4 2 3 1", "6 4 5 3 1 2"}) {
    auto bodyMap = sixDofs(1, codes, {1, 2, 3, 4, 5, 6});
    for (const ZtCoordSystem &c : desired) {
      SCOPED_TRACE(codes);
      ZaFrame frame(1, 6);
      ZaFitOptions verify;
      verify.verify = true;
      EXPECT_TRUE(fitBodyDofsToCoordSystem(c, frame, {bodyMap.get(), nullptr},
                                           nullptr, verify));
      expectNear(motionOf(frame, *bodyMap), c, 1e-5f);
    }
  }
  EXPECT_FALSE(ztStatus.hasMessages());
}

TEST(FittingDofs, ReferenceFrameKeepsTheAnglesContinuous) {
  auto bodyMap = sixDofs(1, "1 2 3 6 5 4", {1, 2, 3, 4, 5, 6});
  // Half a turn about Z plus a little: the decomposition gives -pi + 0.1,
  // a reference near pi picks pi + 0.1.
  const ZtCoordSystem c = eulerSystem(0, 0, kPi + 0.1f, ZtPoint(0, 0, 0));
  ZaFrame frame(1, 6);
  fitBodyDofsToCoordSystem(c, frame, {bodyMap.get(), nullptr}, nullptr, {});
  EXPECT_NEAR(frame[5], -kPi + 0.1f, 1e-5f);
  const ZaFrame reference = frameOf({0, 0, 0, 0, 0, 3.0f});
  fitBodyDofsToCoordSystem(c, frame, {bodyMap.get(), nullptr}, &reference, {});
  EXPECT_NEAR(frame[5], kPi + 0.1f, 1e-5f);
}

TEST(FittingDofs, LackingAxisTakesTheOtherTriple) {
  // Rotations about Z and Y only (order Z, Y, X): a half turn about X is
  // also a half turn about Y followed by one about Z.
  auto bodyMap = sixDofs(1, "1 2 3 6 5 4", {1, 2, 3, 0, 5, 6});
  const ZtCoordSystem c = eulerSystem(kPi, 0.2f, 0.1f, ZtPoint(1, 2, 3));
  ZaFrame frame(1, 6);
  ZaFitOptions verify;
  verify.verify = true;
  EXPECT_TRUE(fitBodyDofsToCoordSystem(c, frame, {bodyMap.get(), nullptr},
                                       nullptr, verify));
  EXPECT_NEAR(frame[4], kPi - 0.2f, 1e-5f);
  EXPECT_NEAR(frame[5], 0.1f + kPi, 1e-5f);
  expectNear(motionOf(frame, *bodyMap), c, 1e-5f);

  // A body with all three keeps the first triple whatever its angles.
  auto full = sixDofs(1, "1 2 3 6 5 4", {1, 2, 3, 4, 5, 6});
  ZaFrame all(1, 6);
  fitBodyDofsToCoordSystem(c, all, {full.get(), nullptr}, nullptr, {});
  EXPECT_NEAR(std::fabs(all[3]), kPi, 1e-5f);
  EXPECT_NEAR(all[4], 0.2f, 1e-5f);
}

TEST(FittingDofs, ARotationAboutNoAxisIsSkipped) {
  // Made in code (readers give axes 0 to 2 only): the rotation about axis
  // 5 takes no place in the order, which stays Z, Y, X.
  auto bodyMap = bodyMapWith({new ZaRotation(5, 7), new ZaTranslation(0, 1),
                              new ZaTranslation(1, 2), new ZaTranslation(2, 3),
                              new ZaRotation(2, 4), new ZaRotation(1, 5),
                              new ZaRotation(0, 6)});
  const ZtCoordSystem c = eulerSystem(0.3f, -0.4f, 2.9f, ZtPoint(1, 2, 3));
  ZaFrame frame(1, 7);
  EXPECT_TRUE(fitBodyDofsToCoordSystem(c, frame, {bodyMap.get(), nullptr},
                                       nullptr, {}));
  expectNear(motionOf(frame, *bodyMap), c, 1e-5f);
}

TEST(FittingDofs, FailedChecksStillWriteTheFrame) {
  ztStatus.clear();
  // Z rotation and X translation only (the messages are in the table of
  // ZaMotionOpsMessagesTest.cpp).
  auto bodyMap = sixDofs(1, "1 2 3 6 5 4", {1, 0, 0, 0, 0, 6});
  const ZtCoordSystem c = eulerSystem(0.5f, 0, 0, ZtPoint(1, 2, 0));
  ZaFrame frame(1, 6);
  ZaFitOptions verify;
  verify.verify = true;
  EXPECT_FALSE(fitBodyDofsToCoordSystem(c, frame, {bodyMap.get(), nullptr},
                                        nullptr, verify));
  EXPECT_EQ(statusLines().size(), 4u);
  // The frame is written in any case; without verify nothing is checked.
  EXPECT_EQ(frame[0], 1.0f);
  ztStatus.clear();
  EXPECT_TRUE(fitBodyDofsToCoordSystem(c, frame, {bodyMap.get(), nullptr},
                                       nullptr, {}));
  EXPECT_FALSE(ztStatus.hasMessages());
}

} // namespace
