/*
 * Checks ZaModel::transferBody, which moves a body and everything below it from one model to
 * another. Bodies change owner as the same objects, their elements go with them, and the materials
 * they use are matched or copied in the destination while the source keeps its own. Most tests use
 * the model from buildSource, where moving the hand (4) takes the finger (9) along and leaves the
 * arm and leg behind. Requests that cannot be met must be refused before either model changes.
 */
#include "model/ZaModel.h"

#include "ZaEditingFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using editing::childIds;
using editing::materialIds;
using editing::materialNames;
using editing::newest;
using editing::tags;
using fixtures::flexBodies;
using fixtures::polygon;

/// Root; 1 "arm" with 4 "hand" below it and 9 "finger" below that; 2 "leg".
/// Materials 1 "skin", 2 "nail", 3 "bone". Polygons, in the model's order:
/// arm (material 1), hand (1, flexing toward 1 and 9), leg (3), finger (2);
/// a bone of the hand (3), a mesh of the finger (2).
void buildSource(ZaModel &model) {
  fixtures::addBodies(
      model, {{1, 0, "arm"}, {2, 0, "leg"}, {4, 1, "hand"}, {9, 4, "finger"}});
  model.bodies[1]->setTransform(fixtures::translation(1, 0, 0));
  model.bodies[4]->setTransform(fixtures::translation(0, 2, 0));
  model.addMaterial(editing::material(1, "skin", 1));
  model.addMaterial(editing::material(2, "nail", 2));
  model.addMaterial(editing::material(3, "bone", 3));
  model.addPolygon(1, polygon(1, 1));
  // The three vertices flex toward the arm, and the first one also toward the finger. Moving the
  // hand thus cuts one target off and keeps the other.
  ZaPolygon hand = polygon(4, 1, 3, 1);
  hand.vertices[0].addEffect(new ZaVertexFlex2Effect(0.5f, 9));
  model.addPolygon(4, hand);
  model.addPolygon(2, polygon(2, 3));
  model.addPolygon(9, polygon(9, 2));
  model.addBone(editing::bone(4, 3));
  model.addTMesh(9, fixtures::mesh(9, 2));
}

TEST(ZaModelTransferTest, IntoAnEmptyModel) {
  ZaModel source, destination;
  buildSource(source);
  // Taken before the transfer, so that the checks can tell a moved object from a copy.
  ZaBody *hand = source.bodies[4];
  EXPECT_TRUE(source.transferBody(destination, 4, false));

  // The destination started without a root, so the transfer has to create one for the hand to hang
  // from.
  ASSERT_NE(destination.bodyById(0), nullptr);
  EXPECT_EQ(destination.bodies.count(), 10);
  EXPECT_EQ(destination.bodies[4], hand);
  EXPECT_EQ(destination.bodies[9]->parent(), hand);
  EXPECT_EQ(hand->parentId(), 0);
  EXPECT_EQ(hand->parent(), destination.bodies[0]);
  EXPECT_EQ(childIds(*destination.bodies[0]), std::vector<int>{4});
  // Without the request to keep the world placement, the hand keeps its local transform and loses
  // the arm's shift of 1 in x.
  EXPECT_EQ(hand->transform().m[13], 2.0f);
  EXPECT_EQ(childIds(*source.bodies[1]), std::vector<int>{});
  // The source array keeps its length. The slots of the moved bodies become empty, so the ids of
  // the remaining bodies still fit.
  EXPECT_EQ(source.bodies.count(), 10);
  EXPECT_EQ(source.bodyById(4), nullptr);
  EXPECT_EQ(source.bodyById(9), nullptr);
  EXPECT_EQ(destination.bodyByName("finger"), destination.bodies[9]);
  EXPECT_EQ(source.bodyByName("finger"), nullptr);

  // Elements move kind by kind in their source order; the rest stay.
  EXPECT_EQ(tags(source.polygons), (std::vector<int>{1, 3}));
  EXPECT_EQ(tags(destination.polygons), (std::vector<int>{1, 2}));
  EXPECT_EQ(destination.polygons[0]->bodyId, 4);
  EXPECT_EQ(destination.bones.count(), 1);
  EXPECT_EQ(destination.tMeshes.count(), 1);
  EXPECT_EQ(source.bones.count(), 0);
  EXPECT_EQ(hand->polygons[0], destination.polygons[0]);
  EXPECT_EQ(materialIds(destination), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(materialNames(source), materialNames(destination));

  // The flex effect toward the arm, left behind, is gone, with a warning.
  EXPECT_EQ(flexBodies(destination.polygons[0]->vertices[0]),
            std::vector<int>{9});
  EXPECT_EQ(flexBodies(destination.polygons[0]->vertices[1]),
            std::vector<int>{});
  EXPECT_TRUE(ztStatus.hasWarning());
  EXPECT_EQ(newest(), "Removed invalid vertex effects that were flexing to "
                      "bodies that do not exist.");
  // Three vertices each lost an effect, yet there is one warning for the whole transfer.
  EXPECT_EQ(fixtures::messages().size(), 1u);
  ztStatus.clear();
}

TEST(ZaModelTransferTest, WorldPlacementIsKeptOnRequest) {
  ZaModel source, destination;
  buildSource(source);
  EXPECT_TRUE(source.transferBody(destination, 9, true));
  const ZtCoordSystem &m = destination.bodies[9]->transform();
  // The new local transform has to contain what the former parents contributed: 1 in x from the
  // arm and 2 in y from the hand.
  EXPECT_EQ(m.m[12], 1.0f);
  EXPECT_EQ(m.m[13], 2.0f);
  EXPECT_FALSE(ztStatus.hasMessages());
}

TEST(ZaModelTransferTest, MaterialsAreMatchedByNameOrCopied) {
  ZaModel source, destination;
  buildSource(source);
  fixtures::addBodies(destination, {{5, 0, "torso"}});
  // A match by name is enough here, even though the attributes differ, so skin becomes 7. The nail
  // with id 0 is passed over, and the copy becomes "nail_2" under its own id 2, which is free. For
  // bone the id 3 is taken by steel, so it gets 8, one above the highest id 7.
  destination.addMaterial(editing::material(7, "skin", 9));  // same name
  destination.addMaterial(editing::material(0, "nail", 9));  // id 0
  destination.addMaterial(editing::material(3, "steel", 9)); // taken id
  EXPECT_TRUE(source.transferBody(destination, 4, false));

  EXPECT_EQ(destination.bodies.count(), 10);
  EXPECT_EQ(materialIds(destination), (std::vector<int>{7, 0, 3, 2, 8}));
  EXPECT_EQ(
      materialNames(destination),
      (std::vector<std::string>{"skin", "nail", "steel", "nail_2", "bone"}));
  EXPECT_EQ(tags(destination.polygons), (std::vector<int>{7, 2}));
  EXPECT_EQ(destination.bones[0]->materialId, 8);
  EXPECT_EQ(destination.tMeshes[0]->materialId, 2);
  EXPECT_EQ(materialIds(source), (std::vector<int>{1, 2, 3}));
  ztStatus.clear();
}

TEST(ZaModelTransferTest, RefusalsMoveNothing) {
  struct Case {
    int bodyId;
    bool sameModel;
    bool takenSlot;
    bool missingMaterial;
    const char *message;
  } cases[] = {
      {0, false, false, false, "The root body cannot be transferred."},
      {3, false, false, false, "There is no body with id 3."},
      {4, true, false, false,
       "A body cannot be transferred into its own model."},
      {4, false, true, false,
       "Body id 9 is already taken in the destination model."},
      {4, false, false, true,
       "There is no material with id 6 for the bodies to transfer."},
  };
  for (const Case &c : cases) {
    ztStatus.clear();
    ZaModel source, destination;
    buildSource(source);
    if (c.takenSlot)
      fixtures::addBodies(destination, {{9, 0, "other"}});
    // The mesh belongs to the finger, and so does the taken id 9. Both checks must therefore cover
    // the bodies below the requested one, not just the hand itself.
    if (c.missingMaterial)
      source.bodies[9]->tMeshes[0]->materialId = 6;
    ZaModel &target = c.sameModel ? source : destination;
    EXPECT_FALSE(source.transferBody(target, c.bodyId, false));
    EXPECT_EQ(newest(), c.message);
    // The hand is still in place, the source has its four polygons, and no material has been
    // copied ahead of the refusal.
    EXPECT_NE(source.bodyById(4), nullptr);
    EXPECT_EQ(source.polygons.count(), 4);
    EXPECT_EQ(destination.polygons.count(), 0);
    EXPECT_EQ(destination.materials.count(), 0);
  }
  ztStatus.clear();
}

} // namespace
