//===- tests/rig/scaling/ZaScalingWriterTest.cpp - Writing scalings -------===//

#include "rig/scaling/ZaBodyScaling.h"
#include "rig/scaling/ZaScalingFile.h"

#include "tests/rig/scaling/ScalingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <sstream>

using namespace scalingtest;

namespace {

using Messages = std::vector<std::string>;

/// The set of tests/data/rig/scaling/two-bodies.scaling: body 1 plain,
/// body 3 turned, with a factor that fills its field, a factor at the
/// smallest and a child id, and one INCLUDE entry.
ZaBodyScalingSet twoBodies() {
  // scalingCount is left at 0 on purpose of the comparison with add alone: the writer still puts
  // out both scalings, so it goes by the filled slots and not by the count.
  ZaBodyScalingSet set;
  set.add(scaling(1, 1.5f, 2, 0.25f));
  // The long negative factor tests the spacing between columns, and 0.001 is the smallest factor
  // that the reader leaves unchanged.
  ZaBodyScaling s = scaling(3, 1, -12345678.0f, 0.001f, true);
  s.childBodyIds->resize(1);
  set.add(s);
  set.addInclude(ZtStr("arm.scaling"), 20);
  return set;
}

const std::string golden() {
  return lwtest::readFile(fixtureDir() + "/two-bodies.scaling");
}

class ZaScalingWriterTest : public ::testing::Test {
protected:
  void SetUp() override { ztStatus.clear(); }

  // Must be declared before dir: members are initialised in the order of declaration, and dir
  // takes its value from this one.
  lwtest::TempDir temp;
  const std::string dir = temp.path();
};

TEST_F(ZaScalingWriterTest, WritesTheFileLayout) {
  // A comparison of the whole text, so any change in spacing, digits or line order shows.
  EXPECT_EQ(golden(), writtenText(twoBodies()));
  EXPECT_EQ(Messages{}, takeMessages());
}

TEST_F(ZaScalingWriterTest, ReadingBackLosesOnlyChildIdsAndTinyFactors) {
  ZaBodyScalingSet set = twoBodies();
  // Too small in magnitude to survive: it comes back as 0.001, positive.
  set.get(1)->scaling.z = -0.0004f;
  set.get(1)->originCorrection.x = 123.456789f;
  ZaBodyScalingSet back;
  // Read without resolving, so arm.scaling need not exist and its entry is still there at the end.
  readText(back, writtenText(set));
  EXPECT_EQ(Messages{}, takeMessages());
  EXPECT_EQ(2, back.scalingCount);
  ASSERT_EQ(set.scalings.count(), back.scalings.count());
  ZaBodyScaling expected1 = *set.get(1);
  expected1.scaling.z = 0.001f;
  // Floats near 123 are about 0.0000076 apart, so 123.456789 and 123.456787 are the same float,
  // and the written digits must be enough to lead back to it.
  expected1.originCorrection.x = 123.456787f; // the float of 123.456787
  EXPECT_EQ(expected1, *back.get(1));
  ZaBodyScaling expected3 = *set.get(3);
  // The child ids do not come back, but the array does: it is empty, not null, and equality tells
  // the two apart.
  expected3.childBodyIds->resize(0);
  EXPECT_EQ(expected3, *back.get(3));
  EXPECT_EQ(1, back.includes.count());
}

TEST_F(ZaScalingWriterTest, TheStreamsFormatChangesNothing) {
  std::ostringstream out;
  // Sets alignment, notation, precision, fill and sign display to values that would each alter the
  // text if the writer relied on the caller's settings.
  out << std::left << std::scientific << std::setprecision(2)
      << std::setfill('*') << std::showpos;
  const std::ios_base::fmtflags flags = out.flags();
  twoBodies().write(out);
  EXPECT_EQ(golden(), out.str());
  // The writer must also put the caller's settings back, the precision and fill as well as the
  // flags.
  EXPECT_EQ(flags, out.flags());
  EXPECT_EQ(2, out.precision());
  EXPECT_EQ('*', out.fill());
}

TEST_F(ZaScalingWriterTest, AValueThatIsNotFiniteFailsTheStream) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char *what;
    void (*change)(ZaBodyScaling &, float);
    float value;
  };
  const Case cases[] = {
      {"rotation", [](ZaBodyScaling &s, float v) { s.rotation(1, 2) = v; },
       nan},
      {"factor", [](ZaBodyScaling &s, float v) { s.scaling.y = v; }, inf},
      {"correction",
       [](ZaBodyScaling &s, float v) { s.originCorrection.z = v; }, -inf},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // A new set for each case, so that a bad value from the previous one cannot cause the failure.
    ZaBodyScalingSet set = twoBodies();
    c.change(*set.get(3), c.value);
    std::ostringstream out;
    set.write(out);
    // write returns nothing; the fail state of the stream is how the caller learns of the bad
    // value.
    EXPECT_TRUE(out.fail());
    // The value itself must not reach the text either; the search for "inf" also covers "-inf".
    EXPECT_EQ(std::string::npos, out.str().find("nan"));
    EXPECT_EQ(std::string::npos, out.str().find("inf"));
  }
}

TEST_F(ZaScalingWriterTest, VectorsInTheStreamsFormat) {
  struct Case {
    const char *what;
    void (*format)(std::ostream &);
    std::string text;
  };
  // Each number is set to the right in a field of 15 characters filled with blanks, whatever
  // alignment and fill the stream has, while notation and precision are taken from the stream. A
  // number that reaches the full 15, such as 1.000000000e+00, still gets a blank in front, so
  // neighbours do not run together.
  const Case cases[] = {
      {"default", [](std::ostream &) {},
       "              1            2.5           -0.5"},
      {"fixed",
       [](std::ostream &o) { o << std::fixed << std::setprecision(2); },
       "           1.00           2.50          -0.50"},
      {"left adjusted",
       [](std::ostream &o) { o << std::left << std::setfill('*'); },
       "              1            2.5           -0.5"},
      {"filling the field",
       [](std::ostream &o) { o << std::scientific << std::setprecision(9); },
       " 1.000000000e+00 2.500000000e+00 -5.000000000e-01"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream out;
    c.format(out);
    const std::ios_base::fmtflags flags = out.flags();
    writeScalingVector(out, 1.0f, 2.5f, -0.5f);
    EXPECT_EQ(c.text, out.str());
    EXPECT_EQ(flags, out.flags());
  }
  std::ostringstream out;
  writeScalingVector(out, 1.0f, std::nanf(""), 2.0f);
  EXPECT_TRUE(out.fail());
  // The first number is finite but is not written either: all three are checked before any output.
  EXPECT_EQ("", out.str());
}

TEST_F(ZaScalingWriterTest, FoldsTheDataDirectoryIntoItsVariable) {
  ::setenv("KEL_DATA_DIR", "/data/lw", 1);
  ZaBodyScalingSet set;
  set.addInclude(ZtStr("/data/lw/scaling/a.scaling"), -1);
  // This path begins with the same characters as the data directory but lies outside it, so the
  // match has to end at a path separator.
  set.addInclude(ZtStr("/data/lwx/b.scaling"), 0);
  const std::string text = writtenText(set);
  EXPECT_EQ(kScalingHeader +
                "INCLUDE {\n  FILE_NAME: $KEL_DATA_DIR/scaling/a.scaling\n"
                "  BODY_ID_OFFSET: -1\n}\n"
                "INCLUDE {\n  FILE_NAME: /data/lwx/b.scaling\n"
                "  BODY_ID_OFFSET: 0\n}\n",
            text);
  ZaBodyScalingSet back;
  readText(back, text);
  // The reader expands the variable again, so folding and expanding cancel out.
  EXPECT_EQ(set, back);
}

TEST_F(ZaScalingWriterTest, SaveWritesPlainFiles) {
  // The ending .gz does not switch on compression: the file holds the same plain text as the
  // fixture.
  const std::string path = dir + "/body.scaling.gz";
  twoBodies().save(path.c_str());
  EXPECT_EQ(Messages{}, takeMessages());
  EXPECT_EQ(golden(), lwtest::readFile(path));
  // Just the one entry, so saving leaves no auxiliary file behind.
  EXPECT_EQ(std::vector<std::string>{"body.scaling.gz"},
            lwtest::entriesOf(dir));
}

TEST_F(ZaScalingWriterTest, AFailedSaveLeavesTheOldFile) {
  const std::string path = dir + "/body.scaling";
  // Known old contents, to show that a failed save neither empties nor replaces the file.
  lwtest::writeFile(path, "old");
  ZaBodyScalingSet notFinite = twoBodies();
  // A value that is not finite fails the output stream, as in the test above, and the save then
  // reports only that it failed.
  notFinite.get(1)->scaling.x = std::nanf("");
  notFinite.save(path.c_str());
  EXPECT_EQ(Messages{"Unable to save \"" + path + "\"."}, takeMessages());

  // The reader refuses a FILE_NAME with any control character.
  const struct {
    const char *fileName;
    const char *message;
  } names[] = {
      {"a\nb", "Value of FILE_NAME holds a line break."},
      {"a\tb", "Value of FILE_NAME holds a control character."},
      {"a\x1b[0m", "Value of FILE_NAME holds a control character."},
      // The tokenizer would take the next line into the name.
      {"a\\", "Value of FILE_NAME ends in a backslash."},
  };
  for (const auto &name : names) {
    SCOPED_TRACE(name.message);
    ZaBodyScalingSet control = twoBodies();
    // The scalings are valid here, so the added include name is the sole reason for the failure.
    control.addInclude(ZtStr(name.fileName), 0);
    control.save(path.c_str());
    EXPECT_EQ((Messages{"Unable to save \"" + path + "\".", name.message}),
              takeMessages());
    // Checked after each failure, since every case saves over the same path.
    EXPECT_EQ("old", lwtest::readFile(path));
  }
  EXPECT_EQ(std::vector<std::string>{"body.scaling"}, lwtest::entriesOf(dir));

  const std::string nowhere = dir + "/missing/body.scaling";
  // The directory does not exist, so the save cannot create its file; only the first message is
  // compared.
  twoBodies().save(nowhere.c_str());
  EXPECT_EQ("File \"" + nowhere + "\" is unwritable.", takeMessages().at(0));
}

} // namespace
