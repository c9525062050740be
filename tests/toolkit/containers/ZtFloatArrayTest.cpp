#include "toolkit/containers/ZtFloatArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ZtFloatArrayTest, RunsAccumulateTheOffset) {
  ZtFloatArray halves(3, 1.0f, 0.5f);
  ASSERT_EQ(halves.count(), 3);
  EXPECT_EQ(halves[0], 1.0f);
  EXPECT_EQ(halves[1], 1.5f);
  EXPECT_EQ(halves[2], 2.0f);

  ZtFloatArray tenths(30, 0.0f, 0.1f);
  float offset = 0.0f;
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(tenths[i], offset);
    offset += 0.1f;
  }
  EXPECT_NE(tenths[29], 29 * 0.1f); // repeated additions round differently
}

TEST(ZtFloatArrayTest, ArithmeticAndDivisionByZero) {
  ZtFloatArray a(3, 1.0f, 1.0f); // 1 2 3
  ZtFloatArray b(2, 2.0f, 0.0f); // 2 2
  ZtFloatArray r = a * b;
  EXPECT_EQ(r[0], 2.0f);
  EXPECT_EQ(r[1], 4.0f);
  EXPECT_EQ(r[2], 3.0f);
  ZtFloatArray z = (a - 1.0f) / 0.0f; // 0/0, 1/0, 2/0
  EXPECT_TRUE(std::isnan(z[0]));
  EXPECT_EQ(z[1], std::numeric_limits<float>::infinity());
  EXPECT_TRUE(a + 0.5f == ZtFloatArray(3, 1.5f, 1.0f));
}

TEST(ZtFloatArrayTest, NaNNeverComparesEqual) {
  ZtFloatArray a(2, 1.0f, 0.0f);
  EXPECT_TRUE(a == 1.0f);
  EXPECT_TRUE(a == a);
  a[1] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(a == a);
  EXPECT_FALSE(a == 1.0f);
  EXPECT_TRUE(ZtFloatArray() == a);
}

} // namespace
