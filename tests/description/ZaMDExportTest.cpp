//===- tests/description/ZaMDExportTest.cpp - Model to description --------===//

#include "description/ZaMDModel.h"
#include "description/ZaMDVertexSet.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaSliderGroup.h"
#include "tests/description/DescriptionTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace mdtest;

namespace {

// Builds small graphic models in memory, converts them into descriptions and checks the records,
// the written text and the messages that result. Each test adds the root body first, then the
// bodies, materials and elements it needs, and calls fromModel or addBodyFromModel; the last one
// goes on to written text through exported. Warnings and errors collect in the global ztStatus,
// which is emptied before each test so that a message from one cannot satisfy or break another.
// The element helpers below exist because ZtList hands out untyped pointers.
class ZaMDExportTest : public ::testing::Test {
protected:
  void SetUp() override { ztStatus.clear(); }
};

// The list's index operator yields the address of the stored element. That element is itself a T
// pointer, so the cast is to T** and one dereference gives the record.
template <typename T> T *at(const ZtList<T *> &list, int i) {
  return *static_cast<T **>(list[i]);
}

// For lists that hold their elements by value, such as index arrays, where the address already is
// that of the T.
template <typename T> const T &valueAt(const ZtList<T> &list, int i) {
  return *static_cast<T *>(list[i]);
}

std::vector<int> ints(const ZtArray<int> &a) {
  return std::vector<int>(a.begin(), a.end());
}

} // namespace

// The root carries no BODY record of its own, so a model with nothing else yields only settings,
// slider groups and materials.
TEST_F(ZaMDExportTest, OnlyTheRootGivesSettingsAndMaterials) {
  ZaModel model;
  addRoot(model);
  model.combineVertexNormals = false;
  model.lengthScale = 2.0f;
  model.addMaterial(material(1, "skin", 1, 1, 1));
  ZaSliderGroup *g = new ZaSliderGroup;
  g->name = "Face";
  model.sliderGroups.append(g);
  ZaMDModel d;
  d.fromModel(model, true);
  EXPECT_FALSE(d.combineVertexNormals);
  EXPECT_EQ(d.lengthScale, 2.0f);
  EXPECT_TRUE(d.lengthUnit == "INCHES");
  EXPECT_EQ(d.sliderGroups.count(), 1);
  // The group must be a separate object, so that the description and the model do not share one.
  EXPECT_NE(at(d.sliderGroups, 0), g);
  EXPECT_EQ(d.materials.count(), 1);
  EXPECT_EQ(d.bodies.count() + d.vertexSets.count() + d.geometries.count(), 0);
}

TEST_F(ZaMDExportTest, GeometryOnTheRootIsExported) {
  ZaModel model;
  addRoot(model);
  model.addMaterial(material(1, "skin", 1, 1, 1));
  // Body id 0 is the root. Its geometry is exported under the root's name even though no BODY
  // record is written for it.
  model.addPolygon(
      0, polygon(0, 1, {vertex(0, 0, 0), vertex(1, 0, 0), vertex(0, 1, 0)}));
  ZaMDModel d;
  d.fromModel(model, true);
  ASSERT_EQ(d.vertexSets.count(), 1);
  ASSERT_EQ(d.geometries.count(), 1);
  EXPECT_TRUE(at(d.vertexSets, 0)->name == "ReferenceSystemZero_vertices");
  EXPECT_TRUE(at(d.geometries, 0)->body == "ReferenceSystemZero");
  EXPECT_EQ(d.bodies.count(), 0);
}

// Flexible polygons are enough to make a body count as having geometry, yet they contribute no
// coordinates, effects or material groups.
TEST_F(ZaMDExportTest, FlexiblePolygonsAloneGiveAnEmptyVertexSet) {
  ZaModel model;
  addRoot(model);
  addBody(model, 1, 0, "Waist");
  ZaFlexiblePolygon *flexible = new ZaFlexiblePolygon;
  flexible->bodyId = 1;
  model.flexiblePolygons.resize(1);
  // The polygon is entered twice, in the model's array and in the body.
  model.flexiblePolygons[0] = flexible;
  model.bodies[1]->addFlexiblePolygon(flexible);
  ZaMDModel d;
  d.fromModel(model, true);
  ASSERT_EQ(d.vertexSets.count(), 1);
  EXPECT_EQ(at(d.vertexSets, 0)->coordinates.count(), 0);
  EXPECT_EQ(at(d.vertexSets, 0)->effects.count(), 0);
  ASSERT_EQ(d.geometries.count(), 1);
  EXPECT_TRUE(at(d.geometries, 0)->verticesName == "Waist_vertices");
  EXPECT_EQ(at(d.geometries, 0)->materialGroups.count(), 0);
}

TEST_F(ZaMDExportTest,
       WithoutMergingEveryCornerHasAnEntryAndIndicesNameTheFirst) {
  ZaModel model;
  addRoot(model);
  addBody(model, 1, 0, "Hip");
  addBody(model, 2, 1, "Leg");
  model.addMaterial(material(1, "skin", 1, 1, 1));
  ZaVertex shared = vertex(1, 0, 0);
  // The effect holds a weight but no body id. The target follows from the body that owns the
  // element: body 2 has parent 1, so the export names Hip.
  shared.addEffect(new ZaVertexFlexEffect(0.5f));
  model.addPolygon(2,
                   polygon(2, 1, {vertex(0, 0, 0), shared, vertex(0, 1, 0)}));
  model.addPolygon(2,
                   polygon(2, 1, {shared, vertex(1, 1, 0), vertex(0, 1, 0)}));
  model.addTMesh(2, strip(2, 1, {vertex(0, 0, 0), shared, vertex(1, 1, 0)}));
  ZaMDModel d;
  d.fromModel(model, false);
  // The global must read 1 again after a call made with false, so the choice does not carry over
  // to a later conversion.
  EXPECT_EQ(mergeEqualVertices, 1);
  const ZaMDVertices *v = at(d.vertexSets, 0);
  // Three elements of three corners each give 9 entries, with nothing merged.
  EXPECT_EQ(v->coordinates.count(), 9);
  const ZaMDMaterialGroup *g = at(at(d.geometries, 0)->materialGroups, 0);
  EXPECT_EQ(ints(valueAt(g->polygons, 0)), (std::vector<int>{1, 2, 3}));
  // This polygon's corners are entries 4, 5 and 6, but positions (1,0,0) and (0,1,0) were first
  // entered as 2 and 3. Only (1,1,0) is new, hence 2, 5, 3.
  EXPECT_EQ(ints(valueAt(g->polygons, 1)), (std::vector<int>{2, 5, 3}));
  EXPECT_EQ(ints(valueAt(g->triangleStrips, 0)), (std::vector<int>{1, 2, 5}));
  // The shared corner's three copies flex toward Hip, each by the index of
  // the first entry at that position.
  const ZaMDFlexVEffects *flex = at(at(v->effects, 0)->flex, 0);
  EXPECT_TRUE(flex->body == "Hip");
  ASSERT_EQ(flex->weights.count(), 3);
  for (const ZaMDFlexVEffects::Weight &w : flex->weights)
    EXPECT_EQ(w.vertex, 2);

  ZaMDModel merged;
  merged.fromModel(model, true);
  // Merging leaves the four distinct positions: (0,0,0), (1,0,0), (0,1,0) and (1,1,0).
  EXPECT_EQ(at(merged.vertexSets, 0)->coordinates.count(), 4);
}

TEST_F(ZaMDExportTest, ElementsOfAMissingMaterialAreLeftOutWithAWarning) {
  ZaModel model;
  addRoot(model);
  addBody(model, 1, 0, "Hip");
  model.addMaterial(material(1, "skin", 1, 1, 1));
  // Material id 4 is not in the model, so this polygon is dropped, while the bone with material 1
  // still gives its group.
  model.addPolygon(
      1, polygon(1, 4, {vertex(0, 0, 0), vertex(1, 0, 0), vertex(0, 1, 0)}));
  model.addBone(bone(1, 1, ZtPoint(), ZtPoint(1, 0, 0)));
  ZaMDModel d;
  d.fromModel(model, true);
  ASSERT_EQ(d.geometries.count(), 1);
  const ZaMDGeometry *g = at(d.geometries, 0);
  ASSERT_EQ(g->materialGroups.count(), 1);
  EXPECT_TRUE(at(g->materialGroups, 0)->material == "skin");
  EXPECT_TRUE(ztStatus.hasWarning());
  EXPECT_FALSE(ztStatus.hasError());
  // Index 0 is the newest message.
  EXPECT_NE(messages()[0].find("Material id 4"), std::string::npos);
}

TEST_F(ZaMDExportTest, AddBodyFromModelAddsOneBodyAndItsMaterials) {
  ZaModel model;
  addRoot(model);
  addBody(model, 1, 0, "Hip");
  addBody(model, 2, 1, "Leg Left");
  model.addMaterial(material(1, "skin", 1, 1, 1));
  model.addMaterial(material(2, "cloth", 1, 1, 1));
  model.addPolygon(
      2, polygon(2, 2, {vertex(0, 0, 0), vertex(1, 0, 0), vertex(0, 1, 0)}));
  ZaMDModel d;
  ZaMDMaterial *existing = new ZaMDMaterial;
  existing->name = "cloth";
  d.materials.append(existing);
  // Only body 2 is taken. Its parent appears by name alone, so the description may refer to a body
  // it has no record of.
  d.addBodyFromModel(model, 2, false);
  EXPECT_EQ(mergeEqualVertices, 1);
  ASSERT_EQ(d.bodies.count(), 1);
  // A blank in a body name becomes an underscore.
  EXPECT_TRUE(at(d.bodies, 0)->name == "Leg_Left");
  EXPECT_TRUE(at(d.bodies, 0)->parentName == "Hip");
  // "cloth" is already there and must not be added twice, and "skin" is not used by body 2, so the
  // count stays 1.
  EXPECT_EQ(d.materials.count(), 1);
  EXPECT_EQ(d.vertexSets.count(), 1);
  EXPECT_EQ(d.geometries.count(), 1);
}

TEST_F(ZaMDExportTest, NamesAReaderWouldRefuseAreWrittenWithAWarning) {
  ZaModel model;
  addRoot(model);
  // Written as "Upper_Arm", this name collides with that of body 2, which is why the warning falls
  // on the second body.
  addBody(model, 1, 0, "Upper Arm");
  addBody(model, 2, 0, "Upper_Arm");
  addBody(model, 3, 0, "GLOBAL");
  // Only blanks are replaced in body names; a tab goes out as it is and draws a warning.
  addBody(model, 4, 0, "Tab\tbed");
  ZaMaterial skin = material(1, "my skin", 1, 1, 1);
  skin.textures.resize(1);
  skin.textures[0].fileName = "/tex/with blank.rgb";
  model.addMaterial(skin);
  ZaSliderGroup *g = new ZaSliderGroup;
  g->name = "Face";
  g->sliderNames.resize(1);
  g->sliderNames[0] = "big smile";
  model.sliderGroups.append(g);

  std::string text = exported(model);
  EXPECT_NE(text.find("  NAME: Tab\tbed\n"), std::string::npos);
  EXPECT_NE(text.find("  NAME: my skin\n"), std::string::npos);
  EXPECT_NE(text.find("    big smile\n"), std::string::npos);
  EXPECT_FALSE(ztStatus.hasError());
  std::vector<std::string> m = messages();
  // Messages come newest first; reversing them gives the order in which they were raised.
  std::reverse(m.begin(), m.end());
  const std::string unreadable =
      "cannot be read back from the written description.";
  EXPECT_EQ(m, (std::vector<std::string>{
                   "Body name \"Upper_Arm\" is written twice; the written "
                   "description cannot be read back.",
                   "Body name \"GLOBAL\" " + unreadable,
                   "Body name \"Tab\tbed\" " + unreadable,
                   "Material name \"my skin\" " + unreadable,
                   "Texture name \"/tex/with blank.rgb\" " + unreadable,
                   "Slider name \"big smile\" " + unreadable}));
}
