#include "toolkit/containers/ZtList.h"

#include "toolkit/containers/ZtArray.h"
#include "toolkit/text/ZtStr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts its live copies and logs the values it destroys.
struct Counted {
  static int live;
  static std::vector<int> destroyed;
  explicit Counted(int v) : value(v) { ++live; }
  Counted(const Counted &o) : value(o.value) { ++live; }
  ~Counted() {
    destroyed.push_back(value);
    --live;
  }
  int value;
};
int Counted::live = 0;
std::vector<int> Counted::destroyed;

template <typename T> std::vector<T> elements(const ZtList<T> &list) {
  std::vector<T> out;
  for (ZtListIter<T> it(list); !it.atEnd();) {
    T *element = it.data();
    it.next();
    out.push_back(*element);
  }
  return out;
}

TEST(ZtListTest, OwnsItsCopiesButNotWhatPointersPointTo) {
  Counted::live = 0;
  Counted::destroyed.clear();
  Counted a(1), b(2), c(3);
  {
    ZtList<Counted> values;
    values.append(a).append(b).append(c);
    EXPECT_EQ(Counted::live, 6);
    ZtList<Counted *> pointers;
    pointers.append(&a).append(&b);
    pointers.clear();
    EXPECT_EQ(pointers.count(), 0);
    pointers.append(&c);
  }
  EXPECT_EQ(Counted::live, 3); // the list's copies are gone, a b c remain
  // Clearing runs from the tail.
  EXPECT_EQ(Counted::destroyed, (std::vector<int>{3, 2, 1}));
}

TEST(ZtListTest, IterationSurvivesRemovalOfTheTakenElement) {
  ZtList<int> list;
  for (int i = 0; i < 5; ++i)
    list.append(i);
  ZtList<int> none;
  EXPECT_TRUE(ZtListIter<int>(none).atEnd());

  std::vector<int> seen;
  for (ZtListIter<int> it(list); !it.atEnd();) {
    ZtDLListNode *node = it.node();
    int *element = it.data();
    it.next();
    seen.push_back(*element);
    if (*element % 2 == 0)
      delete static_cast<int *>(list.remove(node));
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(elements(list), (std::vector<int>{1, 3}));
}

TEST(ZtListTest, AppendAllCopiesLiveElementsAndEndsOnItself) {
  ZtList<int> list, other;
  list.append(1).append(2);
  other.appendAll(list).appendAll(other);
  EXPECT_EQ(elements(other), (std::vector<int>{1, 2, 1, 2}));
  EXPECT_EQ(elements(list), (std::vector<int>{1, 2}));
  EXPECT_EQ(other.indexOf(2), 1);
  EXPECT_EQ(other.indexOf(7), -1);
}

TEST(ZtListTest, ArraysAsElementsAreCopiedAndDestroyed) {
  ZtDArray<int> ids(3, 4);
  ZtList<ZtDArray<int>> lists;
  lists.append(ids);
  ids[0] = 9;
  ZtListIter<ZtDArray<int>> it(lists);
  EXPECT_EQ(it.data()->count(), 3);
  EXPECT_EQ((*it.data())[0], 4);
}

TEST(ZtListTest, ListsInsideAGrowingArrayKeepTheirElements) {
  int x = 0, y = 1;
  ZtArray<ZtList<int *>> lists;
  for (int i = 0; i < 100; ++i) {
    lists.setSize(i + 1);
    new (&lists[i]) ZtList<int *>;
    lists[i].append(i % 2 ? &y : &x);
  }
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(lists[i].count(), 1);
    EXPECT_EQ(**static_cast<int **>(lists[i][0]), i % 2);
  }
}

// Whether the text of s is shared with another string. Makes s private.
bool shared(ZtStr &s) {
  const char *before = s.cStr();
  s.setChar(0, before[0]);
  return s.cStr() != before;
}

TEST(ZtStrListTest, IndexOfAndReleaseOnDestruction) {
  ZtStr kept("kept");
  {
    ZtList<ZtStr> names;
    names.append("a").append(ZtStr()).append(kept).append("");
    EXPECT_EQ(names.indexOf("a"), 0);
    EXPECT_EQ(names.indexOf(ZtStr()), 1); // null only at a null element
    EXPECT_EQ(names.indexOf(""), 3);
    EXPECT_EQ(names.indexOf("absent"), -1);
    ZtList<ZtStr> noNull;
    noNull.append("").append("x");
    EXPECT_EQ(noNull.indexOf(ZtStr()), -1);
    EXPECT_EQ(noNull.indexOf(""), 0);
  }
  EXPECT_FALSE(shared(kept));
}

} // namespace
