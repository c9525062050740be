/*
 * Checks that a node list built from an array of body nodes holds its own copies linked by parent
 * id, that a bad parent id leaves it empty with one error, and that a dump follows slot order.
 * `Source` builds and owns the input nodes, and the list is compared with it slot by slot. Errors
 * land in the process-wide `ztStatus`, so the test that provokes them clears it before each case
 * and once more at the end.
 */
#include "model/ZaBodyObjList.h"

#include "ZaModelFixtures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

/// Nodes of the given parent ids at slots 0, 1, ...; a parent id below -1
/// leaves the slot empty.
struct Source {
  explicit Source(const std::vector<int> &parentIds)
      : nodes(int(parentIds.size()), nullptr) {
    for (int i = 0; i < nodes.count(); ++i) {
      if (parentIds[i] < -1)
        continue;
      // The slot index doubles as the id, so a parent id is also the slot where the parent is
      // looked up.
      nodes[i] = new ZaBodyObj();
      nodes[i]->setId(i);
      nodes[i]->setParentId(parentIds[i]);
      nodes[i]->setName(ZtStr(("b" + std::to_string(i)).c_str()));
    }
  }
  // Empty slots hold null, which `delete` accepts. The list under test holds different objects, so
  // nothing here is freed twice.
  ~Source() {
    for (ZaBodyObj *n : nodes)
      delete n;
  }
  ZtDArray<ZaBodyObj *> nodes;
};

// -1 already means a root, so an empty slot needs a lower value.
constexpr int kEmpty = -2;

TEST(ZaBodyObjListTest, AssignCopiesAndLinks) {
  Source source({-1, 0, 0, 1, kEmpty, 3});
  source.nodes[1]->addChild(
      source.nodes[5]); // links of the source are not copied
  ZaBodyObjList list(source.nodes);
  EXPECT_FALSE(ztStatus.hasMessages());
  ASSERT_EQ(list.nodes.count(), 6);
  EXPECT_EQ(list.nodeCount, 5);
  EXPECT_EQ(list.nodes[4], nullptr);
  for (int i : {0, 1, 2, 3, 5})
    EXPECT_NE(list.nodes[i], source.nodes[i]);
  ZaBodyObj **n = list.nodes.data();
  EXPECT_EQ(n[0]->parent(), nullptr);
  EXPECT_EQ(n[3]->parent(), n[1]);
  EXPECT_EQ(n[5]->parent(), n[3]);
  ASSERT_EQ(n[0]->childCount(), 2);
  EXPECT_EQ(n[0]->child(0), n[1]);
  EXPECT_EQ(n[0]->child(1), n[2]);
  ASSERT_EQ(n[1]->childCount(), 1);
  EXPECT_EQ(n[1]->child(0), n[3]);
  EXPECT_STREQ(n[5]->name().cStr(), "b5");

  Source other({-1, 0});
  // Assigning replaces the old content instead of adding to it: the counts fall from 6 slots and 5
  // nodes to 2 and 2.
  list.assign(other.nodes);
  EXPECT_EQ(list.nodes.count(), 2);
  EXPECT_EQ(list.nodeCount, 2);
}

TEST(ZaBodyObjListTest, BadParentsEmptyTheList) {
  // In order: a second root, an unknown parent, a parent in an empty slot, the same with no root
  // at all, a body that is its own parent, and a cycle. The cycle runs 2 -> 4 -> 3 -> 2 and is
  // reported once, for its lowest index.
  struct Case {
    std::vector<int> parentIds;
    std::string message;
  } cases[] = {
      {{-1, 0, 0, -1}, "Body 3 has an invalid parent id."},
      {{-1, 0, 9, 0}, "Could not find parent body 9 for child body 2."},
      {{-1, 0, kEmpty, 2}, "Could not find parent body 2 for child body 3."},
      {{kEmpty, 0}, "Could not find parent body 0 for child body 1."},
      {{-1, 1}, "Body 1 has an invalid parent id."},
      {{-1, 0, 4, 2, 3}, "Body 2 has an invalid parent id."},
  };
  for (const Case &k : cases) {
    // Messages pile up across cases, and the comparison below expects exactly one.
    ztStatus.clear();
    Source source(k.parentIds);
    ZaBodyObjList list(source.nodes);
    EXPECT_TRUE(ztStatus.hasError());
    EXPECT_EQ(fixtures::messages(), std::vector<std::string>{k.message});
    EXPECT_EQ(list.nodes.count(), 0);
    EXPECT_EQ(list.nodeCount, 0);
  }
  ztStatus.clear();
}

TEST(ZaBodyObjListTest, DumpWritesEveryNodeInIndexOrder) {
  // The empty slot 1 must add nothing to the output.
  Source source({-1, kEmpty, 0});
  ZaBodyObjList list(source.nodes);
  std::ostringstream all, expected;
  list.dump(all);
  list.nodes[0]->dump(expected);
  list.nodes[2]->dump(expected);
  EXPECT_EQ(all.str(), expected.str());
}

} // namespace
