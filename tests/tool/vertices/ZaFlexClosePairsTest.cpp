//===- tests/tool/vertices/ZaFlexClosePairsTest.cpp - Flexing close pairs -===//

#include "tool/vertices/ZaFlexVertices.h"

#include "VertexTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace vertices;

namespace {

// The cell is the coordinate over the tolerance plus 0.5, cut toward zero: -1.49 gives -0.99 and
// so 0, while -1.5 gives -1. Cell 0 thus reaches from above -1.5 to below 0.5, twice as wide as
// the others. NaN falls into cell 0, and huge values stop at 2147483646 either way, one short of
// the largest int.
TEST(GridCellTest, CellsTruncateTowardZero) {
  // gridCell takes no tolerance argument but reads this global, so it has to be set before each
  // group of calls.
  flexTolerance = 1.0f;
  const struct {
    float coordinate;
    int cell;
  } cases[] = {
      {0.0f, 0},
      {0.49f, 0},
      {-1.49f, 0},
      {0.5f, 1},
      {1.49f, 1},
      {1.5f, 2},
      {-1.5f, -1},
      {-2.49f, -1},
      {-2.5f, -2},
      {NAN, 0},
      {1e30f, 2147483646},
      {-INFINITY, -2147483646},
      {2147483520.0f, 2147483520},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.coordinate);
    GridCell cell = gridCell(ZtPoint(c.coordinate, 0.25f, -0.75f));
    EXPECT_EQ(cell.x, c.cell);
    EXPECT_EQ(cell.y, 0);
    EXPECT_EQ(cell.z, 0);
  }
  flexTolerance = 0.5f;
  // Halving the tolerance moves the same point: 0.25 / 0.5 + 0.5 = 1 and -0.75 / 0.5 + 0.5 = -1.
  EXPECT_EQ(gridCell(ZtPoint(0, 0.25f, -0.75f)).y, 1);
  EXPECT_EQ(gridCell(ZtPoint(0, 0.25f, -0.75f)).z, -1);
}

/// A vertex placed in world coordinates on a body.
struct Placed {
  // Must be 0 to 3, since build uses it as an index into its offsets.
  int body;
  ZtPoint world;
  std::vector<Effect> effects;
};

/// Bodies 1 (at the origin, below the root), 2 (at x 10) and 3 (at y 10),
/// both below 1, with one single-corner polygon per placed vertex, in
/// order.
void build(ZaModel &model, const std::vector<Placed> &placed,
           const ZtPoint &rootShift) {
  model.createRootBody();
  // The shift is not taken off the vertices below, so it moves every placed point. With 0.25 along
  // x, points at 0.25 and 0.75 land at 0.5 and 1, both in cell 1 instead of cells 0 and 1.
  model.bodies[0]->setTransform(
      translation(rootShift.x, rootShift.y, rootShift.z));
  model.createBody(1, 0, "one", translation(0, 0, 0));
  model.createBody(2, 1, "two", translation(10, 0, 0));
  model.createBody(3, 1, "three", translation(0, 10, 0));
  // Indexed by body id. Body 1 sits at the root's origin, so the offsets of bodies 2 and 3 are
  // simply their own translations.
  const ZtPoint offset[4] = {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
  for (const Placed &p : placed) {
    const ZtPoint &o = offset[p.body];
    addPolygon(
        model, p.body,
        {vertex(p.world.x - o.x, p.world.y - o.y, p.world.z - o.z, p.effects)});
  }
}

// Looking at the first vertex is enough because build gives each polygon one corner, and the
// results line up with the order of the placed vertices.
std::vector<std::string> effectsOf(const ZaModel &model) {
  std::vector<std::string> out;
  for (const ZaPolygon *p : model.polygons)
    out.push_back(effects(p->vertices[0]));
  return out;
}

const ZtPoint P(5, 5, 5);
// One third as a stream prints it with its default six digits.
const std::string third = "0.333333";

struct PairCase {
  const char *name;
  float tolerance;
  std::vector<Placed> placed;
  std::vector<std::string> effects; // per placed vertex, afterwards
  std::vector<std::string> messages;
  // Empty means that no body is filtered out.
  std::vector<int> bodyIds = {};
  // The default takes in bodies 1, 2 and 3 but not the root's own vertices.
  int subtreeRoot = 1;
  ZtPoint rootShift = ZtPoint();
};

const std::string kUnflexed =
    "1 close pairs unflexed, the tolerance is too high.";

// A cell shared by n bodies gives each vertex 1/n toward each other body, written as flex for its
// parent and flex2 otherwise. With only body 3 listed, the pair of bodies 1 and 2 is skipped, yet
// the weight stays a third because all three still count. In the mixed diagonal case the points
// are about 0.22 apart, but their cells (0, 0) and (1, -1) differ in opposite directions and are
// not compared.
const PairCase kPairCases[] = {
    {"two bodies at one point: no pair to snap, half each",
     1.0f,
     {{1, {10, 0, 0}, {}}, {2, {10, 0, 0}, {}}},
     {"flex2 2 0.5", "flex 0.5"},
     {}},
    {"a close pair across a cell boundary is snapped, then flexed",
     1.0f,
     {{1, {0.25f, 0, 0}, {}}, {2, {0.75f, 0, 0}, {}}},
     {"flex2 2 0.5", "flex 0.5"},
     {kUnflexed}},
    {"the root's own system moves both into one cell",
     1.0f,
     {{1, {0.25f, 0, 0}, {}}, {2, {0.75f, 0, 0}, {}}},
     {"flex2 2 0.5", "flex 0.5"},
     {},
     {},
     1,
     ZtPoint(0.25f, 0, 0)},
    {"three bodies share thirds; earlier effects go",
     1.0f,
     {{1, P, {morph()}}, {2, P, {flex2(0.9f, 3)}}, {3, P, {}}},
     {"flex2 2 " + third + " flex2 3 " + third,
      "flex " + third + " flex2 3 " + third,
      "flex " + third + " flex2 2 " + third},
     {}},
    {"cells that touch across a mixed diagonal are not compared",
     1.0f,
     {{1, {0.4f, -1.4f, 0}, {}}, {2, {0.6f, -1.5f, 0}, {}}},
     {"", ""},
     {}},
    {"a cell of one body keeps its vertices, though a pair was snapped",
     1.0f,
     {{1, {0.25f, 0, 0}, {morph()}}, {1, {0.75f, 0, 0}, {morph()}}},
     {"effect 0", "effect 0"},
     {kUnflexed}},
    {"with body ids, a pair needs one listed body",
     1.0f,
     {{1, P, {}},
      {2, P, {}},
      {3, P, {}},
      {1, {20, 20, 20}, {morph()}},
      {2, {20, 20, 20}, {morph()}}},
     {"flex2 3 " + third, "flex2 3 " + third,
      "flex " + third + " flex2 2 " + third, "effect 0", "effect 0"},
     {},
     {3}},
    {"only the subtree takes part",
     1.0f,
     {{1, P, {}}, {2, P, {}}},
     {"", ""},
     {},
     {},
     2},
    {"a vertex of the root counts parent id -1",
     1.0f,
     {{0, P, {}}, {1, P, {}}},
     {"flex2 1 0.5", "flex 0.5"},
     {},
     {},
     0},
};

TEST(FlexClosePairsTest, Cases) {
  for (const PairCase &c : kPairCases) {
    SCOPED_TRACE(c.name);
    ZaModel model;
    build(model, c.placed, c.rootShift);
    std::vector<std::string> before = snapshot(model);
    ZtList<int> ids;
    for (int id : c.bodyIds)
      ids.append(id);
    EXPECT_TRUE(
        flexClosePairs(model, *model.bodies[c.subtreeRoot], ids, c.tolerance));
    EXPECT_EQ(effectsOf(model), c.effects);
    // The message about unflexed pairs is only a notice, as the call still returns true in those
    // cases.
    EXPECT_EQ(messages(), c.messages);
    EXPECT_EQ(flexTolerance, c.tolerance);
    std::vector<std::string> after = snapshot(model);
    // Only the text before the bar is compared, because the effects are meant to change. Snapping
    // a pair must not show in the stored positions.
    for (std::size_t i = 0; i < before.size(); ++i) // nothing moved
      EXPECT_EQ(after[i].substr(0, after[i].find('|')),
                before[i].substr(0, before[i].find('|')));
    // The status is shared by all cases, so messages left here would turn up in the next one.
    ztStatus.clear();
  }
}

TEST(FlexClosePairsTest, RefusalsChangeNothing) {
  const std::string badTolerance =
      "Unable to flex vertices, the tolerance must be a finite number above 0.";
  const std::string badVertex = " is not finite or lies too far out for the "
                                "tolerance.";
  // At tolerance 1, x = 3e9 exceeds the largest cell number. At 1e-38 even x = 10 does, so the
  // message names body 1, whose vertex comes first.
  const struct {
    const char *name;
    float tolerance;
    float farX; // the x of body 2's vertex
    std::string message;
  } cases[] = {
      {"tolerance 0", 0.0f, 10, badTolerance},
      {"negative tolerance", -1.0f, 10, badTolerance},
      {"tolerance NaN", NAN, 10, badTolerance},
      {"infinite tolerance", INFINITY, 10, badTolerance},
      {"a vertex beyond the grid", 1.0f, 3e9f,
       "Unable to flex vertices, a vertex of body 2" + badVertex},
      {"a tolerance so small the cells overflow", 1e-38f, 10,
       "Unable to flex vertices, a vertex of body 1" + badVertex},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ZaModel model;
    // With farX 10 both vertices share a point and a valid call would replace the morph effect, so
    // an unchanged snapshot shows that the refusal came before any edit.
    build(model, {{1, {10, 0, 0}, {morph()}}, {2, {c.farX, 0, 0}, {}}}, {});
    const std::vector<std::string> before = snapshot(model);
    // No case uses this value, so finding it afterwards proves that a refused call leaves the
    // global tolerance alone.
    flexTolerance = 0.125f;
    ZtList<int> all;
    EXPECT_FALSE(flexClosePairs(model, *model.bodies[0], all, c.tolerance));
    EXPECT_TRUE(ztStatus.hasError());
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(snapshot(model), before);
    EXPECT_EQ(flexTolerance, 0.125f);
    ztStatus.clear();
  }
}

} // namespace
