#include "toolkit/containers/ZtRBTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

int compareInts(const void *a, const void *b) {
  int x = *static_cast<const int *>(a), y = *static_cast<const int *>(b);
  return x < y ? -1 : x > y;
}

// Checks the red-black rules below node and returns its black height;
// collects the shortest and longest root-to-leaf path lengths.
int checkSubtree(const ZtRBTreeNode *node, const ZtRBTreeNode *parent,
                 int depth, int &shortest, int &longest) {
  if (!node) {
    shortest = std::min(shortest, depth);
    longest = std::max(longest, depth);
    return 1;
  }
  EXPECT_EQ(node->parent, parent);
  if (node->red) {
    EXPECT_FALSE(node->left && node->left->red) << "red node with red child";
    EXPECT_FALSE(node->right && node->right->red) << "red node with red child";
  }
  if (node->left) {
    EXPECT_LT(compareInts(node->left->key, node->key), 0);
  }
  if (node->right) {
    EXPECT_GT(compareInts(node->right->key, node->key), 0);
  }
  int l = checkSubtree(node->left, node, depth + 1, shortest, longest);
  int r = checkSubtree(node->right, node, depth + 1, shortest, longest);
  EXPECT_EQ(l, r) << "black heights differ";
  return l + (node->red ? 0 : 1);
}

void checkTree(const ZtRBTree &tree) {
  ASSERT_TRUE(tree.root());
  EXPECT_EQ(tree.root()->red, 0);
  int shortest = 1 << 30, longest = 0;
  checkSubtree(tree.root(), nullptr, 0, shortest, longest);
  EXPECT_LE(longest, 2 * shortest);
}

std::vector<int> walk(ZtRBTree &tree) {
  std::vector<int> out;
  ZtRBTreeIter it;
  for (it.begin(tree); !it.atEnd();)
    out.push_back(*static_cast<int *>(it.next()));
  return out;
}

TEST(ZtRBTreeTest, InsertionOrdersStaysBalancedAndIteratesAscending) {
  std::vector<int> ascending(1000), descending(1000), shuffled(1000);
  for (int i = 0; i < 1000; ++i)
    ascending[i] = i + 1, descending[i] = 1000 - i, shuffled[i] = i + 1;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(42));
  for (std::vector<int> *keys : {&ascending, &descending, &shuffled}) {
    ZtRBTree tree;
    for (int &k : *keys)
      ASSERT_EQ(tree.findOrInsert(&k, compareInts), &k);
    EXPECT_EQ(tree.count(), 1000);
    checkTree(tree);
    EXPECT_EQ(walk(tree), ascending);
    EXPECT_EQ(tree.iterationCount(), 0);
    int probe = 500, absent = 1001;
    ASSERT_TRUE(tree.find(&probe, compareInts));
    EXPECT_EQ(*static_cast<int *>(tree.find(&probe, compareInts)->key), 500);
    EXPECT_EQ(tree.find(&absent, compareInts), nullptr);
  }
}

TEST(ZtRBTreeTest, DuplicateKeyReturnsTheStoredKey) {
  ZtRBTree tree;
  int a = 5, b = 5, c = 6;
  EXPECT_EQ(tree.findOrInsert(&a, compareInts), &a);
  EXPECT_EQ(tree.findOrInsert(&c, compareInts), &c);
  EXPECT_EQ(tree.findOrInsert(&b, compareInts), &a);
  EXPECT_EQ(tree.count(), 2);
}

TEST(ZtRBTreeTest, ClearReleasesEveryKeyChildrenFirst) {
  static std::vector<int> released;
  static std::uint64_t seenUserData;
  released.clear();
  ZtRBTree empty;
  empty.clear();
  EXPECT_EQ(empty.root(), nullptr);

  ZtRBTree tree;
  for (int i = 1; i <= 7; ++i)
    tree.findOrInsert(new int(i), compareInts);
  // The parent of each key, to check that children are released first.
  std::vector<int> parentOf(8, 0);
  for (int i = 1; i <= 7; ++i) {
    const ZtRBTreeNode *n = tree.find(&i, compareInts);
    parentOf[i] = n->parent ? *static_cast<int *>(n->parent->key) : 0;
  }
  tree.setReleaseKey(
      [](void *key, std::uint64_t userData) {
        seenUserData = userData;
        released.push_back(*static_cast<int *>(key));
        delete static_cast<int *>(key);
      },
      99);
  tree.clear();
  EXPECT_EQ(tree.count(), 0);
  EXPECT_EQ(tree.root(), nullptr);
  EXPECT_EQ(seenUserData, 99u);
  ASSERT_EQ(released.size(), 7u);
  for (int i = 1; i <= 7; ++i) {
    auto self = std::find(released.begin(), released.end(), i);
    auto parent = std::find(released.begin(), released.end(), parentOf[i]);
    if (parentOf[i]) {
      EXPECT_LT(self, parent) << i << " released after its parent";
    }
  }
}

TEST(ZtRBTreeTest, DestroyingASubtreeKeepsTheRestUsable) {
  static int visited;
  visited = 0;
  std::vector<int> keys(100);
  ZtRBTree tree;
  for (int i = 0; i < 100; ++i) {
    keys[i] = i;
    tree.findOrInsert(&keys[i], compareInts);
  }
  tree.destroyNodes(
      tree.root()->left, [](void *, void *arg) { ++*static_cast<int *>(arg); },
      &visited);
  EXPECT_EQ(tree.count(), 100 - visited);
  EXPECT_EQ(int(walk(tree).size()), tree.count());
  tree.destroyNodes(tree.root(), nullptr, nullptr);
  EXPECT_EQ(tree.count(), 0);
  EXPECT_EQ(tree.root(), nullptr);
}

TEST(ZtRBTreeTest, IterationCountsStartedWalks) {
  ZtRBTree tree;
  int k[2] = {1, 2};
  tree.findOrInsert(&k[0], compareInts);
  tree.findOrInsert(&k[1], compareInts);
  ZtRBTreeIter it;
  it.begin(tree);
  EXPECT_EQ(tree.iterationCount(), 1);
  it.next();
  EXPECT_EQ(tree.iterationCount(), 1);
  it.next();
  EXPECT_TRUE(it.atEnd());
  EXPECT_EQ(tree.iterationCount(), 0);
  ZtRBTree empty;
  it.begin(empty);
  EXPECT_TRUE(it.atEnd());
  EXPECT_EQ(empty.iterationCount(), 0);
}

} // namespace
