/*
 * Checks the readers that take one value at a time off the front of a ZtStr and report failures to
 * the shared ztStatus. Most tests hand a table to runCases(), which clears the messages, calls an
 * adapter and compares the return value, the output as text, the rest of the string and the newest
 * message. Outputs start from a recognisable value, so a failed read shows whether it wrote
 * anything. Later tests cover comments, word shapes and points, and the last one chains several
 * readers on one line.
 */
#include "toolkit/text/ZtStr.h"

#include "toolkit/containers/ZtDoubleLinkedList.h"
#include "toolkit/math/ZtPoint.h"
#include "toolkit/text/ZtStatus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// The head of the status list is the newest message. No message gives an empty text, so an empty
// expectation means that nothing may be reported.
std::string newestMessage() {
  ZtStatusMessage *head = ztStatus.head();
  return head ? std::string(head->text().cStr()) : std::string();
}

/// One call of a reader on a text: what it returned, what it read (as
/// text), what is left of the string and the message it pushed.
struct Case {
  const char *text;
  bool ok;
  std::string read; // the output after the call, as text
  const char *rest; // null: the string became null
  const char *message;
};

using Reader = std::function<bool(ZtStr &, std::string &)>;

void runCases(const char *name, const Reader &reader,
              std::initializer_list<Case> cases) {
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(name) + " on \"" + c.text + "\"");
    // The messages outlive a call, so without this a silent reader would be blamed for the message
    // of the row before.
    ztStatus.clear();
    ZtStr s(c.text);
    std::string read;
    EXPECT_EQ(c.ok, reader(s, read));
    EXPECT_EQ(c.read, read);
    if (c.rest)
      EXPECT_STREQ(c.rest, s.cStr());
    else
      EXPECT_TRUE(s.isNull());
    EXPECT_EQ(c.message, newestMessage());
  }
}

/// Runs a number reader whose output starts as the sentinel 77.
template <typename T, typename F> Reader numberReader(F read) {
  // The output is turned into text on failure too, so "77" in a table means the reader did not
  // write. T cannot be deduced and is named by the caller; the reader is captured by value because
  // the returned function outlives this call.
  return [read](ZtStr &s, std::string &out) {
    T value = T(77);
    bool ok = read(s, &value);
    out = std::to_string(value);
    return ok;
  };
}

TEST(ZtStrValueReadersTest, Integers) {
  // Leading blanks are gone even after a failure, but the refused characters stay. The last row is
  // 2^32 + 1, which must be refused and not read as 1.
  runCases(
      "readInt",
      numberReader<int>([](ZtStr &s, int *v) { return s.readInt(v); }),
      {
          {"  -12x", true, "-12", "x", ""},
          {"42", true, "42", "", ""},
          {"x", false, "77", "x", "Invalid integer value."},
          {"  ", false, "77", "", "Invalid integer value."},
          {"2147483647 ", true, "2147483647", " ", ""},
          {"-2147483648", true, "-2147483648", "", ""},
          {" 2147483648", false, "77", "2147483648", "Invalid integer value."},
          {"4294967297", false, "77", "4294967297", "Invalid integer value."},
      });
  // Only decimal digits count here, so "0x10" reads 0 and stops at the x. The row with 9999999999
  // needs a 64-bit long.
  runCases(
      "readLong",
      numberReader<long>([](ZtStr &s, long *v) { return s.readLong(v); }),
      {
          {" 0x10", true, "0", "x10", ""},
          {"9999999999", true, "9999999999", "", ""},
          {"-", false, "0", "-", "Invalid integer value."}, // always written
      });
  // The prefix picks the base: 0x1F is 31, and a leading zero makes 017 octal, 15.
  runCases("readULong",
           numberReader<unsigned long>(
               [](ZtStr &s, unsigned long *v) { return s.readULong(v); }),
           {
               {" 0x1F rest", true, "31", " rest", ""},
               {"017", true, "15", "", ""},
               {"12", true, "12", "", ""},
               {"x", false, "77", "x",
                "Invalid integer value."}, // written only on success
           });
  // The limit is that of 32 bits: 4294967295 passes in decimal and hex, one more is refused. "-1"
  // is refused instead of wrapping round to the largest value.
  runCases(
      "readUInt", numberReader<unsigned>([](ZtStr &s, unsigned *v) {
        return s.readUInt(v);
      }),
      {
          {"4294967295", true, "4294967295", "", ""},
          {"0xffffffff", true, "4294967295", "", ""},
          {"4294967296", false, "77", "4294967296", "Invalid integer value."},
          {"-1", false, "77", "-1", "Invalid integer value."},
          {"q", false, "77", "q", "Invalid integer value."},
      });
  // The pointer type selects the 64-bit overload, whose upper limit is 2^64 - 1.
  runCases("readUInt 64",
           numberReader<std::uint64_t>(
               [](ZtStr &s, std::uint64_t *v) { return s.readUInt(v); }),
           {
               {"18446744073709551615", true, "18446744073709551615", "", ""},
               {"z", false, "77", "z", "Invalid integer value."},
           });
}

TEST(ZtStrValueReadersTest, FloatingPoint) {
  // Builds the same reader with reporting on or off, since the flag must change only the messages,
  // not the result or the rest.
  auto readDouble = [](bool report) {
    return [report](ZtStr &s, std::string &out) {
      double value = 77;
      bool ok = s.readDouble(&value, report);
      out = std::to_string(value);
      return ok;
    };
  };
  // std::to_string prints six decimals, hence "1.500000". A sign must touch its digits, and "inf"
  // is no number here. Blank text has a message of its own, unlike in the integer readers.
  runCases(
      "readDouble", readDouble(true),
      {
          {" 1.5abc", true, "1.500000", "abc", ""},
          {"-2e3 4", true, "-2000.000000", " 4", ""},
          {".25", true, "0.250000", "", ""},
          {"abc", false, "77.000000", "abc", "Invalid floating point value."},
          {"inf", false, "77.000000", "inf", "Invalid floating point value."},
          {"- 1", false, "77.000000", "- 1", "Invalid floating point value."},
          {"  ", false, "77.000000", "", "No value given."},
      });
  runCases("readDouble silent", readDouble(false),
           {
               {"abc", false, "77.000000", "abc", ""},
               {"", false, "77.000000", "", ""},
           });
  runCases(
      "readFloat",
      numberReader<float>([](ZtStr &s, float *v) { return s.readFloat(v); }),
      {
          {"0.5 1", true, "0.500000", " 1", ""},
          {"", false, "77.000000", "", "No value given."},
          {"x1", false, "77.000000", "x1", "Invalid floating point value."},
      });
}

TEST(ZtStrValueReadersTest, Words) {
  // The word has to end where the value ends: a comma may follow the 1, but "1x" is refused as a
  // whole and left in place.
  runCases("readBool",
           numberReader<int>([](ZtStr &s, int *v) { return s.readBool(v); }),
           {
               {" yes rest", true, "1", " rest", ""},
               {"Off", true, "0", "", ""},
               {"1,2", true, "1", ",2", ""},
               {"1x", false, "77", "1x", "Invalid boolean value."},
               {"maybe", false, "77", "maybe", "Invalid boolean value."},
               {" ", false, "77", "", "Invalid boolean value."},
           });
  runCases("readIdentifier",
           [](ZtStr &s, std::string &out) {
             // Failure is told by a null return instead of a bool, so the adapter translates it.
             // Nothing left and a wrong first character give different messages.
             ZtStr id = s.readIdentifier();
             out = id.isNull() ? "(null)" : id.cStr();
             return !id.isNull();
           },
           {
               {"  _ab1 c", true, "_ab1", " c", ""},
               {"x-y", true, "x", "-y", ""},
               {" ", false, "(null)", "", "Expecting identifier."},
               {" 1ab", false, "(null)", "1ab", "Invalid identifier."},
           });
  runCases("readToken",
           [](ZtStr &s, std::string &out) {
             // The token loses its old text even on failure. One separator after the token is
             // consumed, so " ,a,,b" leaves ",b", and reading the last token makes the string
             // null.
             ZtStr token("old");
             bool ok = s.readToken(" ,", token);
             out = token.cStr();
             return ok;
           },
           {
               {"a b", true, "a", "b", ""},
               {" ,a,,b", true, "a", ",b", ""},
               {"b", true, "b", nullptr, ""},
               {" , ", false, "", nullptr, "Expecting token."},
           });
  // The output is an index, not a rate: 23.976 gives 0, 24 gives 1, 29.97 gives 3, its "df" form 4
  // and 30 gives 5. The longer "29.97df" must win over "29.97", or "df" would be left in the
  // string.
  runCases("readTimecodeRate", numberReader<int>([](ZtStr &s, int *v) {
             return s.readTimecodeRate(v);
           }),
           {
               {"29.97df rest", true, "4", " rest", ""},
               {" 29.97", true, "3", "", ""},
               {"23.976", true, "0", "", ""},
               {"24", true, "1", "", ""},
               {"30fps", true, "5", "fps", ""},
               {"29.97DF", true, "3", "DF", ""}, // case-sensitive
               {" 60", false, "77", "60", "Unsupported timecode rate."},
           });
}

TEST(ZtStrValueReadersTest, QuotedAndDelimitedText) {
  auto quoted = [](char q) {
    return [q](ZtStr &s, std::string &out) {
      ZtStr text("old");
      bool ok = q == '"' ? s.readDoubleQuoted(text) : s.readSingleQuoted(text);
      out = text.cStr();
      return ok;
    };
  };
  // A backslash is dropped only before the quote or another backslash, so \n stays as two
  // characters. An escaped quote does not close the text. If the closing quote is missing, the
  // opening one is already consumed but the output keeps "old"; if the opening one is missing, the
  // text stays as it is.
  runCases("readDoubleQuoted", quoted('"'),
           {
               {"\"a\\\"b\"c", true, "a\"b", "c", ""},
               {"  \"\" x", true, "", " x", ""},
               {"\"a\\\\b\"", true, "a\\b", "", ""},
               {"\"a\\nb\"", true, "a\\nb", "", ""},
               {"\"%s\"", true, "%s", "", ""},
               {"x\"", false, "old", "x\"", "'\"' expected."},
               {"\"abc", false, "old", "abc", "No closing '\"' found."},
               {"\"abc\\\"", false, "old", "abc\\\"", "No closing '\"' found."},
               {"\"ab\\", false, "old", "ab\\", "No closing '\"' found."},
           });
  runCases("readSingleQuoted", quoted('\''),
           {
               {"'it\\'s' x", true, "it's", " x", ""},
               {"\"a\"", false, "old", "\"a\"", "''' expected."},
           });
  // Leading blanks belong to the result here, and the delimiter stays in the string for the next
  // reader. Nothing before it is a valid, empty result.
  runCases("readUntil",
           [](ZtStr &s, std::string &out) {
             ZtStr text("old");
             bool ok = s.readUntil('=', text);
             out = text.cStr();
             return ok;
           },
           {
               {" abc=def", true, " abc", "=def", ""},
               {"=x", true, "", "=x", ""},
               {"abc", false, "old", "abc", "'=' expected."},
           });
  // A mismatch still removes the leading blanks, but nothing of the word itself.
  runCases("expect",
           [](ZtStr &s, std::string &out) {
             out = "";
             return s.expect("foo");
           },
           {
               {"  foo bar", true, "", " bar", ""},
               {"  bar", false, "", "bar", "'foo' expected."},
               {"fo", false, "", "fo", "'foo' expected."},
           });
}

TEST(ZtStrValueReadersTest, LinesAndComments) {
  struct Case {
    const char *text;
    bool dropComments, stopAtLineEnd;
    const char *rest;
  };
  // The flags work apart: without dropComments the skipping ends at the '#', and with
  // stopAtLineEnd it ends before the line break, so the comment on the next line is never reached.
  const Case cases[] = {
      {"  # c1\n  # c2\n  value", true, false, "value"},
      {"  # c1\nvalue", false, false, "# c1\nvalue"},
      {"  \n# x", true, true, "\n# x"},
      {" # only", true, false, ""},
  };
  for (const Case &c : cases) {
    ZtStr s(c.text);
    s.skipComments(c.dropComments, c.stopAtLineEnd);
    EXPECT_STREQ(c.rest, s.cStr()) << c.text;
  }
  ZtStr s("a\nb\nc");
  EXPECT_STREQ("b\nc", s.dropFirstLine().cStr());
  EXPECT_STREQ("c", s.dropFirstLine().cStr());
  // Dropping the last line leaves an empty string, not a null one.
  EXPECT_STREQ("", s.dropFirstLine().cStr());
  EXPECT_FALSE(s.isNull());
}

TEST(ZtStrValueReadersTest, WordShapes) {
  struct Case {
    const char *text;
    bool dashed;
    int identifier;
  };
  // A dash followed by a number is a negative value, not a dashed word, while a lone dash counts
  // as one. The identifier is measured from the first character without skipping blanks: "ab_1 x"
  // gives 4, " ab" gives 0.
  const Case cases[] = {
      {"-x", true, 0}, {"-12", false, 0}, {"-1.5e3", false, 0},
      {"-", true, 0},  {"", false, 0},    {"ab_1 x", false, 4},
      {"_", false, 1}, {" ab", false, 0}, {"9a", false, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.dashed, ZtStr(c.text).isDashedWord()) << c.text;
    EXPECT_EQ(c.identifier, ZtStr(c.text).identifierLength()) << c.text;
  }
  EXPECT_FALSE(ZtStr().isDashedWord());
}

TEST(ZtStrValueReadersTest, Points) {
  runCases(
      "readPoint",
      [](ZtStr &s, std::string &out) {
        ZtPoint p;
        // A point is written whole or not at all: in "1 x 3" the X component is read and consumed,
        // yet all three values stay 7.
        p.x = p.y = p.z = 7;
        bool ok = s.readPoint(&p);
        out = std::to_string(p.x) + " " + std::to_string(p.y) + " " +
              std::to_string(p.z);
        return ok;
      },
      {
          {" 1 2.5 -3 rest", true, "1.000000 2.500000 -3.000000", " rest", ""},
          {"1 x 3", false, "7.000000 7.000000 7.000000", "x 3",
           "Invalid Y component"},
          {"1 2", false, "7.000000 7.000000 7.000000", "",
           "Invalid Z component"},
          {"", false, "7.000000 7.000000 7.000000", "", "Invalid X component"},
      });
  // The component message stands above the number's own.
  ZtStr s("1 2 q");
  ZtPoint p;
  ASSERT_FALSE(s.readPoint(&p));
  // Stops here if there is only one message, because the next line follows the link to the older
  // one.
  ASSERT_TRUE(ztStatus.head()->hasNext());
  EXPECT_STREQ("Invalid floating point value.",
               ztStatus.head()->next()->text().cStr());
}

TEST(ZtStrValueReadersTest, PointLists) {
  struct Case {
    const char *text;
    bool ok;
    int points;
  };
  // A failure in the second point does not take back the first, so "1 2 3 4 5" returns false with
  // one point in the list. Blank text is a valid, empty list.
  const Case cases[] = {
      {" 1 2 3  4 5 6 \n", true, 2},
      {"  ", true, 0},
      {"1 2 3 4 5", false, 1},
  };
  for (const Case &c : cases) {
    ztStatus.clear();
    ZtDoubleLinkedList list;
    ZtStr s(c.text);
    EXPECT_EQ(c.ok, s.readPointList(list)) << c.text;
    EXPECT_EQ(c.points, list.count()) << c.text;
    if (c.points == 2) {
      EXPECT_EQ(4.0f, static_cast<ZtPoint *>(list[1])->x);
      EXPECT_EQ(6.0f, static_cast<ZtPoint *>(list[1])->z);
    }
    // The points belong to the caller, including those left by a failed read.
    for (int i = 0; i < list.count(); ++i)
      delete static_cast<ZtPoint *>(list[i]);
  }
}

TEST(ZtStrValueReadersTest, AValueLineTakenApartLeftToRight) {
  ZtStr line("  \"Left Arm\" 12 0.5 yes 29.97df  tail");
  ZtStr name, token;
  int id = 0, flag = 0, rate = 0;
  float weight = 0;
  // Each reader starts where the one before stopped and skips the blanks itself, so the calls must
  // follow the order of the values. The first failure ends the test, since later reads would start
  // at the wrong place.
  ASSERT_TRUE(line.readDoubleQuoted(name));
  ASSERT_TRUE(line.readInt(&id));
  ASSERT_TRUE(line.readFloat(&weight));
  ASSERT_TRUE(line.readBool(&flag));
  ASSERT_TRUE(line.readTimecodeRate(&rate));
  ASSERT_TRUE(line.readToken(" ", token));
  EXPECT_STREQ("Left Arm", name.cStr());
  EXPECT_EQ(12, id);
  EXPECT_EQ(0.5f, weight);
  EXPECT_EQ(1, flag);
  EXPECT_EQ(4, rate);
  EXPECT_STREQ("tail", token.cStr());
  EXPECT_TRUE(line.isNull());
}

} // namespace
