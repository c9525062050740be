/*
 * Checks the helpers that find what a group of names has in common, count names up and compare
 * texts by the numbers in them. The expectations sit in tables whose rows run through the same
 * calls, often with outputs preset to values that must be overwritten. Results go through show(),
 * so a null string cannot pass for an empty one.
 */
#include "toolkit/text/ZtStrUtil.h"

#include "toolkit/containers/ZtList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string show(const ZtStr &s) { return s.isNull() ? "<null>" : s.cStr(); }

// Names are compared only if at least two are left: a single name gives nothing, and an empty name
// does not count, so "", "abcz", "abdz" still yield "ab" and "z". Both strings start as "x" to
// show that old content is replaced even when nothing is found.
TEST(ZtStrUtilTest, CommonPrefixAndSuffixOfSets) {
  struct {
    std::set<ZtStr> names;
    const char *prefix, *suffix;
  } cases[] = {
      {{"abc"}, "", ""},
      {{"abc", "abd", "abx"}, "ab", ""},
      {{"abc", "xyz"}, "", ""},
      {{"", "abcz", "abdz"}, "ab", "z"},
      {{"ax.y", "bx.y"}, "", "x.y"},
      {{"left_arm", "left_leg", "left_x_arm"}, "left_", ""},
      {{}, "", ""},
  };
  for (const auto &c : cases) {
    ZtStr prefix("x"), suffix("x");
    EXPECT_EQ(show(prefix.commonPrefix(c.names)), c.prefix);
    EXPECT_EQ(show(suffix.commonSuffix(c.names)), c.suffix);
  }
}

// Equal texts at different addresses count as one name. The second list thus holds just "one.obj"
// and gives an empty suffix, which also has to replace the ".obj" from before.
TEST(ZtStrUtilTest, CommonSuffixOfAListCountsEqualStringsOnce) {
  ZtStr a("one.obj"), b("two.obj"), c("one.obj");
  ZtList<ZtStr *> list;
  list.append(&a).append(&b).append(&c);
  ZtStr suffix;
  EXPECT_EQ(show(suffix.commonSuffix(list)), ".obj");
  ZtList<ZtStr *> same;
  same.append(&a).append(&c);
  EXPECT_EQ(show(suffix.commonSuffix(same)), "");
}

// Prefix and suffix must fit side by side into the shortest name. "aba" and "abba" share "ab" and
// "ba", but 2 + 2 is more than 3, so both shrink to "a".
TEST(ZtStrUtilTest, PrefixAndSuffixNeverOverlap) {
  struct {
    std::set<ZtStr> names;
    const char *prefix, *suffix;
  } cases[] = {
      {{"ab", "abab"}, "", ""},
      {{"a_1_z", "a_2_z"}, "a_", "_z"},
      {{"aa", "aXa"}, "a", "a"},
      {{"aba", "abba"}, "a", "a"},
  };
  for (const auto &c : cases) {
    ZtStr prefix, suffix;
    commonPrefixAndSuffix(prefix, suffix, c.names);
    EXPECT_EQ(show(prefix), c.prefix);
    EXPECT_EQ(show(suffix), c.suffix);
  }
}

// A name without digits counts as number 1, so "arm" is followed by "arm2". Leading zeros are
// dropped. The split number stops at the largest int, yet the next name still carries through all
// twenty nines, so it cannot be built from that int.
TEST(ZtStrUtilTest, NumberedNames) {
  struct {
    const char *name, *base;
    int number;
    const char *next;
  } cases[] = {
      {"arm", "arm", 1, "arm2"},
      {"arm12", "arm", 12, "arm13"},
      {"arm007", "arm", 7, "arm8"},
      {"arm9", "arm", 9, "arm10"},
      {"42", "", 42, "43"},
      {"a000", "a", 0, "a1"},
      {"x99999999999999999999", "x", 2147483647, "x100000000000000000000"},
  };
  for (const auto &c : cases) {
    int number = -1;
    ZtStr base;
    EXPECT_EQ(show(base.splitTrailingNumber(&number, c.name)), c.base);
    EXPECT_EQ(number, c.number) << c.name;
    EXPECT_EQ(show(nextNumberedName(c.name)), c.next);
  }
}

TEST(ZtStrUtilTest, DigitsAndLeadingNumbers) {
  int index = -1;
  EXPECT_TRUE(ZtStr("ab3c").findFirstDigit(&index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(ZtStr("abc").findFirstDigit(&index));
  EXPECT_EQ(index, 2);

  struct {
    const char *text;
    bool ok;
    int value, used;
  } cases[] = {
      {"12ab", true, 12, 2},
      {"  -7x", true, -7, 4},
      {"abc", true, 0, 0},
      {"", true, 0, 0},
      {"99999999999", false, 2147483647, 11},
      {"-99999999999999999999999", false, -2147483647 - 1, 24},
  };
  for (const auto &c : cases) {
    int value = 5, used = 5;
    EXPECT_EQ(ZtStr(c.text).leadingNumber(&value, &used), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(used, c.used) << c.text;
  }
}

// Runs of digits compare by value, so 2 comes before 10 and 7 equals 007. After equal numbers the
// comparison goes on, which lets 'b' and 'c' decide between "a007b" and "a7c".
TEST(ZtStrUtilTest, NaturalCompare) {
  struct {
    const char *a, *b;
    int sign;
  } cases[] = {
      {"frame2", "frame10", -1}, {"frame10", "frame2", 1},
      {"frame7", "frame007", 0}, {"a007b", "a7c", -1},
      {"a7", "a7x", -1},         {"a7x", "a7", 1},
      {"abc", "abd", -1},        {"a1", "b1", -1},
      {"x1", "xy1", -1},         {"same", "same", 0},
      {"a2b10", "a2b9", 1},
  };
  for (const auto &c : cases) {
    int result = naturalCompare(c.a, c.b);
    // Reduces the result to its sign, as the table fixes no size. The check after the loop does:
    // differing numbers give -1, not their difference.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " " << c.b;
  }
  EXPECT_EQ(naturalCompare("n2", "n10"), -1);
}

} // namespace
