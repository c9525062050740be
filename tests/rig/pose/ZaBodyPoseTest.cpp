// Body poses: a frame read through a body map (angles, rotation matrix,
// translation, motion system, quaternion, pose differences), the rest and
// posed world systems of one body and the world-system tables with their
// three conventions for the root, bounds checks and damaged trees.

#include "rig/pose/ZaBodyPose.h"

#include "model/ZaBody.h"
#include "model/ZaBodyObj.h"
#include "toolkit/math/ZtQuaternion.h"

#include "rig/pose/PoseTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace pose;

const ZtCoordSystem kHalfTurnZ =
    pose::frame({-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, 0});

ZtMatrix3 rowsOf(const ZtPoint &x, const ZtPoint &y, const ZtPoint &z) {
  ZtMatrix3 m;
  pose::frame(x, y, z, {0, 0, 0}).getRotation(m);
  return m;
}

TEST(BodyMapFrame, AnglesMatrixTranslationAndMotionSystem) {
  // tx by 1, rx by 2, ry by 3; normalised to tx ty tz rz rx ry.
  auto bodyMap = sixDofs(1, "1 2 3 4 5 6", {1, 0, 0, 2, 3, 0});
  ASSERT_EQ(codesOf(*bodyMap), "1 2 3 6 4 5");
  const ZaFrame frame = frameOf({3, kQuarter, kQuarter});

  float angles[3], translation[3];
  rotationAngles(angles, frame, *bodyMap);
  EXPECT_EQ(std::vector<float>(angles, angles + 3),
            (std::vector<float>{kQuarter, kQuarter, 0}));
  translationFromDofs(frame, *bodyMap, translation);
  EXPECT_EQ(std::vector<float>(translation, translation + 3),
            (std::vector<float>{3, 0, 0}));

  // Ry * Rx: the later rotation pre-multiplies.
  const ZtMatrix3 expected = rowsOf({0, 1, 0}, {0, 0, 1}, {1, 0, 0});
  ZtMatrix3 r;
  rotationMatrixFromDofs(r, frame, *bodyMap);
  expectNear(r, expected);
  ZtCoordSystem d;
  bodyMapCoordSystem(d, frame, *bodyMap);
  expectNear(d, ZtCoordSystem(expected, ZtPoint(3, 0, 0)));
  ZtPoint t;
  bodyMapPose(r, t, frame, *bodyMap);
  expectNear(r, expected);
  EXPECT_EQ(t.x, 3.0f);
}

TEST(BodyMapFrame, UnmappedRotationsAndRepeatedAxes) {
  auto bodyMap = sixDofs(1, "1 2 3 4 5 6", {1, 2, 0, 0, 0, 0});
  const ZaFrame frame = frameOf({3, -4});
  float angles[3] = {9, 9, 9};
  rotationAngles(angles, frame, *bodyMap);
  EXPECT_EQ(std::vector<float>(angles, angles + 3),
            (std::vector<float>{0, 0, 0}));
  ZtMatrix3 r;
  rotationMatrixFromDofs(r, frame, *bodyMap);
  EXPECT_EQ(r, matrix3Identity);
  ZtCoordSystem d;
  bodyMapCoordSystem(d, frame, *bodyMap);
  EXPECT_EQ(d, translation(3, -4, 0));

  // Two rotations about X: the later one's value is the angle.
  ZaUnlockedBodyMap twice;
  twice.appendSimpleTransform(4, 1);
  twice.appendSimpleTransform(4, 2);
  rotationAngles(angles, frame, twice);
  EXPECT_EQ(angles[0], -4.0f);
}

TEST(BodyMapFrame, QuaternionOfTheRotationPart) {
  auto bodyMap = sixDofs(1, "1 2 3 4 5 6", {2, 0, 0, 0, 0, 1});
  ZtQuaternion q;
  bodyMapQuaternion(*bodyMap, q, frameOf({kQuarter, 50}));
  EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(q.v.x, 0.0f, 1e-6f);
  EXPECT_NEAR(q.v.y, 0.0f, 1e-6f);
  EXPECT_NEAR(std::fabs(q.v.z), std::sqrt(0.5f), 1e-6f);
}

TEST(BodyMapFrame, PoseDifferenceByMode) {
  // tx by 1, rx by 2, rz by 3.
  auto bodyMap = sixDofs(1, "1 2 3 6 5 4", {1, 0, 0, 2, 0, 3});
  struct Case {
    std::vector<float> a, b;
    int mode;
    ZtMatrix3 rotation;
    ZtPoint translation;
  };
  const ZtMatrix3 id = matrix3Identity;
  const Case cases[] = {
      // A frame against itself, every mode.
      {{5, 1, 2}, {5, 1, 2}, 0, id, {0, 0, 0}},
      {{5, 1, 2}, {5, 1, 2}, 1, id, {0, 0, 0}},
      {{5, 1, 2}, {5, 1, 2}, 2, id, {0, 0, 0}},
      // Equal rotations: the identity; mode 2 turns the translation by
      // RB^T.
      {{3, 0, kQuarter}, {1, 0, kQuarter}, 0, id, {2, 0, 0}},
      {{3, 0, kQuarter}, {1, 0, kQuarter}, 2, id, {0, -2, 0}},
      // RA = Rx, RB = Rz, S = Rz^T: S * RA for mode 1, RA * S otherwise.
      {{0, kQuarter, 0},
       {0, 0, kQuarter},
       1,
       rowsOf({0, 0, -1}, {1, 0, 0}, {0, -1, 0}),
       {0, 0, 0}},
      {{0, kQuarter, 0},
       {0, 0, kQuarter},
       0,
       rowsOf({0, -1, 0}, {0, 0, 1}, {-1, 0, 0}),
       {0, 0, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.mode);
    ZtMatrix3 r;
    ZtPoint t;
    bodyPoseDifference(r, t, *bodyMap, frameOf(c.a), frameOf(c.b), c.mode);
    expectNear(r, c.rotation);
    expectNear(t, c.translation);
  }
}

/// Root moved by (100, 0, 0); body 1 a quarter turn at (10, 0, 0) with
/// body 2 at (0, 5, 0) below it; body 3 at (0, 0, 7) below the root; body
/// 5 an orphan whose parent 9 does not exist.
class WorldSystems : public ::testing::Test {
protected:
  void SetUp() override {
    buildModel(model, translation(100, 0, 0),
               {{1, 0, quarterZ(10, 0, 0)},
                {2, 1, translation(0, 5, 0)},
                {3, 0, translation(0, 0, 7)},
                {5, 9, translation(1, 1, 1)}});
    // rz of body 1 by 1, tx of bodies 2 and 5 by 2.
    mapping =
        mappingOf({"1 1 2 3 6 5 4 0 0 0 0 0 1", "2 1 2 3 6 5 4 2 0 0 0 0 0",
                   "5 1 2 3 6 5 4 2 0 0 0 0 0"});
  }

  const ZaBody &body(int id) const { return *model.bodies[id]; }

  ZaModel model;
  std::unique_ptr<ZaLockedMapping> mapping;
  const ZaFrame frame = frameOf({kQuarter, 3});
};

TEST_F(WorldSystems, RestSystemOfOneBodyLeavesTheRootOut) {
  ZtCoordSystem w;
  bodyWorldCoordSystem(w, body(0));
  EXPECT_EQ(w, coordSystemIdentity);
  bodyWorldCoordSystem(w, body(2));
  EXPECT_EQ(w, quarterZ(5, 0, 0));
  ZtPoint p;
  bodyWorldOrigin(p, body(2));
  expectNear(p, {5, 0, 0}, 0);
  bodyPointToWorld(p, body(2), {1, 0, 0});
  expectNear(p, {5, 1, 0}, 0);
  worldPointToBody(p, body(2), p);
  expectNear(p, {1, 0, 0});
}

TEST_F(WorldSystems, RestTableHoldsTheRootsOwnSystem) {
  ZaWorldCoordSystemTable table(model.bodies.count());
  restWorldCoordSystems(table, body(0));
  ASSERT_EQ(table.systems.count(), 4);
  EXPECT_EQ(intsOf(table.indexByBodyId),
            (std::vector<int>{0, 1, 2, 3, -1, -1}));
  EXPECT_EQ(table.systems[0], translation(100, 0, 0));
  EXPECT_EQ(table.systems[1], quarterZ(110, 0, 0));
  EXPECT_EQ(*table.find(2), quarterZ(105, 0, 0));
  EXPECT_EQ(*table.find(3), translation(100, 0, 7));
  EXPECT_EQ(table.find(4), nullptr);
  EXPECT_EQ(table.find(6), nullptr);

  // A body without parent stores its own system; a body whose parent has
  // no entry is left out.
  ZaWorldCoordSystemTable other(model.bodies.count());
  restWorldCoordSystems(other, body(2));
  EXPECT_EQ(other.systems.count(), 0);
  restWorldCoordSystems(other, body(5));
  ASSERT_EQ(other.systems.count(), 1);
  EXPECT_EQ(*other.find(5), translation(1, 1, 1));
}

TEST_F(WorldSystems, PosedSystemOfOneBodyAndItsPoints) {
  // D2 L2 D1 L1: a half turn, (3, 5, 0) turned by it plus (10, 0, 0).
  ZtCoordSystem w;
  posedWorldCoordSystem(w, frame, *mapping, body(2));
  ZtCoordSystem expected = kHalfTurnZ;
  expected.setTranslation(ZtPoint(7, -5, 0));
  expectNear(w, expected);
  EXPECT_EQ(w.m[15], 1.0f);
  posedWorldCoordSystem(w, frame, *mapping, body(0));
  EXPECT_EQ(w, coordSystemIdentity);
  // The walk stops at the orphan's missing parent: D5 L5.
  posedWorldCoordSystem(w, frame, *mapping, body(5));
  EXPECT_EQ(w, translation(4, 1, 1));

  ZtPoint p;
  posedBodyPointToWorld(p, frame, *mapping, body(2), {1, 0, 0});
  expectNear(p, {6, -5, 0});
  posedWorldPointToBody(p, frame, *mapping, body(2), p);
  expectNear(p, {1, 0, 0});
}

TEST_F(WorldSystems, PosedTableAppliesTheRootAndSkipsWhatItCannotHold) {
  zarig::ReadOnlyWrappers wrappers(model.bodies.count(), {});
  fillBodyMapWrappers(wrappers, *mapping);
  ZaWorldCoordSystemTable table(model.bodies.count());
  posedWorldCoordSystems(table, body(0), wrappers, frame);
  ASSERT_EQ(table.systems.count(), 4);
  ZtCoordSystem expected = kHalfTurnZ;
  expected.setTranslation(ZtPoint(110, 0, 0));
  expectNear(*table.find(1), expected);
  expected.setTranslation(ZtPoint(107, -5, 0));
  expectNear(*table.find(2), expected);
  EXPECT_EQ(*table.find(3), translation(100, 0, 7));

  // A table, then wrappers, too short for bodies 2 and 3: they are left
  // out with their subtrees.
  ZaWorldCoordSystemTable shortTable(2);
  posedWorldCoordSystems(shortTable, body(0), wrappers, frame);
  EXPECT_EQ(shortTable.systems.count(), 2);
  zarig::ReadOnlyWrappers shortWrappers(2, {});
  fillBodyMapWrappers(shortWrappers, *mapping);
  ZaWorldCoordSystemTable rest(model.bodies.count());
  posedWorldCoordSystems(rest, body(0), shortWrappers, frame);
  EXPECT_EQ(intsOf(rest.indexByBodyId),
            (std::vector<int>{0, 1, -1, -1, -1, -1}));
  // The orphan: D5 L5.
  posedWorldCoordSystems(rest, body(5), wrappers, frame);
  EXPECT_EQ(*rest.find(5), translation(4, 1, 1));
}

TEST(WorldSystemWalks, EndInDamagedTrees) {
  // Body 1 is body 2's parent and child: every walk visits each once.
  ZaBodyObj a, b;
  a.setId(1);
  a.setTransform(translation(1, 0, 0));
  b.setId(2);
  b.setTransform(translation(0, 2, 0));
  a.addChild(&b);
  b.addChild(&a);
  b.setParent(&a);
  ZaWorldCoordSystemTable table(3);
  restWorldCoordSystems(table, a);
  EXPECT_EQ(table.systems.count(), 2);
  EXPECT_EQ(*table.find(2), translation(1, 2, 0));

  a.setParent(&b);
  ZaLockedMapping none;
  ZtCoordSystem w;
  posedWorldCoordSystem(w, ZaFrame(), none, a);
  EXPECT_EQ(w, translation(1, 2, 0));
  a.setParent(nullptr);
  b.setParent(nullptr);
  a.clearChildren();
  b.clearChildren();
}

} // namespace
