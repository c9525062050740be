//===- tests/tool/vertices/ZaVertexVisitorsTest.cpp - Vertex visitors -----===//

#include "tool/vertices/ZaVertexVisitors.h"

#include "VertexTestSupport.h"
#include "model/ZaBodyTree.h"
#include "model/ZaBone.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaModelFixtures.h"
#include "model/ZaTexturedTMesh.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

using namespace vertices;

namespace {

/// Records the x coordinate of every visited vertex.
class XRecorder : public ZaConstVertexVisitor {
public:
  void visit(const ZaVertex &v) override { xs.push_back(v.x); }
  std::vector<float> xs;
};

// Leaves y and z at 0, so the x values alone identify the vertices in a recorded walk.
std::vector<ZaVertex> atX(std::initializer_list<float> xs) {
  std::vector<ZaVertex> out;
  for (float x : xs)
    out.push_back(vertex(x, 0, 0));
  return out;
}

/// Gives body 1 a flexible polygon and a bone, which no walk visits.
void addUnvisited(ZaModel &model) {
  fixtures::addFlexiblePolygon(model, 1, 1)->vertices.resize(2);
  ZaBone bone;
  bone.bodyId = 1;
  model.addBone(bone);
}

/// Body 1 with one element of every kind, added in an order other than the
/// walk's, a polygon that body 1 lists but that carries body 2's id, and
/// elements that no walk visits.
void fillMixedBody(ZaModel &model) {
  // The bodies come first because the elements below are added by body id. The second argument of
  // createBody is the parent, so bodies 1 and 2 both hang under the root, body 0.
  model.createRootBody();
  model.createBody(1, 0, "one", coordSystemIdentity);
  model.createBody(2, 0, "two", coordSystemIdentity);
  // Added first although its 7, 8 and 9 are expected last, so a walk in order of insertion would
  // fail.
  ZaTexturedTMesh tm;
  tm.bodyId = 1;
  tm.vertices = loop(atX({7, 8, 9}));
  tm.swapFlags = ZtDArray<int>(3, 0);
  model.addTexturedTMesh(1, tm);
  addMesh(model, 1, atX({5, 6, 6.5f}));
  ZaPolygon p;
  p.bodyId = 1;
  p.setVertices(loop(atX({3, 4})));
  model.addTexturedPolygon(
      1, ZaTexturedPolygon(p, ZtDArray<ZaTextureCoords>(2, ZaTextureCoords())));
  // The count of 7 disagrees with the two vertices on purpose; the test expects it to be 2 once
  // the walks are done.
  addPolygon(model, 1, atX({1, 2}))->vertexCount = 7;
  // The changed id must move 99 out of the walk of body 1 and into that of body 2: the element's
  // own id decides, not the list it was added to.
  addPolygon(model, 1, atX({99}))->bodyId = 2;
  addUnvisited(model);
}

// Walks body 1 once straight from the model and once through a BodyElements index and expects the
// same sequence from both: polygon 1 2, textured polygon 3 4, mesh 5 6 6.5, textured mesh 7 8 9.
TEST(VisitBodyVerticesTest, ElementsOfTheBodyIdInKindAndArrayOrder) {
  ZaModel model;
  fillMixedBody(model);
  const std::vector<float> expected = {1, 2, 3, 4, 5, 6, 6.5f, 7, 8, 9};
  {
    XRecorder scan;
    visitBodyVerticesConst(model, *model.bodies[1], scan);
    EXPECT_EQ(scan.xs, expected);
  }
  {
    XRecorder bucketed;
    ToConstVertexVisitor adapter(bucketed);
    zatool::BodyElements elements(model);
    visitBodyVertices(model, elements, *model.bodies[1], adapter);
    EXPECT_EQ(bucketed.xs, expected);
    // The same index serves a second body, so the first walk must not have used it up.
    XRecorder other;
    ToConstVertexVisitor otherAdapter(other);
    visitBodyVertices(model, elements, *model.bodies[2], otherAdapter);
    EXPECT_EQ(other.xs, std::vector<float>{99});
  }
  // A read-only walk leaves each polygon's count equal to its vertices.
  EXPECT_EQ(model.polygons[0]->vertexCount, 2);
}

struct CenterCase {
  const char *name;
  std::vector<ZtPoint> points;
  ZtPoint center;
  float radius;
};

// The centre is the middle of the bounding box, not the mean of the vertices. In the box of four
// the extremes are (0, 0, 0) and (4, 2, 6), which gives (2, 1, 3); the furthest vertices, such as
// the origin, lie sqrt(4 + 1 + 9) away, while (1, 1, 6) is only sqrt(10) away. A body without
// visited vertices gets the origin and radius 1.
TEST(BodyCenterAndRadiusTest, BoxCentreAndFurthestVertex) {
  const CenterCase cases[] = {
      {"no visited vertex", {}, ZtPoint(0, 0, 0), 1.0f},
      {"all at one point", {{2, -3, 4}, {2, -3, 4}}, ZtPoint(2, -3, 4), 0.0f},
      {"box of four",
       {{0, 0, 0}, {4, 0, 0}, {0, 2, 0}, {1, 1, 6}},
       ZtPoint(2, 1, 3),
       std::sqrt(14.0f)},
  };
  for (const CenterCase &c : cases) {
    SCOPED_TRACE(c.name);
    ZaModel model;
    model.createRootBody();
    model.createBody(1, 0, "one", coordSystemIdentity);
    addUnvisited(model);
    // Each point becomes a mesh of its own, so the box has to span several elements.
    for (const ZtPoint &p : c.points)
      addMesh(model, 1, {vertex(p.x, p.y, p.z)});
    // Start values that no case expects, so outputs left unset make the test fail.
    ZtPoint center(9, 9, 9);
    float radius = -1;
    bodyCenterAndRadius(model, *model.bodies[1], center, radius);
    EXPECT_EQ(center.x, c.center.x);
    EXPECT_EQ(center.y, c.center.y);
    EXPECT_EQ(center.z, c.center.z);
    EXPECT_EQ(radius, c.radius);
  }
}

//===--- Localizing -------------------------------------------------------===//

std::vector<std::string> positions(const ZtArray<ZaVertex> &vs) {
  // The casts cut off fractions, so a coordinate that is slightly off must be marked: x = 0.9999
  // prints as 0 with "(not whole)" after the position and cannot pass for an exact 0.
  std::vector<std::string> out;
  for (const ZaVertex &v : vs)
    out.push_back(std::to_string(int(v.x)) + " " + std::to_string(int(v.y)) +
                  " " + std::to_string(int(v.z)) +
                  (v.x == std::floor(v.x) && v.y == std::floor(v.y) &&
                           v.z == std::floor(v.z)
                       ? ""
                       : " (not whole)"));
  return out;
}

TEST(LocalizeVerticesTest, WorldVerticesOfAVersion1FileIntoTheirBodies) {
  ZaModel model;
  readFixture(model, "world-pose.mdl");
  // Stops here if reading left a message, since the check after localizing could not tell it from
  // a new one.
  ASSERT_FALSE(ztStatus.hasMessages()) << messages()[0];
  localizeVertices(model);
  EXPECT_FALSE(ztStatus.hasMessages());

  using Lines = std::vector<std::string>;
  EXPECT_EQ(positions(model.polygons[0]->vertices),
            (Lines{"5 5 5", "6 5 5", "5 6 5"})); // the root's
  EXPECT_EQ(positions(model.polygons[1]->vertices),
            (Lines{"0 0 0", "1 0 0", "0 1 2"}));
  EXPECT_EQ(effects(model.polygons[1]->vertices[2]), "flex 0.5");
  EXPECT_EQ(positions(model.texturedPolygons[0]->vertices),
            (Lines{"0 0 0", "3 0 0", "0 2 1"}));
  EXPECT_EQ(effects(model.texturedPolygons[0]->vertices[1]), "flex2 1 0.25");
  EXPECT_EQ(positions(model.tMeshes[0]->vertices),
            (Lines{"0 0 0", "0 1 0", "1 0 3"}));
  const ZaFlexiblePolygon &f = *model.flexiblePolygons[0];
  EXPECT_EQ(f.vertices[0].x, 7.0f);
  EXPECT_EQ(f.vertices[1].z, 8.0f);
}

TEST(LocalizeVerticesTest, ARestPoseLocalizedBack) {
  // Quarter turns, scales of powers of two and whole translations keep
  // every product exact. Body 4 sits in a lower slot than its parent 5.
  const ZtPoint X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  ZaModel model;
  model.createRootBody();
  model.bodies[0]->setTransform(translation(100, 100, 100)); // takes no part
  model.createBody(1, 0, "hips", translation(0, 0, 40));
  model.createBody(2, 1, "thigh", frame(Z, Y, ZtPoint(-1, 0, 0), {3, 0, 0}));
  // Rows of length 2, 2 and 4: the inverse has to undo a different scale on each axis, which
  // transposing the rotation alone would not do.
  model.createBody(3, 2, "shin",
                   frame(ZtPoint(2, 0, 0), ZtPoint(0, 0, 2), ZtPoint(0, -4, 0),
                         {0, 0, -20}));
  model.createBody(5, 1, "chest", frame(Y, ZtPoint(-1, 0, 0), Z, {0, 0, 8}));
  model.createBody(4, 5, "neck", translation(-2, 1, 12));
  // Coordinates depend on the id, so vertices localized with another body's system would not match
  // the snapshot.
  for (int id = 0; id <= 5; ++id) {
    float k = float(id);
    addPolygon(
        model, id,
        {vertex(k, 1, 2), vertex(-3, k, 5, {flex(0.5f)}), vertex(7, -k, 1)});
    addMesh(model, id, {vertex(1, k, 0), vertex(2, 2, k), vertex(k, 0, 3)});
  }
  const std::vector<std::string> local = snapshot(model);
  // Takes every vertex outside the root from local to world coordinates, the reverse of what
  // localizeVertices must do. The root's vertices are left alone, as they must also come through
  // localizing unchanged.
  for (ZaPolygon *p : model.polygons)
    if (p->bodyId != 0)
      for (ZaVertex &v : p->vertices)
        v.transform(restWorldCoordSystem(*model.bodies[p->bodyId]));
  for (ZaTMesh *m : model.tMeshes)
    if (m->bodyId != 0)
      for (ZaVertex &v : m->vertices)
        v.transform(restWorldCoordSystem(*model.bodies[m->bodyId]));
  // Without this, the test would also pass if neither step moved anything.
  ASSERT_NE(snapshot(model), local);

  localizeVertices(model);
  EXPECT_EQ(snapshot(model), local);
  EXPECT_FALSE(ztStatus.hasMessages());
}

TEST(LocalizeVerticesTest, ABodyThatCannotBeInvertedKeepsItsVertices) {
  const ZtCoordSystem flat = frame({1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 5});
  ZtCoordSystem infinite = translation(0, 0, 0);
  // The child's world system is built on its parent's, so the infinite element reaches body 2 and
  // both bodies are refused.
  infinite.m[13] = INFINITY;
  const std::string refused = " stay as they are: its world coordinate "
                              "system cannot be inverted.";
  const struct {
    const char *name;
    ZtCoordSystem system;
    std::vector<std::string> warnings; // newest first
  } cases[] = {
      // Below a flat body the child's rows are all of some length: it is
      // localized, if not well.
      {"a row of length 0", flat, {"The vertices of body 1" + refused}},
      {"an infinite element",
       infinite,
       {"The vertices of body 2" + refused,
        "The vertices of body 1" + refused}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ZaModel model;
    model.createRootBody();
    model.createBody(1, 0, "bad", c.system);
    // The child is turned by 45 degrees so that its y and z rows each mix both parent axes. Under
    // the flat parent they become (0, s, 0) and (0, -s, 0), neither of length 0; an unturned child
    // would inherit the zero row.
    const float s = std::sqrt(0.5f);
    model.createBody(2, 1, "child",
                     frame({1, 0, 0}, {0, s, s}, {0, -s, s}, {0, 0, 0}));
    addPolygon(model, 1, {vertex(1, 2, 3)});
    addPolygon(model, 2, {vertex(1, 2, 3)});
    localizeVertices(model);
    EXPECT_EQ(messages(), c.warnings);
    EXPECT_FALSE(ztStatus.hasError());
    EXPECT_EQ(positions(model.polygons[0]->vertices),
              std::vector<std::string>{"1 2 3"});
    // Body 2 must keep 1 2 3 exactly when it was refused too, that is with two warnings; with one
    // warning its vertices must have changed.
    EXPECT_EQ(positions(model.polygons[1]->vertices) ==
                  std::vector<std::string>{"1 2 3"},
              c.warnings.size() == 2);
    // The status is shared by all cases, and each compares the whole list of messages.
    ztStatus.clear();
  }
}

} // namespace
