#include "toolkit/containers/ZtSmallBlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

bool aligned(const void *p) {
  return reinterpret_cast<std::uintptr_t>(p) % zt::kSmallBlockAlignment == 0;
}

} // namespace

TEST(ZtSmallBlockPoolTest, FreedBlocksAreReusedLastFreedFirst) {
  // Enough blocks to span several slabs; each is filled to show that no two
  // overlap.
  constexpr int kCount = 10000;
  std::vector<char *> blocks;
  for (int i = 0; i < kCount; ++i) {
    char *b = static_cast<char *>(zt::allocateSmallBlock(24));
    ASSERT_TRUE(aligned(b));
    std::memset(b, i % 251, 24);
    blocks.push_back(b);
  }
  EXPECT_EQ(std::set<char *>(blocks.begin(), blocks.end()).size(),
            size_t(kCount));
  for (int i = 0; i < kCount; ++i)
    for (int k = 0; k < 24; ++k)
      ASSERT_EQ(static_cast<unsigned char>(blocks[i][k]), i % 251);

  for (int i = 0; i < kCount; ++i)
    zt::freeSmallBlock(blocks[i], 24);
  for (int i = kCount - 1; i >= kCount - 3; --i)
    EXPECT_EQ(zt::allocateSmallBlock(24), blocks[i]);
  // Another size class takes none of the freed blocks of this one.
  const std::set<char *> freed(blocks.begin(), blocks.end() - 3);
  void *other = zt::allocateSmallBlock(40);
  EXPECT_EQ(freed.count(static_cast<char *>(other)), 0u);
  zt::freeSmallBlock(other, 40);
  for (int i = kCount - 3; i < kCount; ++i)
    zt::freeSmallBlock(blocks[i], 24);
}

TEST(ZtSmallBlockPoolTest, SizesShareTheirClassAndLargeOnesUseTheHeap) {
  // 17 to 24 bytes are one class: a block freed as 24 serves 17.
  void *a = zt::allocateSmallBlock(24);
  zt::freeSmallBlock(a, 24);
  void *b = zt::allocateSmallBlock(17);
  EXPECT_EQ(a, b);
  zt::freeSmallBlock(b, 17);

  void *largest = zt::allocateSmallBlock(zt::kLargestSmallBlock);
  std::memset(largest, 1, zt::kLargestSmallBlock);
  zt::freeSmallBlock(largest, zt::kLargestSmallBlock);
  void *large = zt::allocateSmallBlock(zt::kLargestSmallBlock + 1);
  std::memset(large, 1, zt::kLargestSmallBlock + 1);
  zt::freeSmallBlock(large, zt::kLargestSmallBlock + 1);
  void *empty = zt::allocateSmallBlock(0);
  EXPECT_NE(empty, nullptr);
  zt::freeSmallBlock(empty, 0);
  zt::freeSmallBlock(nullptr, 24);
}
