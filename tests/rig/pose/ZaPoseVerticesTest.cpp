// Posing vertices and per-variable masses on hand-computed version-1
// fixtures (tests/data/rig/pose): each effect kind on the arm of arm.mdl,
// the rest pose localized back, posing twice, the tables' root
// conventions, the refusals, and the masses of masses.mdl with outputs
// that hold values already.

#include "rig/pose/ZaPoseVertices.h"

#include "model/ZaBody.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"

#include "rig/pose/PoseTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace pose;

const std::string kData = LW_TEST_DATA_DIR "/rig/pose/";

/// The positions of an element's vertices.
template <typename Element>
std::vector<ZtPoint> positionsOf(const Element &element) {
  return std::vector<ZtPoint>(element.vertices.begin(), element.vertices.end());
}

void expectPositions(const std::vector<ZtPoint> &actual,
                     const std::vector<ZtPoint> &expected,
                     float tolerance = 0) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    expectNear(actual[i], expected[i], tolerance);
  }
}

class Posing : public ::testing::Test {
protected:
  void SetUp() override {
    ztStatus.clear();
    model.readFile((kData + "arm.mdl").c_str());
    ASSERT_FALSE(ztStatus.hasError());
    ASSERT_TRUE(mapping.readFile((kData + "arm.map").c_str(), true));
    ztStatus.clear();
  }

  /// Root polygon, torso polygon, arm mesh, hand mesh.
  std::vector<std::vector<ZtPoint>> positions() const {
    return {positionsOf(*model.polygons[0]), positionsOf(*model.polygons[1]),
            positionsOf(*model.tMeshes[0]), positionsOf(*model.tMeshes[1])};
  }

  ZaModel model;
  ZaUnlockedMapping mapping;
  // The arm turns a quarter about Z, the hand moves 1 along X, the torso 5
  // along Z.
  const ZaFrame frame = frameOf({kQuarter, 1, 5});
};

TEST_F(Posing, EachEffectKindOnTheArm) {
  const auto rest = positions();
  ASSERT_TRUE(moveVertices(model, &mapping, frame));
  EXPECT_FALSE(ztStatus.hasMessages());
  const auto posed = positions();
  expectPositions(posed[0], rest[0]);
  expectPositions(posed[1], {{1, 0, 15}, {0, 1, 15}, {0, 0, 16}});
  // Own motion; flex 1: where the torso alone carries it; flex 0.5: half
  // way; flex2 toward the arm itself: own motion; toward the hand: with the
  // hand's origin, which it lies on at rest; toward no body: own motion.
  expectPositions(posed[2],
                  {{2, 1, 15},
                   {3, 0, 15},
                   {2.5f, 0.5f, 15},
                   {2, 1, 15},
                   {2, 2, 15},
                   {2, 1, 15}},
                  1e-5f);
  expectPositions(posed[3], {{1, 2, 15}, {0, 2, 15}, {1, 3, 15}}, 1e-5f);
  // The effects stay.
  EXPECT_EQ(model.tMeshes[0]->vertices[4].effects.count(), 1);
}

TEST_F(Posing, RestPoseIgnoresEffectsAndLocalizesBack) {
  const auto rest = positions();
  ASSERT_TRUE(moveVertices(model, nullptr, frame));
  auto posed = positions();
  expectPositions(posed[0], rest[0]);
  expectPositions(posed[1], {{1, 0, 10}, {0, 1, 10}, {0, 0, 11}});
  expectPositions(posed[2], std::vector<ZtPoint>(6, ZtPoint(3, 0, 10)));
  expectPositions(posed[3], {{3, 1, 10}, {3, 2, 10}, {4, 1, 10}});

  // Posing changes the vertices in place: a second pose poses again.
  ZaModel twice;
  twice.readFile((kData + "arm.mdl").c_str());
  ASSERT_TRUE(moveVertices(twice, nullptr, frame));
  ASSERT_TRUE(moveVertices(twice, nullptr, frame));
  expectNear(twice.polygons[1]->vertices[0], {1, 0, 20}, 0);

  localizeVertices(model);
  posed = positions();
  for (std::size_t e = 0; e < rest.size(); ++e)
    expectPositions(posed[e], rest[e]);
}

TEST_F(Posing, Refusals) {
  const auto rest = positions();
  // A frame shorter than the highest variable of the transforms; the
  // variable count plays no part.
  EXPECT_FALSE(moveVertices(model, &mapping, frameOf({kQuarter, 1})));
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Unable to pose the model, the frame holds 2 "
                            "values but the mapping uses variable 3."}));
  expectPositions(positions()[2], rest[2]);
  ztStatus.clear();
  mapping.numSysVars = 10;
  EXPECT_TRUE(moveVertices(model, &mapping, frameOf({0, 0, 0})));
  EXPECT_EQ(positions()[2][0].x, 3.0f);

  ZaModel rootless;
  rootless.createBody(1, 0, "torso", coordSystemIdentity);
  EXPECT_FALSE(moveVertices(rootless, nullptr, frame));
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Unable to pose the model, it has no root body."}));
  ztStatus.clear();
  ZaModel empty;
  EXPECT_FALSE(moveVertices(empty, &mapping, frame));
  ztStatus.clear();
}

TEST_F(Posing, TablesKeepTheRootOnlyInThePosedOne) {
  model.bodies[0]->setTransform(translation(100, 0, 0));
  ZtDArray<ZtCoordSystem> rest(model.bodies.count() + 1, coordSystemIdentity);
  ZtDArray<ZtCoordSystem> posed = rest;
  rest[0] = translation(9, 9, 9); // overwritten
  computeRestFrames(rest, model, 0);
  computePosedFrames(posed, model, mapping, frame, 0);
  EXPECT_EQ(rest[0], coordSystemIdentity);
  EXPECT_EQ(rest[1], translation(0, 0, 10));
  EXPECT_EQ(rest[3], translation(3, 0, 10));
  EXPECT_EQ(rest[4], coordSystemIdentity); // no body
  EXPECT_EQ(posed[0], translation(100, 0, 0));
  EXPECT_EQ(posed[1], translation(100, 0, 15));
  expectNear(posed[3], quarterZ(102, 2, 15));

  ZtCoordSystem d = translation(1, 0, 0);
  applyBodyTransforms(d, mapping, frame, 3);
  EXPECT_EQ(d, translation(2, 0, 0));
  applyBodyTransforms(d, mapping, frame, 0);
  EXPECT_EQ(d, translation(2, 0, 0));
}

class Masses : public ::testing::Test {
protected:
  void SetUp() override {
    ztStatus.clear();
    model.readFile((kData + "masses.mdl").c_str());
    ASSERT_FALSE(ztStatus.hasError());
    ASSERT_TRUE(mapping.readFile((kData + "masses.map").c_str(), true));
    ztStatus.clear();
  }

  ZaModel model;
  ZaUnlockedMapping mapping;
};

TEST_F(Masses, BoxesSubtreesAndTerms) {
  // Body 1: 6 of its own plus 2.18 below; body 2: 1 plus body 4's 1 (only
  // a flexible polygon); body 3: the union of its two bone tubes, 0.18.
  // v1 = m1 + 0.5 m2, v2 = |-2| m2 + m3, v3 = m4, v4 drives body 7, which
  // the model lacks.
  struct Case {
    std::vector<float> before, after;
  };
  const Case cases[] = {
      {{}, {9.18f, 4.18f, 1, 0}},
      {{10}, {19.18f, 4.18f, 1, 0}},
      {{10, 20, 30, 40, 50, 60}, {19.18f, 24.18f, 31, 40}},
  };
  for (const Case &c : cases) {
    ZtDArray<float> out;
    out.setSize(int(c.before.size()));
    for (std::size_t i = 0; i < c.before.size(); ++i)
      out[int(i)] = c.before[i];
    ASSERT_TRUE(variableMasses(model, out, mapping));
    ASSERT_EQ(out.count(), 4);
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(out[k], c.after[std::size_t(k)], 1e-5f) << "variable " << k;
  }
  EXPECT_FALSE(ztStatus.hasMessages());

  // Variables beyond the count are left out.
  mapping.numSysVars = 2;
  ZtDArray<float> out;
  ASSERT_TRUE(variableMasses(model, out, mapping));
  ASSERT_EQ(out.count(), 2);
  EXPECT_NEAR(out[1], 4.18f, 1e-5f);
}

TEST_F(Masses, SubtreeSumsAndRefusal) {
  ZtDArray<ZaBodyMass> masses;
  masses.resize(3);
  masses[0] = {4, 1};
  masses[1] = {2, 10};
  masses[2] = {4, 100}; // not the first entry of body 4
  // Body 1 has no entry; body 3 none either.
  EXPECT_FLOAT_EQ(accumulateSubtreeMasses(masses, *model.bodies[0]), 11);
  EXPECT_FLOAT_EQ(masses[0].mass, 1);
  EXPECT_FLOAT_EQ(masses[1].mass, 11);
  EXPECT_FLOAT_EQ(masses[2].mass, 100);

  ZaModel rootless;
  rootless.createBody(1, 0, "pelvis", coordSystemIdentity);
  ZtDArray<float> out;
  out.resize(1);
  EXPECT_FALSE(variableMasses(rootless, out, mapping));
  EXPECT_EQ(out.count(), 1);
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Unable to compute the variable masses, the model "
                            "has no root body."}));
  ztStatus.clear();
}

} // namespace
