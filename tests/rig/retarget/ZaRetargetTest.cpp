// Retargeting: the same model at scale 1 reproduces the motion, scaled
// positions, bodies matched by name, a target body without a body map
// (its children still fitted), motion-only leaves, rest-relative transfer
// between differently oriented models, and bodyHasMotion.

#include "rig/retarget/ZaRetarget.h"

#include "model/ZaBody.h"

#include "rig/retarget/RetargetTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace retarget;

class Retargeting : public StatusTest {
protected:
  void SetUp() override {
    StatusTest::SetUp();
    chainModel(model, 5);
    smoothMotion(motion, 30, 12);
    motion.frames[3]->setTag("cue", "jump");
  }

  ZaMotion retarget(const ZaModel &target, const ZaLockedMapping &mapping,
                    float scale = 1, bool restRelative = false,
                    bool motionOnly = false) {
    ZaMotion out;
    ZaFitOptions options;
    options.verify = true;
    retargetMotion(out, model, *source, motion, target, mapping, scale,
                   restRelative, motionOnly, options, false);
    return out;
  }

  ZaModel model;
  std::unique_ptr<ZaLockedMapping> source = sixDofMapping(5);
  ZaMotion motion;
};

TEST_F(Retargeting, SameModelAtScaleOneReproducesTheMotion) {
  const ZaMotion out = retarget(model, *source);
  EXPECT_FALSE(ztStatus.hasMessages());
  ASSERT_EQ(idsOf(out), idsOf(motion));
  for (const ZaFrame *f : motion.frames) {
    SCOPED_TRACE(f->frameId);
    expectValuesNear(valuesOf(out, f->frameId), valuesOf(motion, f->frameId));
  }
  EXPECT_STREQ(out.frames[3]->findTag("cue").cStr(), "jump");
}

TEST_F(Retargeting, ScalesPositionsAndMatchesBodiesByName) {
  // Body 1 at rest 0.25, 2, 0.1 above the root, moved by tx = 1 only: at
  // scale 2 its world position doubles, so tx = 2 + 0.25, ty = 2, tz = 0.1.
  ZaModel one;
  buildModel(one, translation(0, 0, 0), {{1, 0, translation(0.25f, 2, 0.1f)}});
  auto mapping = sixDofMapping(1);
  ZaMotion still;
  still.appendFrame(frameOf({1, 0, 0, 0, 0, 0}));
  ZaMotion out;
  retargetMotion(out, one, *mapping, still, one, *mapping, 2, false, false, {},
                 false);
  expectValuesNear(valuesOf(out, 1), {2.25f, 2, 0.1f, 0, 0, 0});

  // A target whose body 7 carries the name of the source's body 1.
  ZaModel renamed;
  renamed.createRootBody();
  renamed.createBody(7, 0, "body1", translation(0.25f, 2, 0.1f));
  auto seven = mappingOf({sixDofRecord(7, 3)});
  out.clear();
  retargetMotion(out, one, *mapping, still, renamed, *seven, 1, false, false,
                 {}, false);
  expectValuesNear(valuesOf(out, 1), {0, 0, 1, 0, 0, 0, 0, 0});
}

TEST_F(Retargeting, BodyWithoutBodyMapKeepsItsChildrenFitted) {
  // Body 3 has no body map in either mapping, and in the target it stands
  // turned a quarter about Z at rest: it stays so, and body 4 below it
  // still takes its source world pose.
  source = mappingOf({sixDofRecord(1, 1), sixDofRecord(2, 7),
                      sixDofRecord(4, 19), sixDofRecord(5, 25)});
  ZaModel turned;
  buildModel(turned, translation(0, 0, 0),
             {{1, 0, translation(0.25f, 2, 0.1f)},
              {2, 1, translation(0, 2, 0.1f)},
              {3, 1, quarterZ(0.25f, 2, 0.1f)},
              {4, 3, translation(0, 2, 0.1f)},
              {5, 4, translation(0.25f, 2, 0.1f)}});
  const ZaMotion out = retarget(turned, *source);
  EXPECT_FALSE(ztStatus.hasMessages());
  for (const ZaFrame *f : out.frames) {
    SCOPED_TRACE(f->frameId);
    const std::vector<float> v = valuesOf(out, f->frameId);
    EXPECT_EQ(std::vector<float>(v.begin() + 12, v.begin() + 18),
              std::vector<float>(6, 0.0f));
    ZtCoordSystem want, got;
    posedWorldCoordSystem(want, *motion.findFrame(f->frameId), *source,
                          *model.bodyById(4));
    posedWorldCoordSystem(got, *f, *source, *turned.bodyById(4));
    expectNear(got, want, 1e-4f);
  }
}

TEST_F(Retargeting, MotionOnlyLeavesStillLeavesAlone) {
  // Body 5 (a leaf) does not move in the source: its variables stay 0.
  for (ZaFrame *f : motion.frames)
    for (int k = 24; k < 30; ++k)
      (*f)[k] = 0.5f;
  const ZaMotion out = retarget(model, *source, 1, false, true);
  for (const ZaFrame *f : out.frames)
    EXPECT_EQ(valuesOf(out, f->frameId).back(), 0.0f);
  // Without motionOnly it is fitted.
  EXPECT_NEAR(valuesOf(retarget(model, *source), 1).back(), 0.5f, 1e-5f);
}

TEST_F(Retargeting, RestRelativeCarriesTheMotionAcrossRestOrientations) {
  // The target's body 1 stands turned a quarter about Z at rest, at the
  // same origin. Rest-relative, it turns about the world's X axis as the
  // source body does: about its own -Y axis.
  ZaModel turned;
  buildModel(turned, translation(0, 0, 0), {{1, 0, quarterZ(0.25f, 2, 0.1f)}});
  ZaModel straight;
  buildModel(straight, translation(0, 0, 0),
             {{1, 0, translation(0.25f, 2, 0.1f)}});
  auto mapping = sixDofMapping(1);
  ZaMotion one;
  one.appendFrame(frameOf({0, 0, 0, 0.3f, 0, 0}));
  ZaMotion out;
  retargetMotion(out, straight, *mapping, one, turned, *mapping, 1, true, false,
                 {}, false);
  EXPECT_FALSE(ztStatus.hasMessages());
  expectValuesNear(valuesOf(out, 1), {0, 0, 0, 0, -0.3f, 0});
}

TEST(BodyHasMotion, ConstantNanAndEmptyMotions) {
  auto mapping = sixDofMapping(2);
  ZaMotion motion;
  motion.appendFrame(frameOf({1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0}));
  motion.appendFrame(frameOf({1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 1}, 2));
  EXPECT_FALSE(bodyHasMotion(1, *mapping, motion));
  EXPECT_TRUE(bodyHasMotion(2, *mapping, motion));
  EXPECT_FALSE(bodyHasMotion(3, *mapping, motion));
  (*motion.frames[1])[0] = std::nanf("");
  EXPECT_TRUE(bodyHasMotion(1, *mapping, motion));
  EXPECT_FALSE(bodyHasMotion(1, *mapping, ZaMotion()));
}

} // namespace
