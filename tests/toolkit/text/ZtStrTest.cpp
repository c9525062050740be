/*
 * Checks ZtStr, a string that knows null from empty and lets copies share one text until one of
 * them changes. Equal cStr() pointers are taken as proof that a text is shared or was only
 * re-offset, while text comparisons check the content. The tests go from construction and sharing
 * through cutting, tokens and changes to comparison, search and conversion. Conversion tests seed
 * their outputs first, so that a failed call's effect on the output can be seen. The collation
 * tests at the end alter LANG and the process locale, so the order of steps inside them matters.
 */
#include "toolkit/text/ZtStr.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Null equals only null, whether it comes from the default constructor or a null pointer. The
// empty string has length 0 as well but compares unequal to null from both sides, and copying a
// null string must not turn it into an empty one.
TEST(ZtStrTest, NullAndEmptyAreDistinct) {
  ZtStr null;
  ZtStr fromNullPointer(static_cast<const char *>(nullptr));
  ZtStr empty("");
  EXPECT_TRUE(null.isNull());
  EXPECT_TRUE(fromNullPointer.isNull());
  EXPECT_FALSE(empty.isNull());
  EXPECT_EQ(empty.length(), 0);
  EXPECT_TRUE(null == fromNullPointer);
  EXPECT_FALSE(null == empty);
  EXPECT_TRUE(null == static_cast<const char *>(nullptr));
  EXPECT_FALSE(null == "");
  EXPECT_FALSE(empty == static_cast<const char *>(nullptr));
  EXPECT_TRUE(empty == "");
  EXPECT_TRUE("" == empty);
  EXPECT_TRUE(ZtStr(ZtStr()).isNull());
}

TEST(ZtStrTest, CopiesShareUntilChanged) {
  ZtStr a("hello");
  ZtStr b(a);
  // Equal addresses show that the copy took no text of its own. The append below must therefore
  // detach b first, or a would read "hello!" too.
  EXPECT_EQ(a.cStr(), b.cStr());
  b.append("!");
  EXPECT_STREQ(a.cStr(), "hello");
  EXPECT_STREQ(b.cStr(), "hello!");
  EXPECT_NE(a.cStr(), b.cStr());

  // A copy of a tail is detached from its offset on.
  ZtStr tail = a.right(3);
  // The last 3 of 5 characters start at offset 2, so right() can point into the shared text
  // without copying. The write that follows must then detach only "llo" and leave a whole.
  EXPECT_EQ(tail.cStr(), a.cStr() + 2);
  tail.setChar(0, 'L');
  EXPECT_STREQ(tail.cStr(), "Llo");
  EXPECT_STREQ(a.cStr(), "hello");

  ZtStr c;
  c = a;
  // Self-assignment must not release the shared text before taking it again; the pointer check
  // below would notice a lost or copied text.
  c = c;
  EXPECT_EQ(c.cStr(), a.cStr());
  c.share(ZtStr("other"));
  EXPECT_STREQ(c.cStr(), "other");
  c.release();
  EXPECT_TRUE(c.isNull());
}

// Assigning a pointer into the string's own text must not free that text before it is read. A
// pointer to a whole tail only moves the offset: start + 2 gives "cdef" at the same address. From
// there, + 1 with count 2 picks "de" out of "def", which ends before the terminator and so needs a
// text of its own.
TEST(ZtStrTest, AssignTailOfOwnTextMovesOffset) {
  ZtStr s("abcdef");
  const char *start = s.cStr();
  s = s.cStr() + 2;
  EXPECT_EQ(s.cStr(), start + 2);
  EXPECT_STREQ(s.cStr(), "cdef");
  s.assign(s.cStr() + 1, 2); // Not a whole tail: a new text.
  EXPECT_STREQ(s.cStr(), "de");
  // A null source gives a null string even with a count above zero.
  s.assign(nullptr, 3);
  EXPECT_TRUE(s.isNull());
}

TEST(ZtStrTest, InnerNulKeepsSizeAndTextConsistent) {
  // Five bytes are passed, but the text ends at the first NUL: length 2, and a buffer size of 3
  // with the terminator. If the length stayed at 5, the appended "x" would land behind the NUL and
  // never show.
  ZtStr s("ab\0cd", 5);
  EXPECT_EQ(s.length(), 2);
  EXPECT_EQ(s.bufferSize(), 3);
  s.append("x");
  EXPECT_STREQ(s.cStr(), "abx");
  EXPECT_EQ(s.length(), 3);

  ZtStr t("hello");
  // Writing a NUL shortens the string, so the next append goes to index 2 and gives "hey", not a
  // text hidden behind the old "lo".
  t.setChar(2, '\0');
  EXPECT_EQ(t.length(), 2);
  t.append("y");
  EXPECT_STREQ(t.cStr(), "hey");

  ZtStr u("abc");
  // The count of 3 is cut at the inner NUL, so only "X" goes in. Padding with NUL likewise must
  // leave the visible text as it was.
  u.insert(1, "X\0Y", 3);
  EXPECT_STREQ(u.cStr(), "aXbc");
  u.padRight(3, '\0');
  EXPECT_STREQ(u.cStr(), "aXbc");
}

TEST(ZtStrTest, Cutting) {
  ZtStr abc("abc");
  EXPECT_STREQ(abc.left(2).cStr(), "ab");
  // left() pads with blanks up to the asked length, here 6 - 3 = 3 of them, whereas right(9) just
  // returns the whole text. Cutting everything away gives an empty string, not a null one.
  EXPECT_STREQ(abc.left(6).cStr(), "abc   ");
  EXPECT_STREQ(abc.left(0).cStr(), "");
  ZtStr r0 = abc.right(0);
  EXPECT_FALSE(r0.isNull());
  EXPECT_STREQ(r0.cStr(), "");
  EXPECT_STREQ(abc.right(2).cStr(), "bc");
  EXPECT_STREQ(abc.right(9).cStr(), "abc");
  EXPECT_STREQ(abc.dropLeft(1).cStr(), "bc");
  EXPECT_STREQ(abc.dropLeft(3).cStr(), "");
  EXPECT_FALSE(abc.dropLeft(7).isNull());
  EXPECT_STREQ(abc.dropRight(1).cStr(), "ab");
  ZtStr text("abcdefgh");
  // A count of 0 means the whole text, and the start is then ignored. With a positive count the
  // result has exactly that length: from 6, "gh" is followed by two blanks to make 4.
  EXPECT_STREQ(text.substr(3, 0).cStr(), "abcdefgh");
  EXPECT_STREQ(text.substr(3, 2).cStr(), "de");
  EXPECT_STREQ(text.substr(6, 4).cStr(), "gh  ");
  // erased() works on a copy, so the original is compared again on the next line.
  EXPECT_STREQ(text.erased(2, 3).cStr(), "abfgh");
  EXPECT_STREQ(text.cStr(), "abcdefgh");

  ZtStr s("abc");
  // setLength() changes the string itself: growing from 3 to 5 adds blanks, shrinking cuts the
  // end.
  s.setLength(5);
  EXPECT_STREQ(s.cStr(), "abc  ");
  s.setLength(2);
  EXPECT_STREQ(s.cStr(), "ab");
}

TEST(ZtStrTest, TokensAndLines) {
  ZtStr s("a b");
  // token() only looks, while takeToken() also removes the token and the separator after it.
  // Taking the last token leaves the string null, which is how a loop can tell that nothing
  // remains.
  EXPECT_STREQ(s.token(" ").cStr(), "a");
  EXPECT_STREQ(s.takeToken(" ").cStr(), "a");
  EXPECT_STREQ(s.cStr(), "b");
  EXPECT_STREQ(s.takeToken(" ").cStr(), "b");
  EXPECT_TRUE(s.isNull());
  EXPECT_TRUE(s.takeToken(" ").isNull());

  // Separators alone hold no token, so both calls return null; takeToken() still uses them up and
  // leaves the string null.
  ZtStr blanks("  ,, ");
  EXPECT_TRUE(blanks.token(" ,").isNull());
  EXPECT_TRUE(blanks.takeToken(" ,").isNull());
  EXPECT_TRUE(blanks.isNull());

  ZtStr spaced("  one,two");
  EXPECT_STREQ(spaced.takeToken(" ,").cStr(), "one");
  EXPECT_STREQ(spaced.cStr(), "two");

  ZtStr lines("x\ny");
  EXPECT_STREQ(lines.takeLine().cStr(), "x");
  EXPECT_STREQ(lines.cStr(), "y");
  EXPECT_STREQ(lines.takeLine().cStr(), "y");
  EXPECT_TRUE(lines.isNull());
  EXPECT_TRUE(lines.takeLine().isNull());

  ZtStr leading("\nz");
  // A line break at the very start yields an empty line that is not null. Callers can so tell a
  // blank line from the end of the text, where takeLine() returns null.
  ZtStr first = leading.takeLine();
  EXPECT_FALSE(first.isNull());
  EXPECT_STREQ(first.cStr(), "");
  EXPECT_STREQ(leading.cStr(), "z");
}

TEST(ZtStrTest, FrontEraseMovesOffsetOrCompactsToBufferStart) {
  ZtStr s("0123456789");
  // The address has to be taken before the erase, since it is the reference for where the text
  // lies afterwards. Removing 1 of 10 characters is below half, so only the offset moves.
  const char *start = s.cStr();
  s.erase(0, 1);
  EXPECT_EQ(s.cStr(), start + 1);
  EXPECT_STREQ(s.cStr(), "123456789");

  // 5 is not below 10 / 2: the live text moves to the buffer's start.
  ZtStr t("0123456789");
  start = t.cStr();
  t.erase(0, 5);
  EXPECT_EQ(t.cStr(), start);
  EXPECT_STREQ(t.cStr(), "56789");

  // A shared text only moves the offset, whatever the count.
  ZtStr u("0123456789");
  // The second owner forbids moving any bytes: compacting the text for u would change what keep
  // reads. Hence 9 of 10 characters can go and u still points into the same buffer.
  ZtStr keep(u);
  u.erase(0, 9);
  EXPECT_EQ(u.cStr(), keep.cStr() + 9);
  EXPECT_STREQ(u.cStr(), "9");
  EXPECT_STREQ(keep.cStr(), "0123456789");
}

// Runs the same steps on a std::string and compares. The mix of appends and front erases makes the
// offset and the buffer's free space change over and over. There are 2000 appends and 667 erases
// (i = 0, 3, ..., 1998), which leaves 1333 characters for the last loop to remove one by one. The
// very first round already empties the string, so appending to an emptied string is covered too.
TEST(ZtStrTest, RepeatedFrontErasesAndAppendsKeepTheText) {
  std::string model;
  ZtStr s("");
  for (int i = 0; i < 2000; ++i) {
    char c[2] = {char('a' + i % 26), '\0'};
    s.append(c);
    model += c[0];
    if (i % 3 == 0) {
      s.erase(0, 1);
      model.erase(0, 1);
    }
    ASSERT_EQ(s.length(), int(model.size()));
  }
  EXPECT_EQ(std::string(s.cStr()), model);
  while (s.length() > 0) {
    s.eraseChar(0);
    model.erase(0, 1);
    ASSERT_EQ(std::string(s.cStr()), model);
  }
}

TEST(ZtStrTest, Changing) {
  // The result is held by value, so it outlives the temporary string on which each row's call is
  // made.
  struct Case {
    const char *what;
    ZtStr result;
    const char *expected;
  };
  // The counts mean different things: appendPadded() takes the width of the added part ("bcdef"
  // cut to 3 after "a" gives "abcd"), while padLeft() and padRight() take the number of characters
  // to add. replaceAll() does not search what it has just inserted, so "aba" with "a" to "aa" ends
  // as "aabaa". An empty pattern changes nothing. trimLeft(true) stops before the first line end
  // character, and case changes leave the byte 0xC4 alone.
  Case cases[] = {
      {"insert", ZtStr("ad").insert(1, "bc"), "abcd"},
      {"insert at end", ZtStr("ab").insert(2, "c"), "abc"},
      {"insert counted", ZtStr("ad").insert(1, "bcz", 2), "abcd"},
      {"append to null", ZtStr().append("x"), "x"},
      {"appendPadded cut", ZtStr("a").appendPadded("bcdef", 3), "abcd"},
      {"appendPadded pad", ZtStr("a").appendPadded("b", 3), "ab  "},
      {"padRight", ZtStr("a").padRight(2, '.'), "a.."},
      {"padRight none", ZtStr("a").padRight(-1, '.'), "a"},
      {"padLeft", ZtStr("a").padLeft(3, '0'), "000a"},
      {"erase inner", ZtStr("abcdef").erase(2, 2), "abef"},
      {"replace longer", ZtStr("abcdef").replace(1, 2, "XYZ"), "aXYZdef"},
      {"replace shorter", ZtStr("abcdef").replace(1, 3, "-"), "a-ef"},
      {"replaceFirst", ZtStr("a.b.c").replaceFirst(".", "::"), "a::b.c"},
      {"replaceFirst same length", ZtStr("abab").replaceFirst("b", "c"),
       "acab"},
      {"replaceFirst absent", ZtStr("abc").replaceFirst("x", "y"), "abc"},
      {"replaceFirst empty pattern", ZtStr("abc").replaceFirst("", "y"), "abc"},
      {"replaceAll", ZtStr("aba").replaceAll("a", "aa"), "aabaa"},
      {"replaceAll same length", ZtStr("a b c").replaceAll(" ", "_"), "a_b_c"},
      {"replaceAll to nothing", ZtStr("a--b--").replaceAll("--", ""), "ab"},
      {"replaceAll empty pattern", ZtStr("abc").replaceAll("", "x"), "abc"},
      {"removeFirst", ZtStr("abcabc").removeFirst("bc"), "aabc"},
      {"removeWhitespace", ZtStr(" a\tb\nc ").removeWhitespace(), "abc"},
      {"trimLeft", ZtStr(" \r\n a ").trimLeft(), "a "},
      {"trimLeft at line end", ZtStr(" \t\r\n a").trimLeft(true), "\r\n a"},
      {"trimRight", ZtStr(" a \t\n").trimRight(), " a"},
      {"trimRight all", ZtStr("   ").trimRight(), ""},
      {"toLower", ZtStr("AbC-1\xC4").toLower(), "abc-1\xC4"},
      {"toUpper", ZtStr("aBc-1").toUpper(), "ABC-1"},
      {"concatenation", ZtStr("ab") + ZtStr("cd"), "abcd"},
      {"concatenation C string", ZtStr("ab") + "c", "abc"},
      {"concatenation C string first", "a" + ZtStr("bc"), "abc"},
  };
  for (const Case &c : cases)
    EXPECT_STREQ(c.result.cStr(), c.expected) << c.what;
}

TEST(ZtStrTest, SourcesInsideTheOwnText) {
  ZtStr s("abc");
  // The source pointer lies in the text being changed, so its content must survive until it has
  // been copied. Inserting "abc" at 1 gives "a" + "abc" + "bc"; if the tail were shifted first,
  // the source would already be damaged.
  s.insert(1, s.cStr());
  EXPECT_STREQ(s.cStr(), "aabcbc");
  ZtStr t("abcdef");
  t.replace(0, 2, t.cStr() + 3);
  EXPECT_STREQ(t.cStr(), "defcdef");
  ZtStr u("xyz");
  u.append(u.cStr());
  EXPECT_STREQ(u.cStr(), "xyzxyz");
}

TEST(ZtStrTest, Comparison) {
  ZtStr b("b");
  EXPECT_TRUE(b < ZtStr("c"));
  EXPECT_TRUE(b <= ZtStr("b"));
  EXPECT_TRUE(b > ZtStr("a"));
  EXPECT_TRUE(b >= ZtStr("b"));
  EXPECT_TRUE(b < "ba");
  EXPECT_TRUE(b > "a");
  EXPECT_TRUE("a" < b);
  EXPECT_TRUE("c" > b);
  EXPECT_TRUE("b" <= b);
  EXPECT_TRUE("b" >= b);
  EXPECT_TRUE(b != "c");
  EXPECT_TRUE("c" != b);
  EXPECT_TRUE(ZtStr("ab") == ZtStr("ab"));
  EXPECT_TRUE(ZtStr("ab") != ZtStr("abc"));

  ZtStr text("keyword");
  EXPECT_GT(text.compare("key"), 0);
  // compareN() stops after the given count, so "keys" matches on "key". comparePrefix() takes its
  // count from the argument, and an empty prefix therefore matches.
  EXPECT_EQ(text.compareN("keys", 3), 0);
  EXPECT_EQ(text.comparePrefix("key"), 0);
  EXPECT_NE(text.comparePrefix("kez"), 0);
  EXPECT_EQ(text.comparePrefix(""), 0);
  EXPECT_TRUE(text.endsWith(ZtStr("word")));
  EXPECT_FALSE(text.endsWith(ZtStr("sword")));
  // A suffix longer than the text must give false instead of a comparison that starts before the
  // text.
  EXPECT_FALSE(ZtStr("rd").endsWith(ZtStr("word")));

  struct Case {
    const char *own;
    const char *text;
    int expected;
  };
  // compareNoCase() is held to exactly -1, 0 or 1, where compare() is only checked for its sign. A
  // text that ends first sorts first, so "O" is below "ON". The byte 0xE9 sorts below 'a', which
  // fits signed character values.
  Case noCase[] = {
      {"on", "ON", 0}, {"ONE", "ON", 1},   {"O", "ON", -1},
      {"", "", 0},     {"abc", "ABD", -1}, {"\xE9", "a", -1},
  };
  for (const Case &c : noCase)
    EXPECT_EQ(ZtStr(c.own).compareNoCase(c.text), c.expected)
        << c.own << " / " << c.text;
  EXPECT_EQ(ZtStr("Material_1").compareNoCasePrefix("MATERIAL"), 0);
  EXPECT_EQ(ZtStr("abc").compareNoCaseN("ABX", 2), 0);
  EXPECT_EQ(ZtStr("abc").compareNoCaseN("X", 0), 0);
}

TEST(ZtStrTest, Search) {
  ZtStr s("a,b,,c");
  int i = -1;
  // The commas stand at 1, 3 and 4, and the length is 6. A failed search leaves the index as it
  // was, so i is still 3 after looking for "x".
  EXPECT_TRUE(s.find(",,", &i));
  EXPECT_EQ(i, 3);
  EXPECT_FALSE(s.find("x", &i));
  EXPECT_EQ(i, 3);
  EXPECT_TRUE(s.findChar(',', &i));
  EXPECT_EQ(i, 1);
  // Searching for NUL finds the terminator, whose index is the length.
  EXPECT_TRUE(s.findChar('\0', &i));
  EXPECT_EQ(i, 6);
  EXPECT_TRUE(s.findLastChar(',', &i));
  EXPECT_EQ(i, 4);
  // Occurrences are counted from 1, so the second comma is the one at 3, and a fourth does not
  // exist.
  EXPECT_TRUE(s.findNthChar(',', 2, &i));
  EXPECT_EQ(i, 3);
  EXPECT_FALSE(s.findNthChar(',', 4, &i));
  EXPECT_EQ(s.countChar(','), 3);
  int start, end;
  // The span is half-open: "ab" fills 1 and 2, and end is one past it.
  EXPECT_TRUE(ZtStr(" ab cd").findTokenSpan(" ", &start, &end));
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
}

TEST(ZtStrTest, FormatCutsAt1023Characters) {
  std::string longText(2000, 'x');
  ZtStr s;
  s.format("%s", longText.c_str());
  EXPECT_EQ(s.length(), 1023);
  s.format("%d-%s", 7, "a");
  EXPECT_STREQ(s.cStr(), "7-a");
  s.appendFormat("%s", longText.c_str());
  // The limit applies to the formatted piece, not to the whole string: "7-a" keeps its 3
  // characters and gains 1023.
  EXPECT_EQ(s.length(), 3 + 1023);
}

TEST(ZtStrTest, ToBool) {
  struct Case {
    const char *text;
    bool ok;
    bool value;
  };
  Case cases[] = {
      {"1", true, true},    {"yes", true, true},    {"On", true, true},
      {"TRUE", true, true}, {"0", true, false},     {"no", true, false},
      {"Off", true, false}, {"false", true, false}, {" yes", false, false},
      {"2", false, false},  {"", false, false},     {"O", false, false},
      {"01", false, false},
  };
  for (const Case &c : cases) {
    // The output starts as the opposite of the expected value. A success must therefore write it,
    // and a refusal must leave it unchanged. The whole text has to be one of the known words in
    // any case, so a leading blank, "O" or "01" is refused.
    bool value = !c.value;
    bool untouched = value;
    EXPECT_EQ(ZtStr(c.text).toBool(&value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : untouched) << c.text;
  }
}

TEST(ZtStrTest, ToDoubleAndFloat) {
  struct Case {
    const char *text;
    bool ok;
    double value;
  };
  Case cases[] = {
      {" 2.5", true, 2.5}, {"-inf", true, -HUGE_VAL}, {"1e3", true, 1000.0},
      {"", false, 0},      {"abc", false, 0},         {"1.5x", false, 0},
      {"inf", false, 0},
  };
  for (const Case &c : cases) {
    // The value is compared only for accepted texts, because a refused one may still have written
    // something: toFloat() below stores 1.5 for "1.5x" although it returns false. A leading blank
    // is accepted, trailing characters are not.
    double value = 99.0;
    EXPECT_EQ(ZtStr(c.text).toDouble(&value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  double untouched = 99.0;
  EXPECT_FALSE(ZtStr("abc").toDouble(&untouched));
  EXPECT_EQ(untouched, 99.0);
  float f = 0;
  EXPECT_FALSE(ZtStr("1.5x").toFloat(&f));
  EXPECT_EQ(f, 1.5f); // Written whenever the conversion ran.
  f = 3;
  // Unlike "1.5x", the word "nan" is refused without a write, so f keeps its 3.
  EXPECT_FALSE(ZtStr("nan").toFloat(&f));
  EXPECT_EQ(f, 3.0f);
}

TEST(ZtStrTest, IntegerConversionsRefuseOutOfRange) {
  struct Case {
    const char *text;
    bool ok;
    int value;
  };
  // 4294967297 is 2^32 + 1 and would become 1 if it were narrowed before the range check. The
  // smallest int is written as -2147483647 - 1 because 2147483648 is no int literal. "12 " fails
  // for its trailing blank but still stores 12.
  Case decimal[] = {
      {"42", true, 42},
      {"-7", true, -7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"4294967297", false, 0},
      {"12 ", false, 12},
      {"", false, 0},
      {"x", false, 0},
  };
  for (const Case &c : decimal) {
    int value = 0;
    EXPECT_EQ(ZtStr(c.text).toInt(&value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  // 80000000 is one above the largest int and is refused, not read as a negative number. "fg"
  // stores the 15 of its valid part and fails.
  Case hex[] = {{"ff", true, 255},
                {"7fffffff", true, 0x7fffffff},
                {"80000000", false, 0},
                {"fg", false, 15}};
  for (const Case &c : hex) {
    int value = 0;
    EXPECT_EQ(ZtStr(c.text).toHexInt(&value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  long l = 0;
  // The value does not fit 32 bits, so this check needs a 64-bit long.
  EXPECT_TRUE(ZtStr("-9000000000").toLong(&l));
  EXPECT_EQ(l, -9000000000L);
  EXPECT_FALSE(ZtStr("99999999999999999999").toLong(&l));
}

TEST(ZtStrTest, DupCopiesTheText) {
  ZtStr s("abc");
  char *copy = s.dup();
  EXPECT_STREQ(copy, "abc");
  EXPECT_NE(copy, s.cStr());
  // dup() hands over an array made with new[], which the caller has to delete.
  delete[] copy;
}

TEST(ZtStrTest, CollateWithoutLangWarnsOnce) {
  unsetenv("LANG");
  // One capture spans both calls, so the single expected line shows that the second call did not
  // warn again. LANG must be gone before the first call.
  testing::internal::CaptureStderr();
  EXPECT_LT(ZtStr("a").collate("b"), 0);
  EXPECT_EQ(ZtStr("b").collate("b"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "LANG environment variable is not defined!\n");
}

TEST(ZtStrTest, CollateWithLangSwitchesToPosixOnce) {
  // A locale other than "C" has to be active first, or the switch could not be seen. Systems
  // without this one skip the test.
  if (!std::setlocale(LC_ALL, "C.UTF-8"))
    GTEST_SKIP() << "no C.UTF-8 locale";
  setenv("LANG", "en_US.UTF-8", 1);
  testing::internal::CaptureStderr();
  ZtStr("a").collate("b");
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
  // Puts the locale back by hand: the second collate() must leave it alone, which shows that the
  // switch is not repeated.
  std::setlocale(LC_ALL, "C.UTF-8");
  ZtStr("a").collate("b");
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.UTF-8");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  std::setlocale(LC_ALL, "C");
}

TEST(ZtStrTest, CollateWithLangStartingWithDotKeepsLocale) {
  if (!std::setlocale(LC_ALL, "C.UTF-8"))
    GTEST_SKIP() << "no C.UTF-8 locale";
  setenv("LANG", ".UTF-8", 1);
  testing::internal::CaptureStderr();
  ZtStr("a").collate("b");
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.UTF-8");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The locale belongs to the whole process, so it is reset for the tests that run later.
  std::setlocale(LC_ALL, "C");
}

} // namespace
