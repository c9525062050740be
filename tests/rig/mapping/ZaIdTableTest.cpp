// The table of values by body id: ids far beyond the number of entries are
// hashed and move into the array as it grows; every id finds its entry.

#include "rig/mapping/ZaIdTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

struct Entry;

Entry *entry(int i) {
  return reinterpret_cast<Entry *>(std::uintptr_t(i) * 16 + 16);
}

TEST(ZaIdTable, ArrayAndHashAgree) {
  zarig::IdTable<Entry *> index;
  const std::vector<int> sparse = {1000, INT_MAX, 70};
  for (int id : sparse)
    index.set(id, entry(id));
  for (int id = 0; id < 900; ++id)
    if (id != 70)
      index.set(id, entry(id));
  index.set(901, entry(901));
  for (int id : sparse)
    EXPECT_EQ(index.find(id), entry(id)) << id;
  for (int id = 0; id <= 901; ++id) {
    if (id != 900) {
      EXPECT_EQ(index.find(id), entry(id)) << id;
    }
  }
  EXPECT_EQ(index.find(900), nullptr);
  EXPECT_EQ(index.find(-5), nullptr);
  EXPECT_EQ(index.find(5000), nullptr);

  index.erase(1000);
  index.erase(3);
  index.set(4, nullptr);
  EXPECT_EQ(index.find(1000), nullptr);
  EXPECT_EQ(index.find(3), nullptr);
  EXPECT_EQ(index.find(4), nullptr);
  EXPECT_EQ(index.find(5), entry(5));
  index.clear();
  EXPECT_EQ(index.find(5), nullptr);
  EXPECT_EQ(index.find(INT_MAX), nullptr);
}

} // namespace
