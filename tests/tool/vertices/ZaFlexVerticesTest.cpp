//===- tests/tool/vertices/ZaFlexVerticesTest.cpp - Flexing inside bodies -===//

#include "tool/vertices/ZaFlexVertices.h"
#include "tool/vertices/ZaFlexCells.h"

#include "VertexTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace vertices;

namespace {

/// Vertices along x, ten apart, so that each has a cell of its own on the
/// grid of tolerance 1.
ZtDArray<ZaVertex> apart(int n) {
  std::vector<ZaVertex> vs;
  for (int i = 0; i < n; ++i)
    vs.push_back(vertex(10.0f * float(i), 0, 0));
  return loop(vs);
}

/// Per group in cell order (here: per vertex): "corners: neighbours".
std::vector<std::string> groups(zatool::LocalCellMap &map) {
  map.finish();
  std::vector<std::string> out;
  for (int g = 0; g < map.groupCount(); ++g) {
    auto corners = map.vertices(g);
    std::string line = std::to_string(corners.second - corners.first) + ":";
    auto near = map.neighbours(g);
    for (const int *n = near.first; n != near.second; ++n)
      line += " " + std::to_string(*n);
    out.push_back(line);
  }
  return out;
}

TEST(LocalCellMapTest, EdgesOfLoopsAndStrips) {
  using Lines = std::vector<std::string>;
  const struct {
    const char *name;
    int vertices;
    std::vector<int> flags; // empty: a loop
    Lines groups;
  } cases[] = {
      {"a loop closes from vertex 0 to the last",
       4,
       {},
       {"1: 1 3", "1: 0 2", "1: 1 3", "1: 0 2"}},
      {"a loop of one vertex is its own neighbour", 1, {}, {"1: 0"}},
      // Triangles (0,1,2), (2,1,3), (2,3,4).
      {"a strip",
       5,
       {0, 0, 0, 0, 0},
       {"1: 1 2", "2: 0 2 3", "3: 0 1 3 4", "2: 1 2 4", "1: 2 3"}},
      // A set flag keeps vertex 1 in the window: (0,1,2), (2,1,3), (3,1,4).
      {"a fan",
       5,
       {0, 0, 0, 1, 0},
       {"1: 1 2", "3: 0 2 3 4", "2: 0 1 3", "2: 1 2 4", "1: 1 3"}},
      {"missing flags count as 0",
       5,
       {0, 0},
       {"1: 1 2", "2: 0 2 3", "3: 0 1 3 4", "2: 1 2 4", "1: 2 3"}},
      {"a strip of two vertices files nothing", 2, {0, 0}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    zatool::LocalCellMap map(1.0f);
    ZtDArray<ZaVertex> vs = apart(c.vertices);
    if (c.flags.empty()) {
      groupVerticesByCell(map, vs);
    } else {
      ZtDArray<int> flags;
      for (int f : c.flags) {
        flags.setSize(flags.count() + 1);
        flags[flags.count() - 1] = f;
      }
      groupMeshVerticesByCell(map, vs, flags);
    }
    EXPECT_EQ(groups(map), c.groups);
  }
}

TEST(FlexBodyVerticesTest, AveragesTheFlexedNeighbourCells) {
  // Body 2 below body 1. A quad: v0 flexed toward body 3, v1 bare, v2
  // flexed toward the parent, v3 with a morph effect only. Then a triangle
  // A, B1, C with C flexed, and a pair B2, F where B2 shares B1's cell and
  // is flexed, though its group counts as bare by its first vertex, B1.
  ZaModel model;
  model.createRootBody();
  model.createBody(1, 0, "one", coordSystemIdentity);
  model.createBody(2, 1, "two", coordSystemIdentity);
  addPolygon(model, 2,
             {vertex(0, 0, 0, {flex2(0.5f, 3)}), vertex(10, 0, 0),
              vertex(10, 10, 0, {flex(0.25f)}), vertex(0, 10, 0, {morph()})});
  addPolygon(
      model, 2,
      {vertex(50, 0, 0), vertex(60, 0, 0), vertex(50, 10, 0, {flex(0.5f)})});
  addPolygon(model, 2, {vertex(60, 0, 0, {flex2(0.5f, 7)}), vertex(90, 0, 0)});
  flexTolerance = 1.0f;
  ASSERT_TRUE(flexBodyVertices(*model.bodies[2]));
  EXPECT_EQ(snapshot(model),
            (std::vector<std::string>{
                "2: 0 0 0 | flex2 3 0.5", "2: 10 0 0 | flex 0.125 flex2 3 0.25",
                "2: 10 10 0 | flex 0.25", "2: 0 10 0 | effect 0",
                "2: 50 0 0 | flex 0.25",     // C's 0.5 over 2
                "2: 60 0 0 | flex 0.166667", // over A, C, F
                "2: 50 10 0 | flex 0.5", "2: 60 0 0 | flex2 7 0.5",
                "2: 90 0 0 | ", // next to bare B only
            }));
  EXPECT_FALSE(ztStatus.hasMessages());
}

/// Bodies 1 and 2 below the root and 3 below 2, each (and the root) with a
/// pair: a vertex flexed toward the parent and a bare one; body
/// \p farBody's bare vertex lies at \p farX.
void buildPairs(ZaModel &model, int farBody = -1, float farX = 0) {
  model.createRootBody();
  model.createBody(1, 0, "one", coordSystemIdentity);
  model.createBody(2, 0, "two", coordSystemIdentity);
  model.createBody(3, 2, "three", coordSystemIdentity);
  for (int id = 0; id <= 3; ++id)
    addPolygon(model, id,
               {vertex(0, 0, 0, {flex(0.5f)}),
                vertex(id == farBody ? farX : 10, 0, 0)});
}

/// The effects of each body's bare vertex, by body id.
std::vector<std::string> bareEffects(const ZaModel &model) {
  std::vector<std::string> out;
  for (const ZaPolygon *p : model.polygons)
    out.push_back(effects(p->vertices[1]));
  return out;
}

TEST(FlexVerticesTest, BodiesWithAParentInSlotOrder) {
  using Lines = std::vector<std::string>;
  const struct {
    const char *name;
    std::vector<int> ids;
    Lines bare; // root, 1, 2, 3
  } cases[] = {
      {"every body but the root", {}, {"", "flex 0.5", "flex 0.5", "flex 0.5"}},
      {"listed bodies only", {3, 0}, {"", "", "", "flex 0.5"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ZaModel model;
    buildPairs(model);
    ZtList<int> ids;
    for (int id : c.ids)
      ids.append(id);
    ztError("An error from before."); // not the walk's own
    EXPECT_TRUE(flexVertices(model, ids, 1.0f));
    EXPECT_EQ(bareEffects(model), c.bare);
    EXPECT_EQ(messages(), Lines{"An error from before."});
    EXPECT_EQ(flexTolerance, 1.0f);
    ztStatus.clear();
  }
}

TEST(FlexVerticesTest, ARefusedBodyEndsTheWalk) {
  const std::string badVertex = "Unable to flex vertices, a vertex of body 2 "
                                "is not finite or lies too far out for the "
                                "tolerance.";
  const std::string badTolerance =
      "Unable to flex vertices, the tolerance must be a finite number above 0.";
  const struct {
    const char *name;
    float tolerance;
    float farX;
    std::vector<std::string> bare; // root, 1, 2, 3
    std::string message;
    float toleranceAfter;
  } cases[] = {
      {"a vertex beyond the grid",
       1.0f,
       3e9f,
       {"", "flex 0.5", "", ""},
       badVertex,
       1.0f},
      {"a vertex not finite",
       1.0f,
       NAN,
       {"", "flex 0.5", "", ""},
       badVertex,
       1.0f},
      {"tolerance 0", 0.0f, 10, {"", "", "", ""}, badTolerance, 0.125f},
      {"tolerance NaN", NAN, 10, {"", "", "", ""}, badTolerance, 0.125f},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ZaModel model;
    buildPairs(model, 2, c.farX);
    flexTolerance = 0.125f;
    ZtList<int> all;
    EXPECT_FALSE(flexVertices(model, all, c.tolerance));
    EXPECT_EQ(bareEffects(model), c.bare);
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(flexTolerance, c.toleranceAfter);
    ztStatus.clear();
  }
}

} // namespace
