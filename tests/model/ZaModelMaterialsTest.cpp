/*
 * Checks how a ZaModel finds, numbers, compares and groups its materials. A small factory builds
 * material values, addMaterial hands back the stored object, and a helper turns result lists into
 * plain ids so that order and repeats can be compared in one step. The lookup test mixes adds
 * through the model with direct edits of its list and ids, because answers must stay right after
 * both. The tests of use share a struct whose elements refer to different material ids, so a wrong
 * id in a result points at the kind of element behind it.
 */
#include "model/ZaModel.h"

#include "ZaModelFixtures.h"
#include "model/ZaBone.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaMaterial.h"
#include "model/ZaMuscle.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ZaMaterial material(int id, const char *name, float shininess = 0.0f) {
  ZaMaterial m;
  m.id = id;
  m.name = name;
  m.addShininess()->value = shininess;
  return m;
}

// The iterator gives the address of the stored pointer, hence the double dereference. A null entry
// in the list would crash here.
std::vector<int> materialIds(const ZtList<ZaMaterial *> &list) {
  std::vector<int> out;
  for (ZtListIter<ZaMaterial *> it(list); !it.atEnd(); it.next())
    out.push_back((*it.data())->id);
  return out;
}

TEST(ZaModelMaterialsTest, FindMaterialIsExactAndTakesTheFirst) {
  ZaModel m;
  m.addMaterial(material(1, "Bone_Material"));
  ZaMaterial *first = m.addMaterial(material(2, "bone_material"));
  m.addMaterial(material(3, "bone_material"));
  EXPECT_EQ(m.findMaterial("bone_material"), first);
  // Case counts, and a mere prefix such as "bone" is no match. Null finds nothing while no
  // material has an empty name.
  EXPECT_EQ(m.findMaterial("BONE_MATERIAL"), nullptr);
  EXPECT_EQ(m.findMaterial("bone"), nullptr);
  EXPECT_EQ(m.findMaterial(nullptr), nullptr);
  // A default material has an empty name. From here on null and "" both find it, so a null name is
  // looked up as the empty one.
  ZaMaterial *unnamed = m.addMaterial(ZaMaterial());
  EXPECT_EQ(m.findMaterial(""), unnamed);
  EXPECT_EQ(m.findMaterial(nullptr), unnamed);
}

TEST(ZaModelMaterialsTest, MaxAndFreeMaterialIds) {
  // The maximum starts from 0, so {-7, -2} gives 0. The free id is the lowest positive one not in
  // use: {1, 2, 4} gives 3 from the gap, {5} gives 1, and the repeated 2 in {2, 2, 1} does not
  // push the answer past 3.
  struct Case {
    std::vector<int> ids;
    int max;
    int free;
  } cases[] = {
      {{1, 2, 4}, 4, 3}, {{1, 2, 3}, 3, 4},    {{}, 0, 1},
      {{5}, 5, 1},       {{-3, 0}, 0, 1},      {{-7, -2}, 0, 1},
      {{2, 2, 1}, 2, 3}, {{3, 1, 2, 6}, 6, 4},
  };
  for (const Case &k : cases) {
    ZaModel m;
    for (int id : k.ids)
      m.addMaterial(material(id, "m"));
    EXPECT_EQ(m.maxMaterialId(), k.max);
    EXPECT_EQ(m.freeMaterialId(), k.free);
  }
}

TEST(ZaModelMaterialsTest, MaterialByIdFollowsAddsAndDirectChanges) {
  ZaModel m;
  EXPECT_EQ(m.materialById(1), nullptr);
  ZaMaterial *one = m.addMaterial(material(1, "a"));
  EXPECT_EQ(m.materialById(1), one);
  EXPECT_EQ(m.freeMaterialId(), 2);
  ZaMaterial *two = m.addMaterial(material(2, "b"));
  m.addMaterial(material(1, "again"));
  EXPECT_EQ(m.materialById(1), one); // the first of equal ids
  EXPECT_EQ(m.materialById(2), two);
  EXPECT_EQ(m.freeMaterialId(), 3);
  EXPECT_EQ(m.findMaterial("again")->id, 1);

  // Appending to the list bypasses addMaterial, so the model gets no call telling it of the new
  // entry. Ids are now 1, 2, 1, 3, which makes 4 the free one.
  m.materials.append(new ZaMaterial(material(3, "direct")));
  EXPECT_EQ(m.materialById(3)->name, "direct"); // the list changed shape
  EXPECT_EQ(m.freeMaterialId(), 4);

  two->id = 7; // a direct id change, caught when the hit is checked
  EXPECT_EQ(m.materialById(2), nullptr);
  EXPECT_EQ(m.materialById(7), two);
  // The ids are now 9, 7, 1, 3. The list kept its shape, so invalidateLookups makes the model look
  // afresh: 1 now names "again", the maximum is 9 and the lowest gap is 2.
  one->id = 9;
  m.invalidateLookups();
  EXPECT_EQ(m.materialById(1)->name, "again");
  EXPECT_EQ(m.maxMaterialId(), 9);
  EXPECT_EQ(m.freeMaterialId(), 2);
}

TEST(ZaModelMaterialsTest, EqualMaterialIdComparesAttributesAndTextures) {
  ZaModel m;
  m.addMaterial(material(4, "dull", 1.0f));
  ZaMaterial textured = material(5, "shiny", 2.0f);
  textured.textures.resize(1);
  textured.textures[0].fileName = "a.rgb";
  m.addMaterial(textured);
  // The probe's id and name play no part: it matches "shiny" by shininess alone. With the flag
  // set, textures count too, and the one texture of material 5 rules it out. The result 0 means no
  // match.
  ZaMaterial probe = material(0, "other", 2.0f);
  EXPECT_EQ(m.equalMaterialId(probe, false), 5);
  EXPECT_EQ(m.equalMaterialId(probe, true), 0);
  EXPECT_EQ(m.equalMaterialId(material(0, "x", 3.0f), false), 0);
  EXPECT_EQ(m.equalMaterialId(material(0, "x", 1.0f), true), 4);
}

/// Materials 1 to 9; body 1 uses 1 (polygon), 2 (bone), 3 (textured
/// polygon), 4 (flexible polygon), 6 (mesh), 7 (textured mesh); a muscle
/// uses 5; 8 and 9 are unused; body 2 uses 9 through an element the model
/// lists but body 2 does not.
struct Materials {
  Materials() {
    fixtures::addBodies(model, {{1, 0, "a"}, {2, 0, "b"}});
    for (int id = 1; id <= 9; ++id)
      model.addMaterial(material(id, "m"));
    model.addPolygon(1, fixtures::polygon(1, 1));
    ZaBone bone;
    bone.bodyId = 1;
    bone.materialId = 2;
    model.addBone(bone);
    ZaTexturedPolygon t;
    t.materialId = 3;
    model.addTexturedPolygon(1, t);
    fixtures::addFlexiblePolygon(model, 1, 4);
    // The muscle goes straight into the model's list and belongs to no body. That is why 5 counts
    // as used in the model but is absent from the materials of body 1.
    auto *muscle = new ZaMuscle();
    muscle->materialId = 5;
    model.muscles.append(muscle);
    model.addTMesh(1, fixtures::mesh(1, 6));
    ZaTexturedTMesh tm;
    tm.materialId = 7;
    model.addTexturedTMesh(1, tm);
  }
  ZaModel model;
};

TEST(ZaModelMaterialsTest, PartitionByUse) {
  Materials f;
  ZtList<ZaMaterial *> used, unused;
  f.model.partitionMaterials(used, unused);
  EXPECT_EQ(materialIds(used), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(materialIds(unused), (std::vector<int>{8, 9}));

  ZtList<ZaMaterial *> onlyUsed, onlyUnused, body, none;
  f.model.collectUsedMaterials(onlyUsed);
  f.model.collectUnusedMaterials(onlyUnused);
  EXPECT_EQ(materialIds(onlyUsed), materialIds(used));
  EXPECT_EQ(materialIds(onlyUnused), materialIds(unused));
  f.model.collectBodyMaterials(body, 1);
  EXPECT_EQ(materialIds(body), (std::vector<int>{1, 2, 3, 4, 6, 7}));
  // Body 2 exists but has no elements, and the other ids name no body. The four calls share one
  // list, so a stray entry from one of them would show in the count.
  for (int bad : {2, -1, 3, 99})
    f.model.collectBodyMaterials(none, bad);
  EXPECT_EQ(none.count(), 0);
}

TEST(ZaModelMaterialsTest, TextureFileNamesInOrderWithRepeats) {
  ZaModel m;
  ZaMaterial a = material(1, "a");
  a.textures.resize(2);
  a.textures[0].fileName = "skin.rgb";
  a.textures[1].fileName = "eye.rgb";
  ZaMaterial b = material(2, "b");
  b.textures.resize(1);
  b.textures[0].fileName = "skin.rgb";
  m.addMaterial(a);
  // A material without textures adds no entry, not even an empty name. Names follow material
  // order, then texture order within a material.
  m.addMaterial(material(3, "plain"));
  m.addMaterial(b);
  ZtList<ZtStr> names;
  m.collectTextureFileNames(names);
  std::vector<std::string> got;
  for (ZtListIter<ZtStr> it(names); !it.atEnd(); it.next())
    got.push_back(it.data()->cStr());
  EXPECT_EQ(got, (std::vector<std::string>{"skin.rgb", "eye.rgb", "skin.rgb"}));
}

} // namespace
