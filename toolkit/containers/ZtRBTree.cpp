//===- toolkit/containers/ZtRBTree.cpp - Red-black tree of keys -----------===//

#include "toolkit/containers/ZtRBTree.h"

namespace {

bool isRed(const ZtRBTreeNode *node) { return node && node->red; }

ZtRBTreeNode *leftmost(ZtRBTreeNode *node) {
  while (node->left)
    node = node->left;
  return node;
}

} // namespace

ZtRBTree::ZtRBTree() : iterationCount_(new int(0)) {}

ZtRBTree::~ZtRBTree() {
  clear();
  delete iterationCount_;
}

ZtRBTreeNode *ZtRBTree::find(const void *key, CompareFn compare) const {
  ZtRBTreeNode *node = root_;
  while (node) {
    int c = compare(key, node->key);
    if (c == 0)
      return node;
    node = c < 0 ? node->left : node->right;
  }
  return nullptr;
}

// The subtree between the two keys changes sides: with child 3 left of parent 5, keys between them
// go from child's right to parent's left, which keeps the order. The parent must exist; colours
// are left to the caller.
void ZtRBTree::rotateUp(ZtRBTreeNode *child) {
  ZtRBTreeNode *parent = child->parent;
  ZtRBTreeNode *grand = parent->parent;
  if (parent->left == child) {
    parent->left = child->right;
    if (child->right)
      child->right->parent = parent;
    child->right = parent;
  } else {
    parent->right = child->left;
    if (child->left)
      child->left->parent = parent;
    child->left = parent;
  }
  parent->parent = child;
  child->parent = grand;
  if (!grand)
    root_ = child;
  else if (grand->left == parent)
    grand->left = child;
  else
    grand->right = child;
}

// The parent is red, so it is not the root and the grandparent exists.
void ZtRBTree::repairRedPair(ZtRBTreeNode *node) {
  ZtRBTreeNode *parent = node->parent;
  ZtRBTreeNode *grand = parent->parent;
  grand->red = 1;
  ZtRBTreeNode *top = parent;
  // Node and parent lean opposite ways: with grand 9, parent 3 and node 5, 5 first rises over 3,
  // then over 9, and ends black above red 3 and 9.
  if ((parent->left == node) != (grand->left == parent)) {
    rotateUp(node);
    top = node;
  }
  rotateUp(top);
  top->red = 0;
}

void *ZtRBTree::findOrInsert(void *key, CompareFn compare) {
  if (ZtRBTreeNode *found = find(key, compare))
    return found->key;

  // Walk down, splitting every node with two red children on the way.
  ZtRBTreeNode *parent = nullptr;
  bool goLeft = false;
  for (ZtRBTreeNode *node = root_; node;) {
    // Splitting on the way down means a red pair found later has no red uncle, so one repair
    // settles it and nothing climbs back to the root.
    if (isRed(node->left) && isRed(node->right)) {
      node->red = 1;
      node->left->red = 0;
      node->right->red = 0;
      // The repair may lift node above its old parent and grandparent, but the key's place is
      // still below node, so the descent goes on from it.
      if (isRed(node->parent))
        repairRedPair(node);
      root_->red = 0;
    }
    goLeft = compare(key, node->key) < 0;
    parent = node;
    node = goLeft ? node->left : node->right;
  }

  ZtRBTreeNode *fresh = new ZtRBTreeNode;
  fresh->key = key;
  fresh->red = 1;
  fresh->parent = parent;
  if (!parent)
    root_ = fresh;
  else if (goLeft)
    parent->left = fresh;
  else
    parent->right = fresh;
  if (isRed(parent))
    repairRedPair(fresh);
  ++count_;
  root_->red = 0;
  root_->parent = nullptr;
  return key;
}

int ZtRBTree::freeSubtree(ZtRBTreeNode *node, VisitFn fn, void *arg) {
  if (!node)
    return 0;
  int freed = freeSubtree(node->left, fn, arg);
  freed += freeSubtree(node->right, fn, arg);
  if (fn)
    fn(node->key, arg);
  delete node;
  return freed + 1;
}

void ZtRBTree::destroyNodes(ZtRBTreeNode *node, VisitFn fn, void *arg) {
  if (!node)
    return;
  ZtRBTreeNode *parent = node->parent;
  // The link is cut before any node is freed, so the tree never points at freed memory while fn
  // runs; count_ drops only afterwards.
  if (!parent)
    root_ = nullptr;
  else if (parent->left == node)
    parent->left = nullptr;
  else
    parent->right = nullptr;
  count_ -= freeSubtree(node, fn, arg);
}

void ZtRBTree::releaseThroughTree(void *key, void *tree) {
  ZtRBTree *self = static_cast<ZtRBTree *>(tree);
  if (self->releaseKey_)
    self->releaseKey_(key, self->userData_);
}

void ZtRBTree::clear() {
  if (root_)
    destroyNodes(root_, releaseThroughTree, this);
  root_ = nullptr;
  count_ = 0;
}

void ZtRBTreeIter::begin(ZtRBTree &tree) {
  tree_ = nullptr;
  node_ = nullptr;
  if (!tree.root_)
    return;
  node_ = leftmost(tree.root_);
  tree_ = &tree;
  // Not reached for an empty tree, whose walk is already at its end and never gets to the matching
  // decrement in next().
  ++*tree.iterationCount_;
}

void *ZtRBTreeIter::next() {
  void *key = node_->key;
  if (node_->right) {
    node_ = leftmost(node_->right);
    return key;
  }
  ZtRBTreeNode *from = node_;
  node_ = node_->parent;
  // Climbs while coming from a right child, as those ancestors were already returned: with root 2
  // over 1 and 3, 1 leads to 2, while 3 climbs past 2 to null and ends the walk.
  while (node_ && node_->right == from) {
    from = node_;
    node_ = node_->parent;
  }
  if (!node_) {
    --*tree_->iterationCount_;
    tree_ = nullptr;
  }
  return key;
}
