/*
 * Checks a body's element arrays and the operations that run across them. Each kind of element has
 * an array of pointers and a used count; adding grows the array in steps and leaves null slots
 * behind the used part, and trimming cuts it back to the used count. The body does not own its
 * elements, so most tests keep them on the stack, and the copy test has to free the copies itself.
 * Later tests cover renaming, copying, collecting vertices and flex body ids, and writing the
 * body's values to a plain node.
 */
#include "model/ZaBody.h"

#include "ZaModelFixtures.h"
#include "model/ZaBone.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using fixtures::flexBodies;

/// Pointers to distinct polygons that the test owns.
struct Polygons {
  // The vector gets its full size here and is not resized later, so the pointers handed out stay
  // valid.
  explicit Polygons(int n) : items(n) {}
  ZaPolygon *operator[](int i) { return &items[i]; }
  std::vector<ZaPolygon> items;
};

// Checks the rule that free slots hold null, for a given number of used entries. An array with no
// free slots passes.
template <typename T>
bool slotsBeyondUsedAreNull(const ZtArray<T *> &a, int used) {
  for (int i = used; i < a.count(); ++i)
    if (a[i])
      return false;
  return true;
}

TEST(ZaBodyTest, DefaultBody) {
  ZaBody b;
  EXPECT_EQ(b.id(), -1);
  EXPECT_EQ(b.parentId(), -1);
  EXPECT_TRUE(b.name().isNull());
  EXPECT_EQ(b.extraValue(), 1.0f);
  EXPECT_EQ(b.parent(), nullptr);
  EXPECT_EQ(b.childCount(), 0);
  for (int n : {b.polygons.count(), b.flexiblePolygons.count(),
                b.texturedPolygons.count(), b.tMeshes.count(),
                b.texturedTMeshes.count(), b.bones.count(), b.polygonsUsed,
                b.flexiblePolygonsUsed, b.texturedPolygonsUsed, b.tMeshesUsed,
                b.texturedTMeshesUsed, b.bonesUsed})
    EXPECT_EQ(n, 0);
  EXPECT_FALSE(b.hasGeometry());
}

// One add to an empty array allocates a whole step, and the step depends on the kind: 100 for
// polygons and both kinds of mesh, 50 for flexible and textured polygons, 1 for bones.
TEST(ZaBodyTest, SingleAddsGrowByTheirStep) {
  ZaBody b;
  ZaPolygon p;
  ZaFlexiblePolygon f;
  ZaTexturedPolygon t;
  ZaTMesh m;
  ZaTexturedTMesh tm;
  ZaBone bone;
  b.addPolygon(&p);
  b.addFlexiblePolygon(&f);
  b.addTexturedPolygon(&t);
  b.addTMesh(&m);
  b.addTexturedTMesh(&tm);
  b.addBone(&bone);
  EXPECT_EQ(b.polygons.count(), 100);
  EXPECT_EQ(b.flexiblePolygons.count(), 50);
  EXPECT_EQ(b.texturedPolygons.count(), 50);
  EXPECT_EQ(b.tMeshes.count(), 100);
  EXPECT_EQ(b.texturedTMeshes.count(), 100);
  EXPECT_EQ(b.bones.count(), 1);
  EXPECT_TRUE(slotsBeyondUsedAreNull(b.polygons, 1));
  EXPECT_TRUE(slotsBeyondUsedAreNull(b.texturedTMeshes, 1));
  EXPECT_EQ(b.polygons[0], &p);
  EXPECT_EQ(b.bones[0], &bone);

  // After trimming, the array length equals the used count, so code that walks the whole array
  // meets no null slots.
  b.trim();
  for (int n : {b.polygons.count(), b.flexiblePolygons.count(),
                b.texturedPolygons.count(), b.tMeshes.count(),
                b.texturedTMeshes.count(), b.bones.count()})
    EXPECT_EQ(n, 1);
  // A trimmed array is full, so the next add grows it again, here by the bone step of 1.
  b.addBone(&bone);
  EXPECT_EQ(b.bones.count(), 2);
  EXPECT_EQ(b.bonesUsed, 2);
}

TEST(ZaBodyTest, FullPolygonArrayGrowsByOneStep) {
  Polygons ps(101);
  ZaBody b;
  for (int i = 0; i < 100; ++i)
    b.addPolygon(ps[i]);
  EXPECT_EQ(b.polygons.count(), 100);
  // The 101st polygon finds no free slot, so one more step is added: 100 + 100 = 200.
  b.addPolygon(ps[100]);
  EXPECT_EQ(b.polygons.count(), 200);
  EXPECT_EQ(b.polygonsUsed, 101);
  EXPECT_TRUE(slotsBeyondUsedAreNull(b.polygons, 101));
  b.trim();
  EXPECT_EQ(b.polygons.count(), 101);
  EXPECT_EQ(b.polygons[100], ps[100]);
}

TEST(ZaBodyTest, BulkAddsGrowByMultiplesOfTheStep) {
  Polygons ps(250);
  ZtDArray<ZaPolygon *> many(250, nullptr);
  for (int i = 0; i < 250; ++i)
    many[i] = ps[i];
  ZaBody b;
  // A bulk add reserves enough whole steps at once: 250 polygons need three steps of 100.
  b.addPolygons(many);
  EXPECT_EQ(b.polygons.count(), 300);
  EXPECT_EQ(b.polygonsUsed, 250);
  EXPECT_EQ(b.polygons[249], ps[249]);
  EXPECT_TRUE(slotsBeyondUsedAreNull(b.polygons, 250));

  std::vector<ZaTexturedPolygon> ts(110);
  ZaBody t;
  for (int i = 0; i < 40; ++i)
    t.addTexturedPolygon(&ts[i]);
  // Trimming leaves 40 slots, all used. The 70 new entries then need two steps of 50, and these
  // are added to the current length: 40 + 100 = 140, not the next multiple of 50.
  t.trim();
  ZtDArray<ZaTexturedPolygon *> more(70, nullptr);
  for (int i = 0; i < 70; ++i)
    more[i] = &ts[40 + i];
  t.addTexturedPolygons(more);
  EXPECT_EQ(t.texturedPolygons.count(), 140);
  EXPECT_EQ(t.texturedPolygonsUsed, 110);
  EXPECT_EQ(t.texturedPolygons[109], &ts[109]);

  ZaBody empty;
  // Adding an empty array must not allocate a first step.
  empty.addTMeshes(ZtDArray<ZaTMesh *>());
  EXPECT_EQ(empty.tMeshes.count(), 0);
}

TEST(ZaBodyTest, RemoveMovesTheLastIntoTheHole) {
  Polygons ps(3);
  ZaPolygon *a = ps[0], *b = ps[1], *c = ps[2];
  // Removal does not keep the order: taking index 0 out of a, b, c puts c in its place. Removing
  // the last entry moves nothing, and the indexes 3 and -1 are out of range and ignored.
  struct Case {
    int index;
    std::vector<ZaPolygon *> expected;
  } cases[] = {
      {0, {c, b}}, {1, {a, c}}, {2, {a, b}}, {3, {a, b, c}}, {-1, {a, b, c}},
  };
  for (const Case &k : cases) {
    ZaBody body;
    for (ZaPolygon *p : {a, b, c})
      body.addPolygon(p);
    // A trimmed array shrinks with the removal, which lets the whole array be compared instead of
    // just its used part.
    body.trim();
    body.removePolygonAt(k.index);
    std::vector<ZaPolygon *> got(body.polygons.begin(), body.polygons.end());
    EXPECT_EQ(got, k.expected) << "index " << k.index;
    EXPECT_EQ(body.polygonsUsed, int(k.expected.size()));
  }

  ZaBody body;
  ZaPolygon stranger;
  for (ZaPolygon *p : {a, b, c})
    body.addPolygon(p);
  body.trim();
  // A pointer that is not in the array is ignored.
  body.removePolygon(&stranger);
  EXPECT_EQ(body.polygonsUsed, 3);
  body.removePolygon(a);
  EXPECT_EQ(
      std::vector<ZaPolygon *>(body.polygons.begin(), body.polygons.end()),
      (std::vector<ZaPolygon *>{c, b}));

  std::vector<ZaTexturedPolygon> ts(2);
  ZaBody t;
  t.addTexturedPolygon(&ts[0]);
  t.addTexturedPolygon(&ts[1]);
  t.removeTexturedPolygonAt(0); // untrimmed: the free slots stay null
  EXPECT_EQ(t.texturedPolygonsUsed, 1);
  EXPECT_EQ(t.texturedPolygons[0], &ts[1]);
  EXPECT_TRUE(slotsBeyondUsedAreNull(t.texturedPolygons, 1));
  t.removeTexturedPolygon(&ts[1]);
  EXPECT_EQ(t.texturedPolygonsUsed, 0);
}

TEST(ZaBodyTest, ClearSetAndGeometry) {
  ZaBone bone;
  ZaBody b;
  b.addBone(&bone);
  // Bones alone do not count as geometry.
  EXPECT_FALSE(b.hasGeometry());
  ZaFlexiblePolygon f;
  b.addFlexiblePolygon(&f);
  EXPECT_TRUE(b.hasGeometry());
  // Clearing drops the array and its count but does not delete the elements; `f` lives on the
  // stack.
  b.clearFlexiblePolygons();
  EXPECT_FALSE(b.hasGeometry());
  EXPECT_EQ(b.flexiblePolygons.count(), 0);

  Polygons ps(2);
  ZtDArray<ZaPolygon *> two(2, nullptr);
  // The pointers go in reversed to show that the given order is kept.
  two[0] = ps[1];
  two[1] = ps[0];
  b.setPolygons(two);
  EXPECT_EQ(b.polygonsUsed, 2);
  EXPECT_EQ(b.polygons[0], ps[1]);
  EXPECT_TRUE(b.hasGeometry());

  ZaBody kid;
  b.addChild(&kid);
  // Besides the element arrays, this also empties the list of children.
  b.clearArrays();
  EXPECT_EQ(b.childCount(), 0);
  EXPECT_EQ(b.polygonsUsed + b.bonesUsed, 0);
  EXPECT_EQ(b.polygons.count() + b.bones.count(), 0);
}

TEST(ZaBodyTest, SetIdRenamesElementsAndMeshFlexEffects) {
  // The polygon and the mesh each have a flex effect that names body 3, the id about to change.
  ZaPolygon p = fixtures::polygon(3, 1, 3, 3);
  ZaTexturedPolygon t;
  t.bodyId = 3;
  ZaTMesh m = fixtures::mesh(3, 1, 3, 3);
  ZaTexturedTMesh tm;
  tm.bodyId = 3;
  ZaFlexiblePolygon f;
  f.bodyId = 3;
  ZaBone bone;
  bone.bodyId = 3;
  ZaBody kid;
  kid.setParentId(3);

  ZaBody b;
  b.setId(3);
  b.addPolygon(&p);
  b.addTexturedPolygon(&t);
  b.addTMesh(&m);
  b.addTexturedTMesh(&tm);
  b.addFlexiblePolygon(&f);
  b.addBone(&bone);
  b.addChild(&kid);
  b.trim();
  b.setId(5);
  EXPECT_EQ(b.id(), 5);
  EXPECT_EQ(kid.parentId(), 5);
  for (int id :
       {p.bodyId, t.bodyId, m.bodyId, tm.bodyId, f.bodyId, bone.bodyId})
    EXPECT_EQ(id, 5);
  // The flex effects differ by kind: the mesh's follows the body to 5, while the polygon's still
  // names 3. To change the id in polygons, `replaceFlexBodyId` is the call that reaches them.
  EXPECT_EQ(flexBodies(p.vertices[0]), std::vector<int>{3});
  EXPECT_EQ(flexBodies(m.vertices[0]), std::vector<int>{5});
}

TEST(ZaBodyTest, CopyMakesNewElementsAndNoLinks) {
  ZaPolygon p = fixtures::polygon(2, 7, 4, 1);
  ZaTMesh m = fixtures::mesh(2, 8, 3);
  ZaBone bone;
  bone.bodyId = 2;
  bone.materialId = 9;
  ZaFlexiblePolygon f;
  f.otherBodyId = 6;
  ZaBody parent, source;
  source.setId(2);
  source.setParentId(1);
  source.setName("leg");
  source.setParent(&parent);
  source.addPolygon(&p);
  source.addTMesh(&m);
  source.addBone(&bone);
  source.addFlexiblePolygon(&f);
  source.trim();

  // The copy gets new elements of its own, in contrast to the arrays of `source`, which point at
  // the locals above.
  ZaBody copy(source);
  EXPECT_EQ(copy.id(), 2);
  EXPECT_STREQ(copy.name().cStr(), "leg");
  EXPECT_EQ(copy.parent(), nullptr);
  ASSERT_EQ(copy.polygonsUsed, 1);
  ASSERT_EQ(copy.tMeshesUsed, 1);
  ASSERT_EQ(copy.bonesUsed, 1);
  ASSERT_EQ(copy.flexiblePolygonsUsed, 1);
  // The body's destructor does not delete elements, so the copies need an owner here. The asserts
  // above must come first, as they guarantee that slot 0 exists in each array.
  std::unique_ptr<ZaPolygon> cp(copy.polygons[0]);
  std::unique_ptr<ZaTMesh> cm(copy.tMeshes[0]);
  std::unique_ptr<ZaBone> cb(copy.bones[0]);
  std::unique_ptr<ZaFlexiblePolygon> cf(copy.flexiblePolygons[0]);
  EXPECT_NE(cp.get(), &p);
  EXPECT_EQ(cp->materialId, 7);
  ASSERT_EQ(cp->vertices.count(), 4);
  // The copy goes down to the effects: these are different objects that name the same body.
  EXPECT_NE(cp->vertices[0].effects[0], p.vertices[0].effects[0]);
  EXPECT_EQ(flexBodies(cp->vertices[0]), std::vector<int>{1});
  EXPECT_EQ(cm->materialId, 8);
  EXPECT_EQ(cm->vertices.count(), 3);
  EXPECT_EQ(cb->materialId, 9);
  EXPECT_EQ(cf->otherBodyId, 6);
}

TEST(ZaBodyTest, VerticesAndFlexBodiesSkipFlexiblePolygons) {
  ZaPolygon p = fixtures::polygon(1, 0, 2, 4);
  ZaTMesh m = fixtures::mesh(1, 0, 3, 6);
  ZaTexturedPolygon t;
  t.setVertices(fixtures::polygon(1, 0, 1, 4).vertices);
  ZaFlexiblePolygon f;
  f.vertices.resize(2);
  f.vertices[0].addEffect(new ZaVertexFlex2Effect(1.0f, 8));
  ZaBody b;
  // The elements are added in a mixed order on purpose. The result below is sorted by kind
  // instead: polygons, then textured polygons, then meshes.
  b.addTMesh(&m);
  b.addFlexiblePolygon(&f);
  b.addTexturedPolygon(&t);
  b.addPolygon(&p);
  b.trim();

  ZtList<ZaVertex *> vertices;
  b.collectVertices(vertices);
  std::vector<ZaVertex *> got;
  for (ZtListIter<ZaVertex *> it(vertices); !it.atEnd(); it.next())
    got.push_back(*it.data());
  EXPECT_EQ(got, (std::vector<ZaVertex *>{&p.vertices[0], &p.vertices[1],
                                          &t.vertices[0], &m.vertices[0],
                                          &m.vertices[1], &m.vertices[2]}));

  ZtList<int> ids;
  // The list starts with an id to show that collecting appends and skips ids already present: the
  // mesh's 6 is not repeated, and the 4 shared by both polygons appears once. The flexible
  // polygon's 8 is left out.
  ids.append(6);
  b.collectFlexBodyIds(ids);
  std::vector<int> gotIds;
  for (ZtListIter<int> it(ids); !it.atEnd(); it.next())
    gotIds.push_back(*it.data());
  EXPECT_EQ(gotIds, (std::vector<int>{6, 4}));

  b.replaceFlexBodyId(4, 9);
  // This has no effect, because the only effect naming body 8 sits in a flexible polygon. The
  // polygon's own body id stays 1 as well, since only flex effects are rewritten.
  b.replaceFlexBodyId(8, 2);
  EXPECT_EQ(flexBodies(p.vertices[1]), std::vector<int>{9});
  EXPECT_EQ(flexBodies(t.vertices[0]), std::vector<int>{9});
  EXPECT_EQ(flexBodies(f.vertices[0]), std::vector<int>{8});
  EXPECT_EQ(p.bodyId, 1);
}

TEST(ZaBodyTest, CopyNodeToWritesTheNodeValuesOnly) {
  ZaBody b;
  b.setId(4);
  b.setParentId(2);
  b.setName("foot");
  b.setTransform(fixtures::translation(1, 2, 3));
  ZaBodyObj parent, kid, node;
  // The target node is linked beforehand to show that its parent and child survive the copying.
  node.setParent(&parent);
  node.addChild(&kid);
  b.copyNodeTo(node);
  EXPECT_EQ(node.id(), 4);
  EXPECT_EQ(node.parentId(), 2);
  EXPECT_STREQ(node.name().cStr(), "foot");
  // The text is duplicated here, whereas copying a node through its constructor shares it.
  EXPECT_NE(node.name().cStr(), b.name().cStr());
  EXPECT_TRUE(node.transform() == fixtures::translation(1, 2, 3));
  EXPECT_EQ(node.parent(), &parent);
  EXPECT_EQ(kid.parentId(), 4); // the node's id went through setId

  ZaBody unnamed;
  // A missing name is copied too: it replaces the earlier "foot" with null.
  unnamed.copyNodeTo(node);
  EXPECT_TRUE(node.name().isNull());
}

} // namespace
