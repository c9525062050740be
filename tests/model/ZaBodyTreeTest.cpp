/*
 * Checks the functions that walk a body hierarchy upwards, to add up transforms and measure
 * chains, and downwards, to move or visit subtrees. Upward walks follow parent pointers and leave
 * out the root, while downward walks follow child lists, so a test may set only the half it needs.
 * Many cases feed in cycles, on which a walk must still end.
 */
#include "model/ZaBodyTree.h"

#include "ZaModelFixtures.h"
#include "model/ZaBody.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using fixtures::translation;

/// A chain root(0) - a(1) - b(2) with translations.
struct Chain {
  Chain() {
    root.setId(0);
    // The large offset would show up in any result that wrongly included the root.
    root.setTransform(translation(100, 0, 0)); // never applied
    a.setId(1);
    a.setTransform(translation(1, 0, 0));
    b.setId(2);
    b.setTransform(translation(0, 2, 0));
    a.setParent(&root);
    root.addChild(&a);
    b.setParent(&a);
    a.addChild(&b);
  }
  ZaBody root, a, b;
};

TEST(ZaBodyTreeTest, RestWorldCoordSystem) {
  Chain c;
  EXPECT_TRUE(restWorldCoordSystem(c.root) == coordSystemIdentity);
  EXPECT_TRUE(restWorldCoordSystem(c.a) == translation(1, 0, 0));
  EXPECT_TRUE(restWorldCoordSystem(c.b) == translation(1, 2, 0));

  // The body's own system comes first: a scaled parent scales the child's
  // translation, not the other way round; element 15 is reset to 1.
  ZtCoordSystem scaled;
  scaled.setScalar(2.0f);
  c.a.setTransform(scaled);
  // The child's offset (0, 2, 0) is doubled by the parent's scale. With the order reversed it
  // would stay 2.
  ZtCoordSystem expected = translation(0, 4, 0);
  expected.m[0] = expected.m[5] = expected.m[10] = 2.0f;
  EXPECT_TRUE(restWorldCoordSystem(c.b) == expected);
}

TEST(ZaBodyTreeTest, AccumulateBodyTransformKeepsElement15) {
  Chain c;
  ZtCoordSystem m;
  m.setScalar(3.0f);
  accumulateBodyTransform(m, &c.b);
  // The start matrix is applied before the chain, so the offsets of b and a add up unscaled to (1,
  // 2, 0). Element 15 stays 3, where `restWorldCoordSystem` would leave 1.
  ZtCoordSystem expected = translation(1, 2, 0);
  expected.m[0] = expected.m[5] = expected.m[10] = expected.m[15] = 3.0f;
  EXPECT_TRUE(m == expected);
  ZtCoordSystem untouched = translation(5, 5, 5);
  // Starting at the root there is nothing to apply, so the matrix stays as it was.
  accumulateBodyTransform(untouched, &c.root);
  EXPECT_TRUE(untouched == translation(5, 5, 5));
}

TEST(ZaBodyTreeTest, ChainWalksEndOnCycles) {
  Chain c;
  // The length counts b and a but not the root, so the root itself has length 0.
  EXPECT_EQ(za::bodyChainLength(&c.b), 2);
  EXPECT_EQ(za::bodyChainLength(&c.root), 0);
  EXPECT_EQ(za::bodyChainLength(nullptr), 0);

  ZaBody x, y, z;
  x.setId(3);
  y.setId(4);
  z.setId(5);
  x.setParent(&y);
  y.setParent(&z);
  z.setParent(&y); // y and z form a cycle behind x
  // Each of x, y and z is counted once, although z leads back to y.
  EXPECT_EQ(za::bodyChainLength(&x), 3);
  y.setTransform(translation(1, 0, 0));
  z.setTransform(translation(0, 1, 0));
  // The offsets of y and z enter once each, giving (1, 1, 0).
  EXPECT_TRUE(restWorldCoordSystem(x) == translation(1, 1, 0));
  ZtCoordSystem m;
  m.setScalar(1.0f);
  accumulateBodyTransform(m, &x);
  EXPECT_TRUE(m == translation(1, 1, 0));
  x.setParent(&x);
  EXPECT_EQ(za::bodyChainLength(&x), 1);
}

TEST(ZaBodyTreeTest, MoveBodySlotsMovesTheSubtree) {
  Chain c;
  ZaBody other;
  other.setId(3);
  c.root.addChild(&other);
  ZtDArray<ZaBody *> from(4, nullptr), to(4, nullptr);
  from[0] = &c.root;
  from[1] = &c.a;
  from[2] = &c.b;
  from[3] = &other;
  // Ids are slot numbers, so a and its child b land in `to` at the same indexes 1 and 2. The
  // sibling `other` stays behind.
  moveBodySlots(from, to, &c.a);
  EXPECT_EQ(std::vector<ZaBody *>(from.begin(), from.end()),
            (std::vector<ZaBody *>{&c.root, nullptr, nullptr, &other}));
  EXPECT_EQ(std::vector<ZaBody *>(to.begin(), to.end()),
            (std::vector<ZaBody *>{nullptr, &c.a, &c.b, nullptr}));

  ZtDArray<ZaBody *> small(2, nullptr), target(2, nullptr);
  small[1] = &c.a;
  moveBodySlots(small, target, &c.a); // b's id has no slot: it stays out
  EXPECT_EQ(target[1], &c.a);
  EXPECT_EQ(small[1], nullptr);
}

TEST(ZaBodyTreeTest, WalkDepthFirstOrderAndBound) {
  // root - a(1) - {b(2), c(3)}; root - d(4)
  ZaBody n[5];
  for (int i = 0; i < 5; ++i)
    n[i].setId(i);
  n[0].addChild(&n[1]);
  n[1].addChild(&n[2]);
  n[1].addChild(&n[3]);
  n[0].addChild(&n[4]);
  std::vector<int> order;
  za::walkDepthFirst(&n[0], 10, [&](ZaBody *b) { order.push_back(b->id()); });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));

  n[3].addChild(&n[1]); // a cycle of children
  order.clear();
  // The bound limits the number of visits, not the depth. The cycle 1 -> 3 -> 1 yields 0, 1, 2, 3,
  // 1, 2, 3 and stops there, so body 4 is not reached.
  za::walkDepthFirst(&n[0], 7, [&](ZaBody *b) { order.push_back(b->id()); });
  EXPECT_EQ(order.size(), 7u);
}

TEST(ZaBodyTreeTest, FindParentCyclesMarksTheLowestOfEach) {
  // 1 -> 0, 2 -> 3 -> 4 -> 2, 5 -> 5, 6 -> 2 (leads into a cycle), 7 -> 9.
  std::vector<int> parent = {-1, 0, 3, 4, 2, 5, 2, 9};
  std::vector<char> cut = za::findParentCycles(
      int(parent.size()), [&](int i) { return parent[i]; });
  // One mark per cycle is enough to cut it: 2 for the cycle of three, and 5 for itself. Entry 6
  // only leads into a cycle, and 9 lies outside the eight entries and ends the chain, so neither 6
  // nor 7 is marked.
  EXPECT_EQ(cut, (std::vector<char>{0, 0, 1, 0, 0, 1, 0, 0}));
}

} // namespace
