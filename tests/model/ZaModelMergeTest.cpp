/*
 * Checks ZaModel::merge, which copies the bodies, elements, materials and slider groups of a
 * second model into the first, shifting body ids by an offset and adding a suffix to names. Most
 * tests build the second model with buildSecond, merge it, and read ids, names and links back from
 * the first. The outcomes fall into three groups: a full merge, a refusal before anything changes,
 * and a stop halfway that keeps what was already added. Messages collect in the global ztStatus,
 * so tests that read them clear it first, and those that raise them clear it again at the end.
 */
#include "model/ZaModel.h"

#include "ZaEditingFixtures.h"
#include "model/ZaSliderGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using editing::childIds;
using editing::material;
using editing::materialIds;
using editing::materialNames;
using editing::newest;
using editing::tags;
using fixtures::flexBodies;
using fixtures::polygon;

/// The second model: root; 1 "arm" and 5 "hand" below it; 2 "leg". One
/// material "skin" (id 1) used by everything; a slider group "face".
void buildSecond(ZaModel &model) {
  fixtures::addBodies(model, {{1, 0, "arm"}, {2, 0, "leg"}, {5, 1, "hand"}});
  model.bodies[5]->setTransform(fixtures::translation(0, 3, 0));
  model.addMaterial(material(1, "skin", 1));
  model.addPolygon(1, polygon(1, 1));
  model.addPolygon(5, polygon(5, 1));
  model.addBone(editing::bone(5, 1));
  model.addTMesh(2, fixtures::mesh(2, 1));
  model.addPolygon(0, polygon(0, 1)); // the root's own: never merged
  editing::placeFlexible(model, editing::newFlexible(1, 5, 1, {{0, 0, 0}}));
  // The group is a local lent to the model by address, so this relies on appendSliderGroups
  // storing a copy.
  ZtList<ZaSliderGroup *> groups;
  ZaSliderGroup face;
  face.name = "face";
  groups.append(&face);
  model.appendSliderGroups(groups);
}

TEST(ZaModelMergeTest, IntoARootOnlyModelReproducesTheBodies) {
  ZaModel first, second;
  first.createRootBody();
  buildSecond(second);
  EXPECT_TRUE(first.merge(second, 0, nullptr));

  // The body array is indexed by id, so its size is the highest id plus one: 6 for id 5, with
  // empty slots at 3 and 4.
  EXPECT_EQ(first.bodies.count(), 6);
  for (int id : {1, 2, 5}) {
    ASSERT_NE(first.bodyById(id), nullptr);
    EXPECT_EQ(first.bodies[id]->name(), second.bodies[id]->name());
    EXPECT_EQ(first.bodies[id]->parentId(), second.bodies[id]->parentId());
  }
  EXPECT_EQ(childIds(*first.bodies[0]), (std::vector<int>{1, 2}));
  EXPECT_EQ(first.bodies[5]->parent(), first.bodies[1]);
  EXPECT_EQ(first.bodies[5]->transform().m[13], 3.0f);
  EXPECT_EQ(materialIds(first), std::vector<int>{1});
  // Two of the three polygons arrive, because the one on the root stays behind. The flexible
  // polygon on body 1 is not merged either.
  EXPECT_EQ(first.polygons.count(), 2);
  EXPECT_EQ(first.bodies[5]->polygons.count(), 1);
  EXPECT_EQ(first.bodies[5]->bones.count(), 1);
  EXPECT_EQ(first.bodies[2]->tMeshes.count(), 1);
  EXPECT_EQ(first.bodies[0]->polygons.count(), 0);
  EXPECT_EQ(first.flexiblePolygons.count(), 0);
  EXPECT_NE(first.findSliderGroup(ZtStr("face")), nullptr);
}

TEST(ZaModelMergeTest, BodiesTakeTheOffsetAndTheSuffix) {
  ZaModel first, second;
  fixtures::addBodies(first, {{1, 0, "arm"}});
  buildSecond(second);
  EXPECT_TRUE(first.merge(second, 10, "_r"));
  // With offset 10 the bodies 1, 2 and 5 become 11, 12 and 15, so the array grows to 16. Parent
  // ids shift as well, except 0: the arm hangs below the first model's own root.
  EXPECT_EQ(first.bodies.count(), 16);
  ZaBody *arm = first.bodyByName("arm_r");
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->id(), 11);
  EXPECT_EQ(arm->parentId(), 0);
  EXPECT_EQ(first.bodies[15]->parentId(), 11);
  EXPECT_EQ(first.bodies[15]->parent(), arm);
  EXPECT_STREQ(first.bodies[12]->name().cStr(), "leg_r");
  EXPECT_EQ(first.bodies[15]->bones[0]->bodyId, 15);
  EXPECT_EQ(first.bodies[15]->polygons[0]->bodyId, 15);
  EXPECT_EQ(first.tMeshes[0]->bodyId, 12);
}

TEST(ZaModelMergeTest, MaterialsAreSharedOrAddedUnderFreshIdsAndNames) {
  // A material is shared when name, attributes and textures all agree. If the name is taken by a
  // different material, the copy gets the suffix, and then a number from 2 up until the name is
  // free: "skin", "skin_r", "skin_r_2". A name that is not taken is kept without the suffix, as
  // the last row shows.
  struct Case {
    const char *suffix;
    std::vector<std::string> names; // this model's materials, ids 1, 2, ...
    float shininess;                // of the second model's "skin"
    bool otherTexture;
    std::vector<std::string> namesAfter;
    int skinId; // the id the merged elements use
  } cases[] = {
      {nullptr, {"skin"}, 1, false, {"skin"}, 1},
      {nullptr, {"hair", "skin"}, 1, false, {"hair", "skin"}, 2},
      {nullptr, {"skin"}, 1, true, {"skin", "skin_2"}, 2},
      {nullptr, {"skin"}, 4, false, {"skin", "skin_2"}, 2},
      {nullptr, {"skin", "skin_2"}, 4, false, {"skin", "skin_2", "skin_3"}, 3},
      {"_r", {"skin"}, 4, false, {"skin", "skin_r"}, 2},
      {"_r", {"skin", "skin_r"}, 4, false, {"skin", "skin_r", "skin_r_2"}, 3},
      {"_r", {"hair"}, 4, false, {"hair", "skin"}, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.namesAfter.back());
    ZaModel first, second;
    first.createRootBody();
    int id = 0;
    // The first model's "skin" gets 1 and its other materials 9, so a row with shininess 1 and no
    // texture matches "skin", and a row with 4 matches nothing.
    for (const std::string &name : c.names)
      first.addMaterial(material(++id, name.c_str(), name == "skin" ? 1 : 9));
    buildSecond(second);
    // Indexing the list gives an untyped address of the slot that holds the pointer, so it is cast
    // and dereferenced twice.
    ZaMaterial &skin = **static_cast<ZaMaterial **>(second.materials[0]);
    // Clearing wipes id and name too. The id must go back to 1, or the elements made by
    // buildSecond would refer to no material.
    skin.clear();
    skin.id = 1;
    skin.name = "skin";
    skin.addShininess()->value = c.shininess;
    if (c.otherTexture)
      skin.textures.resize(1);
    EXPECT_TRUE(first.merge(second, 0, c.suffix));
    EXPECT_EQ(materialNames(first), c.namesAfter);
    EXPECT_EQ(first.bodies[1]->polygons[0]->materialId, c.skinId);
    EXPECT_EQ(first.bodies[5]->bones[0]->materialId, c.skinId);
    EXPECT_EQ(first.tMeshes[0]->materialId, c.skinId);
  }
}

TEST(ZaModelMergeTest, AddedMaterialsTakeConsecutiveIds) {
  ZaModel first, second;
  first.createRootBody();
  first.addMaterial(material(3, "x", 3));
  fixtures::addBodies(second, {{1, 0, "a"}});
  second.addMaterial(material(9, "b", 9));
  second.addMaterial(material(4, "a", 4));
  // New ids start after the first model's maximum of 3 and follow list order: 9 becomes 4 and 4
  // becomes 5. The new id 4 is also an old id, so an element moved from 9 to 4 must not be mapped
  // a second time to 5.
  for (int id : {9, 4, 7, -2, INT_MAX})
    second.addPolygon(1, polygon(1, id));
  EXPECT_TRUE(first.merge(second, 0, nullptr));
  EXPECT_EQ(materialIds(first), (std::vector<int>{3, 4, 5}));
  // Ids that name no material of the second model become 0.
  EXPECT_EQ(tags(first.polygons), (std::vector<int>{4, 5, 0, 0, 0}));
}

TEST(ZaModelMergeTest, ClashesStopTheMergeAndKeepWhatWasAdded) {
  struct Case {
    std::vector<fixtures::BodySpec> existing;
    const char *suffix;
    // Bodies are copied depth first: 1, then its child 5, then 2. A clash on 12 therefore comes
    // after 11 and 15 are in, while a clash on the name of 5 leaves just 11.
    std::vector<int> copied;
    // The row with percent signs checks that suffix and names reach the message as plain text and
    // are not read as format directives.
    const char *message;
  } cases[] = {
      {{{12, 0, "other"}},
       nullptr,
       {11, 15},
       "Using the specified body id offset (10) would result in a duplicate "
       "body id for body 12 (leg)."},
      {{{3, 0, "hand_r"}},
       "_r",
       {11},
       "Using the specified body suffix (_r)  would result in a duplicate "
       "body name (hand_r)."},
      {{{3, 0, "hand%s%d"}},
       "%s%d",
       {11},
       "Using the specified body suffix (%s%d)  would result in a duplicate "
       "body name (hand%s%d)."},
  };
  for (const Case &c : cases) {
    ztStatus.clear();
    ZaModel first, second;
    fixtures::addBodies(first, c.existing);
    buildSecond(second);
    EXPECT_FALSE(first.merge(second, 10, c.suffix));
    EXPECT_EQ(newest(), c.message);
    EXPECT_EQ(fixtures::messages().size(), 1u);
    // In the first row slot 12 is filled by the body that was there before, so the name "other"
    // keeps it from counting as copied.
    for (int id : {11, 12, 15})
      EXPECT_EQ(
          first.bodyById(id) != nullptr && first.bodies[id]->name() != "other",
          std::find(c.copied.begin(), c.copied.end(), id) != c.copied.end())
          << id;
    // Materials are merged before the bodies and slider groups after them, so a clash between
    // bodies leaves the material in and the groups out.
    EXPECT_EQ(materialIds(first), std::vector<int>{1});
    EXPECT_EQ(first.sliderGroups.count(), 0);
  }
  ztStatus.clear();
}

TEST(ZaModelMergeTest, Flex2IdsAreShiftedExactlyOnce) {
  ZaModel first, second;
  first.createRootBody();
  // The ids are chosen so that a second shift would show: 3 becomes 13, which is also an old id,
  // and shifting again would give 23. A target of 0 is shifted as well, to 10, unlike a parent id
  // of 0.
  fixtures::addBodies(second, {{3, 0, "c"}, {13, 0, "m"}});
  ZaPolygon p = polygon(3, 0, 2);
  ZaTMesh m = fixtures::mesh(13, 0, 2);
  for (ZtArray<ZaVertex> *vs : {&p.vertices, &m.vertices})
    for (int target : {3, 13, 0})
      (*vs)[0].addEffect(new ZaVertexFlex2Effect(0.1f, target));
  second.addPolygon(3, p);
  second.addTMesh(13, m);
  EXPECT_TRUE(first.merge(second, 10, nullptr));
  EXPECT_EQ(flexBodies(first.polygons[0]->vertices[0]),
            (std::vector<int>{13, 23, 10}));
  EXPECT_EQ(flexBodies(first.tMeshes[0]->vertices[0]),
            (std::vector<int>{13, 23, 10}));
  EXPECT_EQ(first.polygons[0]->bodyId, 13);
  EXPECT_EQ(first.tMeshes[0]->bodyId, 23);
}

TEST(ZaModelMergeTest, Refusals) {
  struct Case {
    int offset;
    const char *message;
  } cases[] = {
      {-1, "Invalid body id offset -1."},
      {INT_MAX - 4, "Using the specified body id offset (2147483643) would "
                    "result in an invalid body id for body 5 (hand)."},
  };
  for (const Case &c : cases) {
    ztStatus.clear();
    ZaModel first, second;
    first.createRootBody();
    buildSecond(second);
    EXPECT_FALSE(first.merge(second, c.offset, nullptr));
    EXPECT_EQ(newest(), c.message);
    EXPECT_EQ(first.bodies.count(), 1);
    EXPECT_EQ(first.materials.count(), 0);
  }
  ztStatus.clear();
  // Ids within range that the body array refuses stop the merge as well.
  ZaModel first, second;
  first.createRootBody();
  buildSecond(second);
  EXPECT_FALSE(first.merge(second, INT_MAX - 5, nullptr));
  EXPECT_EQ(newest(), "Invalid body id 2147483643.");
  ztStatus.clear();
}

TEST(ZaModelMergeTest, ASecondModelWithoutRootMergesNothing) {
  ZaModel first, second;
  first.createRootBody();
  second.addMaterial(material(1, "skin", 1));
  // Having nothing to merge counts as success: the material is not copied and no message is
  // raised.
  EXPECT_TRUE(first.merge(second, 0, nullptr));
  EXPECT_EQ(first.materials.count(), 0);
  EXPECT_FALSE(ztStatus.hasMessages());
}

TEST(ZaModelMergeTest, AnOlderErrorDoesNotStopTheMerge) {
  ZaModel first, second;
  first.createRootBody();
  buildSecond(second);
  // The merge must judge by its own steps and not by whether ztStatus already holds an error.
  ztError("an older error");
  EXPECT_TRUE(first.merge(second, 0, "_r"));
  // bodyCount leaves out the root, so bodies 1, 2 and 5 give 3.
  EXPECT_EQ(first.bodyCount(), 3);
  EXPECT_EQ(first.sliderGroups.count(), 1);
  ztStatus.clear();
}

TEST(ZaModelMergeTest, NullNamesCountAsEmpty) {
  ZaModel first, second;
  first.createRootBody();
  second.createRootBody();
  second.createBody(1, 0, nullptr, coordSystemIdentity);
  second.addMaterial(material(1, nullptr, 1));
  // Both names count as empty but the attributes differ, so the copy is renamed with the suffix,
  // giving "_r".
  first.addMaterial(material(1, "", 9));
  EXPECT_TRUE(first.merge(second, 0, "_r"));
  EXPECT_STREQ(first.bodies[1]->name().cStr(), "_r");
  EXPECT_EQ(materialNames(first), (std::vector<std::string>{"", "_r"}));
}

TEST(ZaModelMergeTest, AModelMergesIntoItself) {
  ZaModel model;
  buildSecond(model);
  // Source and target are the same object, so the walk must stop at the three original bodies and
  // not go on to their copies. The material matches itself and is shared, while slider groups are
  // appended without matching names, which leaves two.
  EXPECT_TRUE(model.merge(model, 10, "_2"));
  EXPECT_EQ(model.bodyCount(), 6);
  EXPECT_EQ(model.bodies[15]->parentId(), 11);
  EXPECT_STREQ(model.bodies[12]->name().cStr(), "leg_2");
  EXPECT_EQ(materialIds(model), std::vector<int>{1});
  EXPECT_EQ(model.sliderGroups.count(), 2);
}

} // namespace

TEST(ZaModelMergeTest, CopiesAndMergesOwnEveryEffectOfTheirOwn) {
  // Effects held inside their vertices and beyond them: a copy of the model
  // and a merge of it hold clones, and changing one corner's effects
  // changes no other's.
  ZaModel source;
  fixtures::addBodies(source, {{1, 0, "arm"}, {2, 1, "hand"}});
  source.addMaterial(material(1, "skin", 1));
  ZaPolygon *p = source.addPolygon(2, polygon(2, 1, 4, 1));
  // Vertex 1 ends up with four effects and the other corners keep one.
  for (int k = 0; k < 3; ++k)
    p->vertices[1].addEffect(new ZaVertexFlex2Effect(0.1f, 1));
  source.addTMesh(1, fixtures::mesh(1, 1, 3, 2));

  ZaModel copy(source);
  ZaModel merged;
  merged.createRootBody();
  // Merging from the copy rather than the source tests cloning twice in a row. Targets shift by 10
  // here, 1 to 11 and 2 to 12.
  ASSERT_TRUE(merged.merge(copy, 10, nullptr));
  ASSERT_EQ(merged.polygons.count(), 1);
  for (const ZaModel *m : {&copy, &merged}) {
    ZaPolygon &q = *m->polygons[0];
    ASSERT_EQ(q.vertices[1].effects.count(), 4);
    for (int v = 0; v < 4; ++v)
      for (int e = 0; e < q.vertices[v].effects.count(); ++e)
        EXPECT_NE(q.vertices[v].effects[e], p->vertices[v].effects[e]);
  }
  EXPECT_EQ(flexBodies(merged.polygons[0]->vertices[1]),
            (std::vector<int>{11, 11, 11, 11}));
  EXPECT_EQ(flexBodies(merged.tMeshes[0]->vertices[0]), std::vector<int>{12});

  static_cast<ZaVertexFlex2Effect *>(copy.polygons[0]->vertices[1].effects[3])
      ->bodyId = 7;
  // If corners shared effects, this would delete them under the source and the merged model as
  // well. The checks below read both again.
  copy.polygons[0]->vertices[0].effects.deleteAll();
  EXPECT_EQ(flexBodies(p->vertices[0]), std::vector<int>{1});
  EXPECT_EQ(flexBodies(p->vertices[1]), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(flexBodies(merged.polygons[0]->vertices[0]), std::vector<int>{11});
  EXPECT_EQ(flexBodies(source.tMeshes[0]->vertices[2]), std::vector<int>{2});
}
