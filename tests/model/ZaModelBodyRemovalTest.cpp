/*
 * Tests the calls that remove or renumber what a model already holds: deleting a body, changing or
 * swapping body ids, and dropping unused materials. A body's id is its slot in the array and is
 * also stored in its children, elements and muscles, so a changed id has to be carried to those
 * places. The tests check the arrays and the references together. Refused calls must report why
 * and leave the model as it was.
 */
#include "model/ZaModel.h"

#include "ZaEditingFixtures.h"
#include "model/ZaMuscle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using editing::childIds;
using editing::newest;
using editing::tags;
using fixtures::flexBodies;
using fixtures::polygon;

ZaMuscle *addMuscle(ZaModel &model, int materialId, std::vector<int> ids) {
  auto *muscle = new ZaMuscle();
  muscle->materialId = materialId;
  // The ids are taken as they come, repeats included; they are not checked against the model's
  // bodies.
  for (int id : ids)
    muscle->bodyIds.append(id);
  // The model's list gets the pointer itself, so the muscle returned shows the changes the model
  // makes to it.
  model.muscles.append(muscle);
  return muscle;
}

std::vector<int> bodyIdsOf(const ZaMuscle &muscle) {
  std::vector<int> out;
  for (ZtListIter<int> it(muscle.bodyIds); !it.atEnd(); it.next())
    out.push_back(*it.data());
  return out;
}

TEST(ZaModelBodyRemovalTest, DeleteBodyTrimsOnlyFromTheEnd) {
  ZaModel model;
  fixtures::addBodies(model, {{1, 0, "a"}, {2, 0, "b"}, {5, 0, "e"}});
  // Body 1 lies in the middle, so its slot becomes null and the array keeps its six entries;
  // moving the others up would break the rule that the index is the id.
  EXPECT_TRUE(model.deleteBody(model.bodies[1]));
  EXPECT_EQ(model.bodies.count(), 6);
  EXPECT_EQ(model.bodies[1], nullptr);
  // Slots 3 and 4 were already empty, so cutting from the end goes back to body 2 and leaves three
  // entries. Deleting body 2 next takes the empty slot 1 along and leaves the root.
  EXPECT_TRUE(model.deleteBody(model.bodies[5]));
  EXPECT_EQ(model.bodies.count(), 3);
  EXPECT_TRUE(model.deleteBody(model.bodies[2]));
  EXPECT_EQ(model.bodies.count(), 1);
  EXPECT_EQ(model.bodyByName("b"), nullptr);
}

TEST(ZaModelBodyRemovalTest, DeleteBodyHandsItsChildrenToItsParent) {
  ZaModel model;
  fixtures::addBodies(model,
                      {{1, 0, "a"}, {4, 0, "d"}, {2, 1, "b"}, {3, 1, "c"}});
  model.bodies[2]->setTransform(fixtures::translation(1, 2, 3));
  model.addBone(editing::bone(1, 7));
  model.addBone(editing::bone(2, 8));
  model.addPolygon(1, polygon(1, 9));

  EXPECT_TRUE(model.deleteBody(model.bodies[1]));
  ZaBody &root = *model.bodies[0];
  // Body 1 leaves the root's list, and its children 2 and 3 are put behind 4 in their old order.
  EXPECT_EQ(childIds(root), (std::vector<int>{4, 2, 3}));
  for (int id : {2, 3}) {
    EXPECT_EQ(model.bodies[id]->parentId(), 0);
    EXPECT_EQ(model.bodies[id]->parent(), &root);
  }
  // The child keeps the transform it was given before the deletion.
  EXPECT_EQ(model.bodies[2]->transform().m[12], 1.0f);
  // The deleted body's bone, tagged 7, goes with it, unlike its polygon.
  EXPECT_EQ(tags(model.bones), std::vector<int>{8});
  ASSERT_EQ(model.polygons.count(), 1); // the polygon stays, with id 1
  EXPECT_EQ(model.polygons[0]->bodyId, 1);
}

TEST(ZaModelBodyRemovalTest, DeleteBodyRefusals) {
  ZaModel model, other;
  // Parent 7 does not exist, so body 2 has no parent that could take over its children.
  fixtures::addBodies(model, {{1, 0, "a"}, {2, 7, "orphan"}});
  fixtures::addBodies(other, {{1, 0, "a"}});
  struct Case {
    ZaBody *body;
    const char *message;
  } cases[] = {
      {nullptr, "No body was given."},
      {model.bodies[0], "The root body cannot be deleted."},
      {model.bodies[2], "Body 2 (orphan) has no parent and cannot be deleted."},
      {other.bodies[1], "Body 1 (a) is not a body of this model."},
  };
  for (const Case &c : cases) {
    ztStatus.clear();
    EXPECT_FALSE(model.deleteBody(c.body));
    EXPECT_EQ(newest(), c.message);
  }
  EXPECT_EQ(model.bodyCount(), 2);
  ztStatus.clear();
}

TEST(ZaModelBodyRemovalTest, ChangeBodyIdMovesTheSlot) {
  struct Case {
    std::vector<int> ids;
    int from, to;
    int slots;
  } cases[] = {
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, 40, 41},
      {{1, 2, 3}, 3, 40, 41},
      {{1, 2, 9}, 9, 5, 6},
      {{1, 9}, 9, 4, 5},
      {{4, 9}, 4, 2, 10},
  };
  for (const Case &c : cases) {
    ZaModel model;
    for (int id : c.ids)
      model.createBody(id, 0, std::to_string(id).c_str(), coordSystemIdentity);
    ZaBody *body = model.bodies[c.from];
    EXPECT_TRUE(model.changeBodyId(c.from, c.to));
    EXPECT_EQ(model.bodies.count(), c.slots);
    EXPECT_EQ(model.bodies[c.to], body);
    EXPECT_EQ(body->id(), c.to);
    EXPECT_EQ(model.bodyById(c.from), nullptr);
    // Each body is named after its old id, so finding it by that name shows that the name stays
    // while the id changes.
    EXPECT_EQ(model.bodyByName(std::to_string(c.from).c_str()), body);
  }
}

TEST(ZaModelBodyRemovalTest, ChangeBodyIdCarriesTheReferences) {
  ZaModel model;
  fixtures::addBodies(model,
                      {{1, 0, "a"}, {3, 0, "c"}, {4, 3, "d"}, {5, 0, "e"}});
  model.addPolygon(1, polygon(1, 10, 3, 3)); // flexes toward body 3
  model.addPolygon(3, polygon(3, 30));
  model.addTMesh(5, fixtures::mesh(5, 50, 3, 3));
  model.addBone(editing::bone(3, 31));
  editing::placeFlexible(model, editing::newFlexible(3, 3, 32, {{0, 0, 0}}));
  editing::placeFlexible(model, editing::newFlexible(1, 3, 12, {{0, 0, 0}}));
  ZaMuscle *muscle = addMuscle(model, 1, {3, 5, 3});

  // The polygon of body 1 and the mesh of body 5 stay where they are, but their vertices flex
  // toward body 3 and must follow to 40, as must the parent id of body 4.
  EXPECT_TRUE(model.changeBodyId(model.bodies[3], 40));
  EXPECT_EQ(flexBodies(model.polygons[0]->vertices[0]), std::vector<int>{40});
  EXPECT_EQ(model.polygons[1]->bodyId, 40);
  EXPECT_EQ(flexBodies(model.tMeshes[0]->vertices[2]), std::vector<int>{40});
  EXPECT_EQ(model.bones[0]->bodyId, 40);
  EXPECT_EQ(model.flexiblePolygons[0]->bodyId, 40);
  // Only the flexible polygon's own body id follows; the other id keeps the value 3 in both
  // polygons.
  EXPECT_EQ(model.flexiblePolygons[0]->otherBodyId, 3);
  EXPECT_EQ(model.flexiblePolygons[1]->otherBodyId, 3);
  EXPECT_EQ(model.bodies[4]->parentId(), 40);
  // Both mentions of body 3 are replaced and the order of the ids is kept.
  EXPECT_EQ(bodyIdsOf(*muscle), (std::vector<int>{40, 5, 40}));
}

TEST(ZaModelBodyRemovalTest, ChangeBodyIdRefusals) {
  struct Case {
    int from, to;
    const char *message;
  } cases[] = {
      {1, -1, "Invalid body id -1."},
      {1, ZaModel::maxBodyId + 1, "Invalid body id 10000001."},
      {1, 2, "Duplicate body id 2."},
      {1, 0, "Duplicate body id 0."},
      {3, 5, "There is no body with id 3."},
      {-2, 5, "There is no body with id -2."},
  };
  for (const Case &c : cases) {
    ztStatus.clear();
    ZaModel model;
    fixtures::addBodies(model, {{1, 0, "a"}, {2, 0, "b"}});
    EXPECT_FALSE(model.changeBodyId(c.from, c.to));
    EXPECT_EQ(newest(), c.message);
    EXPECT_EQ(model.bodies.count(), 3);
    EXPECT_EQ(model.bodies[1]->id(), 1);
  }
  ztStatus.clear();
  ZaModel other;
  fixtures::addBodies(other, {{1, 0, "a"}});
  ZaModel model;
  fixtures::addBodies(model, {{1, 0, "a"}});
  // Both models have a body 1, so a lookup by id would wrongly succeed with this model's own body.
  EXPECT_FALSE(model.changeBodyId(other.bodies[1], 5));
  EXPECT_EQ(newest(), "Body 1 (a) is not a body of this model.");
  ztStatus.clear();
}

TEST(ZaModelBodyRemovalTest, SwapBodyIdsMovesOnlyTheTwoBodies) {
  ZaModel model;
  fixtures::addBodies(model,
                      {{1, 0, "a"}, {2, 0, "b"}, {3, 1, "c"}, {4, 0, "d"}});
  model.addPolygon(1, polygon(1, 10));
  model.addPolygon(2, polygon(2, 20));
  model.addPolygon(4, polygon(4, 40, 3, 1));
  ZaMuscle *muscle = addMuscle(model, 1, {1});
  ZaBody *a = model.bodies[1];
  ZaBody *b = model.bodies[2];

  // Unlike a change of id, the swap reaches only what hangs on the two bodies: their slots, ids,
  // own polygons and the parent ids of their children. Body 3 stays below a and so now names
  // parent 2.
  EXPECT_TRUE(model.swapBodyIds(1, 2));
  EXPECT_EQ(model.bodies[2], a);
  EXPECT_EQ(model.bodies[1], b);
  EXPECT_EQ(a->id(), 2);
  EXPECT_EQ(model.polygons[0]->bodyId, 2);
  EXPECT_EQ(model.polygons[1]->bodyId, 1);
  EXPECT_EQ(model.bodies[3]->parentId(), 2);
  // References from elsewhere keep their number. The vertex and the muscle still say 1, which is
  // now body b.
  EXPECT_EQ(flexBodies(model.polygons[2]->vertices[0]), std::vector<int>{1});
  EXPECT_EQ(bodyIdsOf(*muscle), std::vector<int>{1});
  EXPECT_EQ(model.bodyByName("a"), a);

  // Body 7 does not exist, so nothing moves, not even the half of the swap that could be done.
  EXPECT_FALSE(model.swapBodyIds(1, 7));
  EXPECT_EQ(newest(), "There is no body with id 7.");
  EXPECT_EQ(model.bodies[1], b);
  ztStatus.clear();
}

TEST(ZaModelBodyRemovalTest, RemoveUnusedMaterials) {
  struct Case {
    std::vector<int> ids;      // the materials, in list order
    std::vector<int> polygons; // the material id of each polygon
    int muscle;                // the muscle's material id
    // New ids count from 1 in list order, but only if a material was removed. With 1, 3 and 7 and
    // no user of 3, material 7 becomes 2 and its users follow.
    bool renumber;
    std::vector<int> idsAfter;
    std::vector<int> polygonsAfter;
    int muscleAfter;
  } cases[] = {
      // Every material used: nothing changes, whatever the flag.
      {{1, 5}, {1, 5}, 5, true, {1, 5}, {1, 5}, 5},
      {{1, 3, 7}, {1, 7}, 7, true, {1, 2}, {1, 2}, 2},
      {{1, 3, 7}, {1, 7}, 7, false, {1, 7}, {1, 7}, 7},
      // Ids out of order stay distinct.
      {{5, 1, 9}, {5, 1}, 1, true, {1, 2}, {1, 2}, 2},
      // Two materials of one id: its users follow the first.
      {{2, 2, 4, 6}, {2, 4}, 2, true, {1, 2, 3}, {1, 3}, 1},
  };
  for (const Case &c : cases) {
    ZaModel model;
    fixtures::addBodies(model, {{1, 0, "a"}});
    for (int id : c.ids)
      model.addMaterial(editing::material(id, "m", float(id)));
    for (int id : c.polygons)
      model.addPolygon(1, polygon(1, id));
    ZaMuscle *muscle = addMuscle(model, c.muscle, {1});
    // The muscle counts as a user just like the polygons, and its material id is changed along
    // with theirs.
    model.removeUnusedMaterials(c.renumber);
    EXPECT_EQ(editing::materialIds(model), c.idsAfter);
    EXPECT_EQ(tags(model.polygons), c.polygonsAfter);
    EXPECT_EQ(muscle->materialId, c.muscleAfter);
    // The last new id must be found by lookup too, and not just appear in the list.
    EXPECT_NE(model.materialById(c.idsAfter.back()), nullptr);
  }
}

} // namespace
