//===- tests/tool/vertices/ZaDominantBodyTest.cpp - Dominant bodies -------===//

#include "tool/vertices/ZaDominantBody.h"

#include "VertexTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vertices;

namespace {

using Lines = std::vector<std::string>;

// Each vertex gives an effect's weight to the body it names and the rest of 1 to the owner; the
// body with the highest sum over all vertices wins. At 0.7 toward body 3 on three corners, body 3
// gets 2.1 and owner 5 gets 0.9.
TEST(DominantBodyTest, HighestTotalLowestIdOnATie) {
  ZaModel model;
  model.createRootBody();
  model.createBody(3, 0, "three", coordSystemIdentity);
  // Body 5 hangs below body 4, so a flex effect on its vertices, which names no body itself,
  // counts for body 4: 0.8 against the 0.2 left for body 5.
  model.createBody(4, 0, "four", coordSystemIdentity);
  model.createBody(5, 4, "five", coordSystemIdentity);
  model.createBody(7, 0, "seven", coordSystemIdentity);
  const std::vector<ZaVertex> bare = {vertex(0, 0, 0), vertex(1, 0, 0),
                                      vertex(0, 1, 0)};
  // The ties use 0.5, which a float holds exactly, so both sums are truly equal. In the case with
  // weights above 1, the first vertex leaves owner 5 with 1 - 1.5 = -0.5 and the bare one adds 1,
  // giving 0.5, so bodies 3 and 7 tie at 0.75 and 3 wins. Were the share cut off at 0, the owner
  // would win with 1.
  const struct {
    const char *name;
    int owner;
    std::vector<ZaVertex> vertices;
    int dominant;
  } cases[] = {
      {"no vertices", 5, {}, -1},
      {"no effects: the owner", 5, bare, 5},
      {"0.7 toward body 3 on each corner",
       5,
       {vertex(0, 0, 0, {flex2(0.7f, 3)}), vertex(1, 0, 0, {flex2(0.7f, 3)}),
        vertex(0, 1, 0, {flex2(0.7f, 3)})},
       3},
      {"a tie of body 3 with its owner 5",
       5,
       {vertex(0, 0, 0, {flex2(0.5f, 3)})},
       3},
      {"a tie of the owner 5 with body 7",
       5,
       {vertex(0, 0, 0, {flex2(0.5f, 7)})},
       5},
      {"a flex effect counts for the parent",
       5,
       {vertex(0, 0, 0, {flex(0.8f)})},
       4},
      {"effects naming the owner or -1 are left out",
       5,
       {vertex(0, 0, 0, {flex2(0.9f, 5), flex2(0.9f, -1)})},
       5},
      {"weights above 1 leave the owner a negative share",
       5,
       {vertex(0, 0, 0, {flex2(0.75f, 3), flex2(0.75f, 7)}), vertex(1, 0, 0)},
       3},
      {"a flex effect of the root has no parent to count for",
       0,
       {vertex(0, 0, 0, {flex(0.9f)})},
       0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Bodies are looked up by id, so a case's owner must be one of the bodies created above.
    EXPECT_EQ(dominantBody(loop(c.vertices), *model.bodies[c.owner]),
              c.dominant);
  }
}

/// The polygons of a body's array, by their first vertex's x.
std::vector<float> firstXs(const ZtArray<ZaPolygon *> &polygons) {
  // Every polygon needs at least one vertex here. The tests give their polygons distinct first x
  // values, so the result shows both which polygons a body lists and in what order.
  std::vector<float> out;
  for (const ZaPolygon *p : polygons)
    out.push_back(p->vertices[0].x);
  return out;
}

TEST(ReassignPolygonsTest, AMovedPolygonInItsNewBodysFrame) {
  // Body 2 sits at (10, 5, 0) in the world; body 3 at (0, 0, 20), turned a
  // quarter about Z. A point p of body 2 is (p.y + 5, -p.x - 10, p.z - 20)
  // in body 3.
  ZaModel model;
  model.createRootBody();
  model.createBody(1, 0, "one", translation(10, 0, 0));
  model.createBody(2, 1, "two", translation(0, 5, 0));
  // The rows are body 3's axes in its parent's system. The second polygon's corner (0, 0, 0) lies
  // at (10, 5, 0) in the world, or (10, 5, -20) from body 3's origin, and its products with the
  // rows give (5, -10, -20).
  model.createBody(3, 0, "three",
                   frame({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, 20}));
  addPolygon(model, 2, {vertex(100, 0, 0), vertex(0, 1, 0), vertex(0, 0, 1)});
  // Body 3 gathers 2.1 here, the owner 0.2 + 0.3 + 0.3 = 0.8 and the parent 0.1, so this polygon
  // moves.
  addPolygon(model, 2,
             {vertex(0, 0, 0, {flex2(0.7f, 3), flex(0.1f)}),
              vertex(1, 0, 0, {flex2(0.7f, 3)}),
              vertex(0, 1, 0, {flex2(0.7f, 3)})});
  // Body 42 does not exist in the model, but its 0.9 loses to the owner's 0.1 + 1 + 1 = 2.1
  // anyway. The polygon stays, its effect is kept and no message appears.
  addPolygon(
      model, 2,
      {vertex(200, 0, 0, {flex2(0.9f, 42)}), vertex(0, 1, 0), vertex(0, 0, 1)});

  EXPECT_TRUE(reassignPolygons(model));
  EXPECT_FALSE(ztStatus.hasMessages());
  // The moved polygon keeps its position in the model's array, between the two that stay. Its
  // effects toward body 3 are gone, since body 3 now owns it, while the flex effect remains.
  EXPECT_EQ(snapshot(model), (Lines{
                                 "2: 100 0 0 | ",
                                 "2: 0 1 0 | ",
                                 "2: 0 0 1 | ",
                                 "3: 5 -10 -20 | flex 0.1",
                                 "3: 5 -11 -20 | ",
                                 "3: 6 -10 -20 | ",
                                 "2: 200 0 0 | flex2 42 0.9",
                                 "2: 0 1 0 | ",
                                 "2: 0 0 1 | ",
                             }));
  EXPECT_EQ(firstXs(model.bodies[2]->polygons), (std::vector<float>{100, 200}));
  EXPECT_EQ(firstXs(model.bodies[3]->polygons), std::vector<float>{5});
  // The model's array and the body's array must point to the same object, not to two equal copies.
  EXPECT_EQ(model.polygons[1], model.bodies[3]->polygons[0]);
}

TEST(ReassignPolygonsTest, RepeatedCornersGoAndTooFewLeaveTheModel) {
  ZaModel model;
  model.createRootBody();
  model.createBody(2, 0, "two", coordSystemIdentity);
  model.createBody(3, 0, "three", coordSystemIdentity);
  auto textured = [&model](const std::vector<ZaVertex> &corners) {
    ZaPolygon p;
    p.bodyId = 2;
    p.setVertices(loop(corners));
    ZtDArray<ZaTextureCoords> coords;
    coords.resize(int(corners.size()));
    // Corner i gets (0.25 i, 0.5 i), so a coordinate that survives tells which corner it came
    // from.
    for (int i = 0; i < coords.count(); ++i)
      coords[i] = ZaTextureCoords(float(i) * 0.25f, float(i) * 0.5f);
    model.addTexturedPolygon(2, ZaTexturedPolygon(p, coords));
  };
  const std::vector<Effect> toThree = {flex2(1.0f, 3)};
  // Two equal corners leave three distinct ones, just enough for a polygon.
  textured({vertex(0, 0, 0, toThree), vertex(0, 0, 0, toThree),
            vertex(1, 0, 0, toThree), vertex(0, 1, 0, toThree)});
  // Without the repeat only two corners remain, so this polygon leaves the model instead of
  // moving.
  textured({vertex(7, 0, 0, toThree), vertex(7, 0, 0, toThree),
            vertex(8, 0, 0, toThree)});
  // Here the repeat is between the last corner and the first, which meet where the loop closes.
  // Again two corners are left and the polygon goes.
  addPolygon(model, 2,
             {vertex(5, 0, 0, toThree), vertex(6, 0, 0, toThree),
              vertex(5, 0, 0, toThree)});

  EXPECT_TRUE(reassignPolygons(model));
  EXPECT_EQ(model.polygons.count(), 0);
  EXPECT_EQ(model.bodies[2]->polygons.count(), 0);
  EXPECT_EQ(model.bodies[3]->polygons.count(), 0);
  ASSERT_EQ(model.texturedPolygons.count(), 1);
  EXPECT_EQ(model.bodies[2]->texturedPolygons.count(), 0);
  ASSERT_EQ(model.bodies[3]->texturedPolygons.count(), 1);
  const ZaTexturedPolygon &kept = *model.bodies[3]->texturedPolygons[0];
  EXPECT_EQ(&kept, model.texturedPolygons[0]);
  EXPECT_EQ(snapshot(model),
            (Lines{"3: 0 0 0 | ", "3: 1 0 0 | ", "3: 0 1 0 | "}));
  EXPECT_EQ(kept.vertexCount, 3);
  ASSERT_EQ(kept.textureCoords.count(), 3);
  // Coordinates must be dropped together with their corners. Were only the vertices thinned out,
  // index 1 would still hold the second corner's u of 0.25.
  EXPECT_EQ(kept.textureCoords[1].u, 0.5f); // the third corner's
  EXPECT_EQ(kept.textureCoords[2].v, 1.5f); // the fourth corner's
}

TEST(ReassignPolygonsTest, HigherSlotsExamineAMovedPolygonAgain) {
  // X moves from body 1 to 2, then on to 3; Y moves from body 3 to 2, where
  // it is not examined again though body 1 now dominates it.
  ZaModel model;
  model.createRootBody();
  for (int id = 1; id <= 3; ++id)
    model.createBody(id, 0, "body", coordSystemIdentity);
  // On body 1, X gives body 2 0.8 per corner, body 3 0.7 and its owner -0.5, so it moves to body
  // 2. That drops the effect toward 2, leaving 0.7 for body 3 against 0.3 for the owner, so slot 2
  // sends it on.
  const std::vector<Effect> x = {flex2(0.8f, 2), flex2(0.7f, 3)};
  // Y is reached only at slot 3 and moves back to slot 2, which the walk has already passed. Its
  // remaining 0.7 toward body 1 therefore stays in the result.
  const std::vector<Effect> y = {flex2(0.8f, 2), flex2(0.7f, 1)};
  addPolygon(model, 1,
             {vertex(1, 0, 0, x), vertex(1, 1, 0, x), vertex(1, 0, 1, x)});
  addPolygon(model, 3,
             {vertex(2, 0, 0, y), vertex(2, 1, 0, y), vertex(2, 0, 1, y)});
  EXPECT_TRUE(reassignPolygons(model));
  EXPECT_EQ(model.bodies[1]->polygons.count(), 0);
  EXPECT_EQ(firstXs(model.bodies[2]->polygons), std::vector<float>{2});
  EXPECT_EQ(firstXs(model.bodies[3]->polygons), std::vector<float>{1});
  EXPECT_EQ(snapshot(model), (Lines{
                                 "3: 1 0 0 | ",
                                 "3: 1 1 0 | ",
                                 "3: 1 0 1 | ",
                                 "2: 2 0 0 | flex2 1 0.7",
                                 "2: 2 1 0 | flex2 1 0.7",
                                 "2: 2 0 1 | flex2 1 0.7",
                             }));
}

TEST(ReassignPolygonsTest, AnOriginalTheModelDoesNotHoldIsRefused) {
  ZaModel model;
  model.createRootBody();
  model.createBody(2, 0, "two", coordSystemIdentity);
  model.createBody(3, 0, "three", coordSystemIdentity);
  const std::vector<Effect> toThree = {flex2(1.0f, 3)};
  addPolygon(model, 2,
             {vertex(0, 0, 0, toThree), vertex(1, 0, 0, toThree),
              vertex(0, 1, 0, toThree)});
  addPolygon(model, 3, {vertex(5, 5, 5), vertex(6, 5, 5), vertex(5, 6, 5)});
  // Body 2 lists a polygon that the model's array has lost.
  ZaPolygon *orphan = model.polygons[0];
  // Body 3's polygon takes position 0 before the array is cut to one element, so it is still held
  // exactly once and only the orphan is lost.
  model.polygons[0] = model.polygons[1];
  model.polygons.setSize(1);

  EXPECT_FALSE(reassignPolygons(model));
  EXPECT_EQ(messages(),
            Lines{"The polygon at position 0 of body 2 is not in the model."});
  EXPECT_EQ(model.polygons.count(), 1);
  EXPECT_EQ(firstXs(model.bodies[3]->polygons), std::vector<float>{5});
  // A refusal leaves the orphan listed by body 2 with its effect in place, and nothing is added to
  // body 3.
  EXPECT_EQ(model.bodies[2]->polygons[0], orphan);
  EXPECT_EQ(effects(orphan->vertices[0]), "flex2 3 1");
  // The model's array no longer holds the orphan, so the test deletes it itself, emptying body 2's
  // list first so that no dangling pointer stays there.
  model.bodies[2]->clearPolygons();
  delete orphan;
}

} // namespace
