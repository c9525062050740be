#include "toolkit/containers/ZtOptional.h"

#include <gtest/gtest.h>

namespace {

struct Color {
  float r = 0, g = 0, b = 0;
};

TEST(ZtOptionalTest, NewSetClearAndAssign) {
  ZtOptional<int> id;
  EXPECT_TRUE(id.isNull());
  id.set(7);
  EXPECT_FALSE(id.isNull());
  EXPECT_EQ(*id.value(), 7);

  ZtOptional<int> copy(id), target;
  EXPECT_EQ(*copy.value(), 7);
  target = 3;
  target = ZtOptional<int>(); // a source without a value
  EXPECT_TRUE(target.isNull());
  target = id;
  EXPECT_FALSE(target.isNull());
  EXPECT_EQ(*target.value(), 7);

  id.setNull();
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(*id.value(), 0); // the storage is reset

  ZtOptional<Color> ambient;
  *ambient.storage() = Color{1, 2, 3}; // written without the flag
  EXPECT_TRUE(ambient.isNull());
  ambient.set(Color{0.5f, 0.25f, 1});
  ZtOptional<Color> other;
  other = ambient;
  EXPECT_EQ(other.value()->g, 0.25f);
}

} // namespace
