#include "toolkit/streams/ZtSStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ZtOSStreamTest, EmptyStreamYieldsEmptyText) {
  ZtOSStream os;
  EXPECT_STREQ("", os.text());
  EXPECT_EQ(1024, os.sstreamBuf().capacity());
}

TEST(ZtOSStreamTest, TextGrowsOnlyWhenNeeded) {
  struct Case {
    size_t written;
    int32_t capacityBeforeText;
    int32_t capacityAfterText;
  };
  const Case cases[] = {
      {1023, 1024, 1024}, // room left for the NUL
      {1024, 1024, 2048}, // full put area: text grows to store the NUL
      {1025, 2048, 2048}, // one growth while writing
      {5000, 8192, 8192},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.written);
    ZtOSStream os;
    std::string expected;
    for (size_t i = 0; i < c.written; ++i) {
      char ch = char('a' + i % 26);
      os << ch;
      expected += ch;
    }
    EXPECT_EQ(c.capacityBeforeText, os.sstreamBuf().capacity());
    EXPECT_EQ(expected, os.text());
    EXPECT_EQ(c.capacityAfterText, os.sstreamBuf().capacity());
  }
}

TEST(ZtOSStreamTest, BulkWriteAndWritingAfterText) {
  ZtOSStream os;
  std::string big(100000, 'x');
  os << big;
  EXPECT_EQ(big, os.text());
  os << "yz" << 42;
  EXPECT_EQ(big + "yz42", os.text());
  EXPECT_TRUE(os.good());
}

TEST(ZtOSStreamTest, OverflowStoresTheCharacterItIsGiven) {
  // A direct sputc at a full put area goes through overflow, which must
  // store exactly the character it was given and report success.
  ZtOSStream os;
  for (int i = 0; i < 1024; ++i)
    os.put('.');
  EXPECT_EQ('Q', os.rdbuf()->sputc('Q'));
  std::string text = os.text();
  ASSERT_EQ(1025u, text.size());
  EXPECT_EQ('Q', text.back());
  EXPECT_TRUE(os.good());
}

TEST(ZtOSStreamTest, DumpShowsTheWrittenCharacters) {
  ZtOSStream os;
  os << "abc";
  testing::internal::CaptureStderr();
  os.sstreamBuf().dump();
  EXPECT_EQ("Buffer is 'abc'\n", testing::internal::GetCapturedStderr());
}

TEST(ZtISStreamTest, ReadsTheCallersTextInPlace) {
  const char *text = "12 abc 3.5\nrest";
  ZtISStream is(text);
  int i = 0;
  std::string word;
  double d = 0;
  is >> i >> word >> d;
  EXPECT_EQ(12, i);
  EXPECT_EQ("abc", word);
  EXPECT_EQ(3.5, d);
  std::string line;
  std::getline(is, line); // the rest of the first line
  std::getline(is, line);
  EXPECT_EQ("rest", line);
  EXPECT_EQ(std::char_traits<char>::eof(), is.get());
  EXPECT_TRUE(is.eof());
}

TEST(ZtISStreamTest, EmptyTextIsAtEndAtFirstRead) {
  ZtISStream is("");
  EXPECT_EQ(std::char_traits<char>::eof(), is.get());
  EXPECT_TRUE(is.eof());
}

TEST(ZtISStreamTest, PutBackOfTheSameCharacterWorks) {
  ZtISStream is("ab");
  EXPECT_EQ('a', is.get());
  is.putback('a');
  EXPECT_TRUE(is.good());
  EXPECT_EQ('a', is.get());
  is.putback('x'); // would change the caller's text: refused
  EXPECT_TRUE(is.bad());
}

} // namespace
