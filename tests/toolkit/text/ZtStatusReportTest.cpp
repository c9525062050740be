/*
 * Pushes messages onto the process-wide ztStatus and compares the printed report character by
 * character. The newest message gives the heading and the older ones follow, indented to the width
 * of that heading. Reporting empties the list and tells whether the newest message was an error.
 * Since the tests share one list, each must leave it empty for the next.
 */
#include "toolkit/text/ZtStatus.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Reports the process-wide list and returns what went to standard error.
std::string report(bool *result) {
  // Capturing has to start before the report is written and ends when the text is fetched.
  testing::internal::CaptureStderr();
  *result = ztReportStatus();
  return testing::internal::GetCapturedStderr();
}

// n words "abcd" separated by blanks.
std::string words(int n) {
  std::string text;
  for (int i = 0; i < n; ++i)
    text += i ? " abcd" : "abcd";
  return text;
}

TEST(ZtStatusReportTest, EmptyListPrintsNothing) {
  bool result = true;
  EXPECT_EQ(report(&result), "");
  EXPECT_FALSE(result);
}

TEST(ZtStatusReportTest, ErrorAboveItsCause) {
  ztError("Unable to read vertex.");
  ztError("Unable to read '%s'.", "a.mdl");
  bool result = false;
  EXPECT_EQ(report(&result), "\n\nERROR: Unable to read 'a.mdl'.\n"
                             "       Unable to read vertex.\n"
                             "\n");
  EXPECT_TRUE(result);
  EXPECT_FALSE(ztStatus.hasMessages());
}

TEST(ZtStatusReportTest, WarningHeadlineIndentsEveryOlderMessage) {
  ztError("old error");
  ztWarning("w1");
  ztWarning("newest");
  bool result = true;
  EXPECT_EQ(report(&result), "\n\nWARNING: newest\n"
                             "         w1\n"
                             "         old error\n"
                             "\n");
  // The result follows the newest message: the old error is printed, but a warning heads the list,
  // so it is false.
  EXPECT_FALSE(result);
  EXPECT_FALSE(ztStatus.hasMessages());
}

TEST(ZtStatusReportTest, LongTextsWrapAt70Columns) {
  std::string text = words(20); // 99 characters
  ztWarning("%s", text.c_str());
  ztError("%s", text.c_str());
  bool result = false;
  // Fourteen words fill 14 * 4 + 13 = 69 columns and a fifteenth would end at 74. The limit counts
  // the text without its indent, since 7 + 69 is already 76.
  EXPECT_EQ(report(&result), "\n\nERROR: " + words(14) + "\n       " +
                                 words(6) + "\n       " + words(14) +
                                 "\n       " + words(6) + "\n\n");
  EXPECT_TRUE(result);

  // Tab stops every 8 columns: eight "\tx" end at column 65, the ninth
  // tab reaches column 72.
  std::string tabs;
  for (int i = 0; i < 9; ++i)
    tabs += "\tx";
  ztWarning("%s", tabs.c_str());
  std::string expected = "\n\nWARNING: ";
  for (int i = 0; i < 8; ++i)
    expected += "\tx";
  // The tab at the break is dropped, and the line break and indent take its place.
  expected += "\n         x\n\n";
  EXPECT_EQ(report(&result), expected);
}

TEST(ZtStatusReportTest, ExtraLinesAndEmptyLinesTakeTheIndent) {
  ztError("second");
  ztStatus.appendLine("line %d", 2);
  ztStatus.appendLine("%s", "");
  // An empty line is kept and still gets its seven blanks.
  ztStatus.appendLine("after empty");
  bool result = false;
  EXPECT_EQ(report(&result), "\n\nERROR: second\n"
                             "       line 2\n"
                             "       \n"
                             "       after empty\n"
                             "\n");
}

TEST(ZtStatusReportTest, ReportError) {
  // With an empty list there is no error to put a headline on, so nothing is left behind.
  bool result = ztReportError("headline %d", 1);
  EXPECT_FALSE(result);
  EXPECT_FALSE(ztStatus.hasMessages());

  ztWarning("just a warning");
  testing::internal::CaptureStderr();
  // A warning as the newest message is reported as it stands, without the headline.
  EXPECT_FALSE(ztReportError("not pushed"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\n\nWARNING: just a warning\n\n");

  ztError("cause");
  testing::internal::CaptureStderr();
  // With an error pending, the headline is pushed above it and both are printed.
  EXPECT_TRUE(ztReportError("headline %d", 2));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\n\nERROR: headline 2\n       cause\n\n");
}

TEST(ZtStatusReportTest, StatusTextMatchesTheStreamForm) {
  ztError("b");
  ztError("a");
  // The old text must be replaced, not added to.
  ZtStr text("old");
  ztStatusText(text, ztStatus.head());
  std::ostringstream out;
  out << ztStatus.head();
  EXPECT_EQ(out.str(), "\n\nERROR: a\n       b\n\n");
  EXPECT_STREQ(text.cStr(), out.str().c_str());
  // Formatting a chain does not empty the list as reporting does, so it is cleared by hand.
  ztStatus.clear();
}

} // namespace
