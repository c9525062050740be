/*
 * Pushes messages onto the process-wide list before and after a ZtStatusMark is made, then asks
 * the mark both of its questions. errorSince asks for an error anywhere after the mark,
 * pendingErrorSince whether the newest message after it is an error.
 */
#include "toolkit/text/ZtStatusMark.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Messages before the mark never count; after it, "E" pushes an error and
// "W" a warning, oldest first.
struct MarkCase {
  const char *before;
  const char *after;
  bool errorSince;
  bool pendingErrorSince;
};

void push(const char *kinds) {
  for (const char *k = kinds; *k; ++k)
    *k == 'E' ? ztError("error") : ztWarning("warning");
}

TEST(ZtStatusMarkTest, TheTwoQuestionsDifferOnlyWhenAWarningFollowsAnError) {
  const MarkCase cases[] = {
      {"", "", false, false},    {"E", "", false, false},
      {"E", "W", false, false},  {"", "W", false, false},
      {"W", "E", true, true},    {"", "WE", true, true},
      {"", "EW", true, false},   {"E", "EWW", true, false},
      {"W", "WEWE", true, true},
  };
  // After "EW" the warning is newest, so errorSince is true and pendingErrorSince false.
  for (const MarkCase &c : cases) {
    ztStatus.clear();
    push(c.before);
    ZtStatusMark mark;
    push(c.after);
    std::string name = std::string(c.before) + "|" + c.after;
    EXPECT_EQ(mark.errorSince(), c.errorSince) << name;
    EXPECT_EQ(mark.pendingErrorSince(), c.pendingErrorSince) << name;
  }
  ztStatus.clear();
}

} // namespace
