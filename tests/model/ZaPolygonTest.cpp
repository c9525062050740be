/*
 * Checks polygons and textured polygons as single records: copying, changing body ids, reversing
 * the corner order, removing repeated corners, and reading and writing tags and vertices. Small
 * helpers turn point lists into vertex arrays and back, so the tests can compare positions alone.
 * A recurring rule is that data belonging to a corner, its effects and its texture coordinates,
 * has to move or vanish together with that corner. Refused calls report through the shared
 * ztStatus and leave the earlier coordinates in place.
 */
#include "model/ZaPolygon.h"
#include "model/ZaTexturedPolygon.h"

#include "StatusTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

namespace {

const ZtPoint A(1, 0, 0), B(0, 1, 0), C(0, 0, 1), D(1, 1, 1);

// Gives the vertices positions only; tests that need effects add them afterwards.
ZtDArray<ZaVertex> vertexArray(const std::vector<ZtPoint> &points) {
  ZtDArray<ZaVertex> out;
  out.resize(int(points.size()));
  for (size_t i = 0; i < points.size(); ++i)
    out[int(i)].setPosition(points[i]);
  return out;
}

std::vector<ZtPoint> positions(const ZtArray<ZaVertex> &vs) {
  std::vector<ZtPoint> out;
  for (const ZaVertex &v : vs)
    out.push_back(ZtPoint(v.x, v.y, v.z));
  return out;
}

// Compares with ==, so 0 and -0 count as equal and a NaN matches nothing, not even itself.
bool samePositions(const std::vector<ZtPoint> &a,
                   const std::vector<ZtPoint> &b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z)
      return false;
  return true;
}

// Precondition: the vertex has at least one effect and the first is a flex2 effect, because the
// cast is unchecked.
int flex2Body(const ZaVertex &v) {
  return static_cast<ZaVertexFlex2Effect *>(v.effects[0])->bodyId;
}

ZaPolygon polygonOf(const std::vector<ZtPoint> &points, int body = 3) {
  ZaPolygon p;
  p.bodyId = body;
  p.materialId = 2;
  // Also brings vertexCount in line with the array, which the tests on copying and reversing rely
  // on.
  p.setVertices(vertexArray(points));
  return p;
}

} // namespace

TEST(ZaPolygonTest, NewPolygonIsEmpty) {
  ZaPolygon p;
  EXPECT_EQ(0, p.bodyId);
  EXPECT_EQ(0, p.materialId);
  EXPECT_EQ(0, p.vertexCount);
  EXPECT_EQ(0, p.sFlag);
  EXPECT_EQ(0, p.vertices.count());
  EXPECT_EQ(ZaPolygon::kTag, p.tag());
}

TEST(ZaPolygonTest, CopiesAreDeep) {
  ZaPolygon p = polygonOf({A, B, C});
  p.sFlag = 1;
  p.vertices[1].addEffect(new ZaVertexFlex2Effect(0.5f, 3));
  ZaPolygon copy(p);
  EXPECT_EQ(3, copy.bodyId);
  EXPECT_EQ(2, copy.materialId);
  EXPECT_EQ(3, copy.vertexCount);
  EXPECT_EQ(1, copy.sFlag);
  ASSERT_EQ(1, copy.vertices[1].effects.count());
  // The effects are held by pointer, so equal addresses would mean that both polygons share one
  // effect object.
  EXPECT_NE(p.vertices[1].effects[0], copy.vertices[1].effects[0]);

  // The target starts with one vertex, so the assignment has to replace and enlarge existing
  // contents.
  ZaPolygon assigned = polygonOf({A});
  assigned = p;
  EXPECT_EQ(3, assigned.vertexCount);
  EXPECT_TRUE(
      samePositions(positions(p.vertices), positions(assigned.vertices)));
  // Assigning an object to itself must not clear the source vertices before they are copied.
  assigned = assigned;
  EXPECT_EQ(3, assigned.vertices.count());
}

TEST(ZaPolygonTest, BodyIdChangesAndFlex2Effects) {
  ZaPolygon p = polygonOf({A, B, C}, 3);
  p.vertices[0].addEffect(new ZaVertexFlex2Effect(0.5f, 3));
  // Changes only the polygon's own id. The flex2 effect pointed at the old body 3 and still does
  // afterwards.
  p.setBodyId(5);
  EXPECT_EQ(5, p.bodyId);
  EXPECT_EQ(3, flex2Body(p.vertices[0]));

  ZaPolygon q = polygonOf({A, B, C}, 7);
  q.vertices[2].addEffect(new ZaVertexFlex2Effect(0.5f, 3));
  // The polygon belongs to body 7, so only the effect toward 3 is redirected to 5.
  q.replaceBodyId(3, 5);
  EXPECT_EQ(7, q.bodyId);
  EXPECT_EQ(5, flex2Body(q.vertices[2]));
  // The same call also covers the polygon's own id: here 7 matches it and becomes 8.
  q.replaceBodyId(7, 8);
  EXPECT_EQ(8, q.bodyId);
}

TEST(ZaPolygonTest, ReverseVertexOrder) {
  struct Case {
    std::vector<ZtPoint> in, out;
  };
  const Case cases[] = {
      {{A, B, C, D}, {D, C, B, A}},
      {{A, B, C}, {C, B, A}},
      {{A}, {A}},
      {{}, {}},
  };
  for (const Case &c : cases) {
    ZaPolygon p = polygonOf(c.in);
    if (!c.in.empty())
      p.vertices[0].addEffect(new ZaVertexFlexEffect(0.5f));
    p.reverseVertexOrder();
    EXPECT_TRUE(samePositions(c.out, positions(p.vertices)));
    EXPECT_EQ(int(c.in.size()), p.vertexCount);
    if (!c.in.empty()) {
      EXPECT_EQ(1, p.vertices[p.vertices.count() - 1].effects.count());
    }
  }
}

TEST(ZaPolygonTest, TexturedPolygonReversesItsCoordinates) {
  ZtDArray<ZaTextureCoords> coords;
  coords.resize(4);
  // Entry i gets u = 0.1 i and v = 1 - 0.1 i, so each value tells which corner it came from.
  for (int i = 0; i < 4; ++i)
    coords[i] = ZaTextureCoords(0.1f * float(i), 1 - 0.1f * float(i));
  ZaTexturedPolygon t(polygonOf({A, B, C, D}), coords);
  t.reverseVertexOrder();
  EXPECT_TRUE(samePositions({D, C, B, A}, positions(t.vertices)));
  ASSERT_EQ(4, t.textureCoords.count());
  EXPECT_EQ(0.1f * 3, t.textureCoords[0].u);
  EXPECT_EQ(0.0f, t.textureCoords[3].u);
  EXPECT_EQ(1 - 0.1f * 2, t.textureCoords[1].v);

  // The call through the base pointer must still reach the textured version. This second reversal
  // undoes the first, so entry 0 has u = 0 again.
  ZaPolygon *base = &t;
  base->reverseVertexOrder();
  EXPECT_EQ(0.0f, t.textureCoords[0].u);
}

TEST(ZaPolygonTest, TexturedPolygonCopiesAndSizedCoordinates) {
  ZaTexturedPolygon t;
  t.setVertices(vertexArray({A, B, C}));
  ZaTextureCoords block[3] = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}};
  ASSERT_TRUE(t.setTextureCoords(block, 3));
  ZaTexturedPolygon copy(t);
  ASSERT_EQ(3, copy.textureCoords.count());
  EXPECT_EQ(0.6f, copy.textureCoords[2].v);
  EXPECT_EQ(ZaTexturedPolygon::kTag, copy.texturedTag());

  // Two coordinates cannot cover three vertices, so the call fails and the three stored before
  // remain.
  EXPECT_FALSE(t.setTextureCoords(block, 2));
  EXPECT_TRUE(ztStatus.hasError());
  EXPECT_EQ(3, t.textureCoords.count());
  // A count that is large enough does not help when there is no array to read from.
  EXPECT_FALSE(t.setTextureCoords(nullptr, 5));
}

TEST(ZaPolygonTest, RemoveDuplicateVertices) {
  struct Case {
    std::vector<ZtPoint> in, out;
    bool removed;
  };
  const ZtPoint zero(0, 0, 0), negZero(-0.0f, 0, 0);
  // Corners form a ring, so the last is also compared with the first: A, B, A becomes A, B. A lone
  // corner is its own neighbour and is removed, as are three equal ones. Positions are compared as
  // numbers, so 0 and -0 are duplicates.
  const Case cases[] = {
      {{A, A, A, B}, {A, B}, true},
      {{A, B, A}, {A, B}, true},
      {{A, B, C}, {A, B, C}, false},
      {{A}, {}, true},
      {{}, {}, false},
      {{A, A, A}, {}, true},
      {{A, B, B, C, A}, {A, B, C}, true},
      {{zero, negZero, B}, {zero, B}, true},
  };
  for (const Case &c : cases) {
    ZtDArray<ZaVertex> vs = vertexArray(c.in);
    // Starts at -1 so that the check also proves the count is written, as 0, when nothing is
    // removed.
    int removed = -1;
    EXPECT_EQ(c.removed, removeDuplicateVertices(vs, nullptr, &removed));
    EXPECT_TRUE(samePositions(c.out, positions(vs)));
    EXPECT_EQ(int(c.in.size() - c.out.size()), removed);
  }

  // NaN is unequal to itself, so two such corners are not duplicates and both stay.
  ZtDArray<ZaVertex> nan =
      vertexArray({ZtPoint(NAN, 0, 0), ZtPoint(NAN, 0, 0)});
  EXPECT_FALSE(removeDuplicateVertices(nan));
  EXPECT_EQ(2, nan.count());
}

TEST(ZaPolygonTest, RemoveDuplicatesKeepsCoordinatesAndEffectsAligned) {
  ZtDArray<ZaVertex> vs = vertexArray({A, A, B, C});
  vs[2].addEffect(new ZaVertexFlexEffect(0.5f));
  ZtDArray<ZaTextureCoords> coords;
  coords.resize(4);
  for (int i = 0; i < 4; ++i)
    coords[i].u = float(i);
  // The first corner of an equal run survives with its own coordinate: u values 0, 1, 2, 3 become
  // 0, 2, 3.
  EXPECT_TRUE(removeDuplicateVertices(vs, &coords));
  EXPECT_TRUE(samePositions({A, B, C}, positions(vs)));
  ASSERT_EQ(3, coords.count());
  EXPECT_EQ(0.0f, coords[0].u);
  EXPECT_EQ(2.0f, coords[1].u);
  EXPECT_EQ(3.0f, coords[2].u);
  // B moved from index 2 to 1 and took its effect along; C, now at index 2, must not be left with
  // a stale one.
  EXPECT_EQ(1, vs[1].effects.count());
  EXPECT_EQ(0, vs[2].effects.count());

  // A coordinate array shorter than the vertices is never overrun.
  ZtDArray<ZaVertex> more = vertexArray({A, A, B, B, C});
  ZtDArray<ZaTextureCoords> few;
  few.resize(2);
  // Two of the five corners are removed, and the array of two coordinates ends up empty.
  EXPECT_TRUE(removeDuplicateVertices(more, &few));
  EXPECT_EQ(3, more.count());
  EXPECT_EQ(0, few.count());
}

TEST(ZaPolygonTest, TextureCoordsOrder) {
  // u decides first and v only breaks ties: a is before b by v, while b is before c by u although
  // its v is larger.
  ZaTextureCoords a(0.5f, 0.1f), b(0.5f, 0.2f), c(0.6f, 0.0f);
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(b < c);
  EXPECT_FALSE(b < a);
  EXPECT_FALSE(a < a);
  // With NaN neither u is less than the other, so the order falls through to v.
  ZaTextureCoords n(NAN, 0.1f), m(NAN, 0.2f);
  EXPECT_TRUE(n < m);
  ZaTextureCoords copy(a);
  EXPECT_EQ(ZaTextureCoords::kTag, copy.tag());
  EXPECT_EQ(0.1f, copy.v);
}

TEST(ZaPolygonTest, VertexOperationsOfTheRecord) {
  ZaPolygon p;
  std::ostringstream os;
  // The four tags run together as F, S, FP, SP. A non-zero sFlag, 1 or 2 here, turns F into S, and
  // the textured polygon adds P.
  p.writeTag(os);
  p.sFlag = 1;
  p.writeTag(os);
  ZaTexturedPolygon t;
  t.writeTag(os);
  t.sFlag = 2;
  t.writeTag(os);
  EXPECT_EQ("FSFPSP", os.str());

  t.vertexCount = 2;
  t.vertices.resize(2);
  // Each corner gives u and v first, then x, y, z, then its effects, which -1 ends.
  std::istringstream is("0.25 0.75 1 2 3 -1");
  t.readVertex(t.vertices[1], 1, is);
  ASSERT_FALSE(ztStatus.hasError());
  // Reading corner 1 makes room for vertexCount coordinates, so the array has two entries although
  // corner 0 was not read.
  ASSERT_EQ(2, t.textureCoords.count());
  EXPECT_EQ(0.25f, t.textureCoords[1].u);
  EXPECT_EQ(0.75f, t.textureCoords[1].v);
  EXPECT_EQ(3.0f, t.vertices[1].z);

  std::istringstream again("0 0 1 2 3 -1");
  // The text is well formed; index 2 is what is out of range for two vertices. The stream is
  // failed too, so a caller that checks only the stream also stops.
  t.readVertex(t.vertices[0], 2, again);
  EXPECT_TRUE(ztStatus.hasError());
  EXPECT_FALSE(bool(again));
}

TEST(ZaPolygonTest, TexturedVertexLeavesFixedNotation) {
  ZaTexturedPolygon t;
  t.setVertices(vertexArray({ZtPoint(1, 2, 3)}));
  ZaTextureCoords c(0.5f, 0.25f);
  t.setTextureCoords(&c, 1);
  std::ostringstream os;
  os.setf(std::ios::scientific, std::ios::floatfield);
  t.writeVertex(t.vertices[0], 0, os);
  // The stream came in scientific notation, and this plain value shows that the fixed notation set
  // by writeVertex stays in force afterwards.
  os << 0.5;
  EXPECT_EQ("0.500000   0.250000   1.000000   2.000000   3.000000   -1\n"
            "0.500000",
            os.str());
}
