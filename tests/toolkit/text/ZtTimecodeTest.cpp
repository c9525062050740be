/*
 * Checks timecodes in their two forms, separate parts (hour, minute, second, frame, rate) and one
 * packed number, and the conversions between these, frame counts, seconds and text. Most tests
 * loop over a table of cases, with makeParts building inputs and partsText turning a result into
 * one string to compare. A rate of 0 means that none was given: it counts as 30 frames a second
 * but stays 0 in the result. Parser messages are read from the shared ztStatus, so the order of
 * clearing and parsing matters there.
 */
#include "toolkit/text/ZtTimecode.h"

#include "toolkit/text/ZtStatus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Does no range check, so tests can build invalid parts such as minute -1 or frame 30 on purpose.
ZtTimecodeParts makeParts(int h, int m, int s, int f, int rate) {
  ZtTimecodeParts parts;
  parts.hour() = h;
  parts.minute() = m;
  parts.second() = s;
  parts.frame() = f;
  parts.rate() = rate;
  return parts;
}

// Writes the numbers without padding, unlike the library's own text form, and includes the rate,
// so one comparison covers the five parts.
std::string partsText(const ZtTimecodeParts &p) {
  return std::to_string(p.hour()) + ":" + std::to_string(p.minute()) + ":" +
         std::to_string(p.second()) + ":" + std::to_string(p.frame()) + "/" +
         std::to_string(p.rate());
}

std::string newestMessage() {
  ZtStatusMessage *head = ztStatus.head();
  return head ? std::string(head->text().cStr()) : std::string();
}

TEST(ZtTimecodeTest, PackAndUnpack) {
  ZtTimecodeParts parts = makeParts(23, 59, 59, 29, 30), back;
  ZtTimecode packed = 0;
  packTimecode(parts, &packed);
  unpackTimecode(&packed, back);
  EXPECT_EQ("23:59:59:29/30", partsText(back));
  EXPECT_EQ(30, timecodeRate(&packed));
  // The packed value is the frame count times 31 plus the rate, which leaves room for rates 0 to
  // 30. For 1:2:3:4 at 30 the count is 108000 + 3600 + 90 + 4 = 111694, packed as 111694 * 31 + 30
  // = 3462544.
  EXPECT_EQ(25u, packTimecodeValues(0, 0, 0, 0, 25));
  EXPECT_EQ((1u * 108000 + 2 * 1800 + 3 * 30 + 4) * 31 + 30,
            packTimecodeValues(1, 2, 3, 4, 30));
  // Out-of-range parts wrap in unsigned arithmetic instead of overflowing.
  EXPECT_EQ(packTimecodeValues(-1, 0, 0, 0, 0), ZtTimecode(0u - 108000u * 31u));
}

// Part numbers start at 1 while indices start at 0, so the frame part has index 3. The highest
// frame is the rate less one, or 29 for rate 0.
TEST(ZtTimecodeTest, PartNumbersNamesAndRanges) {
  EXPECT_EQ(1, timecodePartAt(0));
  EXPECT_EQ(3, timecodePartIndex(ZtTimecodeFrame));
  EXPECT_EQ(23, timecodePartMaximum(ZtTimecodeHour, 30));
  EXPECT_EQ(59, timecodePartMaximum(ZtTimecodeSecond, 30));
  EXPECT_EQ(24, timecodePartMaximum(ZtTimecodeFrame, 25));
  EXPECT_EQ(29, timecodePartMaximum(ZtTimecodeFrame, 0));
  // A part number past the last one yields 0 here, whereas part 0 ends the program, as the death
  // test below shows.
  EXPECT_EQ(0, timecodePartMaximum(5, 30));
  EXPECT_STREQ("minute", timecodePartName(ZtTimecodeMinute));
  EXPECT_TRUE(timecodePartsValid(makeParts(23, 59, 59, 24, 25)));
  EXPECT_FALSE(timecodePartsValid(makeParts(23, 59, 59, 25, 25)));
  EXPECT_FALSE(timecodePartValid(makeParts(0, -1, 0, 0, 25), ZtTimecodeMinute));
  EXPECT_TRUE(timecodePartValid(makeParts(0, 0, 0, 29, 0), ZtTimecodeFrame));
}

// EXPECT_DEATH runs its statement in a child process, so the abort does not end the test program.
TEST(ZtTimecodeDeathTest, PartZeroIsAProgrammingError) {
  EXPECT_DEATH(timecodePartMaximum(0, 30), "Invalid timecode part.");
  EXPECT_DEATH(timecodePartName(0), "Invalid timecode part.");
  EXPECT_DEATH(timecodePartIndex(5), "");
}

TEST(ZtTimecodeTest, FramesToParts) {
  struct Case {
    int n, rate;
    bool dropFrame;
    const char *expected;
  };
  // Drop frame skips the numbers 0 and 1 at the start of a minute, except in minutes divisible by
  // ten: frame 1800 is 0:1:0:2, and ten minutes hold 18000 - 9 * 2 = 17982 frames. Negative counts
  // wrap back from midnight, but large ones let the hour grow: the largest int is 19904 hours of
  // 107892 frames plus 1279, which is 42 seconds and 19 frames.
  const Case cases[] = {
      {1800, 30, true, "0:1:0:2/30"},
      {17982, 30, true, "0:10:0:0/30"},
      {1799, 30, true, "0:0:59:29/30"},
      {-1, 25, false, "23:59:59:24/25"},
      {-25 * 86400 - 1, 25, false, "23:59:59:24/25"}, // below minus one day
      {25 * 86400 * 2, 25, false, "48:0:0:0/25"},     // the hour is not wrapped
      {45, 0, false, "0:0:1:15/0"},                   // rate 0 counts at 30
      {std::numeric_limits<int>::max(), 30, true, "19904:0:42:19/30"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.n);
    ZtTimecodeParts parts;
    framesToTimecodeParts(parts, c.n, c.rate, c.dropFrame);
    EXPECT_EQ(c.expected, partsText(parts));
  }
}

TEST(ZtTimecodeTest, DropFrameRoundTrip) {
  // The reverse of the first drop frame case above: 1800 + 2, less the two numbers skipped at
  // minute 1, is 1800.
  EXPECT_EQ(1800, timecodePartsToFrames(makeParts(0, 1, 0, 2, 30), 30, true));
  EXPECT_EQ(3723 * 25 + 4,
            timecodePartsToFrames(makeParts(1, 2, 3, 4, 25), 25, false));
  // Every frame number of a day of 29.97 drop frame survives the way there
  // and back, and never lands on a dropped frame number.
  for (int n = 0; n < 30 * 86400; n += 7) {
    ZtTimecodeParts parts;
    framesToTimecodeParts(parts, n, 30, true);
    ASSERT_EQ(n, timecodePartsToFrames(parts, 30, true)) << partsText(parts);
    // Fatal assertions stop at the first bad frame instead of reporting thousands.
    if (parts.second() == 0 && parts.minute() % 10 != 0) {
      ASSERT_GE(parts.frame(), 2) << partsText(parts);
    }
  }
}

TEST(ZtTimecodeTest, StepsWithCarries) {
  struct Case {
    ZtTimecodeParts start;
    bool increment;
    const char *expected;
  };
  // These steps do not drop frames: one back from 0:1:0:0 is 0:0:59:29. They wrap at midnight in
  // both directions.
  const Case cases[] = {
      {makeParts(0, 1, 0, 0, 30), false, "0:0:59:29/30"},
      {makeParts(0, 0, 0, 0, 30), false, "23:59:59:29/30"},
      {makeParts(23, 59, 59, 29, 30), true, "0:0:0:0/30"},
      {makeParts(0, 0, 0, 23, 24), true, "0:0:1:0/24"},
      {makeParts(0, 0, 0, 29, 0), true, "0:0:1:0/0"}, // rate 0 counts at 30
  };
  for (const Case &c : cases) {
    // The step functions change their argument in place, and the table is const.
    ZtTimecodeParts parts = c.start;
    int rate = parts.rate();
    if (c.increment)
      incrementTimecode(parts, rate);
    else
      decrementTimecode(parts, rate);
    EXPECT_EQ(c.expected, partsText(parts)) << partsText(c.start);
  }
}

// Carries run from frame to hour, so 23:59:59:30 ripples through to zero. Each part gives up its
// limit at most once: in 1:70:0:65 the frame becomes 35 and the second 1, the minute 10 and the
// hour 2. The result is therefore valid only if no part was too large by more than one carry.
TEST(ZtTimecodeTest, NormalizeCarriesOncePerPart) {
  ZtTimecodeParts parts = makeParts(23, 59, 59, 30, 30);
  normalizeTimecodeParts(parts, 30);
  EXPECT_EQ("0:0:0:0/30", partsText(parts));
  parts = makeParts(1, 70, 0, 65, 30); // 65 - 30 stays above: one carry only
  normalizeTimecodeParts(parts, 30);
  EXPECT_EQ("2:10:1:35/30", partsText(parts));
  parts = makeParts(0, 0, 0, 30, 0);
  normalizeTimecodeParts(parts, 0);
  EXPECT_EQ("0:0:1:0/0", partsText(parts));
}

TEST(ZtTimecodeTest, SecondsAndDifferences) {
  EXPECT_DOUBLE_EQ(3723.5,
                   timecodePartsToSeconds(makeParts(1, 2, 3, 15, 30), 30));
  EXPECT_DOUBLE_EQ(0.5, timecodePartsToSeconds(makeParts(0, 0, 0, 15, 0), 0));
  const ZtTimecode early = packTimecodeValues(0, 0, 1, 0, 30);
  const ZtTimecode late = packTimecodeValues(23, 59, 59, 0, 30);
  // The difference is the first less the second, taken the short way round midnight: 1 - 86399 =
  // -86398 seconds becomes 2 after adding a day of 86400.
  EXPECT_DOUBLE_EQ(2.0, timecodeDifference(early, late));
  EXPECT_DOUBLE_EQ(-2.0, timecodeDifference(late, early));
  EXPECT_DOUBLE_EQ(0.5, timecodeDifference(packTimecodeValues(0, 0, 1, 0, 0),
                                           packTimecodeValues(0, 0, 0, 15, 0)));
  EXPECT_DOUBLE_EQ(2.0, timecodeDifferenceAtRate(early, late, 25));

  ZtTimecodeParts parts;
  // Half a second at 25 is 12.5 frames, which becomes frame 12.
  secondsToTimecodeParts(parts, 25, 1.5);
  EXPECT_EQ("0:0:1:12/25", partsText(parts));
  secondsToTimecodeParts(parts, 25, 1e300); // reduced into one day
  EXPECT_TRUE(timecodePartsValid(parts)) << partsText(parts);
  // NaN fails every ordered comparison, so a plain range check does not catch it; the expected
  // result is zero with the rate kept.
  secondsToTimecodeParts(parts, 25, std::nan(""));
  EXPECT_EQ("0:0:0:0/25", partsText(parts));
}

TEST(ZtTimecodeTest, AddFrames) {
  struct Case {
    ZtTimecode start;
    int n;
    ZtTimecode expected;
  };
  // The step counts at the rate stored in the packed value, so 24 * 60 frames at 24 are one
  // minute. Comparing packed values also checks that the rate survives.
  const Case cases[] = {
      {packTimecodeValues(0, 0, 0, 29, 30), 1,
       packTimecodeValues(0, 0, 1, 0, 30)},
      {packTimecodeValues(0, 0, 0, 0, 25), -1,
       packTimecodeValues(23, 59, 59, 24, 25)},
      {packTimecodeValues(0, 0, 0, 29, 0), 1,
       packTimecodeValues(0, 0, 1, 0, 0)},
      {packTimecodeValues(1, 0, 0, 0, 24), 24 * 60,
       packTimecodeValues(1, 1, 0, 0, 24)},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.expected, addFramesToTimecode(&c.start, c.n)) << c.n;
}

TEST(ZtTimecodeTest, BlendFramePosition) {
  struct Case {
    ZtTimecode a, b;
    float fa, fb, t;
    ZtTimecode frame;
    float fraction;
  };
  // Frame and fraction are blended as one position: 3.5 and 4.25 at 0.5 give 3.875, while 3.8 and
  // 4.6 give 4.2, which carries into frame 4.
  const Case cases[] = {
      {3, 4, 0.5f, 0.25f, 0.5f, 3, 0.875f},
      {3, 4, 0.8f, 0.6f, 0.5f, 4, 0.2f},
      {3, 3, 0.2f, 0.6f, 0.5f, 3, 0.4f},
  };
  for (const Case &c : cases) {
    // Neither starting value is an expected result, so an output left unwritten fails.
    ZtTimecode frame = 0;
    float fraction = -1;
    blendFramePosition(&frame, &fraction, c.a, c.b, c.fa, c.fb, c.t);
    EXPECT_EQ(c.frame, frame);
    EXPECT_NEAR(c.fraction, fraction, 1e-6);
  }
}

TEST(ZtTimecodeTest, Text) {
  const ZtTimecodeParts p = makeParts(1, 2, 3, 4, 30);
  struct Case {
    bool dropFrame, withRate;
    float fraction;
    const char *expected;
  };
  // A negative fraction means that none is written, and drop frame puts a semicolon before the
  // frame. The fraction is cut to four digits, since rounding 0.99999 would give a full frame. The
  // float 0.7f lies slightly below 0.7, yet must print as .7000 and not .6999.
  const Case cases[] = {
      {false, true, -1.0f, "01:02:03:04/30"},
      {true, false, -1.0f, "01:02:03;04"},
      {false, false, 0.25f, "01:02:03:04.2500"},
      {false, false, 0.7f, "01:02:03:04.7000"},
      {false, false, 0.12349f, "01:02:03:04.1234"}, // truncated
      {false, false, 0.99999f, "01:02:03:04.9999"}, // never the next frame
      {false, false, 0.0f, "01:02:03:04.0000"},
      {false, true, 0.5f, "01:02:03:04.5000/30"},
  };
  for (const Case &c : cases)
    EXPECT_STREQ(
        c.expected,
        timecodePartsToText(p, c.dropFrame, c.withRate, c.fraction).cStr());
  EXPECT_STREQ("01:02:03:04", timecodePartsToPlainText(p, false).cStr());
  // The flag asks for the rate, but a rate of 0 is left out of the text.
  EXPECT_STREQ("00:00:00:05",
               timecodePartsToPlainText(makeParts(0, 0, 0, 5, 0), true).cStr());

  ZtTimecode packed = packTimecodeValues(10, 20, 30, 12, 25);
  EXPECT_STREQ("10:20:30;12/25",
               timecodeToText(&packed, true, true, -1).cStr());
  EXPECT_STREQ("10:20:30:12", timecodeToPlainText(&packed, false).cStr());
  // Used for two calls in a row, which shows that the text is replaced and not appended to.
  ZtStr out;
  timecodeToText(out, packed, false, false, 0.5f);
  EXPECT_STREQ("10:20:30:12.5000", out.cStr());
  timecodeToPlainText(out, packed, true);
  EXPECT_STREQ("10:20:30:12/25", out.cStr());
}

TEST(ZtTimecodeTest, ParseAccepts) {
  struct Case {
    const char *text;
    const char *parts;
    float fraction;
    bool dropFrame;
  };
  // Without a rate the result has rate 0, and without a fraction it has -1. Frame 24 passes with
  // /25 because the frame limit comes from the rate that follows it.
  const Case cases[] = {
      {"01:02:03:04", "1:2:3:4/0", -1.0f, false},
      {"01:02:03;04", "1:2:3:4/0", -1.0f, true},
      {"01:02:03:04.5/30", "1:2:3:4/30", 0.5f, false},
      {"23:59:59:24/25", "23:59:59:24/25", -1.0f, false},
      {"1:2:3:4.25", "1:2:3:4/0", 0.25f, false},
      {"00:00:00:00/ 5", "0:0:0:0/5", -1.0f, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    ZtTimecodeParts parts;
    // Starts at 0 so that the cases expecting -1 prove the parser wrote it.
    float fraction = 0;
    bool dropFrame = false;
    ASSERT_TRUE(parseTimecodePartsWithFraction(c.text, parts, &fraction,
                                               &dropFrame, true))
        << newestMessage();
    EXPECT_EQ(c.parts, partsText(parts));
    // Exact comparison works because 0.5, 0.25 and -1 have exact binary forms.
    EXPECT_EQ(c.fraction, fraction);
    EXPECT_EQ(c.dropFrame, dropFrame);
  }
  // Relies on ztStatus being empty when the test starts; successful parsing must add nothing, even
  // with messages switched on.
  EXPECT_FALSE(ztStatus.hasMessages());

  ZtTimecode packed = 0;
  ASSERT_TRUE(parseTimecode("01:02:03:04/30", &packed, true));
  EXPECT_EQ(packTimecodeValues(1, 2, 3, 4, 30), packed);
  float fraction = 0;
  bool dropFrame = false;
  ASSERT_TRUE(parseTimecodeWithFraction("00:00:01;02.75", &packed, &fraction,
                                        &dropFrame, false));
  // The packed form has no place for the drop frame mark or the fraction, which is why they come
  // back through separate pointers.
  EXPECT_EQ(packTimecodeValues(0, 0, 1, 2, 0), packed);
  EXPECT_EQ(0.75f, fraction);
  EXPECT_TRUE(dropFrame);
}

TEST(ZtTimecodeTest, ParseRefusesWithItsMessage) {
  struct Case {
    const char *text;
    const char *message;
  };
  // The first bad part from the left is the one reported, so "00:xy:z:00" names the minute. Frame
  // 30 without a rate is checked against 30 frames a second. The rate 4294967326 is 2^32 + 30 and
  // would pass as 30 if narrowed first. A tab is reported as a blank.
  const Case cases[] = {
      {"00:00:00:30",
       "Invalid value (30) for frame.  Valid range of value is 0-29."},
      {"00:00:00:25/25",
       "Invalid value (25) for frame.  Valid range of value is 0-24."},
      {"00:00:00:00/31", "The timecode frame rate cannot be greater than 30."},
      {"00:00:00:00/4294967326",
       "The timecode frame rate cannot be greater than 30."},
      {"00:00:00:00/0", "Invalid value \"0\" given for timecode frame rate."},
      {"00:00:00:00/2x", "Invalid value \"2x\" given for timecode frame rate."},
      {"00:00:00:00/", "No value given for timecode frame rate."},
      {"", "No value given for hour."},
      {" 0:00:00:00", "Invalid character ' ' in timecode."},
      {"00:\t1:00:00", "Invalid character ' ' in timecode."},
      {"ab:00:00:00", "Invalid value (ab) for hour."},
      {"00:xy:z:00", "Invalid value (xy) for minute."},
      {"00::00:00", "No value given for minute."},
      {"00", "No value given for minute."},
      {"00:00", "No value given for second."},
      {"00:00:00", "No value given for frame."},
      {"00:00:00:", "No value given for frame."},
      {"00-00:00:00", "Expecting separator character '-' after hour."},
      {"00:00;00:00", "Expecting separator character ';' after minute."},
      {"00:00:00:00x", "Unexpected extra characters \"x\" in timecode."},
      {"00:00:00:00;01", "Unexpected extra characters \";01\" in timecode."},
      {"00:00:00:00.x", "Invalid value \".x\" for timecode percentage."},
      {"-1:00:00:00",
       "Invalid value (-1) for hour.  Valid range of value is 0-23."},
      {"24:00:00:00",
       "Invalid value (24) for hour.  Valid range of value is 0-23."},
      {"00:60:00:00",
       "Invalid value (60) for minute.  Valid range of value is 0-59."},
      // 2^32 + 5 would narrow to 5: checked before narrowing.
      {"4294967301:00:00:00",
       "Invalid value (4294967301) for hour.  Valid range of value is 0-23."},
      {"%s%n:00:00:00", "Invalid value (%s%n) for hour."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    ztStatus.clear();
    ZtTimecodeParts parts;
    EXPECT_FALSE(parseTimecodeParts(c.text, parts, true));
    EXPECT_EQ(c.message, newestMessage());
    // Removes the message of the call above, so that the next check sees just what the silent call
    // adds.
    ztStatus.clear();
    EXPECT_FALSE(parseTimecodeParts(c.text, parts, false));
    EXPECT_FALSE(ztStatus.hasMessages());
  }
}

// The parts are filled while parsing: after "01:02:xx:00" hour and minute are set and the rest is
// 0. A caller that needs its old value on failure must parse into a copy.
TEST(ZtTimecodeTest, ParseFailureKeepsThePartsReadSoFar) {
  ZtTimecodeParts parts;
  EXPECT_FALSE(parseTimecodeParts("01:02:xx:00", parts, false));
  EXPECT_EQ("1:2:0:0/0", partsText(parts));
  EXPECT_FALSE(parseTimecodeParts(ZtStr(), parts, false));
}

TEST(ZtTimecodeTest, RateCodes) {
  EXPECT_STREQ("29.97df", timecodeRateName(4).cStr());
  EXPECT_STREQ("23.976", timecodeRateName(0).cStr());
  // Codes outside the table give a null name and a rate of 0, so a caller must check the code
  // before dividing by the rate.
  EXPECT_TRUE(timecodeRateName(6).isNull());
  EXPECT_TRUE(timecodeRateName(-1).isNull());
  EXPECT_EQ(0.0f, timecodeRateFps(6));
  EXPECT_EQ(25.0f, timecodeRateFps(2));
  EXPECT_EQ(29.970028f, timecodeRateFps(4));
}

} // namespace
