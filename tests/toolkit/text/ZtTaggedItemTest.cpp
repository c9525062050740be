/*
 * Checks how readTaggedItem splits text into simple items (TAG: value) and block items (TAG { ...
 * }), and which message it leaves when it fails. Most tests hand a table to runCases, which reads
 * an input through a string stream, compares items and error with the table, then reads it again
 * through buffers of several sizes. The loop in tokenize relies on a protocol: false is a failure,
 * true with eof set means there was no further item, and true with eof clear delivers one. The
 * error text comes from the shared ztStatus, which tokenize empties first.
 */
#include "toolkit/text/ZtTaggedItem.h"

#include "TrickleBuf.h"

#include "toolkit/streams/ZtSStream.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;

struct Item {
  std::string tag, value;
  bool simple;
  bool operator==(const Item &o) const {
    return tag == o.tag && value == o.value && simple == o.simple;
  }
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails. PrintToString
// escapes line feeds and tabs, so values that differ just in blanks or line ends can be told
// apart.
void PrintTo(const Item &item, std::ostream *os) {
  *os << "{" << testing::PrintToString(item.tag) << ", "
      << testing::PrintToString(item.value)
      << (item.simple ? ", simple}" : ", block}");
}

// Items read before a failure stay in the list, so a case can expect both items and an error.
struct Outcome {
  std::vector<Item> items;
  std::string error; // the newest message when reading failed
};

// Gives an empty string when there is no message, which is what cases without an error expect.
std::string newestMessage() {
  ZtStatusMessage *head = ztStatus.head();
  return head ? std::string(head->text().cStr()) : std::string();
}

/// Reads items the way every keyword reader does: until a false result or
/// the end of the input after a true one.
Outcome tokenize(std::istream &in) {
  Outcome outcome;
  ztStatus.clear();
  // The bound turns a reader that makes no progress into a test failure instead of a hang; an
  // input must therefore hold fewer than 1000 items.
  for (int guard = 0; guard < 1000; ++guard) {
    ZtStr tag, value;
    bool simple = false;
    if (!readTaggedItem(in, tag, value, &simple)) {
      outcome.error = newestMessage();
      return outcome;
    }
    // Tested before the push because tag and value hold nothing new at the end. A last item
    // without a line feed must thus come back with eof still clear, or it would be lost here.
    if (in.eof())
      return outcome;
    outcome.items.push_back({tag.cStr(), value.cStr(), simple});
  }
  ADD_FAILURE() << "the reader does not end";
  return outcome;
}

Outcome tokenize(const std::string &text) {
  std::istringstream in(text);
  return tokenize(in);
}

/// The outcome of reading text through small stream buffers, when it
/// differs from reading it through a string stream.
void expectSameThroughSmallBuffers(const std::string &text,
                                   const Outcome &expected) {
  // The sizes make the buffer run out at different places, so that tags, braces and line ends get
  // split between refills.
  for (size_t areaSize : {0, 1, 7, 64}) {
    SCOPED_TRACE("get area of " + std::to_string(areaSize));
    TrickleBuf buf(text, areaSize);
    std::istream in(&buf);
    Outcome outcome = tokenize(in);
    EXPECT_EQ(expected.items, outcome.items);
    EXPECT_EQ(expected.error, outcome.error);
  }
}

struct Case {
  const char *name;
  // A std::string rather than a C string, so that an input can contain NUL bytes.
  std::string input;
  std::vector<Item> items;
  std::string error;
};

void runCases(const std::vector<Case> &cases) {
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = tokenize(c.input);
    EXPECT_EQ(c.items, outcome.items);
    EXPECT_EQ(c.error, outcome.error);
    // Passes the outcome of the string stream, not the expected values, so a failure inside points
    // to a dependence on buffering and not to a wrong table entry.
    expectSameThroughSmallBuffers(c.input, outcome);
  }
}

TEST(ReadTaggedItemTest, SimpleItems) {
  runCases({
      {"colon and value", "NAME: Arm\n", {{"NAME", "Arm", true}}, ""},
      {"surrounding blanks",
       "  \tNAME  :   a b  \n",
       {{"NAME", "a b", true}},
       ""},
      {"a hash in the value is text",
       "COLOR: 1 2 3 # red\n",
       {{"COLOR", "1 2 3 # red", true}},
       ""},
      {"colon wins over brace",
       "TAG { # see: below\n",
       {{"TAG { # see", "below", true}},
       ""},
      {"empty value", "EMPTY:\n", {{"EMPTY", "", true}}, ""},
      {"only the first colon splits", "A: b: c\n", {{"A", "b: c", true}}, ""},
      {"CR LF line end",
       "A: 1\r\nB: 2\r\n",
       {{"A", "1", true}, {"B", "2", true}},
       ""},
      {"continuation keeps the next line untrimmed",
       "NAME: first\\\n  second\n",
       {{"NAME", "first\n  second", true}},
       ""},
      {"continuation over three lines",
       "N: a\\\nb\\\nc\nM: d\n",
       {{"N", "a\nb\nc", true}, {"M", "d", true}},
       ""},
      {"a blank after the backslash ends the item",
       "N: a\\ \nM: b\n",
       {{"N", "a\\", true}, {"M", "b", true}},
       ""},
      {"comments and empty lines are skipped",
       "# head\n\n   \n  # x: y\nA: 1\n#\n",
       {{"A", "1", true}},
       ""},
  });
}

// Lines lose their indent but keep trailing blanks, and the outermost closing line is not part of
// the value. A brace opens a nested block if just blanks or a comment follow: "x { y" does not, so
// the next "}" closes B. A comment after a nested opener is kept, one after a nested closer is
// dropped. A continued line is copied raw, and its braces do not count.
TEST(ReadTaggedItemTest, BlockItems) {
  runCases({
      {"plain block", "B {\n  a\n  b\n}\n", {{"B", "a\nb\n", false}}, ""},
      {"comment after the opening brace",
       "B { # note\n a\n}\n",
       {{"B", "a\n", false}},
       ""},
      {"trailing blanks kept", "B {\n\t a  \n}\n", {{"B", "a  \n", false}}, ""},
      {"nested block",
       "OUTER {\n  INNER {\n    line\n  }\n}\n",
       {{"OUTER", "INNER {\nline\n}\n", false}},
       ""},
      {"nested opener with a comment",
       "B {\n C {  # note: x\n x\n } # end\n}\n",
       {{"B", "C {  # note: x\nx\n}\n", false}},
       ""},
      {"comment lines become empty lines",
       "B {\n a\n   # c\n b\n}\n",
       {{"B", "a\n\nb\n", false}},
       ""},
      {"a brace followed by text opens nothing",
       "B {\n x { y\n}\n",
       {{"B", "x { y\n", false}},
       ""},
      {"backslash and brace open a block",
       "B {\n\\{\nz\n}\n}\n",
       {{"B", "\\{\nz\n}\n", false}},
       ""},
      {"a brace inside a line is text",
       "B {\n a } b # c\n}\n",
       {{"B", "a } b # c\n", false}},
       ""},
      {"backslash continuation is copied raw",
       "B {\n a \\\n    raw # not } a comment {\n}\n",
       {{"B", "a \\\n    raw # not } a comment {\n", false}},
       ""},
      {"backslash before other text",
       "B {\n a\\b\n}\n",
       {{"B", "a\\b\n", false}},
       ""},
      {"CR LF pairs stay",
       "B {\r\n  a\r\n}\r\nC: 1\r\n",
       {{"B", "a\r\n", false}, {"C", "1", true}},
       ""},
      {"closing line with blanks and a comment",
       "B {\n a\n   }   # done\nC: 1\n",
       {{"B", "a\n", false}, {"C", "1", true}},
       ""},
      {"empty block", "B {\n}\n", {{"B", "", false}}, ""},
      {"items in sequence",
       "A: 1\nB {\n x\n}\nC: 3\n",
       {{"A", "1", true}, {"B", "x\n", false}, {"C", "3", true}},
       ""},
  });
}

// Errors inside a nested block name the outer tag B, since the nested lines are just part of its
// value. The percent signs must reach the message unchanged, which fails if input is used as a
// format string.
TEST(ReadTaggedItemTest, Errors) {
  runCases({
      {"neither colon nor brace",
       "A: 1\njust words\n",
       {{"A", "1", true}},
       "No ':' or '{' following tag 'just words'."},
      {"the line is pushed as plain text",
       "%s %n %d\n",
       {},
       "No ':' or '{' following tag '%s %n %d'."},
      {"text after the opening brace",
       "B { junk\n a\n}\n",
       {},
       "Invalid characters trailing '{' for 'B'."},
      {"text after the closing brace",
       "B {\n a\n} x\n",
       {},
       "Invalid character ('x') trailing '}' for 'B'."},
      {"text after a nested closing brace",
       "B {\n C {\n }x\n}\n",
       {},
       "Invalid character ('x') trailing '}' for 'B'."},
      {"unterminated block",
       "B {\n a\n",
       {},
       "Hit end of file without reading '}' for tag B"},
      {"unterminated nested block",
       "B {\n C {\n }\n",
       {},
       "Hit end of file without reading '}' for tag B"},
      {"nested closing brace at the end",
       "B {\n C {\n }",
       {},
       "Hit end of file without reading '}' for tag B"},
      {"comment line at the end",
       "B {\n # c",
       {},
       "Hit end of file without reading '}' for tag B"},
      {"tag with a percent sign",
       "%s {\n",
       {},
       "Hit end of file without reading '}' for tag %s"},
  });
}

// Also shows that the last argument may be null when the caller does not need to know the kind of
// item.
TEST(ReadTaggedItemTest, EndOfInputLeavesTheOutputsUntouched) {
  for (const char *text : {"", "# only\n\n  # comments\n", "\n\n"}) {
    std::istringstream in(text);
    ZtStr tag("old tag"), value("old value");
    EXPECT_TRUE(readTaggedItem(in, tag, value, nullptr));
    EXPECT_TRUE(in.eof());
    EXPECT_STREQ("old tag", tag.cStr());
    EXPECT_STREQ("old value", value.cStr());
  }
}

// The end of input finishes a simple item or a closing line, but not an open block. A backslash
// there has no line to join and is dropped, so "A: x\" gives "x".
TEST(ReadTaggedItemTest, LastLineWithoutLineFeedIsAnItem) {
  runCases({
      {"simple item", "A: 1\nB: 2", {{"A", "1", true}, {"B", "2", true}}, ""},
      {"block closed on the last line",
       "B {\n a\n}",
       {{"B", "a\n", false}},
       ""},
      {"closing comment on the last line",
       "B {\n a\n} # end",
       {{"B", "a\n", false}},
       ""},
      {"backslash at the end of the input", "A: x\\", {{"A", "x", true}}, ""},
      {"backslash on a continuation line at the end",
       "A: x\\\ny\\",
       {{"A", "x\ny", true}},
       ""},
      {"backslash then a final line feed", "A: x\\\n", {{"A", "x", true}}, ""},
      {"block line without line end",
       "B {\n a",
       {},
       "Hit end of file without reading '}' for tag B"},
  });
}

// The NUL is dropped and the line feed after it still ends the line: "a\0b" becomes "ab\n". The s
// suffix is needed, since a plain literal would be cut at its first NUL.
TEST(ReadTaggedItemTest, NulBytesDoNotJoinLines) {
  runCases({
      {"NUL in a block line",
       "B {\n a\0b\n c\n}\n"s,
       {{"B", "ab\nc\n", false}},
       ""},
      {"NUL before a closing brace",
       "B {\n\0}\nC: 1\n"s,
       {{"B", "", false}, {"C", "1", true}},
       ""},
  });
}

TEST(ReadTaggedItemTest, LongLinesCrossPieceBoundaries) {
  // Lengths close to 80 and 160, and one far longer, so that a word, indent or comment is cut at
  // differing points.
  for (size_t n : {78, 79, 80, 81, 159, 160, 10000}) {
    SCOPED_TRACE(n);
    const std::string word(n, 'w');
    const std::string blanks(n, ' ');
    runCases({
        {"long block line",
         "B {\n" + blanks + word + " { \n" + word + "\n}\n}\n",
         {{"B", word + " { \n" + word + "\n}\n", false}},
         ""},
        {"long closing comment",
         "B {\n a\n}  # " + word + ": x\nC: 1\n",
         {{"B", "a\n", false}, {"C", "1", true}},
         ""},
        {"long comment line",
         "B {\n # " + word + "\n}\n",
         {{"B", "\n", false}},
         ""},
        {"long simple item", "A: " + word + "\n", {{"A", word, true}}, ""},
        {"long CR LF lines",
         "B {\r\n" + word + "\r\n" + blanks + "}\r\nC: 1\r\n",
         {{"B", word + "\r\n", false}, {"C", "1", true}},
         ""},
    });
  }
}

// The first pass strips the indent at both levels and keeps the nested braces, leaving "NAME:
// m\nBODY {\nNAME: b\n}\n", which the second pass can split into two items.
TEST(ReadTaggedItemTest, BlockValueIsParsedAgainThroughAStringStream) {
  std::istringstream in("MODEL {\n  NAME: m\n  BODY {\n    NAME: b\n  }\n}\n");
  ZtStr tag, value;
  // Starts as the opposite of the expected result, so the reader has to write it.
  bool simple = true;
  ASSERT_TRUE(readTaggedItem(in, tag, value, &simple));
  EXPECT_FALSE(simple);
  ZtISStream inner(value.cStr());
  std::vector<Item> items = tokenize(inner).items;
  std::vector<Item> expected = {{"NAME", "m", true},
                                {"BODY", "NAME: b\n", false}};
  EXPECT_EQ(expected, items);
}

TEST(ReadTaggedItemTest, LongValuesReadInOnePiece) {
  // A 10 MB block and a 10 MB line (the time of reading them is measured by
  // the tokenizer benchmark).
  std::string body, line;
  while (body.size() < 10u << 20)
    body += "  VERTEX: 1.0 2.0 3.0\n";
  line.assign(10u << 20, 'x');
  const std::string text = "B {\n" + body + "}\nA: " + line + "\n";
  Outcome outcome = tokenize(text);
  // Fatal on a mismatch, because the checks below index both items.
  ASSERT_EQ(2u, outcome.items.size());
  std::string expected;
  // A body line has 22 characters, so the division gives the number of lines: 476626, the first
  // count to reach 10485760 bytes.
  for (size_t i = 0; i < body.size() / 22; ++i)
    expected += "VERTEX: 1.0 2.0 3.0\n";
  EXPECT_EQ(expected, outcome.items[0].value);
  EXPECT_EQ(line, outcome.items[1].value);
}

} // namespace
