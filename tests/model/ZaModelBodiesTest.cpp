/*
 * Tests how bodies enter a model and become a tree. A body's id is its index in the body array, so
 * gaps are null entries and the array reaches to the highest id. Bodies can be added one at a
 * time, each linked to a parent that is already there, or placed in the array by hand and linked
 * afterwards in one pass. Refused input must leave a message and the existing bodies untouched.
 */
#include "model/ZaModel.h"

#include "ZaModelFixtures.h"
#include "model/ZaBone.h"
#include "model/ZaFlexiblePolygon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fixtures::childIds;
using fixtures::messages;

TEST(ZaModelBodiesTest, CreateRootBody) {
  ZaModel m;
  ZaBody *root = m.createRootBody();
  ASSERT_EQ(m.bodies.count(), 1);
  EXPECT_EQ(m.bodies[0], root);
  EXPECT_STREQ(root->name().cStr(), "ReferenceSystemZero");
  EXPECT_EQ(root->id(), 0);
  EXPECT_EQ(root->parentId(), -1);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(root->childCount(), 0);
  EXPECT_TRUE(root->transform() == coordSystemIdentity);
  // The root lies in the array but is not counted as a body, and yet the model is no longer empty.
  EXPECT_EQ(m.bodyCount(), 0);
  EXPECT_FALSE(m.isEmpty());
}

TEST(ZaModelBodiesTest, AddBodyGrowsTheArrayAndLinksTheParent) {
  ZaModel m;
  fixtures::addBodies(m, {{1, 0, "a"}, {6, 1, "first"}});
  ZaBody *added = m.createBody(5, 1, "b", fixtures::translation(0, 1, 0));
  ASSERT_NE(added, nullptr);
  // The highest id is 6, so the array has seven entries; body 5 fills a gap and the array does not
  // grow.
  ASSERT_EQ(m.bodies.count(), 7);
  for (int i : {2, 3, 4})
    EXPECT_EQ(m.bodies[i], nullptr);
  EXPECT_EQ(m.bodies[5], added);
  EXPECT_EQ(added->parent(), m.bodies[1]);
  // Children are listed in the order of linking and not by id: 6 came before 5.
  EXPECT_EQ(childIds(m.bodies[1]), (std::vector<int>{6, 5}));
  EXPECT_TRUE(added->transform() == fixtures::translation(0, 1, 0));

  // A parent id that names no body is accepted without a message; the body just has no parent.
  ZaBody *orphan = m.createBody(3, 20, nullptr, coordSystemIdentity);
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(orphan->parent(), nullptr);
  EXPECT_TRUE(orphan->name().isNull());
  ZaBody *beforeParent = m.createBody(9, 8, "x", coordSystemIdentity);
  // Adding body 8 does not look back for bodies that were waiting for it, so 9 stays unlinked. For
  // bodies in any order, the array is filled first and linked afterwards.
  m.createBody(8, 0, "y", coordSystemIdentity);
  EXPECT_EQ(beforeParent->parent(), nullptr); // its parent came later
  EXPECT_EQ(childIds(m.bodies[0]), (std::vector<int>{1, 8}));
  EXPECT_FALSE(ztStatus.hasMessages());
}

TEST(ZaModelBodiesTest, AddBodyRefusesBadIds) {
  struct Case {
    int id;
    int parentId;
    // The limit is 10000000, so one more is refused. The largest int must be refused before the
    // array size is worked out, since id plus one would overflow.
    std::string message;
  } cases[] = {
      {-1, 0, "Invalid body id -1."},
      {ZaModel::maxBodyId + 1, 0, "Invalid body id 10000001."},
      {2147483647, 0, "Invalid body id 2147483647."},
      {1, 0, "Duplicate body id 1."},
      {0, -1, "Duplicate body id 0."},
      {4, 4, "Body 4 has an invalid parent id."},
  };
  for (const Case &k : cases) {
    ztStatus.clear();
    ZaModel m;
    fixtures::addBodies(m, {{1, 0, "kept"}});
    ZaBody *kept = m.bodies[1];
    EXPECT_EQ(m.createBody(k.id, k.parentId, "new", coordSystemIdentity),
              nullptr);
    // Exactly one message for each refusal, which is why the status is cleared at the start of
    // each round.
    EXPECT_EQ(messages(), std::vector<std::string>{k.message});
    EXPECT_EQ(m.bodies.count(), 2);
    EXPECT_EQ(m.bodies[1], kept);
    EXPECT_STREQ(kept->name().cStr(), "kept");
    EXPECT_EQ(childIds(m.bodies[0]), std::vector<int>{1});
  }
  ztStatus.clear();
}

TEST(ZaModelBodiesTest, AddBodyFromANodeOrABodyWithElements) {
  ZaModel m;
  m.createRootBody();
  ZaBodyObj node;
  node.setId(2);
  node.setParentId(0);
  node.setName("node");
  // A plain node has no elements to bring along, only id, parent id, name and place in the tree.
  ZaBody *fromNode = m.addBody(node);
  ASSERT_NE(fromNode, nullptr);
  EXPECT_STREQ(fromNode->name().cStr(), "node");
  EXPECT_EQ(fromNode->parent(), m.bodies[0]);

  ZaPolygon p = fixtures::polygon(1, 0);
  ZaBone bone;
  bone.bodyId = 1;
  ZaFlexiblePolygon f;
  ZaBody full;
  full.setId(1);
  full.setParentId(2);
  full.addPolygon(&p);
  full.addBone(&bone);
  full.addFlexiblePolygon(&f);
  full.trim();
  // The elements are copied: the model's array and the new body point to the same copy, while the
  // originals stay with the test. The parent is found through id 2, so the node had to be added
  // first.
  ZaBody *added = m.addBody(full);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->parent(), fromNode);
  ASSERT_EQ(added->polygonsUsed, 1);
  ASSERT_EQ(m.polygons.count(), 1);
  EXPECT_EQ(m.polygons[0], added->polygons[0]);
  EXPECT_NE(m.polygons[0], &p);
  EXPECT_EQ(m.bones.count(), 1);
  EXPECT_EQ(m.flexiblePolygons.count(), 1);
  EXPECT_EQ(m.flexiblePolygons[0], added->flexiblePolygons[0]);
}

TEST(ZaModelBodiesTest, LinkBodiesLinksAFilledArray) {
  ZaModel m;
  m.createRootBody();
  m.bodies.setSize(7);
  // The index is the body's id and the value its parent's id: body 2 hangs below 5, so a parent
  // may come later in the array than its child.
  std::vector<int> parents = {-1, 0, 5, 0, 1, 1, 4};
  for (int i = 1; i < 7; ++i) {
    m.bodies[i] = new ZaBody();
    m.bodies[i]->setId(i);
    m.bodies[i]->setParentId(parents[i]);
  }
  delete m.bodies[4]; // 6 names an empty slot
  m.bodies[4] = nullptr;
  ZaPolygon p;
  m.bodies[5]->addPolygon(&p);
  EXPECT_TRUE(m.linkBodies());
  EXPECT_EQ(m.bodies[0]->parent(), nullptr);
  EXPECT_EQ(childIds(m.bodies[0]), (std::vector<int>{1, 3}));
  EXPECT_EQ(childIds(m.bodies[1]), (std::vector<int>{5}));
  EXPECT_EQ(childIds(m.bodies[5]), (std::vector<int>{2}));
  EXPECT_EQ(m.bodies[2]->parent(), m.bodies[5]);
  // A parent id that leads to an empty slot gives no parent, and linking still succeeds without a
  // message.
  EXPECT_EQ(m.bodies[6]->parent(), nullptr);
  EXPECT_EQ(m.bodies[5]->polygons.count(), 1); // trimmed
  EXPECT_FALSE(ztStatus.hasMessages());
  m.bodies[5]->clearPolygons(); // the polygon is not the model's
}

TEST(ZaModelBodiesTest, LinkBodiesRefusesParentCycles) {
  ZaModel m;
  m.createRootBody();
  m.bodies.setSize(6);
  std::vector<int> parents = {-1, 0, 4, 2, 3, 5}; // 2 -> 4 -> 3 -> 2; 5 -> 5
  for (int i = 1; i < 6; ++i) {
    m.bodies[i] = new ZaBody();
    m.bodies[i]->setId(i);
    m.bodies[i]->setParentId(parents[i]);
  }
  EXPECT_FALSE(m.linkBodies());
  // Body 5 names itself. The ring of 2, 4 and 3 is cut at body 2 alone, so one message is enough
  // for all three.
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Body 5 has an invalid parent id.",
                                      "Body 2 has an invalid parent id."}));
  EXPECT_EQ(m.bodies[2]->parent(), nullptr);
  EXPECT_EQ(m.bodies[5]->parent(), nullptr);
  // What is left of the ring is a chain: 3 below 2 and 4 below 3. Body 4 has no child because its
  // link to 2 was the one refused, so following parents upward comes to an end.
  EXPECT_EQ(m.bodies[3]->parent(), m.bodies[2]);
  EXPECT_EQ(childIds(m.bodies[2]), std::vector<int>{3});
  EXPECT_EQ(childIds(m.bodies[3]), std::vector<int>{4});
  EXPECT_EQ(m.bodies[4]->childCount(), 0);
  EXPECT_EQ(m.bodies[5]->childCount(), 0);
  EXPECT_FALSE(m.bodies[3]->isDescendantOf(m.bodies[1]));
  ztStatus.clear();

  ZaModel separate; // the two steps on their own refuse the same bodies
  separate = m;
  // Takes the links off again so that the two steps start from parent ids alone. The loop relies
  // on all six slots being filled.
  for (ZaBody *b : separate.bodies) {
    b->setParent(nullptr);
    b->clearChildren();
  }
  separate.linkParentPointers();
  separate.linkChildren();
  EXPECT_EQ(separate.bodies[2]->parent(), nullptr);
  EXPECT_EQ(childIds(separate.bodies[3]), std::vector<int>{4});
  EXPECT_EQ(separate.bodies[4]->childCount(), 0);
  // Two refused bodies, reported by each of the two steps.
  EXPECT_EQ(messages().size(), 4u);
  ztStatus.clear();
}

} // namespace
