//===- tests/description/ZaMDVertexSetTest.cpp - Vertex-set builder -------===//

#include "description/ZaMDVertexSet.h"
#include "model/ZaBone.h"
#include "tests/description/DescriptionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace mdtest;

namespace {

// Checks how a vertex set is built from polygons, strips, bones and whole bodies, and which
// indices its polygon records then hold. Vertices get their number at first use, so the expected
// lists below follow from the order in which corners are added. The helpers turn a set into plain
// nested vectors and build strips whose index lists can be read directly. Merging of equal
// positions hangs on the global mergeEqualVertices, so a test that turns it off has to turn it on
// again before it ends.
std::vector<std::vector<int>> records(const ZaMDVertexSet &set) {
  std::vector<std::vector<int>> out;
  for (int p = 0; p < set.polygons.count(); ++p) {
    const ZtDArray<int> &ix = set.polygons[p].vertexIndices;
    out.emplace_back(ix.begin(), ix.end());
  }
  return out;
}

// Compares with a tolerance because prism corners and normals come out of float arithmetic. A NaN
// coordinate makes the result false.
bool samePoint(const ZtPoint &a, const ZtPoint &b) {
  return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f &&
         std::fabs(a.z - b.z) < 1e-6f;
}

// Puts vertex i at (i, i % 2, 0), so no two positions are equal and a set's index for a vertex is
// also its number in the strip. Without that, merging would renumber the triangles that the strip
// test expects. Flags start at 0, and callers set the ones they need.
ZaTMesh numberedStrip(int n) {
  ZaTMesh m;
  m.vertices.resize(n);
  m.swapFlags.resize(n);
  for (int i = 0; i < n; ++i) {
    m.vertices[i] = vertex(float(i), float(i % 2), 0);
    m.swapFlags[i] = 0;
  }
  return m;
}

} // namespace

TEST(ZaMDVertexSetTest, SharedPositionsKeepTheFirstCornersEffects) {
  ZaModel model;
  addRoot(model);
  addBody(model, 1, 0, "Hip");
  ZaVertex first = vertex(0, 0, 0);
  first.addEffect(new ZaVertexFlexEffect(0.25f));
  ZaVertex later = vertex(-0.0f, 0, 0); // -0 and +0 are one position
  later.addEffect(new ZaVertexFlexEffect(0.75f));
  model.addPolygon(1, polygon(1, 0, {first, vertex(1, 0, 0), vertex(0, 1, 0)}));
  // Only (0, 0, 1) is new here. The first corner finds entry 0 and the second finds entry 2, which
  // gives the record {0, 2, 3}. Entry 0 keeps the weight 0.25, and the 0.75 of the later corner is
  // dropped.
  model.addPolygon(1, polygon(1, 0, {later, vertex(0, 1, 0), vertex(0, 0, 1)}));
  ZaMDVertexSet set(*model.bodies[1]);
  EXPECT_EQ(set.bodyId, 1);
  EXPECT_EQ(set.parentBodyId, 0);
  EXPECT_EQ(set.vertexCount(), 4);
  ASSERT_EQ(set.vertices[0].effects.count(), 1);
  EXPECT_EQ(
      static_cast<ZaVertexFlexEffect *>(set.vertices[0].effects[0])->weight,
      0.25f);
  EXPECT_EQ(records(set),
            (std::vector<std::vector<int>>{{0, 1, 2}, {0, 2, 3}}));
  // A lookup that finds nothing gives -1 and must not add the position, hence the second count.
  EXPECT_EQ(set.indexOf(ZtPoint(5, 5, 5)), -1);
  EXPECT_EQ(set.vertexCount(), 4);

  ZaMDVertexSet root(*model.bodies[0]);
  EXPECT_EQ(root.vertexCount(), 0);
  EXPECT_EQ(root.parentBodyId, -1);
}

// Turning merging off affects adding only: each call appends, while a lookup still gives the
// lowest index of that position. Once merging is back on, adding also finds entry 0 and not the
// later duplicate.
TEST(ZaMDVertexSetTest, WithoutMergingAPositionKeepsItsFirstEntry) {
  mergeEqualVertices = 0;
  ZaMDVertexSet set(1, 0);
  EXPECT_EQ(set.findOrAdd(vertex(1, 2, 3)), 0);
  EXPECT_EQ(set.findOrAdd(vertex(1, 2, 3)), 1);
  EXPECT_EQ(set.indexOf(ZtPoint(1, 2, 3)), 0);
  mergeEqualVertices = 1;
  EXPECT_EQ(set.findOrAdd(vertex(1, 2, 3)), 0);
}

// NaN does not compare equal to itself, so a lookup built on plain == would add a new entry at
// each call. The set has to find the NaN entry again, and that entry must not hide ordinary
// positions added after it.
TEST(ZaMDVertexSetTest, NotANumberPositionsStayConsistent) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  ZaMDVertexSet set(1, 0);
  EXPECT_EQ(set.findOrAdd(vertex(nan, 0, 0)), 0);
  EXPECT_EQ(set.findOrAdd(vertex(1, 0, 0)), 1);
  EXPECT_EQ(set.findOrAdd(vertex(nan, 0, 0)), 0);
  EXPECT_EQ(set.indexOf(ZtPoint(1, 0, 0)), 1);
}

// Without flags, every second triangle swaps its first two corners to keep the winding: 0 1 2,
// then 2 1 3, then 2 3 4. A flag at vertex 3 makes the next triangle keep vertex 1 in place of 2,
// so 3 1 4 follows where 2 3 4 would have stood.
TEST(ZaMDVertexSetTest, StripWalk) {
  struct Case {
    int vertices;
    int flagAt; // -1 for none
    std::vector<std::vector<int>> triangles;
  } cases[] = {
      {2, -1, {}},
      {3, -1, {{0, 1, 2}}},
      {6, -1, {{0, 1, 2}, {2, 1, 3}, {2, 3, 4}, {4, 3, 5}}},
      {5, 3, {{0, 1, 2}, {2, 1, 3}, {3, 1, 4}}},
  };
  for (const Case &c : cases) {
    ZaTMesh mesh = numberedStrip(c.vertices);
    if (c.flagAt >= 0)
      mesh.swapFlags[c.flagAt] = 1;
    ZaMDVertexSet set(1, 0);
    set.addTMesh(mesh);
    EXPECT_EQ(records(set), c.triangles) << c.vertices << " " << c.flagAt;
    // A strip of two vertices forms no triangle and so leaves no vertices behind either.
    EXPECT_EQ(set.vertexCount(), c.vertices < 3 ? 0 : c.vertices);

    // The walker on its own must yield the same corners as addTMesh stored. The two lists can be
    // compared directly because strip numbers and set indices agree for this mesh.
    ZaMDStripWalker walker(mesh);
    std::vector<std::vector<int>> walked;
    int t[3];
    while (walker.hasNext()) {
      walker.next(t);
      walked.push_back({t[0], t[1], t[2]});
    }
    EXPECT_EQ(walked, c.triangles);
  }
}

TEST(ZaMDVertexSetTest, DegenerateStripTrianglesAddVerticesButNoRecord) {
  ZaTexturedTMesh mesh;
  // Assigns only the base part of the textured mesh; the texture coordinates are set separately
  // below.
  static_cast<ZaTMesh &>(mesh) = strip(
      1, 2,
      {vertex(0, 0, 0), vertex(0, 0, 0), vertex(1, 0, 0), vertex(0, 1, 0)});
  ZtDArray<ZaTextureCoords> uv;
  uv.resize(4);
  for (int i = 0; i < 4; ++i)
    uv[i] = ZaTextureCoords(float(i), 0);
  mesh.setTextureCoords(uv);
  ZaMDVertexSet set(1, 0);
  set.addTexturedTMesh(mesh);
  EXPECT_EQ(set.vertexCount(), 3);
  ASSERT_EQ(set.polygonCount(), 1); // (2, 1, 3) of the strip
  // Strip corners 0 and 1 share entry 0, so corner 2 is entry 1 and corner 3 is entry 2. Triangle
  // (2, 1, 3) therefore reads {1, 0, 2}.
  EXPECT_EQ(records(set), (std::vector<std::vector<int>>{{1, 0, 2}}));
  EXPECT_EQ(set.polygons[0].materialId, 2);
  // Texture coordinates go by strip corner, not by merged entry: the record's first corner is
  // strip corner 2, so u is 2.
  EXPECT_EQ(set.polygons[0].textureCoords[0].u, 2.0f);
  EXPECT_EQ(set.polygons[0].textureCoords[2].u, 3.0f);
}

TEST(ZaMDVertexSetTest, BonePrisms) {
  ZaMDVertexSet along(bone(1, 5, ZtPoint(0, 0, 0), ZtPoint(1, 0, 0)));
  ASSERT_EQ(along.vertexCount(), 8);
  EXPECT_EQ(along.polygonCount(), 6);
  EXPECT_EQ(along.bodyId, -1);
  EXPECT_EQ(along.polygons[0].materialId, 5);
  // Corners 0 to 3 ring the start of the bone and 4 to 7 its end, each 0.25 from the axis for a
  // bone of length 1.
  const ZtPoint expected[8] = {ZtPoint(0, -0.25f, 0), ZtPoint(0, 0, -0.25f),
                               ZtPoint(0, 0.25f, 0),  ZtPoint(0, 0, 0.25f),
                               ZtPoint(1, -0.25f, 0), ZtPoint(1, 0, -0.25f),
                               ZtPoint(1, 0.25f, 0),  ZtPoint(1, 0, 0.25f)};
  // The first face (1, 0, 3, 2) adds corners 1, 0, 3, 2 in that order.
  const int order[8] = {1, 0, 3, 2, 4, 5, 6, 7};
  for (int i = 0; i < 8; ++i)
    EXPECT_TRUE(samePoint(along.vertices[i], expected[order[i]])) << i;
  // Set indices 1, 0, 5, 4 stand for prism corners 0, 1, 5, 4, the side face that joins the two
  // rings.
  EXPECT_EQ(records(along)[2], (std::vector<int>{1, 0, 5, 4}));

  // A bone of length zero has no direction, yet it still gets eight distinct corners: the rings
  // lie at z 0.375 and 1.625, with corners 0.625 from the centre line.
  ZaMDVertexSet point(bone(1, 5, ZtPoint(1, 1, 1), ZtPoint(1, 1, 1)));
  ASSERT_EQ(point.vertexCount(), 8);
  EXPECT_TRUE(samePoint(point.vertices[0], ZtPoint(1, 1.625f, 0.375f)));
  EXPECT_TRUE(samePoint(point.vertices[1], ZtPoint(1.625f, 1, 0.375f)));
  EXPECT_TRUE(samePoint(point.vertices[4], ZtPoint(1.625f, 1, 1.625f)));
}

TEST(ZaMDVertexSetTest, MaterialCopyNormalsAndSplitting) {
  ZaMDVertexSet set(1, 0);
  ZaPolygon square = polygon(
      1, 1,
      {vertex(0, 0, 0), vertex(1, 0, 0), vertex(1, 1, 0), vertex(0, 1, 0)});
  set.addPolygon(square);
  ZaPolygon heptagon;
  heptagon.materialId = 2;
  heptagon.vertices.resize(7);
  // Six radians is less than a full turn, so the seven points go round the circle once and form a
  // convex polygon.
  for (int i = 0; i < 7; ++i)
    heptagon.vertices[i].setPosition(
        ZtPoint(std::cos(float(i)), std::sin(float(i)), 2));
  set.addPolygon(heptagon);
  // This becomes entry 11, after four square corners and seven heptagon corners. It must still get
  // a normal, which stays zero.
  set.findOrAdd(vertex(9, 9, 9)); // used by no polygon

  ZaMDVertexSet squares(set, 1);
  EXPECT_EQ(squares.vertexCount(), 4);
  EXPECT_EQ(squares.polygonCount(), 1);

  set.computeNormals();
  ASSERT_EQ(set.vertexNormals.count(), set.vertexCount());
  EXPECT_TRUE(samePoint(set.vertexNormals[0], ZtPoint(0, 0, 1)));
  EXPECT_EQ(set.polygons[0].normalZ, 1.0f);
  EXPECT_TRUE(samePoint(set.vertexNormals[11], ZtPoint(0, 0, 0)));

  set.splitPolygons(2); // below 3: nothing
  EXPECT_EQ(set.polygonCount(), 2);
  // The square already fits. The heptagon becomes a fan around its first corner, entry 4, and
  // neighbouring pieces share an edge, so its seven corners give two quads and a closing triangle.
  set.splitPolygons(4);
  EXPECT_EQ(records(set),
            (std::vector<std::vector<int>>{
                {0, 1, 2, 3}, {4, 5, 6, 7}, {4, 7, 8, 9}, {4, 9, 10}}));
  EXPECT_EQ(set.polygons[3].materialId, 2);
}

namespace {

/// Body 1 of the model gets a polygon (its first corner flexed), a textured
/// polygon sharing a corner with it, a strip whose first triangle is
/// degenerate (it still adds its corners) and a strip too short to add any.
void addElementsOfEveryKind(ZaModel &model) {
  addRoot(model);
  addBody(model, 1, 0, "Hip");
  ZaVertex flexed = vertex(0, 0, 0);
  flexed.addEffect(new ZaVertexFlexEffect(0.5f));
  model.addPolygon(1,
                   polygon(1, 1, {flexed, vertex(1, 0, 0), vertex(0, 1, 0)}));
  ZtDArray<ZaTextureCoords> uv;
  uv.resize(3);
  ZaPolygon corners =
      polygon(1, 2, {vertex(1, 0, 0), vertex(2, 0, 0), vertex(2, 1, 0)});
  model.addTexturedPolygon(1, ZaTexturedPolygon(corners, uv));
  model.addTMesh(1, strip(1, 1,
                          {vertex(3, 0, 0), vertex(3, 0, 0), vertex(4, 0, 0),
                           vertex(4, 1, 0)}));
  model.addTMesh(1, strip(1, 1, {vertex(7, 7, 7), vertex(8, 8, 8)}));
}

} // namespace

TEST(ZaMDVertexSetTest, BodySetsReadTheBodysVerticesInPlace) {
  ZaModel model;
  addElementsOfEveryKind(model);
  const ZaBody &body = *model.bodies[1];

  ZaMDVertexSet full(body);
  ZaMDVertexSet withCorners(body, ZaMDVertexSet::Contents::VerticesAndCorners);
  EXPECT_EQ(full.polygonCount(), 3);
  EXPECT_TRUE(full.cornerIndices().empty());
  EXPECT_EQ(withCorners.polygonCount(), 0);
  ASSERT_EQ(full.vertexCount(), 8);
  ASSERT_EQ(withCorners.vertexCount(), 8);
  for (int i = 0; i < full.vertexCount(); ++i) {
    // Equal addresses show that both sets refer to the body's own vertices and hold no copies, so
    // the body has to outlive them.
    EXPECT_EQ(&withCorners.vertices[i], &full.vertices[i]) << i;
    EXPECT_EQ(withCorners.indexOf(full.vertices[i]), i);
  }
  // The first entry is the body's own first corner, its effect not cloned.
  const ZaVertex &first = body.polygons[0]->vertices[0];
  EXPECT_EQ(&full.vertices[0], &first);
  ASSERT_EQ(full.vertices[0].effects.count(), 1);
  EXPECT_EQ(full.vertices[0].effects[0], first.effects[0]);
  EXPECT_EQ(withCorners.indexOf(ZtPoint(7, 7, 7)), -1);
}

TEST(ZaMDVertexSetTest, CornerIndicesFollowTheElements) {
  ZaModel model;
  addElementsOfEveryKind(model);
  // Unmerged, the strip's two triangles add six entries, 6 to 11. Its second corner is entry 7 but
  // is listed as 6, the first entry at that position; its last corner is first added by the second
  // triangle, as entry 11.
  const struct {
    int merge;
    int vertices;
    std::vector<int> corners; // polygon, textured polygon, the long strip
  } cases[] = {
      {1, 8, {0, 1, 2, 1, 3, 4, 5, 5, 6, 7}},
      // Unmerged, every corner the walk visits is an entry, and a corner's
      // index is the first entry of its position.
      {0, 12, {0, 1, 2, 1, 4, 5, 6, 6, 8, 11}},
  };
  for (const auto &c : cases) {
    mergeEqualVertices = c.merge;
    ZaMDVertexSet set(*model.bodies[1],
                      ZaMDVertexSet::Contents::VerticesAndCorners);
    mergeEqualVertices = 1;
    EXPECT_EQ(set.vertexCount(), c.vertices) << c.merge;
    EXPECT_EQ(set.cornerIndices(), c.corners) << c.merge;
  }
}

TEST(ZaMDVertexSetTest, ElementsListWhereTheirCornersStand) {
  ZaModel model;
  addElementsOfEveryKind(model);
  const ZaBody &body = *model.bodies[1];
  EXPECT_TRUE(ZaMDVertexSet(body).elements().empty());

  ZaMDVertexSet set(body, ZaMDVertexSet::Contents::VerticesAndCorners);
  using Element = decltype(ZaMDVertexSetElement::element);
  const struct {
    Element element;
    int first, count;
  } expected[] = {
      {Element(body.polygons[0]), 0, 3},
      {Element(body.texturedPolygons[0]), 3, 3},
      {Element(body.tMeshes[0]), 6, 4},
      {Element(body.tMeshes[1]), 10, 0}, // too short: no corners
  };
  // The strip that is too short is still listed, with a count of 0, so the list stays in step with
  // the body's elements.
  ASSERT_EQ(set.elements().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const ZaMDVertexSetElement &e = set.elements()[i];
    EXPECT_TRUE(e.element == expected[i].element) << i;
    EXPECT_EQ(e.firstCorner, expected[i].first) << i;
    EXPECT_EQ(e.cornerCount, expected[i].count) << i;
    EXPECT_EQ(set.corners(e), set.cornerIndices().data() + e.firstCorner);
  }
}

TEST(ZaMDVertexSetTest, AddedVerticesAreCopiesWithTheirEffects) {
  ZaMDVertexSet set(1, 0);
  {
    ZaVertex flexed = vertex(1, 2, 3);
    flexed.addEffect(new ZaVertexFlexEffect(0.25f));
    EXPECT_EQ(set.findOrAdd(flexed), 0);
    ASSERT_EQ(set.vertices[0].effects.count(), 1);
    // The effect must be a clone, because flexed is destroyed at the end of this block while the
    // set is read further on.
    EXPECT_NE(set.vertices[0].effects[0], flexed.effects[0]);
  }
  // More vertices than fit the first storage, then the first one again.
  for (int i = 1; i < 3000; ++i)
    EXPECT_EQ(set.findOrAdd(vertex(float(i), 0, 0)), i);
  ASSERT_EQ(set.vertices[0].effects.count(), 1);
  EXPECT_EQ(
      static_cast<ZaVertexFlexEffect *>(set.vertices[0].effects[0])->weight,
      0.25f);
  EXPECT_EQ(set.vertices[2999].x, 2999.0f);
}
