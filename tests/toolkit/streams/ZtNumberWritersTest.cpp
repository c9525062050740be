/*
 * Tests of functions that write doubles and floats with a precision of their own, whatever format
 * the stream has, and then put the stream's format back.
 */
#include "toolkit/streams/ZtNumberWriters.h"

#include "toolkit/streams/ZtSStream.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(ZtNumberWritersTest, WritesWithFixedPrecisions) {
  struct Case {
    void (*write)(std::ostream &);
    const char *expected;
  };
  // Doubles get up to 16 significant digits, so 0.1 stays "0.1"; floats get nine, which shows 0.1f
  // as 0.100000001.
  const Case cases[] = {
      {[](std::ostream &os) { writeDouble(os, 1.0 / 3.0); },
       "0.3333333333333333"},
      {[](std::ostream &os) { writeDouble(os, 0.1); }, "0.1"},
      {[](std::ostream &os) { writeDouble(os, 1e300); }, "1e+300"},
      {[](std::ostream &os) { writeDoubleFixed(os, 2, 3.14159); }, "3.14"},
      {[](std::ostream &os) { writeFloat(os, 0.1f); }, "0.100000001"},
      {[](std::ostream &os) { writeFloat(os, 2.0f); }, "2"},
      {[](std::ostream &os) { writeFloatFixed(os, 3, 1.5f); }, "1.500"},
  };
  for (const Case &c : cases) {
    ZtOSStream os;
    c.write(os);
    EXPECT_STREQ(c.expected, os.text());
  }
}

TEST(ZtNumberWritersTest, RestoresPrecisionAndFlags) {
  std::ostringstream os;
  os.setf(std::ios::fixed, std::ios::floatfield);
  os.precision(2);
  writeDouble(os, 1.0 / 3.0);
  os << ' ';
  writeFloatFixed(os, 4, 0.5f);
  // Written by the stream itself: 0.33 shows that fixed format with two decimals is in force
  // again.
  os << ' ' << 1.0 / 3.0;
  EXPECT_EQ("0.3333333333333333 0.5000 0.33", os.str());
  EXPECT_EQ(2, os.precision());
  EXPECT_EQ(std::ios::fixed, os.flags() & std::ios::floatfield);

  std::ostringstream sci;
  sci.setf(std::ios::scientific, std::ios::floatfield);
  // If the stream's scientific format were kept, this would read 3.1e+00.
  writeDoubleFixed(sci, 1, 3.14159);
  EXPECT_EQ("3.1", sci.str());
  EXPECT_EQ(std::ios::scientific, sci.flags() & std::ios::floatfield);
}

} // namespace
