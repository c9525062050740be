// Six-channel baking: which bodies are baked and with which variables,
// identical rest poses keeping the angles, other rest poses keeping the
// world motion, the frames' ids, timecodes and tags, and the bodies left
// out (no target body, rest systems that cannot be inverted).

#include "rig/retarget/ZaSixChannelBake.h"

#include "model/ZaBody.h"
#include "rig/motion/ZaMotion.h"
#include "rig/pose/ZaBodyPose.h"
#include "toolkit/math/ZtRotation.h"
#include "toolkit/text/ZtTimecode.h"

#include "rig/pose/PoseTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace pose;

/// The DOF codes and variables of a body map's transforms, in list order:
/// "tx:1 ty:2 ...".
std::string channelsOf(const ZaUnlockedBodyMap &m) {
  static const char *const names[] = {"?", "tx", "ty", "tz", "rx", "ry", "rz"};
  std::string s;
  zt::forEachIn(m.transforms, [&](const ZaUnlockedTransform *t) {
    const int code = (t->isRotation() ? 4 : 1) + t->axis;
    s += std::string(s.empty() ? "" : " ") + names[code] + ":" +
         std::to_string(t->simpleSysVarId());
  });
  return s;
}

/// Frames 1 to count, value k of frame f being values[k] * f.
ZaMotion motionOf(std::vector<float> values, int count) {
  ZaMotion motion(int(values.size()), count);
  for (int f = 0; f < count; ++f)
    for (int k = 0; k < int(values.size()); ++k)
      (*motion.frames[f])[k] = values[k] * float(f + 1);
  return motion;
}

/// Source: body 1 (turned a quarter about Z at (1, 0, 0)) with its child 2,
/// and body 3 at rest like the target's; the target has the same ids at
/// other rest places (body 2 and 3 as in the source).
struct TwoModels {
  TwoModels() {
    buildModel(source, translation(0, 0, 0),
               {{1, 0, quarterZ(1, 0, 0)},
                {2, 1, translation(0, 2, 0)},
                {3, 0, translation(0, 0, 5)}});
    buildModel(target, translation(0, 0, 0),
               {{1, 0, translation(4, 0, 0)},
                {2, 1, translation(0, 2, 0)},
                {3, 0, translation(0, 0, 5)}});
  }
  ZaModel source, target;
};

TEST(SixChannelBake, ChannelsOfABodyMap) {
  // tx by 1, rz by 2, ry combined, rx simple but unmapped.
  auto bodyMap = bodyMapOf("1 1 2 3 6 5 4 1 0 0 0 -2 0.0 3 0.5 2");
  ASSERT_TRUE(bodyMap);
  const ZaUnlockedTransform *out[6];
  mappedChannelTransforms(out, bodyMap.get());
  EXPECT_EQ(out[0], bodyMap->findByDofCode(1));
  EXPECT_EQ(out[1], nullptr);
  EXPECT_EQ(out[2], nullptr);
  EXPECT_EQ(out[3], nullptr);
  EXPECT_EQ(out[4], bodyMap->findByDofCode(5));
  EXPECT_TRUE(out[4] && out[4]->isCombined());
  EXPECT_EQ(out[5], bodyMap->findByDofCode(6));
  mappedChannelTransforms(out, nullptr);
  for (const ZaUnlockedTransform *t : out)
    EXPECT_EQ(t, nullptr);
}

TEST(SixChannelBake, VariablesBodyByBodyInSlotOrder) {
  TwoModels m;
  // Body 1 rotates only, body 2 also moves, body 3 has no body map and
  // rests as its target does.
  auto mapping =
      mappingOf({"1 1 2 3 6 5 4 0 0 0 1 2 3", "2 1 2 3 6 5 4 4 0 0 0 0 5"});
  const ZaMotion motion = motionOf({0.1f, 0.2f, 0.3f, 1.5f, 0.4f}, 3);
  ZaUnlockedMapping baked;
  ZaMotion out;
  bakeSixChannelMotion(baked, out, m.source, m.target, *mapping, motion);

  ZtArray<int> ids;
  baked.bodyIds(ids);
  EXPECT_EQ(intsOf(ids), (std::vector<int>{1, 2}));
  EXPECT_EQ(channelsOf(*baked.byBodyId(1)), "tx:0 ty:0 tz:0 rz:1 ry:2 rx:3");
  EXPECT_EQ(channelsOf(*baked.byBodyId(2)), "tx:4 ty:5 tz:6 rz:7 ry:8 rx:9");
  EXPECT_EQ(baked.numSysVars, 9);
  EXPECT_EQ(out.numSysVars, 9);
  for (const ZaFrame *f : out.frames)
    EXPECT_EQ(f->count(), 9);
}

TEST(SixChannelBake, ARestingBodyIsBakedOnlyWhenItsOrientationDiffers) {
  TwoModels m;
  ZaLockedMapping none;
  ZaUnlockedMapping baked;
  ZaMotion out;
  bakeSixChannelMotion(baked, out, m.source, m.target, none, motionOf({}, 2));
  // Body 1 rests turned against its target, and so does its child 2 in
  // the world; body 3 rests as its target does.
  ZtArray<int> ids;
  baked.bodyIds(ids);
  EXPECT_EQ(intsOf(ids), (std::vector<int>{1, 2}));
  EXPECT_EQ(channelsOf(*baked.byBodyId(1)), "tx:0 ty:0 tz:0 rz:1 ry:2 rx:3");
  for (const ZaFrame *f : out.frames)
    for (const ZaVar &v : *f)
      EXPECT_NEAR(float(v), 0.0f, 1e-6f);
}

TEST(SixChannelBake, IdenticalRestPosesKeepTheAngles) {
  TwoModels m;
  auto mapping = mappingOf({"1 1 2 3 6 5 4 0 0 0 1 2 3"});
  const ZaMotion motion = motionOf({0.5f, -0.3f, 0.2f}, 4);
  ZaUnlockedMapping baked;
  ZaMotion out;
  bakeSixChannelMotion(baked, out, m.source, m.source, *mapping, motion);
  ASSERT_EQ(out.frameCount(), 4);
  ASSERT_EQ(out.numSysVars, 3);
  const ZaUnlockedBodyMap &b = *baked.byBodyId(1);
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE(f);
    // The baked rz, ry, rx take variables 1, 2, 3; the source's rx, ry, rz
    // are its variables 1, 2, 3.
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(float((*out.frames[f])[k]), float((*motion.frames[f])[2 - k]),
                  2e-6f);
    ZtCoordSystem want, got;
    bodyMapCoordSystem(want, *motion.frames[f], *mapping->byBodyId(1));
    bodyMapCoordSystem(got, *out.frames[f], b);
    expectNear(got, want);
  }
}

TEST(SixChannelBake, OtherRestPosesFollowTheSourcesWorldMotion) {
  TwoModels m;
  // Body 1 moves along x and turns about all three axes, the child too.
  auto mapping =
      mappingOf({"1 1 2 3 4 5 6 1 2 0 3 4 5", "2 1 2 3 6 5 4 0 0 6 7 0 0"});
  const ZaMotion motion = motionOf({0.4f, -1, 0.3f, 0.2f, -0.25f, 2, 0.6f}, 3);
  ZaUnlockedMapping baked;
  ZaMotion out;
  bakeSixChannelMotion(baked, out, m.source, m.target, *mapping, motion);
  for (int f = 0; f < 3; ++f)
    for (int id : {1, 2}) {
      SCOPED_TRACE("frame " + std::to_string(f) + " body " +
                   std::to_string(id));
      // The posed world system over the rest one is the same motion in
      // world coordinates for both models.
      auto worldMotion = [](const ZaModel &model, const ZaUnlockedMapping &mp,
                            const ZaFrame &frame, int bodyId) {
        const ZaBody &body = *model.bodyById(bodyId);
        ZtCoordSystem posed, rest, motionInWorld;
        posedWorldCoordSystem(posed, frame, mp, body);
        bodyWorldCoordSystem(rest, body);
        invertScaledRigid(rest);
        mulCoordSystem(motionInWorld, rest, posed);
        return motionInWorld;
      };
      expectNear(worldMotion(m.target, baked, *out.frames[f], id),
                 worldMotion(m.source, *mapping, *motion.frames[f], id), 2e-5f);
    }
}

TEST(SixChannelBake, FramesKeepTheirIdsTimecodesAndTags) {
  TwoModels m;
  auto mapping = mappingOf({"1 1 2 3 6 5 4 0 0 0 1 2 3"});
  ZaMotion motion = motionOf({0.1f, 0.2f, 0.3f, 7, 8}, 2);
  motion.frames[0]->frameId = 10;
  motion.frames[1]->frameId = 12;
  motion.frames[1]->setTimecode(ZtStr("master"), ZtTimecode(), 0.5f);
  motion.frames[1]->setTag(ZtStr("note"), ZtStr("kept"));
  motion.fileKind = 2;
  ZaUnlockedMapping baked;
  ZaMotion out;
  bakeSixChannelMotion(baked, out, m.source, m.source, *mapping, motion);
  ASSERT_EQ(out.frameCount(), 2);
  EXPECT_EQ(out.fileKind, 2);
  EXPECT_EQ(out.frames[0]->frameId, 10);
  EXPECT_EQ(out.frames[1]->frameId, 12);
  EXPECT_TRUE(out.frames[1]->hasTimecode(ZtStr("master")));
  EXPECT_EQ(out.frames[1]->timecodeFraction(ZtStr("master")), 0.5f);
  EXPECT_EQ(out.frames[1]->findTag(ZtStr("note")), ZtStr("kept"));
  EXPECT_EQ(out.numSysVars, baked.numSysVars);

  // The motion may be baked in place.
  const ZaMotion before = out;
  bakeSixChannelMotion(baked, motion, m.source, m.source, *mapping, motion);
  EXPECT_EQ(motion, before);
}

TEST(SixChannelBake, TheOutMappingKeepsWhatItHeld) {
  TwoModels m;
  auto mapping = mappingOf({"3 1 2 3 6 5 4 0 0 0 1 0 0"});
  ZaUnlockedMapping baked;
  baked.addBodyMap(bodyMapOf("7 1 2 3 4 5 6 0 0 0 0 0 12").release());
  ZaMotion out;
  bakeSixChannelMotion(baked, out, m.source, m.source, *mapping,
                       motionOf({1}, 1));
  ZtArray<int> ids;
  baked.bodyIds(ids);
  EXPECT_EQ(intsOf(ids), (std::vector<int>{7, 3}));
  EXPECT_EQ(baked.numSysVars, 12); // recounted over both
  EXPECT_EQ(out.numSysVars, 3);
}

TEST(SixChannelBake, BodiesThatCannotBeBakedAreLeftOut) {
  ZaModel source, target;
  ZtCoordSystem flat = quarterZ(0, 0, 0);
  flat.preScale(1, 0, 1); // no inverse
  buildModel(source, translation(0, 0, 0),
             {{1, 0, quarterZ(0, 0, 0)},
              {2, 0, quarterZ(0, 0, 0)},
              {3, 0, flat},
              {4, 3, quarterZ(0, 0, 0)}});
  buildModel(target, translation(0, 0, 0),
             {{1, 0, translation(0, 0, 0)},
              {3, 0, flat},
              {4, 3, translation(0, 0, 0)}});
  // Body 1's variable 9 lies beyond the frames: it reads 0.
  auto mapping = mappingOf({"1 1 2 3 6 5 4 0 0 0 9 0 0"});
  ZaUnlockedMapping baked;
  ZaMotion out;
  bakeSixChannelMotion(baked, out, source, target, *mapping, motionOf({1}, 2));
  // 2 has no target body, 3 a flat rest system, 4 a flat parent.
  ZtArray<int> ids;
  baked.bodyIds(ids);
  EXPECT_EQ(intsOf(ids), (std::vector<int>{1}));
  ASSERT_EQ(out.numSysVars, 3);
  // Turned against its target but not moved: no angle in any frame.
  for (const ZaFrame *f : out.frames)
    for (const ZaVar &v : *f)
      EXPECT_NEAR(float(v), 0.0f, 1e-6f);
}

} // namespace
