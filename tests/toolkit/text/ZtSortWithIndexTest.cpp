/*
 * Checks sortWithIndex, which sorts the strings between two inclusive positions and moves the
 * entries of an index array along with them. sortCopy numbers the index 0, 1, 2 and so on before
 * each sort, so afterwards an entry tells where its string stood. The cases cover both directions,
 * clipped and empty ranges, equal names and an index shorter than the strings.
 */
#include "toolkit/text/ZtSortWithIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

struct Sorted {
  std::vector<std::string> strings;
  std::vector<int> index;
};

Sorted sortCopy(const std::vector<std::string> &in, int mode, int lo, int hi) {
  ZtArray<ZtStr> strings;
  strings.resize(int(in.size()));
  ZtArray<int> index;
  index.setSize(int(in.size()));
  for (int i = 0; i < strings.count(); ++i) {
    strings[i] = in[i].c_str();
    index[i] = i;
  }
  sortWithIndex(strings, index, mode, lo, hi);
  Sorted out;
  for (int i = 0; i < strings.count(); ++i) {
    out.strings.push_back(strings[i].cStr());
    out.index.push_back(index[i]);
  }
  return out;
}

TEST(SortWithIndexTest, ModesRangesAndEqualNames) {
  struct Case {
    std::vector<std::string> in;
    int mode, lo, hi;
    std::vector<std::string> strings;
    std::vector<int> index;
  };
  // In mode 1, "b", "a", "c" becomes "c", "b", "a" with index 2, 0, 1: "c" stood at 2, "b" at 0
  // and "a" at 1.
  const Case cases[] = {
      {{"b", "a", "c"}, 0, 0, 2, {"a", "b", "c"}, {1, 0, 2}},
      {{"b", "a", "c"}, 1, 0, 2, {"c", "b", "a"}, {2, 0, 1}},
      {{"b", "a", "c"}, 0, 1, 1, {"b", "a", "c"}, {0, 1, 2}}, // one element
      {{"b", "a", "c"}, 0, 0, -1, {"b", "a", "c"}, {0, 1, 2}},
      {{"b", "a", "c"}, 0, 3, 9, {"b", "a", "c"}, {0, 1, 2}},
      {{"b", "a", "c"}, 2, 0, 2, {"b", "a", "c"}, {0, 1, 2}},   // no such mode
      {{"c", "b", "a"}, 0, -4, 40, {"a", "b", "c"}, {2, 1, 0}}, // clipped
      // Equal names: the index order follows from the middle-pivot passes.
      {{"b", "a", "b", "a"}, 0, 0, 3, {"a", "a", "b", "b"}, {1, 3, 2, 0}},
      {{"B", "a", "_"}, 0, 0, 2, {"B", "_", "a"}, {0, 2, 1}}, // byte order
      {{}, 0, 0, 0, {}, {}},
  };
  for (const Case &c : cases) {
    Sorted got = sortCopy(c.in, c.mode, c.lo, c.hi);
    EXPECT_EQ(got.strings, c.strings);
    EXPECT_EQ(got.index, c.index);
  }
}

TEST(SortWithIndexTest, IndexGivesTheFormerPositions) {
  std::vector<std::string> names;
  // The fixed seed gives the same names on every run, and 5000 names drawn from 1000 numbers must
  // contain duplicates.
  std::mt19937 random(7);
  for (int i = 0; i < 5000; ++i)
    names.push_back("slider" + std::to_string(random() % 1000));
  Sorted got = sortCopy(names, 0, 0, int(names.size()) - 1);
  std::vector<std::string> expected = names;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got.strings, expected);
  // Compares the names the index points at, not the index values, because duplicates may come out
  // in an order this test does not fix.
  for (size_t k = 0; k < names.size(); ++k)
    ASSERT_EQ(names[got.index[k]], got.strings[k]);
}

TEST(SortWithIndexTest, ShortIndexLimitsTheRange) {
  ZtArray<ZtStr> strings;
  strings.resize(3);
  strings[0] = "c";
  strings[1] = "b";
  strings[2] = "a";
  // Two entries cut the range 0 to 2 down to 0 to 1, so "a" stays last although it is the
  // smallest.
  ZtArray<int> index(2, 0);
  sortWithIndex(strings, index, 0, 0, 2);
  EXPECT_EQ(strings[0], "b");
  EXPECT_EQ(strings[1], "c");
  EXPECT_EQ(strings[2], "a");
}

} // namespace
