/*
 * Checks how a model splits plain, textured and flexible polygons into triangles. The tests put
 * elements into a ZaModel through fixture helpers, call triangulate() or triangulateBody(), and
 * compare what the model then holds with expected corner indices. Corners are named by their place
 * in the source point list, so one table serves as input and as key to the result. The three kinds
 * differ in what they drop: plain polygons lose triangles without area, textured ones lose
 * triangles with equal corners, and flexible ones keep both kinds.
 */
#include "model/ZaModel.h"

#include "ZaEditingFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using editing::polygonAt;
using editing::tags;
using editing::texturedAt;
using Corners = std::vector<std::vector<int>>;
using Points = std::vector<ZtPoint>;

const Points kQuad = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const Points kPentagon = {
    {0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {1, 3, 0}, {-1, 1, 0}};
// Corners 0, 1 and 2 lie on one line, so fan triangle 0-1-2 has no area, while 0-2-3 has area 1.
const Points kCollinear = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}};
// Corners 1 and 2 coincide, so fan triangle 0-1-2 has two equal corners and 0-2-3 is still a real
// triangle.
const Points kRepeated = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}};
const Points kTriangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

/// For each element of \p elements, the positions in \p points of its
/// corners.
template <typename T>
Corners cornersOf(const ZtArray<T *> &elements, const Points &points) {
  Corners out;
  for (const T *e : elements) {
    std::vector<int> row;
    for (const ZaVertex &v : e->vertices) {
      // Stays -1 when no point matches, so a corner that is not in the source shows up as a
      // mismatch. The search does not stop at the first hit: for kRepeated the point (1,0,0) is
      // reported as 2, not 1.
      int at = -1;
      for (size_t i = 0; i < points.size(); ++i)
        if (v.x == points[i].x && v.y == points[i].y && v.z == points[i].z)
          at = int(i);
      row.push_back(at);
    }
    out.push_back(row);
  }
  return out;
}

TEST(ZaModelTriangulateTest, PolygonsBecomeFansWithArea) {
  Points withNaN = kQuad;
  // Corner 2 belongs to both triangles of the quad's fan, 0-1-2 and 0-2-3, so one NaN there leaves
  // nothing of the polygon.
  withNaN[2].x = std::nanf("");
  struct Case {
    Points points;
    Corners corners;
  } cases[] = {
      {kQuad, {{0, 1, 2}, {0, 2, 3}}},
      {kPentagon, {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}},
      {kCollinear, {{0, 2, 3}}},
      {kRepeated, {{0, 2, 3}}},
      {withNaN, {}},
      {kTriangle, {{0, 1, 2}}},
  };
  for (const Case &c : cases) {
    ZaModel model;
    fixtures::addBodies(model, {{1, 0, "a"}});
    ZaPolygon p = polygonAt(1, 7, c.points);
    p.sFlag = 1;
    model.addPolygon(1, p);
    model.triangulate();
    EXPECT_EQ(cornersOf(model.polygons, c.points), c.corners);
    // The body keeps its own list of elements, which must shrink and grow together with the
    // model's array.
    EXPECT_EQ(model.bodies[1]->polygons.count(), model.polygons.count());
    for (const ZaPolygon *t : model.polygons) {
      EXPECT_EQ(t->bodyId, 1);
      EXPECT_EQ(t->materialId, 7);
      EXPECT_EQ(t->vertexCount, 3);
      // A polygon that already has three corners keeps its flag of 1; triangles cut from a larger
      // one start with 0.
      EXPECT_EQ(t->sFlag, c.points.size() == 3 ? 1 : 0);
    }
  }
}

// A flat triangle survives here as long as its corners differ: kCollinear yields 0-1-2 as well,
// which the plain polygon test drops.
TEST(ZaModelTriangulateTest, TexturedPolygonsDropTrianglesWithEqualCorners) {
  struct Case {
    Points points;
    int coordinates;
    Corners corners;
  } cases[] = {
      {kQuad, 4, {{0, 1, 2}, {0, 2, 3}}},
      {kCollinear, 4, {{0, 1, 2}, {0, 2, 3}}},
      {kRepeated, 4, {{0, 2, 3}}},
      {kQuad, 3, {{0, 1, 2, 3}}}, // too few coordinates: copied unchanged
  };
  for (const Case &c : cases) {
    ZaModel model;
    fixtures::addBodies(model, {{1, 0, "a"}});
    ZaTexturedPolygon t = texturedAt(1, 7, c.points);
    t.textureCoords.setSize(c.coordinates);
    model.addTexturedPolygon(1, t);
    model.triangulate();
    EXPECT_EQ(cornersOf(model.texturedPolygons, c.points), c.corners);
    // Corner k carries the coordinates (k, 10 k).
    for (size_t e = 0; e < c.corners.size(); ++e) {
      const ZaTexturedPolygon &tri = *model.texturedPolygons[int(e)];
      // A triangle has three corners and three coordinates. The uncut quad has four corners but
      // only three coordinates, so the smaller number bounds the comparison.
      int n = std::min(int(c.corners[e].size()), c.coordinates);
      ASSERT_EQ(tri.textureCoords.count(), n);
      for (int i = 0; i < n; ++i)
        EXPECT_EQ(tri.textureCoords[i].v,
                  10.0f * float(c.corners[e][size_t(i)]));
    }
  }
}

TEST(ZaModelTriangulateTest, FlexiblePolygonsKeepEveryTriangle) {
  ZaModel model;
  fixtures::addBodies(model, {{1, 0, "a"}, {2, 0, "b"}});
  // Repeated points are used on purpose: triangle 0-1-2 has two equal corners and must still come
  // out.
  editing::placeFlexible(model, editing::newFlexible(1, 2, 7, kRepeated));
  model.triangulate();
  // Corner k carries the mode k.
  Corners modes;
  // Modes identify the corners here because positions cannot tell corner 1 from corner 2 in
  // kRepeated.
  for (const ZaFlexiblePolygon *f : model.flexiblePolygons) {
    modes.emplace_back();
    for (const ZaFlexibleVertex &v : f->vertices)
      modes.back().push_back(v.mode);
    EXPECT_EQ(f->otherBodyId, 2);
  }
  EXPECT_EQ(modes, (Corners{{0, 1, 2}, {0, 2, 3}}));
  EXPECT_EQ(model.bodies[1]->flexiblePolygons.count(), 2);
}

TEST(ZaModelTriangulateTest, EffectsTravelWithTheCorners) {
  ZaModel model;
  fixtures::addBodies(model, {{1, 0, "a"}, {2, 0, "b"}});
  ZaPolygon p = polygonAt(1, 7, kPentagon);
  // Corner 0 is the hub of the fan, so its effect has to appear in each of the three triangles.
  p.vertices[0].addEffect(new ZaVertexFlex2Effect(0.5f, 2));
  model.addPolygon(1, p);
  model.triangulate();
  ASSERT_EQ(model.polygons.count(), 3);
  for (const ZaPolygon *t : model.polygons)
    EXPECT_EQ(fixtures::flexBodies(t->vertices[0]), std::vector<int>{2});
  // Different pointers show that the triangles hold their own copies of the effect instead of
  // sharing one object.
  EXPECT_NE(model.polygons[0]->vertices[0].effects[0],
            model.polygons[1]->vertices[0].effects[0]);
}

TEST(ZaModelTriangulateTest, NewElementsStandBehindTheOtherBodies) {
  ZaModel model;
  fixtures::addBodies(model, {{1, 0, "a"}, {2, 0, "b"}, {3, 0, "c"}});
  model.addPolygon(2, polygonAt(2, 20, kQuad));
  model.addPolygon(1, polygonAt(1, 10, kQuad));
  model.addPolygon(3, polygonAt(3, 30, kTriangle));
  model.addPolygon(1, polygonAt(1, 11, kTriangle));
  model.addTexturedPolygon(2, texturedAt(2, 21, kTriangle));

  // Body 2's quad leaves its place at the front, and its two triangles go to the end: 20, 10, 30,
  // 11 becomes 10, 30, 11, 20, 20.
  EXPECT_TRUE(model.triangulateBody(model.bodies[2]));
  EXPECT_EQ(tags(model.polygons), (std::vector<int>{10, 30, 11, 20, 20}));
  EXPECT_EQ(tags(model.texturedPolygons), std::vector<int>{21});

  model.triangulate();
  // The elements end up grouped by body in the order 1, 2, 3. Body 3's triangle needs no cutting
  // but still moves behind the others.
  EXPECT_EQ(tags(model.polygons), (std::vector<int>{10, 10, 11, 20, 20, 30}));
  EXPECT_EQ(tags(model.bodies[1]->polygons), (std::vector<int>{10, 10, 11}));
  EXPECT_EQ(tags(model.bodies[3]->polygons), std::vector<int>{30});
}

TEST(ZaModelTriangulateTest, ABodyOfAnotherModelIsRefused) {
  ZaModel model, other;
  fixtures::addBodies(model, {{1, 0, "a"}});
  fixtures::addBodies(other, {{1, 0, "a"}});
  model.addPolygon(1, polygonAt(1, 10, kQuad));
  // Both bodies have id 1 and name "a", so the refusal must rest on which object is passed and not
  // on its id.
  EXPECT_FALSE(model.triangulateBody(other.bodies[1]));
  EXPECT_EQ(editing::newest(), "Body 1 (a) is not a body of this model.");
  EXPECT_EQ(model.polygons.count(), 1);
  // The status is shared between tests, so the expected error is removed before the next one runs.
  ztStatus.clear();
}

} // namespace
