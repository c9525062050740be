//===- tests/description/ZaMDEditingTest.cpp - Editing descriptions -------===//

#include "description/ZaMDEditing.h"

#include "description/ZaMDModel.h"
#include "model/ZaSliderGroup.h"
#include "tests/description/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

std::string shown(const ZtStr &s) { return s.isNull() ? "<null>" : s.cStr(); }

/// The names of the records of a list, in order, by the field given.
template <typename T, typename Field>
Names namesOf(const ZtList<T *> &list, Field field) {
  Names out;
  for (ZtListIter<T *> it(list); !it.atEnd(); it.next())
    out.push_back(shown((*it.data())->*field));
  return out;
}

template <typename T> T &recordAt(const ZtList<T *> &list, int i) {
  return **static_cast<T **>(list.nodeAt(i)->data);
}

template <typename T> T &first(const ZtList<T *> &list) {
  return recordAt(list, 0);
}

ZtDArray<int> indices(std::initializer_list<int> values) {
  ZtDArray<int> out;
  for (int v : values) {
    out.resize(out.count() + 1);
    out[out.count() - 1] = v;
  }
  return out;
}

/// Corners of a textured polygon, each vertex k with texture coordinate k.
ZtDArray<ZaMDTVertexIndex> corners(std::initializer_list<int> vertices) {
  ZtDArray<ZaMDTVertexIndex> out;
  int k = 0;
  for (int v : vertices) {
    out.resize(k + 1);
    out[k].vertex = v;
    out[k].texCoord = k + 1;
    ++k;
  }
  return out;
}

/// The indices of a list of index lists, one string per list.
Names indexLists(const ZtList<ZtDArray<int>> &lists) {
  Names out;
  for (ZtListIter<ZtDArray<int>> it(lists); !it.atEnd(); it.next()) {
    std::string line;
    for (int index : *it.data())
      line += (line.empty() ? "" : " ") + std::to_string(index);
    out.push_back(line);
  }
  return out;
}

/// tests/data/description/editing/arm.kel: Arm (top level) with its child
/// Hand; Arm's vertex set flexes toward Arm and blends by a slider of Face;
/// Hand's geometry draws on a set that is not named after its body.
const std::string kArmPath =
    std::string(LW_TEST_DATA_DIR) + "/description/editing/arm.kel";

/// Reads the fixture into the description.
void readArm(ZaMDModel &d) { d.readFile(kArmPath.c_str(), false); }

class ZaMDEditingTest : public ::testing::Test {
protected:
  void SetUp() override {
    ztStatus.clear();
    readArm(arm);
    ASSERT_EQ(std::vector<std::string>{}, takeMessages());
  }

  ZaMDModel arm;
};

//===--- Renaming ---------------------------------------------------------===//

TEST_F(ZaMDEditingTest, RenamesBodiesThroughoutTheDescription) {
  arm.renameBodies({{"Arm", "Limb"}});
  EXPECT_EQ((Names{"Limb", "Hand"}), namesOf(arm.bodies, &ZaMDBody::name));
  EXPECT_EQ((Names{"GLOBAL", "Limb"}),
            namesOf(arm.bodies, &ZaMDBody::parentName));
  EXPECT_EQ((Names{"Limb_vertices", "Shared"}),
            namesOf(arm.vertexSets, &ZaMDVertices::name));
  const ZaMDVEffects &effects = first(first(arm.vertexSets).effects);
  EXPECT_EQ((Names{"Limb"}), namesOf(effects.flex, &ZaMDFlexVEffects::body));
  EXPECT_EQ((Names{"Face"}),
            namesOf(effects.blend, &ZaMDBlendVEffects::sliderGroup));
  EXPECT_EQ((Names{"smile"}),
            namesOf(effects.blend, &ZaMDBlendVEffects::slider));
  EXPECT_EQ((Names{"Limb", "Hand"}),
            namesOf(arm.geometries, &ZaMDGeometry::body));
  // Every geometry points at its body's set afterwards, whatever it named.
  EXPECT_EQ((Names{"Limb_vertices", "Hand_vertices"}),
            namesOf(arm.geometries, &ZaMDGeometry::verticesName));
}

TEST_F(ZaMDEditingTest, AnEmptyMapStillNamesEachGeometrysSetAfterItsBody) {
  const std::string before = writtenText(arm);
  arm.renameBodies({});
  EXPECT_EQ((Names{"Arm_vertices", "Hand_vertices"}),
            namesOf(arm.geometries, &ZaMDGeometry::verticesName));
  // Everything else is as it was.
  ZaMDModel expected;
  readArm(expected);
  recordAt(expected.geometries, 1).verticesName = "Hand_vertices";
  EXPECT_EQ(writtenText(expected), writtenText(arm));
  EXPECT_NE(before, writtenText(arm));
}

TEST(ZaMDEditingNames, VertexSetNamesLoseNineCharactersWhateverTheyAre) {
  const zamd::NameMap map = {{"Torso", "Chest"}, {"", "Nameless"}};
  struct Case {
    const char *name; // null for a set without a name
    const char *renamed;
  };
  const Case cases[] = {
      {"Torso_vertices", "Chest_vertices"},
      {"Torso_set1", "T_vertices"}, // ten characters: the stem is "T"
      {"Arm_vertices", "Arm_vertices"},
      {"_vertices", "Nameless_vertices"},
      {"Torso", "Torso"}, // under nine characters: kept
      {"", ""},
      {nullptr, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name ? c.name : "<null>");
    ZaMDVertices set;
    set.name = c.name;
    set.renameBodies(map);
    EXPECT_EQ(shown(ZtStr(c.renamed)), shown(set.name));
  }
}

TEST(ZaMDEditingNames, NullNamesStayNull) {
  ZaMDModel d;
  d.addBodyCopy(ZaMDBody());
  ZaMDGeometry nameless;
  nameless.verticesName = "Old_vertices";
  d.addGeometryCopy(nameless);
  ZaMDVertices set;
  set.name = "Arm_vertices";
  ZaMDVEffects effects;
  effects.addFlexCopy(ZaMDFlexVEffects());
  set.addEffectsCopy(effects);
  d.addVerticesCopy(set);
  // "" and a null name sort alike; the map must not reach a null name.
  d.renameBodies({{"", "Empty"}, {"Arm", "Limb"}});
  EXPECT_EQ((Names{"<null>"}), namesOf(d.bodies, &ZaMDBody::name));
  EXPECT_EQ((Names{"<null>"}), namesOf(d.bodies, &ZaMDBody::parentName));
  EXPECT_EQ((Names{"<null>"}), namesOf(d.geometries, &ZaMDGeometry::body));
  // Without a body there is no name to follow: the set name stays.
  EXPECT_EQ((Names{"Old_vertices"}),
            namesOf(d.geometries, &ZaMDGeometry::verticesName));
  const ZaMDVertices &renamed = first(d.vertexSets);
  EXPECT_EQ("Limb_vertices", shown(renamed.name));
  EXPECT_EQ((Names{"<null>"}),
            namesOf(first(renamed.effects).flex, &ZaMDFlexVEffects::body));
  EXPECT_EQ("x", shown(lookupRename(ZtStr("x"), {{"", "Empty"}})));
}

TEST_F(ZaMDEditingTest, RenamesAMaterialInRecordsAndGroups) {
  arm.renameMaterial("skin", "bone");
  EXPECT_EQ((Names{"bone", "bone", "spare"}),
            namesOf(arm.materials, &ZaMDMaterial::name));
  EXPECT_EQ((Names{"bone"}), namesOf(first(arm.geometries).materialGroups,
                                     &ZaMDMaterialGroup::material));

  const std::string before = writtenText(arm);
  arm.renameMaterial("unused", "other");
  EXPECT_EQ(before, writtenText(arm));

  // The old name may be the text of the first record it changes.
  ZaMDMaterial &own = first(arm.materials);
  arm.renameMaterial(own.name.cStr(), "flesh");
  EXPECT_EQ((Names{"flesh", "flesh", "spare"}),
            namesOf(arm.materials, &ZaMDMaterial::name));

  ZaMDGeometry g;
  g.addMaterialGroupCopy(ZaMDMaterialGroup());
  g.renameMaterial(nullptr, "named");
  g.renameMaterial("named", nullptr);
  g.renameMaterial("", "empty"); // "" is not the null name
  EXPECT_EQ((Names{"<null>"}),
            namesOf(g.materialGroups, &ZaMDMaterialGroup::material));
}

//===--- Removing ---------------------------------------------------------===//

TEST_F(ZaMDEditingTest, RemovesEveryRecordOfAName) {
  ZaMDVertices again;
  again.name = "Arm_vertices";
  arm.addVerticesCopy(again);
  arm.addVerticesCopy(ZaMDVertices());
  arm.removeVertices(ZtStr("Arm_vertices"));
  EXPECT_EQ((Names{"Shared", "<null>"}),
            namesOf(arm.vertexSets, &ZaMDVertices::name));
  arm.removeVertices(ZtStr());
  EXPECT_EQ((Names{"Shared"}), namesOf(arm.vertexSets, &ZaMDVertices::name));

  arm.removeGeometry(ZtStr("Arm"));
  EXPECT_EQ((Names{"Hand"}), namesOf(arm.geometries, &ZaMDGeometry::body));

  first(arm.vertexSets).clearEffects();
  arm.clearIncludes();
  arm.clearGeometry();
  EXPECT_EQ(0, arm.geometries.count());
  EXPECT_EQ(0, arm.vertexSets.count());
  EXPECT_EQ(2, arm.bodies.count());
}

TEST_F(ZaMDEditingTest, RemovesOnlyTheMaterialsNoGroupUses) {
  ZaMDMaterialGroup nameless;
  first(arm.geometries).addMaterialGroupCopy(nameless);
  ZaMDMaterial unnamed;
  arm.addMaterialCopy(unnamed);
  arm.removeUnusedMaterials();
  // A group without a material keeps the material without a name.
  EXPECT_EQ((Names{"skin", "bone", "<null>"}),
            namesOf(arm.materials, &ZaMDMaterial::name));

  arm.materialsExternal = true;
  arm.clearGeometry();
  arm.removeUnusedMaterials();
  EXPECT_EQ(0, arm.materials.count());
}

//===--- Slider groups and copies -----------------------------------------===//

TEST_F(ZaMDEditingTest, SetsTheSliderGroups) {
  ZtArray<ZaSliderGroup> groups;
  groups.resize(2);
  groups[0] = first(arm.sliderGroups); // a copy of the group it replaces
  groups[1].name = "Hands";
  arm.setSliderGroups(groups);
  EXPECT_EQ((Names{"Face", "Hands"}),
            namesOf(arm.sliderGroups, &ZaSliderGroup::name));
  EXPECT_EQ(1, first(arm.sliderGroups).sliderNames.count());
  EXPECT_EQ(1, first(arm.sliderGroups).sliderIndex.count());

  arm.setSliderGroups(ZtArray<ZaSliderGroup>());
  EXPECT_EQ(0, arm.sliderGroups.count());
}

TEST_F(ZaMDEditingTest, AppendedCopiesAreDeepAndLast) {
  ZaMDModel target;
  readArm(target);
  ZaMDVertices &sourceSet = first(arm.vertexSets);
  ZaMDGeometry &sourceGeometry = first(arm.geometries);
  EXPECT_EQ(&target.vertexSets, &target.addVerticesCopy(sourceSet));
  EXPECT_EQ(&target.geometries, &target.addGeometryCopy(sourceGeometry));
  EXPECT_EQ(&target.bodies, &target.addBodyCopy(first(arm.bodies)));
  ZaMDVEffects &effects = first(sourceSet.effects);
  EXPECT_EQ(&effects.flex, &effects.addFlexCopy(first(effects.flex)));
  EXPECT_EQ(&effects.blend, &effects.addBlendCopy(first(effects.blend)));
  EXPECT_EQ(2, effects.flex.count());

  const std::string copied = writtenText(target);
  sourceSet.clearEffects();
  sourceSet.clear();
  sourceGeometry.clear();
  first(arm.bodies).name = "Changed";
  EXPECT_EQ(copied, writtenText(target));
  EXPECT_EQ((Names{"Arm", "Hand", "Arm"}),
            namesOf(target.bodies, &ZaMDBody::name));
  EXPECT_EQ(1, recordAt(target.vertexSets, 2).effects.count());
}

//===--- Dropping texture data --------------------------------------------===//

TEST(ZaMDEditingTextures, TexturedListsFollowThePlainOnes) {
  ZaMDMaterialGroup group;
  group.polygons.append(indices({1, 2, 3}));
  group.texturedPolygons.append(corners({4, 5, 6}));
  group.triangleStrips.append(indices({7, 8, 9}));
  group.texturedTriangleStrips.append(corners({1, 2, 3, 4}));
  ZaMDGeometry g;
  g.textureCoords.resize(4);
  g.addMaterialGroupCopy(group);
  g.addMaterialGroupCopy(group);
  g.dropTextures();
  EXPECT_EQ(0, g.textureCoords.count());
  for (ZtListIter<ZaMDMaterialGroup *> it(g.materialGroups); !it.atEnd();
       it.next()) {
    const ZaMDMaterialGroup &dropped = **it.data();
    EXPECT_EQ((Names{"1 2 3", "4 5 6"}), indexLists(dropped.polygons));
    EXPECT_EQ((Names{"7 8 9", "1 2 3 4"}), indexLists(dropped.triangleStrips));
    EXPECT_EQ(0, dropped.texturedPolygons.count());
    EXPECT_EQ(0, dropped.texturedTriangleStrips.count());
  }
}

} // namespace
