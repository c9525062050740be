#include "toolkit/text/ZtWordWrap.h"

#include <gtest/gtest.h>

namespace {

TEST(ZtWordWrapTest, Wraps) {
  struct Case {
    const char *text;
    int width;
    int tabWidth;
    const char *expected;
  };
  Case cases[] = {
      {"aaaa bbbb cccc", 10, 8, "aaaa bbbb\ncccc"},
      {"aaaa bbbb", 10, 8, "aaaa bbbb"},
      // A word longer than the width stays whole.
      {"aaaaaaaaaaaaaaa", 10, 8, "aaaaaaaaaaaaaaa"},
      {"aaaaaaaaaaaaaaa bb", 10, 8, "aaaaaaaaaaaaaaa\nbb"},
      {"ab aaaaaaaaaaaaaaa cd", 10, 8, "ab\naaaaaaaaaaaaaaa\ncd"},
      // Blanks and tabs at a break vanish.
      {"aaaa bbbb  \t  cccc", 9, 8, "aaaa bbbb\ncccc"},
      // Every line feed ends a line; empty lines survive.
      {"ab\ncd", 10, 8, "ab\ncd"},
      {"ab\n\ncd", 10, 8, "ab\n\ncd"},
      {"\nab", 10, 8, "\nab"},
      {"ab cd ef\ngh", 5, 8, "ab cd\nef\ngh"},
      // Tab stops.
      {"\tab cd", 10, 8, "\tab\ncd"},
      {"a\tb\tc", 8, 4, "a\tb\nc"},
      {"\tab cd", 10, 0, "\tab\ncd"},
      {"\tab cd", 10, -3, "\tab\ncd"},
      {"", 10, 8, ""},
  };
  for (const Case &c : cases) {
    ZtStr wrapped = wordWrap(ZtStr(c.text), c.width, c.tabWidth);
    EXPECT_STREQ(wrapped.cStr(), c.expected)
        << '"' << c.text << "\" " << c.width << ' ' << c.tabWidth;
  }
  EXPECT_TRUE(wordWrap(ZtStr(), 10, 8).isNull());
}

} // namespace
