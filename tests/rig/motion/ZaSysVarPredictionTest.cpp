// The prediction file: one frame whose value lines run to the end of the
// input, its header, its message chains, and the warning for values that
// stop before the end.

#include "MotionTestSupport.h"

#include "rig/motion/ZaSysVarFile.h"

#include <gtest/gtest.h>

namespace {

using namespace motiontest;

// Two complete lines, so text appended by a case begins at the third line of the file.
const std::string header = "Kel System Variable Prediction File\nv1.00\n";

// Line k holds the value k.5 and the id k, counted from 1 as the reader expects; for 0 the text is
// empty.
std::string valueLines(int n) {
  std::string text;
  for (int k = 1; k <= n; ++k)
    text += "    " + std::to_string(k) + ".5      " + std::to_string(k) + "\n";
  return text;
}

class ZaSysVarPredictionTest : public ::testing::Test {
protected:
  void SetUp() override { ztStatus.clear(); }

  // The motion starts with frames 1 and 2, so a result that lists just the predicted frame shows
  // that they were replaced.
  ZaMotion read(const std::string &text) {
    ZaMotion m = motionOf({1, 2});
    std::istringstream in(text);
    m.readPrediction(in);
    return m;
  }
};

TEST_F(ZaSysVarPredictionTest, OneFrameOfAllValueLines) {
  // The title line may go on; the skipped lines may be of any length.
  const ZaMotion m =
      read("Kel System Variable Prediction File (from the tracker)\nv1.00\n"
           " Results for frame 12   " +
           std::string(300, '-') + "\n" + std::string(200, 'x') + "\n" +
           valueLines(5) + "\n  \n");
  // The blank lines at the end count as the end of the values, so they bring no warning.
  EXPECT_FALSE(ztStatus.hasMessages()) << messages()[0];
  EXPECT_EQ(idsOf(m), (Ids{12}));
  // The file states no variable count; it comes from the number of value lines read.
  EXPECT_EQ(m.numSysVars, 5);
  EXPECT_EQ(valuesOf(*m.frames[0]),
            (std::vector<float>{1.5f, 2.5f, 3.5f, 4.5f, 5.5f}));
}

TEST_F(ZaSysVarPredictionTest, TrailingTextEndsTheValuesWithAWarning) {
  // Put there first to show that the reader adds its warning to the messages instead of clearing
  // them.
  ztWarning("an earlier message");
  const ZaMotion m =
      read(header + " Results for frame 1\nheader\n" + valueLines(2) + "END\n");
  EXPECT_EQ(messages(),
            (Texts{"The values of the prediction end at line 7, before the "
                   "end of the file.",
                   "an earlier message"}));
  EXPECT_EQ(m.numSysVars, 2);

  // A last line without its line feed is not read either.
  ztStatus.clear();
  // The cut line has the expected id 2, so the missing line feed is the one reason it does not
  // count. It is the sixth line, after four leading lines and one value.
  const ZaMotion cut = read(header + " Results for frame 1\nheader\n" +
                            valueLines(1) + "    2.5 2");
  EXPECT_EQ(messages(), (Texts{"The values of the prediction end at line 6, "
                               "before the end of the file."}));
  EXPECT_EQ(cut.numSysVars, 1);
}

TEST_F(ZaSysVarPredictionTest, MessageChains) {
  // The frame line and the one line after it that the reader skips.
  const std::string frameLines = " Results for frame 3\nheader\n";
  struct Case {
    const char *what;
    std::string text;
    Texts messages;
  };
  // A line that starts with a number but has the wrong id is an error, while text such as END in
  // its place ends the values with a warning. After two good lines id 3 is due, so 4 fails. The
  // value -1e39 lies beyond the largest float, about 3.4e38, and is refused rather than turned
  // into infinity.
  const Case cases[] = {
      {"another title",
       "Kel System Variable File\nv1.00\n",
       {"Not a valid Kel System Variable Prediction File.",
        "Unable to validate datafile header.", "Invalid datafile header id."}},
      {"version 2",
       "Kel System Variable Prediction File\nv2.00\n",
       {"Not a valid Kel System Variable Prediction File.",
        "Unable to validate datafile header.",
        "Unsupported datafile version 2.00.  Application uses version 1.00."}},
      {"frame id 0",
       header + " Results for frame 0\n",
       {"Unable to read frame.", "Invalid frame id 0."}},
      {"no frame id",
       header + " Results for frame\n",
       {"Unable to read frame.", "Error reading file."}},
      {"no second line",
       header + " Results for frame 3\n",
       {"Unable to read frame.", "Unexpected end of file encountered."}},
      {"a wrong id",
       header + frameLines + valueLines(2) + "    1 4\n",
       {"Unable to read frame.",
        "Unable to the read system variable after system variable id 2.",
        "Invalid id for system variable 3."}},
      {"a value beyond a float",
       header + frameLines + "    -1e39 1\n",
       {"Unable to read frame.", "Unable to read first system variable.",
        "Error reading file"}},
  };
  for (const Case &c : cases) {
    ztStatus.clear();
    const ZaMotion m = read(c.text);
    EXPECT_EQ(messages(), c.messages) << c.what;
    // The first two cases fail in the title lines, and nothing is asserted about their frames.
    if (c.messages[0] == "Unable to read frame.") {
      EXPECT_TRUE(m.isEmpty()) << c.what;
    }
  }
  // No value line at all: a frame without values.
  ztStatus.clear();
  // The input ends right after the skipped line, which counts as a complete file: no warning, and
  // one frame with no values.
  const ZaMotion none = read(header + frameLines);
  EXPECT_FALSE(ztStatus.hasMessages());
  EXPECT_EQ(none.frameCount(), 1);
  EXPECT_EQ(none.numSysVars, 0);
}

} // namespace
