/*
 * Checks a single body node: its defaults, copying, renaming, reset, child list, ancestry test and
 * text dump. A node carries its relations twice, as a numeric parent id and as parent and child
 * pointers, and many of these tests pin down which of the two an operation reads or changes. Nodes
 * do not own the nodes linked to them, so the tests keep them on the stack or delete each one
 * themselves.
 */
#include "model/ZaBodyObj.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The caller owns the node. `name` may be null, which the dump test uses for unnamed bodies.
ZaBodyObj *node(int id, int parentId, const char *name) {
  auto *n = new ZaBodyObj();
  n->setId(id);
  n->setParentId(parentId);
  n->setName(ZtStr(name));
  return n;
}

// A link has two halves, the child's parent pointer and the parent's child list, and each is set
// by its own call. Some tests below set just one half on purpose.
void link(ZaBodyObj *child, ZaBodyObj *parent) {
  child->setParent(parent);
  parent->addChild(child);
}

TEST(ZaBodyObjTest, DefaultNode) {
  ZaBodyObj n;
  EXPECT_EQ(n.id(), -1);
  EXPECT_EQ(n.parentId(), -1);
  EXPECT_TRUE(n.name().isNull());
  EXPECT_TRUE(n.transform() == coordSystemIdentity);
  EXPECT_EQ(n.extraValue(), 1.0f);
  EXPECT_EQ(n.parent(), nullptr);
  EXPECT_EQ(n.childCount(), 0);
  // An index without a child gives null, even on a node with no children.
  EXPECT_EQ(n.child(0), nullptr);
}

TEST(ZaBodyObjTest, CopyTakesValuesButNoLinks) {
  ZaBodyObj parent, source;
  source.setId(4);
  source.setParentId(2);
  source.setName("arm");
  ZtCoordSystem m;
  m.setScalar(2.0f);
  source.setTransform(m);
  ZaBodyObj kid;
  link(&source, &parent);
  source.addChild(&kid);

  // The source has a parent and a child at this point, so the null parent and zero count below
  // show that links are dropped while the parent id 2 is kept.
  ZaBodyObj copy(source);
  EXPECT_EQ(copy.id(), 4);
  EXPECT_EQ(copy.parentId(), 2);
  EXPECT_STREQ(copy.name().cStr(), "arm");
  EXPECT_EQ(copy.name().cStr(), source.name().cStr()); // shared text
  EXPECT_TRUE(copy.transform() == m);
  EXPECT_EQ(copy.parent(), nullptr);
  EXPECT_EQ(copy.childCount(), 0);

  ZtCoordSystem out;
  copy.getTransform(out);
  EXPECT_TRUE(out == m);
}

// Renaming a parent must reach the children's parent ids, or ids and pointers would disagree. The
// children's own ids stay 7 and 8.
TEST(ZaBodyObjTest, SetIdRenamesChildrensParentIdOnly) {
  ZaBodyObj parent, a, b;
  a.setId(7);
  b.setId(8);
  parent.addChild(&a);
  parent.addChild(&b);
  parent.setId(3);
  EXPECT_EQ(parent.id(), 3);
  EXPECT_EQ(a.parentId(), 3);
  EXPECT_EQ(b.parentId(), 3);
  EXPECT_EQ(a.id(), 7);
  EXPECT_EQ(b.id(), 8);
}

TEST(ZaBodyObjTest, ResetKeepsNameAndChildren) {
  ZaBodyObj parent, n, kid;
  n.setId(5);
  n.setParentId(1);
  n.setName("n");
  n.setTransform(ZtCoordSystem());
  link(&n, &parent);
  n.addChild(&kid);
  // Reset cuts the link upwards only: the parent pointer goes, but the child list and the name
  // survive.
  n.reset();
  EXPECT_EQ(n.id(), -1);
  EXPECT_EQ(n.parentId(), -1);
  EXPECT_EQ(n.parent(), nullptr);
  EXPECT_TRUE(n.transform() == coordSystemIdentity);
  EXPECT_STREQ(n.name().cStr(), "n");
  EXPECT_EQ(n.childCount(), 1);
}

TEST(ZaBodyObjTest, IsDescendantOf) {
  // root(0) - a(1) - b(2) - c(3); s(4) is a sibling of a.
  ZaBodyObj root, a, b, c, s, zero;
  root.setId(0);
  a.setId(1);
  b.setId(2);
  c.setId(3);
  s.setId(4);
  zero.setId(0); // an unrelated body of id 0
  link(&a, &root);
  link(&b, &a);
  link(&c, &b);
  link(&s, &root);

  // Ancestors are matched by id, not by address: `zero` is linked to nothing, yet c counts as its
  // descendant because c's chain ends at a body of id 0. A body is not its own descendant, and
  // null is nobody's ancestor.
  struct Case {
    const ZaBodyObj *body;
    const ZaBodyObj *other;
    bool expected;
  } cases[] = {
      {&c, &c, false},   {&root, &a, false},   {&root, &root, false},
      {&a, &root, true}, {&c, &zero, true},    {&c, &a, true},
      {&c, &b, true},    {&b, &c, false},      {&c, &s, false},
      {&s, &a, false},   {&c, nullptr, false},
  };
  for (const Case &k : cases)
    EXPECT_EQ(k.body->isDescendantOf(k.other), k.expected)
        << k.body->id() << " of " << (k.other ? k.other->id() : -1);
}

TEST(ZaBodyObjTest, IsDescendantOfEndsOnParentCycle) {
  ZaBodyObj a, b, c, stranger;
  a.setId(1);
  b.setId(2);
  c.setId(3);
  stranger.setId(9);
  // From a the walk runs b, c, b, c and so on. Id 3 turns up at the second step, but id 9 never
  // does, so the walk has to notice the cycle to return at all.
  a.setParent(&b);
  b.setParent(&c);
  c.setParent(&b); // b and c point at each other
  EXPECT_TRUE(a.isDescendantOf(&c));
  EXPECT_FALSE(a.isDescendantOf(&stranger));
  ZaBodyObj self;
  self.setId(5);
  self.setParent(&self);
  EXPECT_FALSE(self.isDescendantOf(&stranger));
}

TEST(ZaBodyObjTest, RemoveChildKeepsOrder) {
  ZaBodyObj parent, a, b, c, other;
  parent.addChild(&a);
  parent.addChild(&b);
  parent.addChild(&c);
  // Removing a node that is not a child changes nothing.
  parent.removeChild(&other);
  EXPECT_EQ(parent.childCount(), 3);
  parent.removeChild(&b);
  ASSERT_EQ(parent.childCount(), 2);
  EXPECT_EQ(parent.child(0), &a);
  EXPECT_EQ(parent.child(1), &c);
  // Indexes past either end give null, including the slot that c held before the removal.
  EXPECT_EQ(parent.child(2), nullptr);
  EXPECT_EQ(parent.child(-1), nullptr);
}

TEST(ZaBodyObjTest, DumpOfUnlinkedNode) {
  ZaBodyObj n;
  n.setId(2);
  n.setParentId(1);
  n.setName("hand");
  std::ostringstream out;
  n.dump(out);
  std::ostringstream matrix;
  // The matrix part is produced by the same writer the dump relies on, so this test fixes the
  // layout around it and not the number format.
  writeCoordSystem(coordSystemIdentity, matrix);
  // The parent id prints as 1 although no parent is linked: the id line comes from the number, the
  // name line from the pointer.
  EXPECT_EQ(out.str(), "---\nName:\thand\nId:\t2\nParent Id:\t1\n"
                       "Parent Name:\t[parent unassigned]\nNum Children:\t0\n"
                       "\n" +
                           matrix.str() + "\n");
}

TEST(ZaBodyObjTest, DumpNamesParentAndChildrenNullNamesEmpty) {
  ZaBodyObj *parent = node(1, 0, "arm");
  ZaBodyObj *n = node(2, 1, nullptr);
  ZaBodyObj *a = node(3, 2, "thumb");
  ZaBodyObj *b = node(4, 2, nullptr);
  ZaBodyObj *c = node(5, 2, "index");
  link(n, parent);
  link(a, n);
  link(b, n);
  link(c, n);
  std::ostringstream out;
  n->dump(out);
  std::ostringstream matrix;
  writeCoordSystem(coordSystemIdentity, matrix);
  // A null name prints as nothing but keeps its place, hence the bare `Name:` line and the two
  // commas in a row for the unnamed middle child.
  EXPECT_EQ(out.str(), "---\nName:\t\nId:\t2\nParent Id:\t1\n"
                       "Parent Name:\tarm\nNum Children:\t3\nthumb,,index\n" +
                           matrix.str() + "\n");
  // Deleting a node leaves its children alone, so each of the five is freed here exactly once.
  for (ZaBodyObj *x : {parent, n, a, b, c})
    delete x;
}

} // namespace
