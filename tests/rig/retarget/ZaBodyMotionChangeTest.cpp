// Changing a body's motion: the structural match copying values exactly,
// whole-pose fitting, the frame ranges (missing source frames, a missing
// start), a base motion with the pose changes added, the transform-order
// check, the structural match's ambiguities and the pose-difference
// operations.

#include "rig/retarget/ZaBodyMotionChange.h"

#include "model/ZaBody.h"
#include "rig/pose/ZaBodyPose.h"

#include "rig/retarget/RetargetTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace retarget;

const std::vector<int> kAllDofs = {0, 1, 2, 3, 4, 5};

class BodyMotionChange : public StatusTest {
protected:
  void SetUp() override {
    StatusTest::SetUp();
    chainModel(model, 3);
    smoothMotion(source, 18, 6);
    // Destination frames 8 to 14, all zero.
    for (int id = 8; id <= 14; ++id)
      destination.appendFrame(ZaFrame(id, 18));
  }

  void change(int destStart, int destEnd, int sourceStart, bool descendants,
              const std::vector<int> *dofs, const ZaMotion *base = nullptr,
              int mode = 1) {
    const ZtArray<int> list = arrayOf<int>(dofs ? *dofs : std::vector<int>());
    changeBodyMotion(*model.bodyById(1), *mapping, destination,
                     *model.bodyById(1), *mapping, source, destStart, destEnd,
                     sourceStart, descendants, base, mode,
                     dofs ? &list : nullptr);
  }

  ZaModel model;
  std::unique_ptr<ZaLockedMapping> mapping = sixDofMapping(3);
  ZaMotion source, destination;
};

TEST_F(BodyMotionChange, StructuralMatchCopiesValuesExactly) {
  change(10, 12, 1, true, &kAllDofs);
  EXPECT_FALSE(ztStatus.hasMessages());
  for (int id : {10, 11, 12})
    EXPECT_EQ(valuesOf(destination, id), valuesOf(source, id - 9)) << id;
  for (int id : {8, 9, 13, 14})
    EXPECT_EQ(valuesOf(destination, id), std::vector<float>(18, 0.0f)) << id;

  // Without descendants only body 1's variables are copied.
  destination.findFrame(13)->fill(0);
  change(13, 13, 1, false, &kAllDofs);
  const std::vector<float> v = valuesOf(destination, 13),
                           s = valuesOf(source, 1);
  EXPECT_EQ(std::vector<float>(v.begin(), v.begin() + 6),
            std::vector<float>(s.begin(), s.begin() + 6));
  EXPECT_EQ(std::vector<float>(v.begin() + 6, v.end()),
            std::vector<float>(12, 0.0f));
}

TEST_F(BodyMotionChange, WholePoseFittingAndFrameRanges) {
  source.deleteFrame(2, false);
  change(10, 12, 1, true, nullptr);
  EXPECT_FALSE(ztStatus.hasMessages());
  // 10 and 12 take source frames 1 and 3 (as poses); 11 has no source.
  expectValuesNear(valuesOf(destination, 10), valuesOf(source, 1));
  expectValuesNear(valuesOf(destination, 12), valuesOf(source, 3));
  EXPECT_EQ(valuesOf(destination, 11), std::vector<float>(18, 0.0f));

  // A missing source start frame copies nothing.
  const ZaMotion before = destination;
  change(8, 14, 2, true, nullptr);
  EXPECT_TRUE(destination == before);
  EXPECT_FALSE(ztStatus.hasMessages());
}

TEST_F(BodyMotionChange, BaseMotionTakesThePoseChanges) {
  ZaMotion base;
  smoothMotion(base, 18, 20);
  // The source pose of frame 1 is the identity: the base poses result.
  source.findFrame(1)->fill(0);
  source.findFrame(2)->fill(0);
  (*source.findFrame(2))[0] = 0.5f; // and frame 2 moves body 1 along X
  change(10, 11, 1, false, nullptr, &base, 1);
  EXPECT_FALSE(ztStatus.hasMessages());
  const std::vector<float> b10 = valuesOf(base, 10);
  expectValuesNear(valuesOf(destination, 10),
                   {b10[0], b10[1], b10[2], b10[3], b10[4], b10[5], 0, 0, 0, 0,
                    0, 0, 0, 0, 0, 0, 0, 0},
                   2e-5f);
  // Mode 1: the rotation change acts after the base rotation (here none),
  // the translation change adds to the base translation.
  ZtCoordSystem want, got;
  bodyMapCoordSystem(want, *base.findFrame(11), *mapping->byBodyId(1));
  want.m[12] += 0.5f;
  bodyMapCoordSystem(got, *destination.findFrame(11), *mapping->byBodyId(1));
  expectNear(got, want, 2e-5f);
}

TEST_F(BodyMotionChange, AmbiguousTermsFallBackToTheOrderCheck) {
  // Destination body 1's tx is v1 + v18: the source's tx term faces two
  // candidates that nothing resolves, so the transform order decides, and
  // the source's simple tx faces a combination.
  auto combined = mappingOf({"1 1 2 3 6 5 4 -3 0 1 1 18 1 2 3 4 5 6",
                             sixDofRecord(2, 7), sixDofRecord(3, 13)});
  const ZtArray<int> dofs = arrayOf<int>({0});
  changeBodyMotion(*model.bodyById(1), *combined, destination,
                   *model.bodyById(1), *mapping, source, 8, 14, 1, false,
                   nullptr, 1, &dofs);
  EXPECT_EQ(statusLines(),
            (std::vector<std::string>{
                "E: Unable to change the motion of body 'body1'.",
                "E: The transformation order for source body 'body1' and "
                "destination body 'body1' do not match."}));
}

TEST(PoseDifference, DifferenceAndComposeAreInverse) {
  auto bodyMap = sixDofs(1, "1 2 3 6 5 4", {1, 2, 3, 4, 5, 6});
  const ZaWritableBodyMapWrapper w{bodyMap.get(), nullptr};
  const ZaFrame a = frameOf({1, 2, 3, 0.3f, -0.2f, 0.5f});
  const ZaFrame b = frameOf({0.5f, -1, 2, 0.1f, 0.4f, -0.3f});
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    ZaFrame change(1, 6), back(1, 6);
    setBodyPoseDifference(change, w, a, b, mode);
    // The change as a pose, added onto b, gives a again.
    EXPECT_TRUE(addBodyPoseDifference(back, w, change, b, mode));
    expectValuesNear(std::vector<float>(back.begin(), back.end()),
                     std::vector<float>(a.begin(), a.end()), 2e-5f);
  }
  // A body without all three rotations adds angles.
  auto flat = sixDofs(1, "1 2 3 6 5 4", {1, 2, 3, 0, 0, 6});
  ZaFrame out(1, 6);
  EXPECT_FALSE(addBodyPoseDifference(out, {flat.get(), nullptr}, a, b, 1));
  EXPECT_NEAR(out[5], 0.2f, 1e-6f);
}

} // namespace
