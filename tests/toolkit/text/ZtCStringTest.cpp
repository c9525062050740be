/*
 * Pins down the edge cases of the C string helpers: the sign of comparisons, trimming, cutting to
 * a buffer's size and ownership of heap strings. Buffers are often filled with 'x' beforehand, so
 * the bytes a call has written can be told from those it left alone.
 */
#include "toolkit/text/ZtCString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(ZtCStringTest, CompareIgnoringCase) {
  // The result is the second character minus the first, the reverse of strcmp's sign: "abc"
  // against "abd" gives +1. The characters are subtracted as written, without folding, so 'd'
  // against 'C' gives 67 - 100 = -33.
  struct {
    const char *a, *b;
    int expected;
  } cases[] = {
      {"Hello", "hELLO", 0},     {"", "", 0},        {"abc", "abd", 'd' - 'c'},
      {"abd", "ABC", 'C' - 'd'}, {"ab", "abc", 'c'}, {"abc", "ab", -'c'},
  };
  for (const auto &c : cases)
    EXPECT_EQ(strcmpNoCase(c.a, c.b), c.expected) << c.a << " " << c.b;

  EXPECT_EQ(strncmpNoCase("abcX", "ABCy", 3), 0);
  EXPECT_EQ(strncmpNoCase("abcX", "ABCy", 4), 'y' - 'X');
  EXPECT_EQ(strncmpNoCase("a", "b", 0), 0);
  // A negative count does not act like 0: the characters are still compared.
  EXPECT_EQ(strncmpNoCase("a", "c", -1), 'c' - 'a');
}

TEST(ZtCStringTest, FindAndTrim) {
  char text[] = "a/b/c";
  EXPECT_EQ(findLastCharC(text, '/'), text + 3);
  EXPECT_EQ(findLastCharC(text, 'x'), nullptr);
  // Unlike strrchr, the search does not find the terminating null.
  EXPECT_EQ(findLastCharC(text, '\0'), nullptr);

  char both[] = " \t word  \n";
  EXPECT_STREQ(trimC(both), "word");
  char left[] = "  x ";
  EXPECT_STREQ(trimLeftC(left), "x ");
  char right[] = "  x \r\n";
  EXPECT_STREQ(trimRightC(right), "  x");
  char blank[] = " \t ";
  EXPECT_STREQ(trimC(blank), "");
}

TEST(ZtCStringTest, FormattingStaysWithinTheBuffer) {
  char buf[8];
  // As with snprintf, the result is the full length of "12-abcdef", 9, although only 7 characters
  // and the null fit.
  EXPECT_EQ(formatTo(buf, sizeof buf, "%d-%s", 12, "abcdef"), 9);
  EXPECT_STREQ(buf, "12-abcd");
}

TEST(ZtCStringTest, SizedCopiesAlwaysTerminate) {
  char buf[6];
  std::memset(buf, 'x', sizeof buf);
  EXPECT_STREQ(strcpySized(buf, sizeof buf, "abcdefgh"), "abcde");
  EXPECT_STREQ(strcpySized(buf, sizeof buf, "ab"), "ab");
  // The buffer holds "ab", so three more characters fit before the null.
  EXPECT_STREQ(strcatSized(buf, sizeof buf, "cdefg"), "abcde");
  EXPECT_STREQ(strcatSized(buf, sizeof buf, "z"), "abcde");

  std::memset(buf, 'x', sizeof buf);
  strncpySized(buf, sizeof buf, "abcdefgh", 10);
  EXPECT_STREQ(buf, "abcde");
  std::memset(buf, 'x', sizeof buf);
  // With a count of 3, four bytes are written and the fifth stays untouched.
  strncpySized(buf, sizeof buf, "abcdefgh", 3);
  EXPECT_EQ(std::string(buf, 4), std::string("abc\0", 4));
  EXPECT_EQ(buf[4], 'x');
  std::memset(buf, 'x', sizeof buf);
  // A short source is padded with nulls up to the count, and one more ends the text: five bytes
  // for a count of 4.
  strncpySized(buf, sizeof buf, "a", 4);
  EXPECT_EQ(std::string(buf, 6), std::string("a\0\0\0\0x", 6));

  // With size 0 there is no room even for the null, so nothing may be written.
  char none[1] = {'x'};
  strncpySized(none, 0, "abc", 3);
  strcpySized(none, 0, "abc");
  EXPECT_EQ(none[0], 'x');
}

TEST(ZtCStringTest, HeapStrings) {
  char *s = copyString("ab");
  ASSERT_NE(s, nullptr);
  // The block may move, so the old pointer must be replaced by the result.
  s = appendRealloc(s, "cd");
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s, "abcd");
  std::free(s);
  EXPECT_EQ(copyString(nullptr), nullptr);
}

} // namespace
