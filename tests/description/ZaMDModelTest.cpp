//===- tests/description/ZaMDModelTest.cpp - Description records ----------===//

#include "description/ZaMDModel.h"
#include "description/ZaMDSliderGroup.h"
#include "model/ZaSliderGroup.h"
#include "tests/description/DescriptionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using mdtest::messages;

namespace {

// Checks the description records without going through files: defaults, clearing, copying,
// look-ups and the small tests and conversions the records offer. The helpers build heap records
// by hand, and appending them to a ZaMDModel puts them among the records that clear and copying
// act on. Some tests build a lone record and use it directly. ztStatus is shared, so the fixture
// empties it before each test. An id of -1000 here means that the body's id is left unset, since
// other negative ids are real test values.
ZaMDBody *newBody(const char *name, const char *parent, int id = -1000) {
  ZaMDBody *b = new ZaMDBody;
  b->name = name;
  b->parentName = parent;
  if (id != -1000)
    b->id = id;
  return b;
}

// Only the names are filled in. The sorted sliderIndex stays empty, so a test that calls
// findSlider has to set it itself.
ZaSliderGroup *newGroup(const char *name,
                        std::initializer_list<const char *> sliders) {
  ZaSliderGroup *g = new ZaSliderGroup;
  g->name = name;
  for (const char *s : sliders) {
    int n = g->sliderNames.count();
    g->sliderNames.resize(n + 1);
    g->sliderNames[n] = s;
  }
  return g;
}

/// A description with one record of every kind.
void fill(ZaMDModel &d) {
  d.bodies.append(newBody("Hip", "GLOBAL", 1));
  d.sliderGroups.append(newGroup("Face", {"smile"}));
  ZaMDMaterial *m = new ZaMDMaterial;
  m->name = "skin";
  d.materials.append(m);
  ZaMDVertices *v = new ZaMDVertices;
  v->name = "Hip_vertices";
  d.vertexSets.append(v);
  ZaMDGeometry *g = new ZaMDGeometry;
  g->body = "Hip";
  ZaMDMaterialGroup *group = new ZaMDMaterialGroup;
  group->material = "skin";
  g->materialGroups.append(group);
  d.geometries.append(g);
  d.includes.append(new ZaMDInclude);
}

class ZaMDModelTest : public ::testing::Test {
protected:
  void SetUp() override { ztStatus.clear(); }
};

} // namespace

TEST_F(ZaMDModelTest, NewDescriptionHasTheDefaults) {
  ZaMDModel d;
  EXPECT_TRUE(d.lengthUnit == "INCHES");
  EXPECT_TRUE(d.angleUnit == "RADIANS");
  EXPECT_EQ(d.lengthScale, 1.0f);
  EXPECT_EQ(d.angleScale, 1.0f);
  EXPECT_FALSE(d.bodiesExternal);
  EXPECT_FALSE(d.materialsExternal);
  // Vertex normals are combined unless a description says otherwise.
  EXPECT_TRUE(d.combineVertexNormals);
  EXPECT_TRUE(d.isEmpty());
  EXPECT_TRUE(d.hasNoRecords());
  ZaMDInclude include;
  EXPECT_TRUE(include.bodyNameSuffix == "");
  ZaMDBody body;
  ASSERT_EQ(body.coordSystem.rotationOrder.count(), 3);
  EXPECT_EQ(body.coordSystem.rotationOrder[0], -1);
}

// The two tests differ in one point: isEmpty takes INCLUDE records into account and hasNoRecords
// does not.
TEST_F(ZaMDModelTest, IncludesAloneAreRecordsButNotOthers) {
  ZaMDModel d;
  d.includes.append(new ZaMDInclude);
  EXPECT_TRUE(d.hasNoRecords());
  EXPECT_FALSE(d.isEmpty());
}

// After clear the unit names are null, not back at "INCHES" and "RADIANS", so a cleared
// description is not the same as a new one.
TEST_F(ZaMDModelTest, ClearNullsTheUnitNamesAndKeepsFlagsAndScales) {
  ZaMDModel d;
  fill(d);
  d.lengthScale = 2.5f;
  d.bodiesExternal = true;
  d.combineVertexNormals = false;
  d.clear();
  EXPECT_TRUE(d.isEmpty());
  EXPECT_TRUE(d.lengthUnit.isNull());
  EXPECT_TRUE(d.angleUnit.isNull());
  EXPECT_EQ(d.lengthScale, 2.5f);
  EXPECT_TRUE(d.bodiesExternal);
  EXPECT_FALSE(d.combineVertexNormals);
}

TEST_F(ZaMDModelTest, CopiesAreDeepAndIndependent) {
  ZaMDModel source;
  fill(source);
  ZaMDModel copy(source);
  ZaMDModel assigned;
  assigned = source;
  // Copy construction and assignment are held to the same rules.
  for (ZaMDModel *d : {&copy, &assigned}) {
    EXPECT_EQ(d->bodies.count(), 1);
    EXPECT_EQ(d->sliderGroups.count(), 1);
    EXPECT_EQ(d->materials.count(), 1);
    EXPECT_EQ(d->vertexSets.count(), 1);
    EXPECT_EQ(d->geometries.count(), 1);
    EXPECT_EQ(d->includes.count(), 1);
    ZaSliderGroup *g = *static_cast<ZaSliderGroup **>((*d).sliderGroups[0]);
    ZaSliderGroup *s = *static_cast<ZaSliderGroup **>(source.sliderGroups[0]);
    EXPECT_NE(g, s);
    ZaMDBody *body = d->findBody(ZtStr("Hip"));
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body, source.findBody(ZtStr("Hip")));
    // The rename must stay within the copy; the look-up of "Hip" in the source at the end depends
    // on it.
    body->name = "Changed";
  }
  copy.clear();
  const ZaMDModel &alias = assigned;
  // Assigning through the alias is a self-assignment. An operator that cleared its target before
  // copying would lose the records here.
  assigned = alias; // keeps its records
  EXPECT_EQ(assigned.bodies.count(), 1);
  EXPECT_NE(source.findBody(ZtStr("Hip")), nullptr);
  EXPECT_EQ(source.geometries.count(), 1);
}

TEST_F(ZaMDModelTest, LookUps) {
  ZaMDModel d;
  d.bodies.append(newBody(nullptr, "GLOBAL", -4));
  d.bodies.append(newBody("Hip", "GLOBAL", -2));
  d.bodies.append(newBody("Leg", "Hip"));
  d.bodies.append(newBody("Arm", "Hip", -7));
  ZaMDVertices *nameless = new ZaMDVertices;
  d.vertexSets.append(nameless);

  // A null name matches the body without a name, whereas the same search among the vertex sets
  // finds nothing although a nameless set exists.
  EXPECT_EQ(d.findBody(ZtStr()), *static_cast<ZaMDBody **>(d.bodies[0]));
  EXPECT_EQ(d.findVertices(ZtStr()), nullptr);
  // The ids are -4, -2, unset and -7. The result is 0 and not -2, so the maximum never starts
  // below zero here.
  EXPECT_EQ(d.maxBodyId(), 0);
  EXPECT_EQ(d.findBodyById(-2)->name, ZtStr("Hip"));
  EXPECT_EQ(d.findBodyById(5), nullptr);
  ZtList<ZaMDBody *> children;
  d.bodiesWithParent(children, ZtStr("Hip"));
  ASSERT_EQ(children.count(), 2);
  // Children come in record order, Leg before Arm.
  EXPECT_TRUE((*static_cast<ZaMDBody **>(children[1]))->name == "Arm");
}

TEST_F(ZaMDModelTest, UsedMaterialNamesInOrderOfFirstUse) {
  ZaMDModel d;
  // The first geometry uses A, the second B and then A again, so both names turn up a second time.
  for (const char *names : {"A", "B"}) {
    ZaMDGeometry *g = new ZaMDGeometry;
    ZaMDMaterialGroup *group = new ZaMDMaterialGroup;
    group->material = names;
    g->materialGroups.append(group);
    if (names[0] == 'B') {
      ZaMDMaterialGroup *again = new ZaMDMaterialGroup;
      again->material = "A";
      g->materialGroups.append(again);
    }
    d.geometries.append(g);
  }
  ZtList<ZtStr> used;
  // The list passed in is extended, not replaced. B is already there and keeps its place, and A is
  // added once, giving B, A.
  used.append(ZtStr("B"));
  d.usedMaterialNames(used);
  ASSERT_EQ(used.count(), 2);
  EXPECT_TRUE(*static_cast<ZtStr *>(used[0]) == "B");
  EXPECT_TRUE(*static_cast<ZtStr *>(used[1]) == "A");
}

TEST_F(ZaMDModelTest, RecordTests) {
  ZaMDFlexVEffects flex;
  EXPECT_TRUE(flex.hasDistinctVertices());
  flex.weights.resize(3);
  flex.weights[0].vertex = 7;
  flex.weights[1].vertex = 2;
  // The repeated vertex is not next to its twin, so comparing neighbours alone would miss it.
  flex.weights[2].vertex = 7;
  EXPECT_FALSE(flex.hasDistinctVertices());
  flex.weights[2].vertex = 3;
  EXPECT_TRUE(flex.hasDistinctVertices());

  ZaMDMaterialGroup group;
  group.bones.append(ZaMDBone());
  EXPECT_EQ(group.entryCount(), 1);
  EXPECT_FALSE(group.hasPolygons());
  // Even an empty strip counts as an entry, and strips count as polygons where bones do not.
  group.triangleStrips.append(ZtDArray<int>());
  EXPECT_TRUE(group.hasPolygons());
  EXPECT_EQ(group.entryCount(), 2);
}

TEST_F(ZaMDModelTest, FindSliderSearchesTheSortedIndex) {
  ZaSliderGroup empty;
  EXPECT_EQ(findSlider(empty, ZtStr("a")), -1);
  ZaSliderGroup *g = newGroup("Face", {"smile", "blink", "frown"});
  g->sliderIndex.resize(3);
  // Each entry is a position in sliderNames, arranged by name: blink is 1, frown 2, smile 0. A
  // search returns that position, not the place within the sorted index.
  g->sliderIndex[0] = 1; // blink
  g->sliderIndex[1] = 2; // frown
  g->sliderIndex[2] = 0; // smile
  EXPECT_EQ(findSlider(*g, ZtStr("smile")), 0);
  EXPECT_EQ(findSlider(*g, ZtStr("blink")), 1);
  EXPECT_EQ(findSlider(*g, ZtStr("frown")), 2);
  // "grin" would sort between frown and smile, so the miss happens inside the index and not at its
  // ends.
  EXPECT_EQ(findSlider(*g, ZtStr("grin")), -1);
  // No model or description took this group, so the test frees it.
  delete g;
}

TEST_F(ZaMDModelTest, ReportErrorNamesTheBodyAsPlainText) {
  ZaMDBody body;
  body.reportError("Unable to read ID");
  // The %s must come out unchanged, so the name may not be used as part of a format string.
  body.name = "H%sip";
  body.reportError("Unable to read ID");
  std::vector<std::string> m = messages();
  ASSERT_EQ(m.size(), 2u);
  // The older message, raised while the body had no name, is at index 1 and leaves out the "for
  // body" part.
  EXPECT_EQ(m[1], "Unable to read ID.");
  EXPECT_EQ(m[0], "Unable to read ID for body \"H%sip\".");
}

TEST_F(ZaMDModelTest, BodyCoordinateSystem) {
  ZaMDBody body;
  body.coordSystem.translation = ZtPoint(1, 2, 3);
  // A quarter turn about z alone, given in radians. The other two angles are 0, so the order 3, 2,
  // 1 has no effect on the result.
  body.coordSystem.rotation = ZtPoint(0, 0, 1.5707964f);
  body.coordSystem.rotationOrder[0] = 3;
  body.coordSystem.rotationOrder[1] = 2;
  body.coordSystem.rotationOrder[2] = 1;
  ZtCoordSystem m;
  body.toCoordSystem(m);
  EXPECT_NEAR(m.m[0], 0.0f, 1e-6f);
  // Only the size is checked, which leaves the direction of rotation open.
  EXPECT_NEAR(std::fabs(m.m[1]), 1.0f, 1e-6f);
  EXPECT_EQ(m.m[10], 1.0f);
  EXPECT_EQ(m.m[12], 1.0f);
  EXPECT_EQ(m.m[14], 3.0f);
  EXPECT_EQ(m.m[3], 0.0f);
  EXPECT_EQ(m.m[15], 1.0f);
}
