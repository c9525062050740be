#include "toolkit/containers/ZtDoubleLinkedList.h"

#include <gtest/gtest.h>

#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

class ZtDoubleLinkedListTest : public ::testing::Test {
protected:
  int v[6] = {0, 1, 2, 3, 4, 5};

  void fill(ZtDoubleLinkedList &list, int n) {
    for (int i = 0; i < n; ++i)
      list.append(&v[i]);
  }
  // The values of the live elements, walked with the idiom.
  static std::vector<int> live(const ZtDoubleLinkedList &list) {
    std::vector<int> out;
    for (ZtDLListReadCursor c(list); !c.atEnd();) {
      int *p = static_cast<int *>(c.data());
      c.next();
      out.push_back(*p);
    }
    return out;
  }
  // Every node of the chain, deleted ones included.
  static int chainLength(const ZtDoubleLinkedList &list) {
    int n = 0;
    for (ZtDLListNode *node = list.head(); node; node = node->next)
      ++n;
    return n;
  }
  static int value(const Zt_DLListCursor &c) {
    return *static_cast<int *>(c.data());
  }
};

TEST_F(ZtDoubleLinkedListTest, AppendPrependAndPositions) {
  ZtDoubleLinkedList list;
  ZtDLListReadCursor empty(list);
  EXPECT_TRUE(empty.atEnd());
  EXPECT_EQ(empty.data(), nullptr);

  list.append(&v[1]);
  list.append(&v[2]);
  list.prepend(&v[0]);
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(live(list), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(list.nodeAt(2)->data, &v[2]);
  EXPECT_EQ(list.nodeAt(3), nullptr);
  EXPECT_EQ(list.nodeAt(-1), nullptr);
  EXPECT_EQ(list[1], &v[1]);
  EXPECT_EQ(list.lastNode()->data, &v[2]);
}

TEST_F(ZtDoubleLinkedListTest, MissingElementIsReportedOnStandardOutput) {
  ZtDoubleLinkedList list;
  fill(list, 3);
  for (int i : {3, -1}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(list[i], nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ZtDoubleLinkedList::operator [] (int) : element " +
                  std::to_string(i) + " not found!\n");
  }
}

TEST_F(ZtDoubleLinkedListTest, RemovingUnderAReadCursor) {
  struct Case {
    int at;         // where the cursor stands and what is removed
    int chainAfter; // nodes linked after the cursor moved on
    int nextValue;  // -1: the cursor reaches the end
  };
  // An interior node is freed as the read cursor leaves it; a head or tail
  // node is left linked and deleted.
  const Case cases[] = {{1, 2, 2}, {0, 3, 1}, {2, 3, -1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.at);
    ZtDoubleLinkedList list;
    fill(list, 3);
    ZtDLListReadCursor cursor(list);
    cursor.goTo(c.at);
    EXPECT_EQ(list.remove(cursor.node()), &v[c.at]);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(chainLength(list), 3);
    cursor.next();
    if (c.nextValue < 0)
      EXPECT_TRUE(cursor.atEnd());
    else
      EXPECT_EQ(value(cursor), c.nextValue);
    EXPECT_EQ(chainLength(list), c.chainAfter);
    std::vector<int> rest;
    for (int i = 0; i < 3; ++i)
      if (i != c.at)
        rest.push_back(i);
    EXPECT_EQ(live(list), rest);
    EXPECT_EQ(*static_cast<int *>(list.lastNode()->data), rest.back());
  }
}

TEST_F(ZtDoubleLinkedListTest, RemovingEveryElementDuringAReadWriteWalk) {
  ZtDoubleLinkedList list;
  fill(list, 4);
  std::vector<int> seen;
  for (ZtDLListCursor c(list); !c.atEnd(); c.next()) {
    int before = list.count();
    seen.push_back(*static_cast<int *>(c.remove()));
    EXPECT_EQ(list.count(), before - 1);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.head(), nullptr);
  EXPECT_EQ(list.tail(), nullptr);
}

TEST_F(ZtDoubleLinkedListTest, RemovingOtherElementsDuringAWalk) {
  ZtDoubleLinkedList list;
  fill(list, 5);
  std::vector<int> seen;
  for (ZtDLListReadCursor c(list); !c.atEnd();) {
    ZtDLListNode *taken = c.node();
    int *p = static_cast<int *>(c.data());
    c.next();
    seen.push_back(*p);
    list.remove(taken); // the element just taken
    if (*p == 1)
      list.remove(list.nodeAt(1)); // element 3, ahead of the cursor (on 2)
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 4}));
  EXPECT_EQ(list.count(), 0);
}

TEST_F(ZtDoubleLinkedListTest, DeletedNodesLeftInTheChainStayInvisible) {
  ZtDoubleLinkedList list;
  fill(list, 1);
  {
    ZtDLListReadCursor c(list);
    list.remove(c.node());
    c.next();
    EXPECT_TRUE(c.atEnd());
  }
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(chainLength(list), 1);
  EXPECT_EQ(list.lastNode(), nullptr);
  EXPECT_EQ(list.firstNode(), nullptr);
  EXPECT_TRUE(ZtDLListReadCursor(list).atEnd());
  EXPECT_EQ(list.remove(list.head()), nullptr); // not live: nothing happens
  EXPECT_EQ(list.count(), 0);

  // New nodes join the existing chain, so the list still frees the old one.
  list.append(&v[1]);
  list.prepend(&v[0]);
  EXPECT_EQ(chainLength(list), 3);
  EXPECT_EQ(live(list), (std::vector<int>{0, 1}));
  std::ostringstream os;
  os << list;
  EXPECT_EQ(os.str().find("Empty"), std::string::npos);

  // A read/write cursor passing a deleted node that no cursor holds frees it.
  ZtDLListCursor rw(list);
  rw.next();
  EXPECT_EQ(value(rw), 1);
  EXPECT_EQ(chainLength(list), 2);
}

TEST_F(ZtDoubleLinkedListTest, CopiedCursorsHoldTheNodeUntilBothLeave) {
  ZtDoubleLinkedList list;
  fill(list, 3);
  ZtDLListReadCursor a(list);
  a.next();
  {
    ZtDLListReadCursor b(a);
    list.remove(a.node());
    a.next();
    EXPECT_EQ(chainLength(list), 3);
    EXPECT_EQ(value(a), 2);
  }
  EXPECT_EQ(chainLength(list), 2);
}

TEST_F(ZtDoubleLinkedListTest, CursorMovement) {
  ZtDoubleLinkedList list;
  fill(list, 4);
  ZtDLListCursor c(list);
  c.last();
  EXPECT_EQ(value(c), 3);
  c.previous();
  EXPECT_EQ(value(c), 2);
  EXPECT_EQ(c.index(), 2);
  c.goTo(list.count());
  EXPECT_TRUE(c.atEnd());
  EXPECT_EQ(c.index(), 4);
  c.previous();
  EXPECT_FALSE(c.atEnd());
  EXPECT_EQ(value(c), 3);
  c.first();
  EXPECT_EQ(value(c), 0);
  c.previous(); // past the first: no node, at end
  EXPECT_EQ(c.node(), nullptr);
  EXPECT_TRUE(c.atEnd());
  c.next(); // from no node to the first; next() leaves atEnd as it is
  EXPECT_EQ(value(c), 0);
  std::vector<int> backwards;
  for (c.last(); !c.atEnd(); c.previous())
    backwards.push_back(value(c));
  EXPECT_EQ(backwards, (std::vector<int>{3, 2, 1, 0}));
  for (int i : {-1, 5}) {
    c.goTo(i);
    EXPECT_TRUE(c.atEnd());
  }

  ZtDLListReadCursor at1(list), alsoAt1(list);
  at1.goTo(1);
  alsoAt1.goTo(1);
  EXPECT_TRUE(at1 == alsoAt1);
  ZtDLListReadCursor end1 = ZtDLListReadCursor::endOf(list);
  ZtDLListReadCursor end2(list);
  end2.goTo(4);
  EXPECT_TRUE(end1 == end2);
  EXPECT_FALSE(end1 == at1);
}

TEST_F(ZtDoubleLinkedListTest, InsertingAtACursor) {
  ZtDoubleLinkedList list;
  ZtDLListCursor c(list);
  c.insertBefore(&v[2]); // no node: appends
  c.insertAfter(&v[0]);  // no node: prepends
  EXPECT_EQ(live(list), (std::vector<int>{0, 2}));
  c.goTo(list.count());
  c.insertBefore(&v[4]); // at end: appends
  c.goTo(1);
  c.insertBefore(&v[1]);
  c.insertAfter(&v[3]);
  EXPECT_EQ(value(c), 2);
  c.first();
  c.insertBefore(&v[5]); // at the head: prepends
  c.last();
  c.insertAfter(&v[5]); // at the tail: appends
  EXPECT_EQ(live(list), (std::vector<int>{5, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(list.count(), 7);
  EXPECT_EQ(chainLength(list), 7);
}

TEST_F(ZtDoubleLinkedListTest, RemoveAtSwapAndAppendAll) {
  ZtDoubleLinkedList list;
  fill(list, 4);
  EXPECT_EQ(list.removeAt(1), &v[1]);
  EXPECT_EQ(list.removeAt(3), nullptr);
  EXPECT_EQ(list.removeAt(-1), nullptr);
  EXPECT_EQ(live(list), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(chainLength(list), 3);

  ZtDLListCursor a(list), b(list);
  b.last();
  list.swap(a, b);
  list.swap(a, a);
  EXPECT_EQ(live(list), (std::vector<int>{3, 2, 0}));

  ZtDoubleLinkedList other;
  other.appendAll(list);
  EXPECT_EQ(live(other), (std::vector<int>{3, 2, 0}));
  list.appendAll(list); // onto itself: ends after one copy
  EXPECT_EQ(live(list), (std::vector<int>{3, 2, 0, 3, 2, 0}));
}

TEST_F(ZtDoubleLinkedListTest, WritingAList) {
  ZtDoubleLinkedList list;
  std::ostringstream empty;
  empty << list;
  EXPECT_EQ(empty.str(), "[\nEmpty\n]");

  fill(list, 2);
  std::ostringstream got, expected;
  got << list;
  expected << "[\n   " << static_cast<void *>(&v[0]) << "\n   "
           << static_cast<void *>(&v[1]) << "\n]";
  EXPECT_EQ(got.str(), expected.str());
}

using ZtDoubleLinkedListDeathTest = ZtDoubleLinkedListTest;

TEST_F(ZtDoubleLinkedListDeathTest, ReadingADeletedNodeAborts) {
  // The text goes to standard output; the child sends it to standard error
  // where the death test reads it.
  const char *text =
      "^Zt_DLListCursor::data\\(\\): retrieving data from deleted node\\.\n$";
  EXPECT_DEATH(
      {
        dup2(2, 1);
        ZtDoubleLinkedList list;
        fill(list, 2);
        ZtDLListReadCursor c(list);
        list.remove(c.node());
        c.data();
      },
      text);
  EXPECT_DEATH(
      {
        dup2(2, 1);
        ZtDoubleLinkedList list;
        fill(list, 2);
        ZtDLListCursor c(list);
        c.remove();
        c.remove();
      },
      text);
}

} // namespace
