//===- tests/tool/vertices/ZaPositionIndexerTest.cpp - Element positions --===//

#include "tool/vertices/ZaPositionIndexer.h"

#include "model/ZaPolygon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

const ZaPolygon *fake(std::uintptr_t i) {
  // Addresses of the spacing of real polygons; never dereferenced.
  return reinterpret_cast<const ZaPolygon *>(0x10000 + 96 * i);
}

TEST(PositionIndexerTest, AgreesWithAMapThroughRemovalsAndMoves) {
  // A model array's removals: the element at a position leaves, the last
  // element moves into its place, and now and then one is appended.
  const int n = 5000;
  ZtDArray<ZaPolygon *> array;
  array.setSize(n);
  for (int i = 0; i < n; ++i)
    array[i] = const_cast<ZaPolygon *>(fake(std::uintptr_t(i)));
  zatool::PositionIndexer<ZaPolygon> indexer(array, 1);
  std::unordered_map<const ZaPolygon *, int> expected;
  std::vector<const ZaPolygon *> live(array.begin(), array.end());
  for (int i = 0; i < n; ++i)
    expected[live[std::size_t(i)]] = i;

  std::mt19937 random(5);
  std::uintptr_t next = n;
  for (int step = 0; step < 20000 && !live.empty(); ++step) {
    if (step % 3 == 0) { // append one
      const ZaPolygon *e = fake(next++);
      indexer.moved(e, int(live.size()));
      expected[e] = int(live.size());
      live.push_back(e);
    }
    std::size_t k = random() % live.size();
    const ZaPolygon *gone = live[k];
    ASSERT_EQ(indexer.indexOf(gone), int(k));
    indexer.removed(gone);
    expected.erase(gone);
    if (k + 1 < live.size()) {
      live[k] = live.back();
      indexer.moved(live[k], int(k));
      expected[live[k]] = int(k);
    }
    live.pop_back();
    EXPECT_EQ(indexer.indexOf(gone), -1);
  }
  for (const auto &e : expected)
    ASSERT_EQ(indexer.indexOf(e.first), e.second);
  indexer.removed(fake(next + 7)); // not held: nothing happens
  EXPECT_EQ(indexer.indexOf(fake(next + 7)), -1);
}

} // namespace
