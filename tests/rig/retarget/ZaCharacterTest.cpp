// Characters: frame-id questions, world systems at a frame, transitions
// (the frame counts, straight and eased in-between frames, the collapsed
// forms, a callback that stops), curves and placements.

#include "rig/retarget/ZaCharacter.h"

#include "model/ZaBody.h"
#include "rig/pose/ZaBodyPose.h"

#include "rig/retarget/RetargetTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace retarget;

class Transitions : public StatusTest {
protected:
  /// Frames 1 to 30 whose variables hold the frame id (and its double).
  void SetUp() override {
    StatusTest::SetUp();
    for (int id = 1; id <= 30; ++id) {
      ZaFrame f(id, 6);
      f.fill(float(id));
      f[3] = f[4] = f[5] = 0.01f * float(id);
      motion.appendFrame(f);
    }
    character.model = &model;
    character.mapping = mapping.get();
    character.motion = &motion;
  }

  /// The first variable of each frame of the result.
  std::vector<float> positions(const ZaMotion &m) {
    std::vector<float> v;
    for (const ZaFrame *f : m.frames)
      v.push_back((*f)[0]);
    return v;
  }

  ZaModel model;
  std::unique_ptr<ZaLockedMapping> mapping = sixDofMapping(1);
  ZaMotion motion;
  ZaCharacter character;
};

TEST_F(Transitions, FrameCounts) {
  EXPECT_EQ(transitionFrameCount(10, 20, 1, 1), 11);
  EXPECT_EQ(transitionFrameCount(10, 20, 2, 2), 6);
  EXPECT_EQ(transitionFrameCount(10, 20, 0.5f, 1.5f), 11);
  EXPECT_EQ(transitionFrameCount(10, 20, 3, 3), 4);
  EXPECT_EQ(transitionFrameCount(10, 20, std::nanf(""), 1), -1);
}

TEST_F(Transitions, UnitSpeedsKeepTheFrames) {
  ZaMotion result;
  EXPECT_TRUE(character.makeTransition(10, 20, result, nullptr, nullptr, 1, 1));
  EXPECT_FALSE(ztStatus.hasMessages());
  ASSERT_EQ(idsOf(result), idsOf(motion));
  for (int id = 11; id <= 19; ++id)
    EXPECT_NEAR(valuesOf(result, id)[0], float(id), 1e-5f) << id;
}

TEST_F(Transitions, FasterSpeedsEaseAndShiftTheLaterFrames) {
  struct Case {
    float vs, ve;
    std::vector<float> between; // source positions of frames 11 to 14
  };
  // Speeds 2 and 2 move straight at 2 frames a frame; 1 then 3 accelerate.
  const Case cases[] = {{2, 2, {12, 14, 16, 18}},
                        {1, 3, {11.2f, 12.8f, 14.8f, 17.2f}}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.vs);
    ZaMotion result;
    EXPECT_TRUE(
        character.makeTransition(10, 20, result, nullptr, nullptr, c.vs, c.ve));
    // 1 to 10, 11 to 14 between, then frame 20 as 15 and the later frames
    // following it.
    std::vector<int> ids;
    for (int id = 1; id <= 25; ++id)
      ids.push_back(id);
    EXPECT_EQ(idsOf(result), ids);
    const std::vector<float> p = positions(result);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(p[std::size_t(10 + i)], c.between[std::size_t(i)], 0.01f);
    EXPECT_EQ(p[14], 20.0f);
    EXPECT_EQ(p.back(), 30.0f);
  }
}

TEST_F(Transitions, CollapsedFormsAndCallbacks) {
  ZaMotion one, none;
  EXPECT_TRUE(
      character.makeTransitionFrames(10, 20, 1, one, nullptr, 1, 1, nullptr));
  EXPECT_EQ(idsOf(one).size(), 20u);
  EXPECT_EQ(valuesOf(one, 10)[0], 15.0f);
  EXPECT_EQ(valuesOf(one, 11)[0], 21.0f);
  EXPECT_TRUE(
      character.makeTransitionFrames(10, 20, 0, none, nullptr, 1, 1, nullptr));
  EXPECT_EQ(valuesOf(none, 10)[0], 21.0f);
  EXPECT_EQ(none.frameCount(), 19);

  struct Stop {
    int at;
    std::vector<int> asked;
  } stop{11, {}};
  auto callback = [](ZaCharacter &, ZaMotion &, void *argument, int id) {
    Stop &s = *static_cast<Stop *>(argument);
    s.asked.push_back(id);
    return id != s.at;
  };
  ZaMotion stopped;
  EXPECT_FALSE(
      character.makeTransition(10, 20, stopped, callback, &stop, 1, 1));
  EXPECT_FALSE(ztStatus.hasMessages());
  EXPECT_EQ(stop.asked, std::vector<int>{11});
  EXPECT_EQ(idsOf(stopped).back(), 10);
}

TEST_F(Transitions, ACurveLeadingPastTheFramesIsRefused) {
  // y = 1 - sample: 3 leads frame 11 to 40, beyond the last frame; NaN
  // leads nowhere. 2 reaches frame 30, which exists.
  struct Case {
    float sample;
    bool made;
  };
  const Case cases[] = {{-2, false}, {std::nanf(""), false}, {-1, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.sample);
    ztStatus.clear();
    const ZtInterpFloatArrayCurve curve(arrayOf<float>({c.sample, c.sample}));
    ZaMotion result;
    EXPECT_EQ(
        character.buildTransition(10, 20, 4, result, &curve, nullptr, nullptr),
        c.made);
    EXPECT_EQ(ztStatus.hasMessages(), !c.made);
    if (c.made)
      EXPECT_EQ(valuesOf(result, 11)[0], 30.0f);
    else
      EXPECT_TRUE(result.isEmpty());
  }
}

TEST_F(Transitions, FrameIdsAndWorldSystems) {
  buildModel(model, translation(0, 0, 0), {{1, 0, translation(0, 2, 0)}});
  EXPECT_EQ(character.firstFrameId(), 1);
  EXPECT_EQ(character.lastFrameId(), 30);
  EXPECT_EQ(character.nextFrameId(5), 6);
  EXPECT_EQ(character.nextFrameId(30), -1);
  ZtCoordSystem w;
  character.worldCoordSystemAt(w, 1, 3);
  ZtCoordSystem expected;
  posedWorldCoordSystem(expected, *motion.findFrame(3), *mapping,
                        *model.bodyById(1));
  expectNear(w, expected);
  // A missing frame gives the identity, not the rest pose; so do a body
  // index outside the model and an empty slot.
  character.worldCoordSystemAt(w, 1, 99);
  expectNear(w, translation(0, 0, 0));
  character.worldCoordSystemAt(w, 7, 3);
  expectNear(w, translation(0, 0, 0));
  // Without motion: the rest world system.
  character.motion = nullptr;
  character.worldCoordSystemAt(w, 1, 3);
  expectNear(w, translation(0, 2, 0));
  EXPECT_EQ(character.firstFrameId(), -1);
  EXPECT_EQ(character.nextFrameId(1), -1);
}

TEST(InterpCurves, SamplesEmptinessAndClones) {
  ZtInterpFloatArrayCurve empty;
  EXPECT_TRUE(empty.isEmpty());
  const ZtInterpFloatArrayCurve curve(arrayOf<float>({1, 0.5f, 0}));
  EXPECT_FALSE(curve.isEmpty());
  std::unique_ptr<ZtInterpCurve> copy(curve.clone());
  float y = 0;
  const ZtInterpCurve *curves[] = {&curve, copy.get()};
  for (const ZtInterpCurve *c : curves) {
    c->value(0.25f, y);
    EXPECT_FLOAT_EQ(y, 0.25f);
    c->value(1.0f, y);
    EXPECT_FLOAT_EQ(y, 1.0f);
  }
}

TEST(Placements, ScaleThenTurnXYZThenTranslate) {
  zarig::Placement p;
  p.translation = ZtPoint(1, 2, 3);
  p.angles[0] = 1.57079632679f; // Y towards Z
  p.angles[2] = 1.57079632679f; // then X towards Y
  p.scale[0] = 2;
  ZtCoordSystem m;
  coordSystemFromParts(p, m);
  ZtPoint out;
  // (1, 0, 0): scaled to (2, 0, 0), unmoved by X, turned to (0, 2, 0) by Z.
  mulPointCoordSystem(out, ZtPoint(1, 0, 0), m);
  expectNear(out, ZtPoint(1, 4, 3));
  // (0, 1, 0): to (0, 0, 1) by X, unmoved by Z.
  mulPointCoordSystem(out, ZtPoint(0, 1, 0), m);
  expectNear(out, ZtPoint(1, 2, 4));
}

} // namespace
