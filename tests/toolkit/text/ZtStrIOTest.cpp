/*
 * Tests the stream input of ZtStr with fixed inputs and written-out results, along with dedent and
 * stream output. readLine tells an empty line from the end of the input by returning the null
 * string for the end, while readWord and readChars give an empty string when they find nothing.
 * Special stream buffers stand in for a failing device, for lines too long to keep in memory as
 * test data and for streams that cannot take a character back.
 */
#include "toolkit/text/ZtStr.h"

#include "TrickleBuf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every line readLine returns until the null string.
std::vector<std::string> readAllLines(std::istream &in) {
  std::vector<std::string> lines;
  // Starts non-null, so the null string checked at the end must come from readLine, even when the
  // input is empty.
  ZtStr line("sentinel");
  while (line.readLine(in)) {
    EXPECT_FALSE(line.isNull());
    lines.push_back(line.cStr());
    // Ends the loop if readLine never reports the end; the null check below then fails.
    if (lines.size() > 100)
      break;
  }
  EXPECT_TRUE(line.isNull());
  return lines;
}

TEST(ZtStrIOTest, ReadLine) {
  std::string l255(255, 'x');
  std::string l300(300, 'y');
  // With its CR this is exactly 255 characters, one full chunk.
  std::string l254cr = std::string(254, 'z') + "\r";
  struct Case {
    std::string input;
    std::vector<std::string> lines;
  };
  Case cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      // A last line without a line feed is not lost.
      {"a\r\nb", {"a", "b"}},
      {"last", {"last"}},
      {"a\rb\n", {"a\rb"}},
      {l300 + "\n" + "next\n", {l300, "next"}},
      {l300, {l300}},
      {l255 + "\n" + "next\n", {l255, "next"}},
      {l255, {l255}},
      // A CR after a full chunk ends the line together with its LF.
      {l255 + "\r\n" + "next\n", {l255, "next"}},
      {l255 + "\r" + "next\n", {l255, "next"}},
      // A CR that ends a full chunk is dropped.
      {l254cr + "\n" + "next\n", {std::string(254, 'z'), "next"}},
      {std::string(600, 'w') + "\r\n", {std::string(600, 'w')}},
  };
  for (const Case &c : cases) {
    std::istringstream in(c.input);
    EXPECT_EQ(readAllLines(in), c.lines) << c.input.substr(0, 20);
  }
}

TEST(ZtStrIOTest, ReadLineLeavesEndOfFileForTheNullString) {
  std::istringstream in("KEY: value");
  ZtStr line;
  ASSERT_TRUE(line.readLine(in));
  EXPECT_STREQ(line.cStr(), "KEY: value");
  // Reading this line ran into the end, but the end bit is held back. Otherwise a loop testing eof
  // would lose the last line.
  EXPECT_FALSE(in.eof());
  EXPECT_FALSE(line.readLine(in));
  EXPECT_TRUE(line.isNull());
  EXPECT_TRUE(in.eof());

  std::istringstream ended("a\n");
  ASSERT_TRUE(line.readLine(ended));
  EXPECT_FALSE(ended.eof());
  EXPECT_FALSE(line.readLine(ended));
  EXPECT_TRUE(ended.eof());
}

// A buffer that delivers some characters and then fails with an exception,
// which sets the stream's bad bit.
class FailingBuf : public std::streambuf {
public:
  explicit FailingBuf(std::string text) : text_(std::move(text)) {
    // Points the get area at the member, not the parameter, whose text has been moved away.
    setg(&text_[0], &text_[0], &text_[0] + text_.size());
  }

protected:
  int_type underflow() override { throw std::runtime_error("device lost"); }

private:
  std::string text_;
};

TEST(ZtStrIOTest, BadStreamEndsReading) {
  FailingBuf buf("partial");
  std::istream in(&buf);
  ZtStr line("x");
  // The seven characters delivered before the failure do not count as a line.
  EXPECT_FALSE(line.readLine(in));
  EXPECT_TRUE(line.isNull());
  EXPECT_TRUE(in.bad());
  EXPECT_FALSE(line.readLine(in));

  std::istringstream marked("a\nb\n");
  marked.setstate(std::ios::badbit);
  EXPECT_FALSE(line.readLine(marked));
  EXPECT_TRUE(line.isNull());
}

/// A stream buffer of a prefix, count copies of one character and a
/// suffix, made up as they are read.
class RepeatBuf : public std::streambuf {
public:
  RepeatBuf(std::string prefix, char c, std::int64_t count, std::string suffix)
      : prefix(std::move(prefix)), run(size_t(1) << 16, c), count(count),
        suffix(std::move(suffix)) {
    // this-> is needed: the plain name means the parameter, which is already moved from.
    setg(&this->prefix[0], &this->prefix[0],
         &this->prefix[0] + this->prefix.size());
  }

protected:
  // Called when the get area is used up. It hands out the repeated characters in blocks of up to
  // 65536, then the suffix once, then the end: a count of 65537 gives blocks of 65536 and 1. The
  // same block is reused, so a line of two billion characters takes no such memory here.
  int_type underflow() override {
    if (count > 0) {
      const std::int64_t n = std::min<std::int64_t>(count, run.size());
      count -= n;
      setg(&run[0], &run[0], &run[0] + n);
    } else if (!suffixGiven && !suffix.empty()) {
      setg(&suffix[0], &suffix[0], &suffix[0] + suffix.size());
      suffixGiven = true;
    } else {
      return traits_type::eof();
    }
    // Converts through the traits so that a byte of 0xFF is not taken for the end.
    return traits_type::to_int_type(*gptr());
  }

private:
  std::string prefix, run;
  std::int64_t count;
  std::string suffix;
  bool suffixGiven = false;
};

// A line longer than a string holds fails and sets the fail bit; its text
// is cut at the leading NUL, so only its length counts here.
TEST(ZtStrIOTest, ReadLineRefusesOverlongLine) {
  const std::int64_t most = INT32_MAX;
  {
    // The NUL and most - 1 characters make INT32_MAX in all, the longest line accepted; the second
    // buffer holds one more.
    RepeatBuf buf(std::string(1, '\0'), 'x', most - 1, "\nnext\n");
    std::istream in(&buf);
    ZtStr line("old");
    ASSERT_TRUE(line.readLine(in));
    EXPECT_STREQ(line.cStr(), "");
    // The line feed was consumed with the long line, so the next one starts cleanly.
    ASSERT_TRUE(line.readLine(in));
    EXPECT_STREQ(line.cStr(), "next");
  }
  {
    RepeatBuf buf(std::string(1, '\0'), 'x', most, "\nnext\n");
    std::istream in(&buf);
    ZtStr line("old");
    EXPECT_FALSE(line.readLine(in));
    EXPECT_TRUE(line.isNull());
    EXPECT_TRUE(in.fail());
    // Only the fail bit may be set, which tells a line that is too long from the end of the input
    // or a broken stream.
    EXPECT_FALSE(in.eof() || in.bad());
  }
}

TEST(ZtStrIOTest, ReadWordRefusesOverlongWord) {
  RepeatBuf buf(std::string(1, '\0'), 'x', INT32_MAX, " next");
  std::istream in(&buf);
  ZtStr word("old");
  EXPECT_FALSE(word.readWord(in));
  // Unlike readLine, which gives the null string, an overlong word leaves an empty one.
  EXPECT_STREQ(word.cStr(), "");
  EXPECT_TRUE(in.fail());
  EXPECT_FALSE(in.eof() || in.bad());
}

TEST(ZtStrIOTest, ReadWord) {
  std::istringstream in("  ab cd");
  ZtStr word;
  EXPECT_TRUE(word.readWord(in));
  EXPECT_STREQ(word.cStr(), "ab");
  // The blank that ends a word stays in the stream.
  EXPECT_EQ(in.peek(), ' ');
  EXPECT_TRUE(word.readWord(in));
  EXPECT_STREQ(word.cStr(), "cd");
  // The word ended at the end of the input, which still counts as success.
  EXPECT_FALSE(in.fail());
  EXPECT_FALSE(word.readWord(in));
  EXPECT_STREQ(word.cStr(), "");
  EXPECT_TRUE(in.eof());

  // A failed stream leaves the string unchanged.
  ZtStr kept("kept");
  // The stream is already at its end and failed, so nothing is read and the text stays.
  EXPECT_FALSE(kept.readWord(in));
  EXPECT_STREQ(kept.cStr(), "kept");

  std::string longWord(700, 'q');
  std::istringstream longIn(longWord + "\nnext");
  ZtStr a, b;
  longIn >> a >> b;
  EXPECT_EQ(std::string(a.cStr()), longWord);
  EXPECT_STREQ(b.cStr(), "next");
}

// A buffer without a get area that cannot take a character back.
class NoPutbackBuf : public TrickleBuf {
public:
  explicit NoPutbackBuf(std::string text) : TrickleBuf(std::move(text), 0) {}

protected:
  // Refusing makes unget set the bad bit, so a reader that takes the blank and tries to return it
  // would fail the test below.
  int_type pbackfail(int_type) override { return traits_type::eof(); }
};

TEST(ZtStrIOTest, ReadWordLeavesTheSpaceInAnUnbufferedStream) {
  NoPutbackBuf buf("ab cd");
  std::istream in(&buf);
  ZtStr word;
  EXPECT_TRUE(word.readWord(in));
  EXPECT_STREQ(word.cStr(), "ab");
  EXPECT_TRUE(in.good());
  EXPECT_EQ(in.peek(), ' ');
  EXPECT_TRUE(word.readWord(in));
  EXPECT_STREQ(word.cStr(), "cd");
}

TEST(ZtStrIOTest, ReadChars) {
  std::istringstream in("abcdef,gh");
  ZtStr s;
  // The count includes a closing NUL, so 4 reads three characters.
  s.readChars(in, 4, ',');
  EXPECT_STREQ(s.cStr(), "abc");
  s.readChars(in, 100, ',');
  EXPECT_STREQ(s.cStr(), "def");
  EXPECT_EQ(in.peek(), ',');
  // The delimiter comes first, so the result is empty but not null.
  s.readChars(in, 100, ',');
  EXPECT_FALSE(s.isNull());
  EXPECT_STREQ(s.cStr(), "");
  s.readChars(in, 1, ',');
  EXPECT_STREQ(s.cStr(), "");
}

TEST(ZtStrIOTest, Dedent) {
  struct Case {
    const char *text;
    const char *expected;
  };
  // The margin removed is what all non-empty lines share, compared character by character: "\t  a"
  // and "\t b" share a tab and one blank, leaving " a" and "b", while "  a" and "\tb" share
  // nothing. Line feeds before the first text go too.
  Case cases[] = {
      {"\n    a\n      b\n", "a\n  b\n"},
      {"\t  a\n\t  b", "a\nb"},
      {"\t  a\n\t b", " a\nb"},
      {"  a\n\n  b", "a\n\nb"},
      {"\n\n  a", "a"},
      {"a\n  b", "a\n  b"},
      {"  a\n\tb", "  a\n\tb"},
      {"", ""},
  };
  for (const Case &c : cases)
    EXPECT_STREQ(ZtStr(c.text).dedent().cStr(), c.expected) << c.text;
}

TEST(ZtStrIOTest, WriteText) {
  std::ostringstream out;
  out << ZtStr("abc") << '|' << ZtStr("");
  EXPECT_EQ(out.str(), "abc|");
}

} // namespace
