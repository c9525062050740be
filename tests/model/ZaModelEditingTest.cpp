/*
 * Checks how ZaModel edits the elements of whole bodies: extracting, deleting, appending and
 * replacing them, turning geometric objects into meshes, and finding or removing slider groups by
 * name. An element is held as one pointer in two places, the model's array for its kind and the
 * array of its body, and the tests compare both sides because some edits change only one of them.
 * Elements are recognised by their tags, which are material ids for polygons. Failures are read
 * from ztStatus, which outlives a test, so tests that provoke one clear it at the end.
 */
#include "model/ZaModel.h"

#include "ZaEditingFixtures.h"
#include "model/ZaSliderGroup.h"
#include "toolkit/math/ZtGeoObj.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using editing::tags;
using fixtures::flexBodies;
using fixtures::mesh;
using fixtures::polygon;

/// Root, bodies 1 and 2 and one element of every kind for each of them,
/// tagged 10 + kind for body 1 and 20 + kind for body 2.
void buildModel(ZaModel &model) {
  fixtures::addBodies(model, {{1, 0, "a"}, {2, 0, "b"}});
  for (int b : {1, 2}) {
    // The kinds count up in the order of the calls below: bone 0, polygon 1, textured polygon 2,
    // flexible polygon 3, mesh 4, textured mesh 5. The cases table of
    // DeletionGoesByTheElementsBodyIds relies on this order, so a new kind must go to the same
    // place in both.
    int t = 10 * b;
    model.addBone(editing::bone(b, t));
    model.addPolygon(b, polygon(b, t + 1));
    model.addTexturedPolygon(
        b, editing::texturedAt(b, t + 2, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    editing::placeFlexible(model,
                           editing::newFlexible(b, 0, t + 3, {{0, 0, 0}}));
    model.addTMesh(b, mesh(b, t + 4));
    ZaTexturedTMesh tm;
    // Assigns the mesh part alone; the texture coordinates stay as the default constructor left
    // them.
    static_cast<ZaTMesh &>(tm) = mesh(b, t + 5);
    model.addTexturedTMesh(b, tm);
  }
}

// Extraction appends a body's polygons to the list behind what is already there and takes them out
// of the model's array, while the body goes on listing them.
TEST(ZaModelEditingTest, ExtractionKeepsTheOrderOfBothSides) {
  ZaModel model;
  fixtures::addBodies(model, {{1, 0, "a"}, {2, 0, "b"}});
  // The tag's tens digit is the body id, so 10 and 11 go to body 1, 20 and 21 to body 2. The
  // bodies alternate so that a change of order on either side would show.
  for (int tag : {10, 20, 11, 21})
    model.addPolygon(tag / 10, polygon(tag / 10, tag));
  ZaPolygon outside = polygon(5, 99);
  ZtList<ZaPolygon *> list;
  list.append(&outside);

  // No body 7 exists, so the list keeps its single entry.
  model.extractPolygons(list, 7);
  EXPECT_EQ(list.count(), 1);
  model.extractPolygons(list, 1);
  std::vector<int> listed;
  for (ZtListIter<ZaPolygon *> it(list); !it.atEnd(); it.next())
    listed.push_back((*it.data())->materialId);
  EXPECT_EQ(listed, (std::vector<int>{99, 10, 11}));
  EXPECT_EQ(tags(model.polygons), (std::vector<int>{20, 21}));
  EXPECT_EQ(tags(model.bodies[1]->polygons), (std::vector<int>{10, 11}));

  // The extracted polygons belong to the test now. The body has to forget its pointers before they
  // are deleted below, or it would be left with dangling ones; clearPolygons drops them without
  // deleting. The local polygon in the list is skipped because it was not made with new.
  model.bodies[1]->clearPolygons();
  for (ZtListIter<ZaPolygon *> it(list); !it.atEnd(); it.next())
    if (*it.data() != &outside)
      delete *it.data();
}

TEST(ZaModelEditingTest, DeletionGoesByTheElementsBodyIds) {
  using Delete = std::function<void(ZaModel &)>;
  using Tags = std::function<std::vector<int>(const ZaModel &)>;
  // One row per kind: the deletion under test, then readers for the model's tags and for those
  // left in body 1.
  struct Case {
    Delete remove;
    Tags modelTags;
    Tags bodyTags;
  } cases[] = {
      {[](ZaModel &m) { m.deleteBodyBones(1); },
       [](const ZaModel &m) { return tags(m.bones); },
       [](const ZaModel &m) { return tags(m.bodies[1]->bones); }},
      {[](ZaModel &m) { m.deleteBodyPolygons(1); },
       [](const ZaModel &m) { return tags(m.polygons); },
       [](const ZaModel &m) { return tags(m.bodies[1]->polygons); }},
      {[](ZaModel &m) { m.deleteBodyTexturedPolygons(1); },
       [](const ZaModel &m) { return tags(m.texturedPolygons); },
       [](const ZaModel &m) { return tags(m.bodies[1]->texturedPolygons); }},
      {[](ZaModel &m) { m.deleteBodyFlexiblePolygons(1); },
       [](const ZaModel &m) { return tags(m.flexiblePolygons); },
       [](const ZaModel &m) { return tags(m.bodies[1]->flexiblePolygons); }},
      {[](ZaModel &m) { m.deleteBodyTMeshes(1); },
       [](const ZaModel &m) { return tags(m.tMeshes); },
       [](const ZaModel &m) { return tags(m.bodies[1]->tMeshes); }},
      {[](ZaModel &m) { m.deleteBodyTexturedTMeshes(1); },
       [](const ZaModel &m) { return tags(m.texturedTMeshes); },
       [](const ZaModel &m) { return tags(m.bodies[1]->texturedTMeshes); }},
  };
  for (int kind = 0; kind < 6; ++kind) {
    SCOPED_TRACE(kind);
    const Case &c = cases[kind];
    // A fresh model for each row, so that an earlier deletion cannot hide what this one does.
    ZaModel model;
    buildModel(model);
    c.remove(model);
    // Body 2's element must be the one left. For meshes, kind 4, the tags 14 and 24 shrink to 24.
    EXPECT_EQ(c.modelTags(model), (std::vector<int>{20 + kind}));
    EXPECT_TRUE(c.bodyTags(model).empty());
    // Only the bone deletion may lower the count of bones; the other five kinds leave body 1's
    // bone in use.
    EXPECT_EQ(model.bodies[1]->bonesUsed, kind == 0 ? 0 : 1);
  }
}

// Deletion searches the model's array for the body id instead of following the body's own list,
// but does so only if the body exists.
TEST(ZaModelEditingTest, DeletionTakesUnlistedElementsAndIgnoresMissingBodies) {
  ZaModel model;
  buildModel(model);
  // A polygon carrying body 1's id that body 1 does not list.
  ZaPolygon *stray = new ZaPolygon(polygon(1, 77));
  int n = model.polygons.count();
  // Goes around addPolygon, which would have listed the polygon in body 1 as well.
  model.polygons.setSize(n + 1);
  model.polygons[n] = stray;
  model.createBody(4, 0, "c", coordSystemIdentity);
  model.addPolygon(4, polygon(3, 33)); // body 3's id, in no body of its own

  // An id below the range, an empty slot and an id past the end. Polygon 33 carries id 3 and still
  // survives, since without a body 3 nothing is searched.
  for (int id : {-1, 3, 99})
    model.deleteBodyPolygons(id);
  EXPECT_EQ(tags(model.polygons), (std::vector<int>{11, 21, 77, 33}));

  model.deleteBodyPolygons(1);
  EXPECT_EQ(tags(model.polygons), (std::vector<int>{21, 33}));
}

// Appending stores copies under the target body's id and leaves the sources as they were. Meshes
// and polygons differ in what happens to the body ids inside their vertex effects.
TEST(ZaModelEditingTest, AppendingGivesTheCopiesTheBodyId) {
  ZaModel model;
  fixtures::addBodies(model, {{1, 0, "a"}, {3, 0, "c"}, {7, 0, "g"}});
  ZaPolygon p = polygon(1, 10, 3, 1);
  ZaTMesh m = mesh(3, 30, 3, 3);
  // A second effect with an id other than the mesh's own, to show that not every effect id is
  // replaced.
  m.vertices[1].addEffect(new ZaVertexFlex2Effect(0.25f, 5));
  ZtDArray<ZaPolygon *> polygons(1, &p);
  ZtDArray<ZaTMesh *> meshes(1, &m);

  EXPECT_TRUE(model.appendPolygons(7, polygons));
  EXPECT_TRUE(model.appendTMeshes(7, meshes));
  ASSERT_EQ(model.polygons.count(), 1);
  EXPECT_NE(model.polygons[0], &p);
  EXPECT_EQ(model.polygons[0]->bodyId, 7);
  EXPECT_EQ(flexBodies(model.polygons[0]->vertices[0]),
            std::vector<int>{1}); // a polygon's effects keep their ids
  ASSERT_EQ(model.tMeshes.count(), 1);
  EXPECT_EQ(model.tMeshes[0]->bodyId, 7);
  // The mesh's own id 3 has become 7 in the first effect, while the added effect keeps its 5.
  EXPECT_EQ(flexBodies(model.tMeshes[0]->vertices[1]),
            (std::vector<int>{7, 5}));
  EXPECT_EQ(model.bodies[7]->polygons[0], model.polygons[0]);
  EXPECT_EQ(model.bodies[7]->tMeshes[0], model.tMeshes[0]);
  EXPECT_EQ(p.bodyId, 1);
  EXPECT_EQ(m.bodyId, 3);
}

// Success with an empty array is not a plain early return: the spare slots of the body's array are
// still cut off.
TEST(ZaModelEditingTest, AppendingNothingStillTrimsTheBody) {
  ZaModel model;
  fixtures::addBodies(model, {{1, 0, "a"}});
  ZaPolygon listed;
  model.bodies[1]->addPolygon(&listed); // 100 slots, one in use
  ASSERT_EQ(model.bodies[1]->polygons.count(), 100);
  EXPECT_TRUE(model.appendPolygons(1, ZtDArray<ZaPolygon *>()));
  EXPECT_EQ(model.bodies[1]->polygons.count(), 1);
  // The polygon was given to the body directly, so the model's array has no entry for it.
  EXPECT_EQ(model.polygons.count(), 0);
  // Locals are destroyed in reverse order, so the polygon goes before the model; the body must not
  // list it by then.
  model.bodies[1]->clearPolygons();
}

// Replacing changes what the body lists, not what the model holds: the former elements stay in the
// model's array and the copies of the new ones are added behind them.
TEST(ZaModelEditingTest, ReplacingLeavesTheOldElementsInTheModel) {
  ZaModel model;
  buildModel(model);
  ZaFlexiblePolygon *given =
      editing::newFlexible(2, 5, 40, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  ZtDArray<ZaFlexiblePolygon *> flexibles(1, given);
  EXPECT_TRUE(model.setBodyFlexiblePolygons(1, flexibles));
  EXPECT_EQ(tags(model.flexiblePolygons), (std::vector<int>{13, 23, 40}));
  ASSERT_EQ(model.bodies[1]->flexiblePolygonsUsed, 1);
  const ZaFlexiblePolygon *copy = model.bodies[1]->flexiblePolygons[0];
  EXPECT_NE(copy, given);
  EXPECT_EQ(copy->bodyId, 2); // the copies keep their body ids
  EXPECT_EQ(copy->otherBodyId, 5);
  EXPECT_EQ(copy->vertices[2].mode, 2);
  // Only a copy was stored, so the original is still the test's to delete.
  delete given;

  // An empty array empties the body's list. Polygon 11 remains in the model with body id 1.
  EXPECT_TRUE(model.setBodyPolygons(1, ZtDArray<ZaPolygon *>()));
  EXPECT_EQ(model.bodies[1]->polygons.count(), 0);
  EXPECT_EQ(tags(model.polygons), (std::vector<int>{11, 21}));
}

TEST(ZaModelEditingTest, AppendingAndReplacingRefuseAMissingBody) {
  ZaModel model;
  buildModel(model);
  ZaPolygon p = polygon(1, 50);
  ZtDArray<ZaPolygon *> polygons(1, &p);
  for (int id : {-1, 3, 40}) {
    // Makes sure that the newest message comes from this round's call.
    ztStatus.clear();
    EXPECT_FALSE(model.appendPolygons(id, polygons));
    EXPECT_EQ(editing::newest(),
              "There is no body with id " + std::to_string(id) + ".");
    EXPECT_FALSE(model.setBodyPolygons(id, polygons));
    // Even an empty array is refused here, so the body is looked up before the contents matter.
    EXPECT_FALSE(
        model.appendTexturedTMeshes(id, ZtDArray<ZaTexturedTMesh *>()));
  }
  EXPECT_EQ(tags(model.polygons), (std::vector<int>{11, 21}));
  ztStatus.clear();
}

/// A geometric object holding the meshes it is given.
class TestObject : public Zt_GeoObj {
public:
  using Zt_GeoObj::Zt_GeoObj;
  const ZtArray<ZtTMeshData> &meshes() const override { return data; }
  ZtDArray<ZtTMeshData> data;
};

// One triangle in an object moved by 5 along z. There are four indices for three points, so a mesh
// with four swap flags must have taken them from the indices and not from its vertex count.
TestObject triangleObject() {
  TestObject object(fixtures::translation(0, 0, 5));
  object.data.resize(1);
  object.data[0].points.resize(3);
  object.data[0].points[1] = ZtPoint(1, 0, 0);
  object.data[0].points[2] = ZtPoint(0, 1, 0);
  object.data[0].indices = ZtDArray<int>(4, 7);
  return object;
}

TEST(ZaModelEditingTest, GeometricObjectsBecomeMeshes) {
  ZaModel model;
  fixtures::addBodies(model, {{1, 0, "a"}});
  TestObject object = triangleObject();
  EXPECT_TRUE(model.addGeoObject(1, 6, object));
  // An object without meshes counts as success and adds nothing, which is why one mesh is expected
  // below.
  EXPECT_TRUE(model.addGeoObject(1, 6, TestObject()));
  ASSERT_EQ(model.tMeshes.count(), 1);
  const ZaTMesh &m = *model.tMeshes[0];
  EXPECT_EQ(m.bodyId, 1);
  EXPECT_EQ(m.materialId, 6);
  ASSERT_EQ(m.vertices.count(), 3);
  EXPECT_EQ(m.vertices[1].x, 1.0f);
  // The object's placement is applied to the points: (1, 0, 0) moved by (0, 0, 5) is stored as (1,
  // 0, 5).
  EXPECT_EQ(m.vertices[1].z, 5.0f);
  EXPECT_EQ(m.vertices[1].effects.count(), 0);
  EXPECT_EQ(m.swapFlags.count(), 4);
  EXPECT_EQ(m.swapFlags[3], 7);
  EXPECT_EQ(model.bodies[1]->tMeshes.count(), 1);
}

TEST(ZaModelEditingTest, CreateBodyWithMeshes) {
  ZaModel model;
  fixtures::addBodies(model, {{1, 0, "a"}});
  // An error left over from earlier work must not make the creation below look failed.
  ztError("an older error");
  ZaBody *body = model.createBodyWithMeshes(2, 1, "b", coordSystemIdentity, 3,
                                            triangleObject());
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(model.bodies[2], body);
  EXPECT_EQ(body->parent(), model.bodies[1]);
  EXPECT_EQ(body->tMeshes.count(), 1);
  EXPECT_EQ(model.tMeshes[0]->materialId, 3);

  // The id is taken, so neither a mesh nor a second child of body 1 may be left behind.
  EXPECT_EQ(model.createBodyWithMeshes(2, 1, "c", coordSystemIdentity, 3,
                                       triangleObject()),
            nullptr);
  EXPECT_EQ(editing::newest(), "Duplicate body id 2.");
  EXPECT_EQ(model.tMeshes.count(), 1);
  EXPECT_EQ(model.bodies[1]->childCount(), 1);
  ztStatus.clear();
}

// Names need not be unique. Both the search and the removal take the first match in list order.
TEST(ZaModelEditingTest, SliderGroupsByName) {
  ZaModel model;
  ZtList<ZaSliderGroup *> groups;
  ZaSliderGroup first, second, unnamed;
  first.name = "face";
  // The single slider name is what tells the first "face" from the second.
  first.sliderNames.resize(1);
  second.name = "face";
  groups.append(&unnamed);
  groups.append(&first);
  groups.append(&second);
  model.appendSliderGroups(groups);

  ZaSliderGroup *found = model.findSliderGroup(ZtStr("face"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->sliderNames.count(), 1);
  // A default-constructed string finds the group whose name was never set.
  EXPECT_EQ(model.findSliderGroup(ZtStr()),
            *static_cast<ZaSliderGroup **>(model.sliderGroups[0]));
  EXPECT_EQ(model.findSliderGroup(ZtStr("")), nullptr);

  model.removeSliderGroup(ZtStr("face"));
  // No group has this name, so only the call before it shortens the list, from three to two.
  model.removeSliderGroup(ZtStr("hand"));
  ASSERT_EQ(model.sliderGroups.count(), 2);
  found = model.findSliderGroup(ZtStr("face"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->sliderNames.count(), 0);
}

} // namespace
