//===- tests/tool/ZaBuildBonesTest.cpp - Bone creation --------------------===//

#include "tool/ZaBuildBones.h"

#include "model/ZaBody.h"
#include "model/ZaBone.h"
#include "model/ZaModel.h"
#include "toolkit/text/ZtStatus.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// Builds small body trees, runs the bone builder on them and compares the model's bones in order.
// Table cases pass through build, buildBones and bonesOf, and each result is also checked against
// the lists that the bodies keep of their own bones. Separate tests cover the centroid's rounding,
// a root that is its own parent and a walk that starts below the root. Bone ends are in the
// coordinates of the bone's body, and a body's origin is relative to its parent.
struct BodySpec {
  int id;
  int parentId;
  ZtPoint origin;
};

struct BoneSpec {
  int bodyId;
  int materialId;
  ZtPoint first;
  ZtPoint second;

  bool operator==(const BoneSpec &o) const {
    // Coordinates are compared exactly, so expected values in the table must be what float
    // arithmetic really gives.
    auto same = [](const ZtPoint &a, const ZtPoint &b) {
      return a.x == b.x && a.y == b.y && a.z == b.z;
    };
    return bodyId == o.bodyId && materialId == o.materialId &&
           same(first, o.first) && same(second, o.second);
  }
};

// Lets a failed comparison print readable bones.
std::ostream &operator<<(std::ostream &os, const BoneSpec &b) {
  return os << "{body " << b.bodyId << ", material " << b.materialId << ", ("
            << b.first.x << " " << b.first.y << " " << b.first.z << ") -> ("
            << b.second.x << " " << b.second.y << " " << b.second.z << ")}";
}

// One tree with the two option values. endBodies decides whether bodies without children get a
// bone; zeroLength then makes that bone end at the body's own origin.
struct Case {
  const char *name;
  std::vector<BodySpec> bodies; // besides the root
  std::vector<BoneSpec> oldBones;
  int endBodies;
  int zeroLength;
  std::vector<BoneSpec> expected; // the model's bones afterwards, in order
};

const ZtPoint O(0, 0, 0);
const int M = 9; // the bone material of the new bones

// With one child, a body gets one bone from its origin to the child. With more, it gets a bone to
// their centroid, then one from there to each child; a child exactly on the centroid gets none. In
// the three-child case the centroid is (0, 9 / 3, 0), so child 3 is skipped. An end body's bone
// repeats its offset from its parent, or has zero length with -ez. The root gets no bone in these
// cases, and new bones follow the old ones that are kept.
const Case kCases[] = {
    {"only the root", {}, {}, 1, 0, {}},
    {"one child at the body's own origin",
     {{1, 0, ZtPoint(0, 5, 0)}, {2, 1, O}},
     {},
     0,
     0,
     {{1, M, O, O}}},
    {"two children placed symmetrically",
     {{1, 0, O}, {2, 1, ZtPoint(-2, 1, 0)}, {3, 1, ZtPoint(2, -1, 0)}},
     {},
     0,
     0,
     {{1, M, O, O},
      {1, M, O, ZtPoint(-2, 1, 0)},
      {1, M, O, ZtPoint(2, -1, 0)}}},
    {"three children, one on the centroid",
     {{1, 0, O},
      {2, 1, ZtPoint(-3, 3, 0)},
      {3, 1, ZtPoint(0, 3, 0)},
      {4, 1, ZtPoint(3, 3, 0)}},
     {},
     0,
     0,
     {{1, M, O, ZtPoint(0, 3, 0)},
      {1, M, ZtPoint(0, 3, 0), ZtPoint(-3, 3, 0)},
      {1, M, ZtPoint(0, 3, 0), ZtPoint(3, 3, 0)}}},
    {"end body with -e",
     {{1, 0, ZtPoint(0, 4, 0)}, {2, 1, ZtPoint(1, 2, 3)}},
     {},
     1,
     0,
     {{1, M, O, ZtPoint(1, 2, 3)}, {2, M, O, ZtPoint(1, 2, 3)}}},
    {"end body with -ez",
     {{1, 0, ZtPoint(0, 4, 0)}, {2, 1, ZtPoint(1, 2, 3)}},
     {},
     1,
     1,
     {{1, M, O, ZtPoint(1, 2, 3)}, {2, M, O, O}}},
    {"old bones: replaced with children, kept by end bodies without -e",
     {{1, 0, O}, {2, 1, ZtPoint(0, 1, 0)}},
     {{2, 4, O, ZtPoint(5, 5, 5)},
      {1, 4, O, ZtPoint(7, 7, 7)},
      {0, 4, O, ZtPoint(1, 1, 1)}},
     0,
     0,
     {{2, 4, O, ZtPoint(5, 5, 5)},
      {0, 4, O, ZtPoint(1, 1, 1)},
      {1, M, O, ZtPoint(0, 1, 0)}}},
    {"old bones of end bodies go with -e",
     {{1, 0, O}, {2, 1, ZtPoint(0, 1, 0)}},
     {{2, 4, O, ZtPoint(5, 5, 5)}},
     1,
     0,
     {{1, M, O, ZtPoint(0, 1, 0)}, {2, M, O, ZtPoint(0, 1, 0)}}},
    {"null slots are neither candidates nor children",
     {{1, 0, O}, {3, 1, ZtPoint(0, 2, 0)}, {6, 3, ZtPoint(0, 0, 2)}},
     {},
     0,
     0,
     {{1, M, O, ZtPoint(0, 2, 0)}, {3, M, O, ZtPoint(0, 0, 2)}}},
    {"pre-order: a body, its subtree, then its next sibling",
     {{1, 0, O},
      {2, 0, ZtPoint(10, 0, 0)},
      {3, 1, ZtPoint(0, 1, 0)},
      {4, 2, ZtPoint(0, 2, 0)},
      {5, 3, ZtPoint(0, 3, 0)}},
     {},
     1,
     1,
     {{1, M, O, ZtPoint(0, 1, 0)},
      {3, M, O, ZtPoint(0, 3, 0)},
      {5, M, O, O},
      {2, M, O, ZtPoint(0, 2, 0)},
      {4, M, O, O}}},
    {"bodies out of reach of the root keep their bones",
     {{1, 0, O}, {2, 7, ZtPoint(0, 1, 0)}},
     {{2, 4, O, ZtPoint(5, 5, 5)}},
     1,
     0,
     {{2, 4, O, ZtPoint(5, 5, 5)}, {1, M, O, O}}},
};

// Sets a unit scale and an offset, so that a child's position in its parent is simply p.
ZtCoordSystem at(const ZtPoint &p) {
  ZtCoordSystem m;
  m.setScalar(1.0f);
  m.setTranslation(p);
  return m;
}

ZaBone toBone(const BoneSpec &b) {
  ZaBone bone;
  bone.bodyId = b.bodyId;
  bone.materialId = b.materialId;
  bone.first = b.first;
  bone.second = b.second;
  return bone;
}

// Bodies come before the old bones, which refer to them by id. createBody has to accept a parent
// id that no body has, since the last case uses parent 7. The function returns void because
// ASSERT_NE needs that.
void build(ZaModel &model, const Case &c) {
  if (c.name == std::string("only the root") || !c.bodies.empty())
    model.createRootBody();
  for (const BodySpec &b : c.bodies)
    ASSERT_NE(model.createBody(b.id, b.parentId, "body", at(b.origin)),
              nullptr);
  for (const BoneSpec &b : c.oldBones)
    model.addBone(toBone(b));
}

std::vector<BoneSpec> bonesOf(const ZaModel &model) {
  std::vector<BoneSpec> out;
  for (const ZaBone *b : model.bones)
    out.push_back({b->bodyId, b->materialId, b->first, b->second});
  return out;
}

/// Every bone of the model is listed by its body, and nothing else is.
void expectBodiesListTheirBones(const ZaModel &model) {
  // Checking ids alone would miss a bone that no body lists, so the total is compared with the
  // model's count as well. A removed bone still listed would upset it the other way.
  int listed = 0;
  for (const ZaBody *body : model.bodies) {
    // Gaps in the body ids leave null slots.
    if (!body)
      continue;
    for (int i = 0; i < body->bonesUsed; ++i) {
      EXPECT_EQ(body->bones[i]->bodyId, body->id());
      ++listed;
    }
  }
  EXPECT_EQ(listed, model.bones.count());
}

} // namespace

TEST(ZaBuildBonesTest, CasesOfTheWalk) {
  for (const Case &c : kCases) {
    // The status is shared by all cases, so an error left by an earlier one would otherwise fail
    // this one.
    ztStatus.clear();
    ZaModel model;
    build(model, c);
    buildBones(model, M, c.endBodies, c.zeroLength);
    EXPECT_EQ(bonesOf(model), c.expected) << c.name;
    expectBodiesListTheirBones(model);
    EXPECT_FALSE(ztStatus.hasError()) << c.name;
  }
}

TEST(ZaBuildBonesTest, CentroidUsesFloatArithmetic) {
  ZaModel model;
  model.createRootBody();
  model.createBody(1, 0, "body", at(O));
  const float xs[3] = {0.1f, 0.2f, 0.7f};
  for (int i = 0; i < 3; ++i)
    model.createBody(2 + i, 1, "child", at(ZtPoint(xs[i], 0, 0)));
  buildBones(model, M, 0, 0);
  // Adds in the order of the children and divides once, in float. The comparison is exact, so
  // summing in double or in another order could change the last bit.
  float sum = 0.0f;
  for (float x : xs)
    sum += x;
  ASSERT_GE(model.bones.count(), 1);
  // The first bone runs from the body's origin to the centroid, so its second end is the value
  // under test.
  EXPECT_EQ(model.bones[0]->second.x, sum / 3.0f);
}

TEST(ZaBuildBonesTest, ARootThatIsItsOwnParentEndsTheWalk) {
  ZaModel model;
  model.createRootBody();
  // The root becomes its own child, so a walk without a guard would never end.
  model.bodies[0]->setParentId(0);
  model.createBody(1, 0, "top", at(ZtPoint(0, 2, 0)));
  model.createBody(2, 1, "end", at(ZtPoint(0, 1, 0)));
  buildBones(model, M, 1, 0);
  // The root is handled once (its children: itself and "top"), then each
  // other body once.
  std::vector<BoneSpec> bones = bonesOf(model);
  // The root's children sit at y = 0 and y = 2, so the centroid is at y = 1. That gives one bone
  // to it and one to each child, three in all; "top" and "end" add one each.
  ASSERT_EQ(bones.size(), 5u);
  EXPECT_EQ(bones[0], (BoneSpec{0, M, O, ZtPoint(0, 1, 0)}));
  EXPECT_EQ(bones[3], (BoneSpec{1, M, O, ZtPoint(0, 1, 0)}));
  EXPECT_EQ(bones[4], (BoneSpec{2, M, O, ZtPoint(0, 1, 0)}));
}

TEST(ZaBuildBonesTest, BuildBonesBelowStartsAtTheGivenParent) {
  ZaModel model;
  model.createRootBody();
  model.createBody(1, 0, "a", at(O));
  model.createBody(2, 1, "b", at(ZtPoint(0, 1, 0)));
  model.createBody(3, 2, "c", at(ZtPoint(0, 2, 0)));
  // Body 1 is only the starting parent and gets no bone. Body 2 gets one to its child, and body 3
  // is an end body, which gets none when endBodies is 0.
  buildBonesBelow(model, 1, M, 0, 0);
  EXPECT_EQ(bonesOf(model),
            (std::vector<BoneSpec>{{2, M, O, ZtPoint(0, 2, 0)}}));
}
