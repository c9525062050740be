#include "toolkit/containers/ZtIntArray.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

ZtIntArray ints(const std::vector<int> &v) {
  ZtIntArray a;
  a.setSize(int(v.size()));
  for (int i = 0; i < a.count(); ++i)
    a[i] = v[i];
  return a;
}

std::vector<int> values(const ZtIntArray &a) {
  return std::vector<int>(a.begin(), a.end());
}

TEST(ZtIntArrayTest, Runs) {
  EXPECT_EQ(values(ZtIntArray(5, 10, -3)), (std::vector<int>{10, 7, 4, 1, -2}));
  EXPECT_EQ(values(ZtIntArray(3, 3, -1)), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(values(ZtIntArray(3, INT_MAX, 1)),
            (std::vector<int>{INT_MAX, INT_MIN, INT_MIN + 1}));
  ZtIntArray empty(0, 1, 1);
  EXPECT_EQ(empty.count(), 0);
  EXPECT_EQ(empty.data(), nullptr);
}

TEST(ZtIntArrayTest, ScalarArithmeticEdgeCases) {
  struct Case {
    char op;
    std::vector<int> in;
    int s;
    std::vector<int> out;
  };
  const Case cases[] = {
      {'/', {7, -7}, 2, {3, -3}},
      {'/', {7, INT_MIN}, 0, {0, 0}},
      {'/', {INT_MIN, 5}, -1, {INT_MIN, -5}},
      {'+', {INT_MAX, 1}, 1, {INT_MIN, 2}},
      {'-', {INT_MIN}, 1, {INT_MAX}},
      {'*', {INT_MAX, -3}, 2, {-2, -6}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.op);
    ZtIntArray a = ints(c.in);
    ZtIntArray r;
    switch (c.op) {
    case '+':
      r = a + c.s;
      a += c.s;
      break;
    case '-':
      r = a - c.s;
      a -= c.s;
      break;
    case '*':
      r = a * c.s;
      a *= c.s;
      break;
    default:
      r = a / c.s;
      a /= c.s;
      break;
    }
    EXPECT_EQ(values(a), c.out);
    EXPECT_EQ(values(r), c.out);
  }
}

TEST(ZtIntArrayTest, ElementwiseArithmeticTakesTheLeftLength) {
  ZtIntArray three = ints({1, 2, 3});
  ZtIntArray five = ints({10, 20, 30, 40, 50});
  ZtIntArray sum = three + five;
  EXPECT_EQ(values(sum), (std::vector<int>{11, 22, 33}));
  EXPECT_EQ(values(three), (std::vector<int>{1, 2, 3})); // operands unchanged
  // A shorter right operand is never read past its end.
  ZtIntArray product = five * three;
  EXPECT_EQ(values(product), (std::vector<int>{10, 40, 90, 40, 50}));
  ZtIntArray q = ints({8, INT_MIN, 5});
  q /= ints({0, -1, 2});
  EXPECT_EQ(values(q), (std::vector<int>{0, INT_MIN, 2}));
  q -= q;
  EXPECT_TRUE(q == 0);
}

TEST(ZtIntArrayTest, Equality) {
  ZtIntArray empty, oneTwo = ints({1, 2}), oneTwoThree = ints({1, 2, 3});
  EXPECT_TRUE(empty == 5);
  EXPECT_TRUE(empty == oneTwo);
  EXPECT_TRUE(oneTwo == oneTwoThree);
  EXPECT_FALSE(oneTwoThree == oneTwo);
  EXPECT_FALSE(oneTwo == ints({1, 3}));
  EXPECT_TRUE(ints({4, 4}) == 4);
  EXPECT_FALSE(ints({4, 5}) == 4);
}

} // namespace
