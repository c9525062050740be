/*
 * Tests how an element's position in a model array is found and how the model's removal calls
 * depend on it. A removal asks the indexer where the element lies, fills the hole with the array's
 * last element and tells the indexer what went and what moved, so that later lookups stay right.
 * The search indexer reads the array itself, while the map indexer answers from what it was told
 * and must be filled before a removal can use it.
 */
#include "model/ZaElementIndexer.h"

#include "ZaEditingFixtures.h"
#include "model/ZaPolygon.h"
#include "model/ZaTexturedPolygon.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using editing::tags;
using fixtures::polygon;

/// A searching indexer that records the moves it is told of.
class RecordingIndexer : public ZaElementSearchIndexer<ZaPolygon> {
public:
  using ZaElementSearchIndexer::ZaElementSearchIndexer;
  void removed(const ZaPolygon *p) override { removedOnes.push_back(p); }
  // The position is the one the element has after the move, so the hole it filled and not the
  // place it left.
  void moved(const ZaPolygon *p, int at) override { moves.emplace_back(p, at); }
  std::vector<const ZaPolygon *> removedOnes;
  std::vector<std::pair<const ZaPolygon *, int>> moves;
};

/// Root, body 1 with polygons tagged 10, 11, 12 and body 2 with 20, in the
/// model's array in this order.
void buildModel(ZaModel &model) {
  fixtures::addBodies(model, {{1, 0, "a"}, {2, 0, "b"}});
  // The tag ends up as the polygon's material id, which tells the polygons apart once they have
  // changed places.
  for (int tag : {10, 11, 12})
    model.addPolygon(1, polygon(1, tag));
  model.addPolygon(2, polygon(2, 20));
}

TEST(ZaElementIndexerTest, SearchFindsTheFirstOccurrence) {
  ZaPolygon a, b;
  ZtDArray<ZaPolygon *> array;
  ZaElementSearchIndexer<ZaPolygon> indexer(array);
  EXPECT_EQ(indexer.indexOf(&a), -1);
  // The array grows after the indexer was built on it: the indexer must look at the live array and
  // not at a copy taken in its constructor.
  array.setSize(3);
  array[0] = &b;
  array[1] = &a;
  array[2] = &a;
  EXPECT_EQ(indexer.indexOf(&a), 1);
  EXPECT_EQ(indexer.indexOf(nullptr), -1);
}

TEST(ZaElementIndexerTest, MapKnowsOnlyWhatItWasTold) {
  ZaPolygon a, b;
  ZaElementMapIndexer<ZaPolygon> indexer;
  EXPECT_EQ(indexer.indexOf(&a), -1);
  // A move also serves as the first registration. The second move of a replaces 4 by 7 and leaves
  // the entry of b alone.
  indexer.moved(&a, 4);
  indexer.moved(&b, 2);
  indexer.moved(&a, 7);
  EXPECT_EQ(indexer.indexOf(&a), 7);
  indexer.removed(&a);
  // Removing an element that is no longer known must do no harm.
  indexer.removed(&a);
  EXPECT_EQ(indexer.indexOf(&a), -1);
  EXPECT_EQ(indexer.indexOf(&b), 2);
}

TEST(ZaElementIndexerTest, RemovalFillsBothHolesWithTheLastElement) {
  ZaModel model;
  buildModel(model);
  ZaElementMapIndexer<ZaPolygon> indexer;
  // Without this filling the map would answer -1 for every polygon and the removal below would be
  // refused.
  for (int i = 0; i < model.polygons.count(); ++i)
    indexer.moved(model.polygons[i], i);
  ZaPolygon *last = model.polygons[3];

  // Polygon 10 leaves position 0 of both arrays. The model's last polygon, 20, fills the hole
  // there, and the body's last, 12, fills the one in the body, so the two arrays end up in
  // different orders.
  EXPECT_TRUE(model.removeBodyPolygon(1, 0, indexer));
  EXPECT_EQ(tags(model.polygons), (std::vector<int>{20, 11, 12}));
  EXPECT_EQ(tags(model.bodies[1]->polygons), (std::vector<int>{12, 11}));
  EXPECT_EQ(model.bodies[1]->polygonsUsed, 2);
  EXPECT_EQ(indexer.indexOf(last), 0);

  // The body's last polygon: nothing moves in the body, the model's last
  // polygon fills the hole in the model's array.
  ZaPolygon *twelve = model.polygons[2];
  // Position 1 counts in the body, where 11 now lies. In the model 11 is at 1 as well, so 12 moves
  // there from 2; the map can only know this from the moves reported to it.
  EXPECT_TRUE(model.removePolygon(1, 1, indexer));
  EXPECT_EQ(tags(model.polygons), (std::vector<int>{20, 12}));
  EXPECT_EQ(tags(model.bodies[1]->polygons), (std::vector<int>{12}));
  EXPECT_EQ(indexer.indexOf(twelve), 1);
}

TEST(ZaElementIndexerTest, RemovingTheLastElementReportsNoMove) {
  ZaModel model;
  buildModel(model);
  RecordingIndexer indexer(model.polygons);
  // Polygon 20 is the last of the model's array, so cutting the array is enough. A report of a
  // move here would put a removed polygon back into a map indexer.
  EXPECT_TRUE(model.removePolygon(2, 0, indexer));
  EXPECT_EQ(indexer.removedOnes.size(), 1u);
  EXPECT_TRUE(indexer.moves.empty());
  EXPECT_EQ(tags(model.polygons), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(model.bodies[2]->polygons.count(), 0);

  // Now polygon 10 at position 0 goes, and 12, the last one left, is reported as moved to 0.
  EXPECT_TRUE(model.removePolygon(1, 0, indexer));
  ASSERT_EQ(indexer.moves.size(), 1u);
  EXPECT_EQ(indexer.moves[0].second, 0);
  EXPECT_EQ(indexer.moves[0].first->materialId, 12);
}

TEST(ZaElementIndexerTest, RemovingTheOnlyTexturedPolygonEmptiesTheArrays) {
  ZaModel model;
  fixtures::addBodies(model, {{1, 0, "a"}});
  model.addTexturedPolygon(
      1, editing::texturedAt(1, 5, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  ZaElementMapIndexer<ZaTexturedPolygon> indexer;
  indexer.moved(model.texturedPolygons[0], 0);
  EXPECT_TRUE(model.removeBodyTexturedPolygon(1, 0, indexer));
  EXPECT_EQ(model.texturedPolygons.count(), 0);
  EXPECT_EQ(model.bodies[1]->texturedPolygons.count(), 0);
  // The body is still there but has no position 0 any more, so the call fails; this form takes no
  // indexer.
  EXPECT_FALSE(model.removeTexturedPolygon(1, 0));
}

TEST(ZaElementIndexerTest, RefusesWhatNamesNothing) {
  struct Case {
    int bodyId;
    int index;
    bool emptyIndexer;
    const char *message;
  } cases[] = {
      {-1, 0, false, "There is no body with id -1."},
      {9, 0, false, "There is no body with id 9."},
      {3, 0, false, "There is no body with id 3."}, // an empty slot
      {1, -1, false, "Body 1 has no polygon at position -1."},
      {1, 3, false, "Body 1 has no polygon at position 3."},
      {1, 0, true, "The polygon at position 0 of body 1 is not in the model."},
  };
  for (const Case &c : cases) {
    ztStatus.clear();
    ZaModel model;
    buildModel(model);
    // Id 4 stretches the body array past slot 3, which stays null. So id 3 lies within the array
    // and still names no body.
    model.createBody(4, 0, "c", coordSystemIdentity);
    ZaElementMapIndexer<ZaPolygon> empty;
    ZaElementSearchIndexer<ZaPolygon> search(model.polygons);
    // The two indexers are sibling classes without a common type for the conditional; casting one
    // to the base lets the other convert as well.
    ZaElementIndexer<ZaPolygon> &indexer =
        c.emptyIndexer ? static_cast<ZaElementIndexer<ZaPolygon> &>(empty)
                       : search;
    EXPECT_FALSE(model.removePolygon(c.bodyId, c.index, indexer));
    EXPECT_EQ(editing::newest(), c.message);
    // A refusal must come before the first change: both arrays keep their order, even when the
    // body has the polygon and only the indexer does not know it.
    EXPECT_EQ(tags(model.polygons), (std::vector<int>{10, 11, 12, 20}));
    EXPECT_EQ(tags(model.bodies[1]->polygons), (std::vector<int>{10, 11, 12}));
  }
  ztStatus.clear();
}

} // namespace
