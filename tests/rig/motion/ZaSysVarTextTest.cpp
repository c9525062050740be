// The text motion format: the golden file of a small motion, reading it
// back, the header and its versions, the tag line, value lines, and every
// reader message chain (tests/data/rig/motion/text-failures.txt).

#include "MotionTestSupport.h"

#include "rig/motion/ZaSysVarFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

using namespace motiontest;

const std::string dataDir = LW_TEST_DATA_DIR "/rig/motion/";

// A file that cannot be opened gives an empty string, so a missing golden file shows up as a
// failed comparison.
std::string fileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ZaSysVarTextTest : public ::testing::Test {
protected:
  void SetUp() override { ztStatus.clear(); }
};

/// The motion of two-frames.txt.
ZaMotion twoFrames() {
  ZaMotion m;
  ZaFrame one(1, 3), two(2, 3);
  // The values cover a plain fraction, a negative, an exponent, a whole number and numbers that
  // have no exact binary form, so printing with too few digits would break the round trip.
  const float a[3] = {0.5f, -2.0f, 1.5e-7f}, b[3] = {100, 0.1f, 123456.79f};
  for (int k = 0; k < 3; ++k) {
    one[k] = a[k];
    two[k] = b[k];
  }
  one.setTimecode("master", timecode(0, 0, 1, 5), 0.0f);
  // The value holds quotes, a backslash and blanks, so it comes back unchanged only if the
  // writer's quoting and the reader's unquoting agree.
  one.setTag("note", "say \"hi\" \\ now");
  one.setTag("empty", "");
  m.appendFrame(one);
  m.appendFrame(two);
  return m;
}

TEST_F(ZaSysVarTextTest, GoldenFileAndReadBack) {
  const ZaMotion m = twoFrames();
  const std::string text = written(m);
  EXPECT_EQ(text, fileText(dataDir + "two-frames.txt"));
  EXPECT_FALSE(ztStatus.hasMessages());

  ZaMotion back;
  // Set to the other kind beforehand, so the check below shows that the header sets it to 1.
  back.fileKind = 2;
  readFrom(back, text);
  EXPECT_FALSE(ztStatus.hasMessages()) << messages()[0];
  EXPECT_EQ(back, m);
  EXPECT_EQ(back.fileKind, 1);
  EXPECT_EQ(tagsOf(*back.frames[0]), "note=say \"hi\" \\ now empty=");
  EXPECT_EQ(*back.frames[0]->masterTimecode.value(), timecode(0, 0, 1, 5));
  EXPECT_TRUE(back.frames[1]->masterTimecode.isNull());
  EXPECT_EQ(written(back), text);
}

// In the data file "== " starts a case and gives its name, the lines after it are the input, and
// "-- " lines are the expected messages. Input lines therefore cannot begin with either mark.
TEST_F(ZaSysVarTextTest, ReaderMessageChains) {
  std::ifstream in(dataDir + "text-failures.txt");
  std::string line, name, file;
  Texts expected;
  int cases = 0;
  // Runs the case collected so far. The name is still empty at the first "== " line, when there is
  // nothing to run.
  auto check = [&] {
    if (name.empty())
      return;
    SCOPED_TRACE(name);
    ztStatus.clear();
    ZaMotion m = motionOf({1, 2});
    readFrom(m, file);
    EXPECT_EQ(messages(), expected);
    // Cases whose name begins with "header" fail before the body, so the motion is expected to
    // keep its two frames but to lose its kind. The others must end up empty.
    if (name.rfind("header", 0) == 0) {
      EXPECT_EQ(m.fileKind, 0);
      EXPECT_EQ(m.frameCount(), 2); // a rejected header keeps the frames
    } else {
      EXPECT_TRUE(m.isEmpty());
      EXPECT_EQ(m.readIdSet, nullptr);
    }
    ++cases;
  };
  while (std::getline(in, line)) {
    if (line.rfind("== ", 0) == 0) {
      // A case is complete when the next one begins, so it runs before its name and texts are
      // replaced.
      check();
      name = line.substr(3);
      file.clear();
      expected.clear();
    } else if (line.rfind("-- ", 0) == 0) {
      expected.push_back(line.substr(3));
    } else if (!name.empty() && expected.empty()) {
      // Lines before the first case, or after a case's first expected message, do not get here and
      // are ignored. A final <EOF> stands for input that ends without a line feed.
      const std::string::size_type eof = line.rfind("<EOF>");
      // The npos test is needed for lines of 4 characters: 4 - 5 wraps around to npos and would
      // equal the result of a failed search.
      file += eof == line.size() - 5 && eof != std::string::npos
                  ? line.substr(0, eof)
                  : line + "\n";
    }
  }
  // No "== " line follows the last case, so it has to be run here.
  check();
  // Without the fixed count a missing data file would pass with no case run. It has to change
  // along with the cases in the file.
  EXPECT_EQ(cases, 27);
}

TEST_F(ZaSysVarTextTest, HeaderVersions) {
  // The character before the number is not checked, and the minor part may be missing or higher
  // than 00.
  for (const char *version : {"v1.00", "v1.99", "v1", "x1.5"}) {
    std::istringstream in(std::string("Kel System Variable File\n") + version +
                          "\n");
    float v = 0;
    int kind = -1;
    EXPECT_TRUE(readSysVarHeader(in, &v, &kind)) << version;
    EXPECT_EQ(kind, 1);
  }
  std::istringstream binary("Kel System Variable File Binary\nv1.25\n");
  float v = 0;
  int kind = -1;
  EXPECT_TRUE(readSysVarHeader(binary, &v, &kind));
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(v, 1.25f);
  // In a binary file the next byte belongs to the counts record, so the header must take exactly
  // one line feed, no less and no more.
  EXPECT_EQ(binary.peek(), std::char_traits<char>::eof()); // took the LF
  EXPECT_FALSE(ztStatus.hasMessages());
}

TEST_F(ZaSysVarTextTest, FrameLinesAndTagLines) {
  // Frame 3 has trailing blanks where a timecode could stand, and a tag line mixing a quoted
  // value, a missing one and a bare one. Frame 4 has a timecode with its rate after the slash, a
  // line without tags, and text after the value's id, which is ignored.
  const std::string text = "Kel System Variable File\nv1.00\n2\n1\n"
                           " Results for frame 3      \n"
                           ":a \"x\" :b :c y\n"
                           "    1         1  \n"
                           " Results for frame 4 01:02:03:04/25\n"
                           "anything but a tag line\n"
                           "    2.5e+3 1 with a description\n";
  ZaMotion m;
  readFrom(m, text);
  ASSERT_FALSE(ztStatus.hasMessages()) << messages()[0];
  EXPECT_EQ(idsOf(m), (Ids{3, 4}));
  EXPECT_TRUE(m.frames[0]->masterTimecode.isNull()); // trailing blanks
  EXPECT_EQ(tagsOf(*m.frames[0]), "a=x c=y");        // b has no value
  EXPECT_EQ(*m.frames[1]->masterTimecode.value(), timecode(1, 2, 3, 4, 25));
  EXPECT_EQ(m.frames[1]->tags, nullptr);
  EXPECT_EQ(valuesOf(*m.frames[1]), (std::vector<float>{2500}));

  // No frames but 7 variables is a valid motion; the count is kept although no frame holds a
  // value.
  std::istringstream empty("Kel System Variable File\nv1.00\n0\n7\n");
  ZaMotion none = motionOf({1});
  none.read(empty);
  EXPECT_FALSE(ztStatus.hasMessages());
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ(none.numSysVars, 7);
}

TEST_F(ZaSysVarTextTest, AQuotedTagValueWithACarriageReturnIsRefused) {
  // A line read again could lose it, so the writer refuses it too.
  ZaMotion m;
  // The motion has no variables, so the frame consists of its frame line and tag line, and the tag
  // is what fails.
  readFrom(m, "Kel System Variable File\nv1.00\n1\n0\n"
              " Results for frame 1\n:a \"x\ry\"\n");
  EXPECT_EQ(messages(), (Texts{"Unable to read first frame.",
                               "Unable to read tag value pair.",
                               "Unable to read value for tag \"a\".",
                               "Value of a holds a line break."}));
}

TEST_F(ZaSysVarTextTest, BodiesAndFramesReadTheirOwnFormat) {
  // readText reads text whatever fileKind says.
  ZaMotion m;
  m.fileKind = 2;
  // The input starts at the counts, since readText expects the title lines to have been read
  // already.
  std::istringstream body("1\n1\n Results for frame 5\n\n    2 1\n");
  m.readText(body);
  EXPECT_FALSE(ztStatus.hasMessages()) << messages()[0];
  EXPECT_EQ(idsOf(m), (Ids{5}));
  EXPECT_EQ(m.fileKind, 2);

  // readFrame reads a frame of fileKind into a slot: the next one appends,
  // an existing one is replaced.
  m.fileKind = 1;
  std::istringstream frames(" Results for frame 6\n\n    3 1\n"
                            " Results for frame 7\n\n    4 1\n");
  // Slot 1 is one past frame 5 and so appends frame 6. The next call goes on where the stream
  // stands and puts frame 7 in slot 0, in place of frame 5.
  m.readFrame(frames, 1, false, 0);
  m.readFrame(frames, 0, false, 0);
  EXPECT_EQ(idsOf(m), (Ids{7, 6}));
  m.fileKind = 0;
  // The stream is at its end by now, yet the message names the kind, so the kind is checked before
  // anything is read.
  m.readFrame(frames, 0, false, 0);
  EXPECT_EQ(messages(), (Texts{"Invalid system variable file kind 0."}));
}

TEST_F(ZaSysVarTextTest, ValueLines) {
  std::ostringstream out;
  // writeLine pads on the side the stream is set to, so the test has to choose left alignment for
  // the expected text.
  out.setf(std::ios_base::left, std::ios_base::adjustfield);
  ZaVar::writeLine(0.5f, out, 1);
  ZaVar::writeLine(1.5e-7f, out, 12);
  ZaVar::writeLine(-0.0f, out, 1234);
  // The value is padded to 9 characters and a blank, the id to 3. Longer ones push the rest along,
  // as 1.5000001e-07 and 1234 do. Negative zero keeps its sign.
  EXPECT_EQ(out.str(), "    0.5       1  \n"
                       "    1.5000001e-07 12 \n"
                       "    -0        1234\n");

  ZaVar value = 9.0f;
  std::istringstream wrong("  4.25 2  \n");
  EXPECT_FALSE(ZaVar::readLine(value, wrong, 1));
  EXPECT_EQ(float(value), 4.25f); // set also after an id mismatch
  EXPECT_EQ(messages(), (Texts{"Invalid id for system variable 1."}));
  ztStatus.clear();
  std::istringstream bad("four 1\n");
  // When the number itself cannot be read the variable is left alone, so 4.25 from the call before
  // is still there.
  EXPECT_FALSE(ZaVar::readLine(value, bad, 1));
  EXPECT_EQ(float(value), 4.25f);
  EXPECT_EQ(messages(), (Texts{"Error reading file"}));
}

TEST_F(ZaSysVarTextTest, PrintFramesPadsOnTheStreamsSide) {
  ZaMotion m;
  ZaFrame f(7, 1);
  f[0] = 0.25f;
  m.appendFrame(f);
  std::ostringstream fresh;
  // A new stream pads on the left, so the numbers come out right-aligned, unlike the value lines
  // above.
  m.printFrames(fresh);
  EXPECT_EQ(fresh.str(), " Results for frame    7\n"
                         "    Value      #   Description\n"
                         "         0.25   1\n"
                         "\n");
}

TEST_F(ZaSysVarTextTest, TextRefusesWhatDoesNotReadBack) {
  struct Case {
    const char *what;
    void (*spoil)(ZaMotion &);
    const char *cause;
  };
  // Frames and values are indexed from 0 but named from 1 in the messages, so frames[1] and its
  // entry [1] become frame 2 and system variable 2.
  const Case cases[] = {
      {"tag name with a blank",
       [](ZaMotion &m) { m.frames[1]->setTag("two words", "v"); },
       "The tag name \"two words\" of frame 2 is not one token."},
      {"empty tag name", [](ZaMotion &m) { m.frames[0]->setTag("", "v"); },
       "The tag name \"\" of frame 1 is not one token."},
      {"tag value with a line feed",
       [](ZaMotion &m) { m.frames[0]->setTag("a", "x\ny"); },
       "The value of tag \"a\" of frame 1 holds a line break."},
      {"not finite", [](ZaMotion &m) { (*m.frames[1])[1] = std::nanf(""); },
       "Frame 2 holds a value that is not finite (system variable 2)."},
  };
  for (const Case &c : cases) {
    ztStatus.clear();
    ZaMotion m = motionOf({1, 2});
    c.spoil(m);
    EXPECT_EQ(written(m), "") << c.what;
    EXPECT_EQ(messages(), (Texts{"Unable to write motion.", c.cause}));
    // The same motion is written again with just the kind changed, which shows that the text
    // format is the reason for the refusal. Binary strings end in a zero byte and values are
    // stored as bits, so blanks, line feeds and NaN fit.
    m.fileKind = 2; // the binary format holds them
    ztStatus.clear();
    EXPECT_NE(written(m), "") << c.what;
    EXPECT_FALSE(ztStatus.hasMessages()) << c.what;
  }
}

} // namespace
