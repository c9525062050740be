/*
 * Checks the life cycle of a whole ZaModel: its default state, clear, copy construction and
 * assignment. The fill function builds a model with each kind of content and with settings that
 * differ from the defaults, and expectDeepCopy compares a copy against it field by field, so the
 * two must be changed together. Copy construction and assignment share that check and differ in
 * the units. The last two tests copy irregular models, with null entries, an element that names no
 * body, and a cycle of parents.
 */
#include "model/ZaModel.h"

#include "ZaModelFixtures.h"
#include "model/ZaBodyTree.h"
#include "model/ZaBone.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaLight.h"
#include "model/ZaLightingModel.h"
#include "model/ZaMaterial.h"
#include "model/ZaMuscle.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using fixtures::childIds;

/// root - arm(1) - {hand(3), elbow(2)} (linked in that order), leg(4); one
/// element of every kind on the arm, a material, a light, a lighting model,
/// a muscle and a slider group.
void fill(ZaModel &m) {
  // The hand is linked before the elbow, so the arm's children run 3, 2 and not by id. The copy
  // check depends on that order.
  fixtures::addBodies(
      m, {{1, 0, "arm"}, {3, 1, "hand"}, {2, 1, "elbow"}, {4, 0, "leg"}});
  m.bodies[1]->setTransform(fixtures::translation(1, 2, 3));
  m.addPolygon(1, fixtures::polygon(1, 1, 3, 4));
  ZaTexturedPolygon t;
  t.bodyId = 1;
  m.addTexturedPolygon(1, t);
  m.addTMesh(1, fixtures::mesh(1, 1));
  ZaTexturedTMesh tm;
  tm.bodyId = 1;
  m.addTexturedTMesh(1, tm);
  ZaBone bone;
  bone.bodyId = 1;
  // A recognizable end point, which the copy check reads back from the copied bone.
  bone.second = ZtPoint(0, 0, 1);
  m.addBone(bone);
  fixtures::addFlexiblePolygon(m, 1, 1);
  ZaMaterial mat;
  mat.id = 1;
  mat.name = "skin";
  m.addMaterial(mat);
  ZaLight light;
  light.id = 2;
  m.addLight(light);
  ZaLightingModel lm;
  lm.id = 3;
  m.addLightingModel(lm);
  // Muscle and group are created with new and never deleted in this function: the model's lists
  // take them over.
  auto *muscle = new ZaMuscle();
  muscle->name = "biceps";
  m.muscles.append(muscle);
  auto *group = new ZaSliderGroup();
  group->name = "face";
  m.sliderGroups.append(group);
  m.fileVersion = 1.3f;
  m.combineVertexNormals = false;
  m.lengthUnit = "CM";
  m.lengthScale = 2.54f;
}

TEST(ZaModelTest, DefaultModelIsEmpty) {
  ZaModel m;
  EXPECT_EQ(m.tag, 0x985E1Bu);
  EXPECT_EQ(m.fileVersion, 0.0f);
  EXPECT_TRUE(m.combineVertexNormals);
  EXPECT_TRUE(m.isEmpty());
  EXPECT_EQ(m.materials.count() + m.lights.count() + m.muscles.count() +
                m.sliderGroups.count() + m.lightingModels.count(),
            0);
  EXPECT_EQ(m.polygons.count() + m.bones.count() + m.tMeshes.count(), 0);
  EXPECT_STREQ(m.lengthUnit.cStr(), "INCHES");
  EXPECT_STREQ(m.angleUnit.cStr(), "RADIANS");
  EXPECT_EQ(m.lengthScale, 1.0f);
  EXPECT_EQ(m.angleScale, 1.0f);
}

TEST(ZaModelTest, ClearKeepsVersionFlagAndUnits) {
  ZaModel m;
  fill(m);
  // The angle unit is the one unit fill leaves at its default, so it is changed here to show that
  // clear keeps it too.
  m.angleUnit = "DEGREES";
  m.clear();
  EXPECT_TRUE(m.isEmpty());
  // The root goes as well, so a cleared model has to be given a new one before bodies can hang
  // from it.
  EXPECT_EQ(m.bodyById(0), nullptr);
  EXPECT_EQ(m.polygons.count() + m.texturedPolygons.count() +
                m.flexiblePolygons.count() + m.tMeshes.count() +
                m.texturedTMeshes.count() + m.bones.count(),
            0);
  EXPECT_EQ(m.materials.count() + m.lights.count() + m.lightingModels.count() +
                m.muscles.count() + m.sliderGroups.count(),
            0);
  EXPECT_EQ(m.fileVersion, 1.3f);
  EXPECT_FALSE(m.combineVertexNormals);
  EXPECT_STREQ(m.lengthUnit.cStr(), "CM");
  EXPECT_EQ(m.lengthScale, 2.54f);
  EXPECT_STREQ(m.angleUnit.cStr(), "DEGREES");
  // The name must not be answered from a lookup built before the clear.
  EXPECT_EQ(m.findMaterial("skin"), nullptr);
}

// Expects a source just built by fill, with no changes since. A failed ASSERT leaves this function
// only, and the calling test goes on.
void expectDeepCopy(const ZaModel &copy, const ZaModel &source) {
  EXPECT_EQ(copy.fileVersion, 1.3f);
  EXPECT_FALSE(copy.combineVertexNormals);
  ASSERT_EQ(copy.bodies.count(), 5);
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(copy.bodies[i], nullptr);
    EXPECT_NE(copy.bodies[i], source.bodies[i]);
    EXPECT_EQ(copy.bodies[i]->id(), i);
    EXPECT_EQ(copy.bodies[i]->parentId(), source.bodies[i]->parentId());
    EXPECT_TRUE(copy.bodies[i]->name() == source.bodies[i]->name());
    EXPECT_EQ(copy.bodies[i]->extraValue(), 1.0f);
  }
  EXPECT_TRUE(copy.bodies[1]->transform() == fixtures::translation(1, 2, 3));
  EXPECT_EQ(copy.bodies[3]->parent(), copy.bodies[1]);
  // The copy links children in ascending id order, so 3, 2 in the source becomes 2, 3 in the copy.
  // Code that relies on sibling order cannot expect it to survive a copy.
  EXPECT_EQ(childIds(source.bodies[1]), (std::vector<int>{3, 2}));
  EXPECT_EQ(childIds(copy.bodies[1]), (std::vector<int>{2, 3}));
  EXPECT_EQ(childIds(copy.bodies[0]), (std::vector<int>{1, 4}));

  const ZaBody *arm = copy.bodies[1];
  ASSERT_EQ(copy.polygons.count(), 1);
  EXPECT_NE(copy.polygons[0], source.polygons[0]);
  EXPECT_EQ(copy.polygons[0]->vertices.count(), 3);
  EXPECT_EQ(fixtures::flexBodies(copy.polygons[0]->vertices[2]),
            std::vector<int>{4});
  // The body's own lists must point at the same objects as the copied model's lists. Pointers into
  // the source would dangle once it is destroyed.
  EXPECT_EQ(arm->polygons.count(), 1);
  EXPECT_EQ(arm->polygons[0], copy.polygons[0]);
  EXPECT_EQ(arm->texturedPolygons[0], copy.texturedPolygons[0]);
  EXPECT_EQ(arm->flexiblePolygons[0], copy.flexiblePolygons[0]);
  EXPECT_EQ(arm->tMeshes[0], copy.tMeshes[0]);
  EXPECT_EQ(arm->texturedTMeshes[0], copy.texturedTMeshes[0]);
  ASSERT_EQ(arm->bones.count(), 1);
  EXPECT_EQ(arm->bones[0], copy.bones[0]);
  EXPECT_NE(copy.bones[0], source.bones[0]);
  EXPECT_EQ(copy.bones[0]->second.z, 1.0f);

  ASSERT_EQ(copy.materials.count(), 1);
  ZaMaterial *mat = *static_cast<ZaMaterial **>(copy.materials[0]);
  EXPECT_NE(mat, *static_cast<ZaMaterial **>(source.materials[0]));
  EXPECT_STREQ(mat->name.cStr(), "skin");
  // The lookup by id must lead to the copy's own material and not to the source's.
  EXPECT_EQ(copy.materialById(1), mat);
  EXPECT_EQ((*static_cast<ZaLight **>(copy.lights[0]))->id, 2);
  EXPECT_EQ((*static_cast<ZaLightingModel **>(copy.lightingModels[0]))->id, 3);
  EXPECT_STREQ((*static_cast<ZaMuscle **>(copy.muscles[0]))->name.cStr(),
               "biceps");
  ZaSliderGroup *group = *static_cast<ZaSliderGroup **>(copy.sliderGroups[0]);
  EXPECT_NE(group, *static_cast<ZaSliderGroup **>(source.sliderGroups[0]));
  EXPECT_STREQ(group->name.cStr(), "face");
}

TEST(ZaModelTest, CopyConstructorCopiesEverythingWithUnits) {
  ZaModel source;
  fill(source);
  ZaModel copy(source);
  expectDeepCopy(copy, source);
  EXPECT_STREQ(copy.lengthUnit.cStr(), "CM");
  EXPECT_EQ(copy.lengthScale, 2.54f);
  EXPECT_EQ(copy.tag, 0x985E1Bu);
}

TEST(ZaModelTest, AssignmentCopiesEverythingButTheUnits) {
  ZaModel source;
  fill(source);
  ZaModel target;
  // Body 7 and its name must be gone after the assignment, both from the array, which shrinks to 5
  // slots, and from the lookup by name.
  fixtures::addBodies(target, {{7, 0, "old"}});
  target.angleUnit = "DEGREES";
  target = source;
  expectDeepCopy(target, source);
  // The source has "CM" and 2.54, yet the target keeps its own units: the default length and the
  // angle set above.
  EXPECT_STREQ(target.lengthUnit.cStr(), "INCHES");
  EXPECT_EQ(target.lengthScale, 1.0f);
  EXPECT_STREQ(target.angleUnit.cStr(), "DEGREES");
  EXPECT_EQ(target.bodyByName("old"), nullptr);
  EXPECT_EQ(target.bodyByName("hand"), target.bodies[3]);

  ZaModel &self = target;
  // Assigning a model to itself must leave it whole. Clearing the target before reading the source
  // would lose everything.
  target = self;
  expectDeepCopy(target, source);
}

TEST(ZaModelTest, CopySkipsUnattachableElementsAndKeepsNulls) {
  ZaModel source;
  fixtures::addBodies(source, {{1, 0, "a"}});
  source.addPolygon(1, fixtures::polygon(1, 0));
  // The id is changed after the polygon was added to body 1. The copy still gets the polygon in
  // its model list, but attaches it to no body.
  source.polygons[0]->bodyId = 6; // names no body
  source.bones.setSize(1);
  // Null entries are copied as null, so counts and positions in the lists stay the same.
  source.bones[0] = nullptr;
  source.materials.append(nullptr);
  ZaModel copy(source);
  ASSERT_EQ(copy.polygons.count(), 1);
  EXPECT_NE(copy.polygons[0], nullptr);
  EXPECT_EQ(copy.bodies[1]->polygons.count(), 0);
  ASSERT_EQ(copy.bones.count(), 1);
  EXPECT_EQ(copy.bones[0], nullptr);
  ASSERT_EQ(copy.materials.count(), 1);
  EXPECT_EQ(*static_cast<ZaMaterial **>(copy.materials[0]), nullptr);
}

TEST(ZaModelTest, CopyOfRefusedParentCycleStaysATree) {
  ZaModel source;
  source.createRootBody();
  for (int id : {1, 2})
    source.createBody(id, 3 - id, "x", coordSystemIdentity); // 1 <-> 2
  ZaModel copy(source);
  EXPECT_EQ(copy.bodies[1]->parent(), nullptr);
  EXPECT_EQ(copy.bodies[2]->parent(), copy.bodies[1]);
  // One call follows parents upward and the next follows children downward. With a cycle in the
  // links neither walk would reach an end.
  EXPECT_TRUE(restWorldCoordSystem(*copy.bodies[2]) == coordSystemIdentity);
  ZtList<ZaBody *> ends;
  copy.collectEndBodies(ends, copy.bodies[1]);
  EXPECT_EQ(fixtures::ids(ends), std::vector<int>{2});
}

} // namespace
