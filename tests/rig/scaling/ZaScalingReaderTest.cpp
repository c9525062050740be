//===- tests/rig/scaling/ZaScalingReaderTest.cpp - Reading scalings -------===//
//
// The header check, the records with their corrections and INCLUDE blocks,
// and the failures of tests/data/rig/scaling/read-failures.txt.
//
//===----------------------------------------------------------------------===//

#include "rig/scaling/ZaBodyScaling.h"
#include "rig/scaling/ZaScalingFile.h"

#include "tests/rig/scaling/ScalingTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace scalingtest;

namespace {

using Messages = std::vector<std::string>;

// Feeds scaling text to the reader from strings and checks the resulting set together with the
// exact messages. A text consists of the two header lines, then records, then as many correction
// vectors as there were records, then INCLUDE blocks; record and correction build the middle parts
// so that a test spells out just what it varies. Failures found in the header leave the set
// untouched, while later ones may leave it partly filled or empty. Most malformed inputs are kept
// in a fixture table that failureCases parses.
class ZaScalingReaderTest : public ::testing::Test {
protected:
  void SetUp() override { ztStatus.clear(); }
};

/// A record for body id: weighted body, the rotation rows and the factors
/// as given, and the child count and ids.
std::string record(int id, const std::string &rows = "1 0 0\n0 1 0\n0 0 1\n",
                   const std::string &factors = "1 1 1",
                   const std::string &children = "0") {
  // The weighted body is id + 1, as in the scaling helper, so a record read back can be compared
  // with a scaling built by it.
  return "0 0 " + std::to_string(id) + "\n" + std::to_string(id + 1) + "\n" +
         rows + factors + "\n" + children + "\n";
}

// The leading 0 and the id form a line of their own; the vector follows on the next line.
std::string correction(int id, const std::string &vector = "0.5 1 2") {
  return "0 " + std::to_string(id) + "\n" + vector + "\n";
}

//===--- Header -----------------------------------------------------------===//

TEST_F(ZaScalingReaderTest, HeaderCheck) {
  const std::string title = "Kel Graphic Scaling File";
  struct Case {
    std::string text;
    std::string failure; // empty when accepted
  };
  // Text after the title or after the version number is accepted, and so are carriage returns. A
  // title one letter short (23 of 24 characters) has the wrong id, while one padded to 24 + 56 =
  // 80 characters counts as unreadable.
  const Case cases[] = {
      {title + "\nv1.00\n", ""},
      {title + "\n v1.0 and more\n", ""},
      {title + "\nv1", ""},
      {title + " (body scalings)\nv1.0\n", ""},
      {title + "\r\nv1.0\r\n", ""},
      {title.substr(0, 23) + "\nv1.0\n", "Invalid datafile header id."},
      {"Kel Graphic Mapping File\nv1.0\n", "Invalid datafile header id."},
      {title + std::string(56, ' ') + "\nv1.0\n", "Unable to read from file."},
      {"", "Unable to read from file."},
      {title + "\n", "Unable to read version identifier."},
      {title + "\nV1.0\n", "Version identifier not found."},
      {title + "\nvx\n", "Unable to read datafile version number."},
      {title + "\nv1.01\n",
       "Unsupported datafile version 1.01. Application uses version 1.00."},
      {title + "\nv0.9\n",
       "Unsupported datafile version 0.90. Application uses version 1.00."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    // A value no header yields, so that the check below can tell whether a failed call left the
    // variable alone.
    float version = -1.0f;
    EXPECT_EQ(c.failure.empty(), readScalingHeader(in, &version));
    EXPECT_EQ(c.failure.empty() ? Messages{} : Messages{c.failure},
              takeMessages());
    EXPECT_EQ(c.failure.empty() ? 1.0f : -1.0f, version);
  }
  const std::string missing = fixtureDir() + "/no-such.scaling";
  EXPECT_FALSE(readScalingHeaderOfFile(missing.c_str(), nullptr));
  EXPECT_EQ(Messages{"Unable to open file \"" + missing + "\"."},
            takeMessages());
}

TEST_F(ZaScalingReaderTest, AFailedHeaderKeepsTheSet) {
  ZaBodyScalingSet set;
  set.add(scaling(3, 1, 1, 1));
  readText(set, "Kel Graphic Scaling File\nv2.0\n" + record(1));
  EXPECT_EQ(
      (Messages{"Invalid datafile.", "Unable to validate datafile header.",
                "Unsupported datafile version 2.00. Application uses "
                "version 1.00."}),
      takeMessages());
  // The header is checked before the old contents are dropped, so body 3 survives, and the record
  // after the bad header is not read.
  EXPECT_TRUE(set.has(3));
}

//===--- Records and corrections ------------------------------------------===//

TEST_F(ZaScalingReaderTest, AHeaderAloneIsAnEmptySet) {
  for (const char *rest : {"", "\n\n", "  \n"}) {
    ZaBodyScalingSet set;
    set.add(scaling(3, 1, 1, 1));
    // A stale count and a stale scaling: both must be reset, since set equality compares the count
    // too.
    set.scalingCount = 5;
    readText(set, kScalingHeader + rest);
    EXPECT_EQ(Messages{}, takeMessages());
    EXPECT_EQ(ZaBodyScalingSet(), set);
  }
}

TEST_F(ZaScalingReaderTest, ReadsRecordsAndCorrections) {
  ZaBodyScalingSet set;
  // The corrections come in a different order from the records and are matched by body id. The two
  // child ids of body 4 are spread over two lines.
  readText(set,
           kScalingHeader +
               record(4, "0 1 0\n-1 0 0\n0 0 1\n", "2 -0.0005 0", "2 7\n8") +
               record(1, "1 0 0\n0 1 0\n0 0 1\n", "0.002 3 1") + correction(1) +
               correction(4, "-1 -2.5 1e-3"));
  EXPECT_EQ(Messages{}, takeMessages());
  EXPECT_EQ(2, set.scalingCount);
  // The array reaches to the highest id, 4, so it has five slots for two scalings.
  EXPECT_EQ(5, set.scalings.count());

  // The factors -0.0005 and 0 are both read as 0.001, so a tiny negative factor also loses its
  // sign; the 0.002 of body 1 is above that and stays.
  ZaBodyScaling four = scaling(4, 2, 0.001f, 0.001f, true);
  // The helper fills in a correction of its own, which has to be replaced by the one in the text.
  four.originCorrection = ZtPoint(-1.0f, -2.5f, 1e-3f);
  four.childBodyIds->resize(2);
  (*four.childBodyIds)[0] = 7;
  (*four.childBodyIds)[1] = 8;
  ASSERT_TRUE(set.has(4));
  EXPECT_EQ(four, *set.get(4));
  ZaBodyScaling one = scaling(1, 0.002f, 3, 1);
  one.originCorrection = ZtPoint(0.5f, 1.0f, 2.0f);
  ASSERT_TRUE(set.has(1));
  EXPECT_EQ(one, *set.get(1));
}

TEST_F(ZaScalingReaderTest, RowsAreNormalisedWithAWarning) {
  struct Case {
    const char *row;
    float x, y, z;
    bool warned;
  };
  // A row of length 2 is scaled to length 1 with a warning, while a length of 1.00005 is close
  // enough and the row is kept as written, not rounded to 1. The last two rows would overflow or
  // vanish if their lengths were computed from squares in float.
  const Case cases[] = {
      {"0 2 0", 0, 1, 0, true},
      {"0 1.00005 0", 0, 1.00005f, 0, false},
      {"0.6 0.8 0", 0.6f, 0.8f, 0, false},
      {"3e38 0 0", 1, 0, 0, true},    // the length beyond a float's range
      {"0 0 -1e-30", 0, 0, -1, true}, // its square below it
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.row);
    ZaBodyScalingSet set;
    readText(set, kScalingHeader +
                      record(2, std::string(c.row) + "\n0 1 0\n0 0 1\n") +
                      correction(2));
    EXPECT_EQ(c.warned ? Messages{"W: The scaling rotation matrix for body 2 "
                                  "was not normalized in the scaling file."}
                       : Messages{},
              takeMessages());
    // The warning does not stop the reading: the scaling is there with its corrected row.
    ASSERT_TRUE(set.has(2));
    const ZtMatrix3 &r = set.get(2)->rotation;
    EXPECT_FLOAT_EQ(c.x, r(0, 0));
    EXPECT_FLOAT_EQ(c.y, r(0, 1));
    EXPECT_FLOAT_EQ(c.z, r(0, 2));
  }
}

TEST_F(ZaScalingReaderTest, ARepeatedBodyReplacesTheFirstRecord) {
  ZaBodyScalingSet set;
  readText(set, kScalingHeader + record(3, "1 0 0\n0 1 0\n0 0 1\n", "5 5 5") +
                    record(3) + correction(3, "1 1 1") + correction(3));
  EXPECT_EQ(Messages{}, takeMessages());
  // The count is that of the records read, 2, although they share one slot.
  EXPECT_EQ(2, set.scalingCount);
  // The second record wins over the factors 5 5 5, and likewise the second correction over 1 1 1.
  EXPECT_EQ(1.0f, set.get(3)->scaling.x);
  EXPECT_EQ(0.5f, set.get(3)->originCorrection.x);

  // Two records for one body still call for two corrections, so a single one is reported as an
  // early end.
  readText(set, kScalingHeader + record(3) + record(3) + correction(3));
  EXPECT_EQ((Messages{"Unexpected end of file.",
                      "Expected 2 origin to origin correction vectors but "
                      "there are only 1."}),
            takeMessages());
}

TEST_F(ZaScalingReaderTest, LinesEndingInCarriageReturns) {
  std::string text = kScalingHeader + record(2) + correction(2) +
                     "INCLUDE {\n  FILE_NAME: a.scaling\n}\n";
  std::string crlf;
  // Every line feed gets a carriage return in front, those in the header and in the INCLUDE block
  // included.
  for (char c : text)
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ZaBodyScalingSet plain, carriage;
  readText(plain, text);
  readText(carriage, crlf);
  EXPECT_EQ(Messages{}, takeMessages());
  // The comparison covers the include entries, so a carriage return left at the end of the file
  // name would show.
  EXPECT_EQ(plain, carriage);
}

TEST_F(ZaScalingReaderTest, AHeaderLineCutOffByTheEndIsTheEnd) {
  ZaBodyScalingSet set;
  // The line has no line feed, so it counts as the end of the text and not as a damaged record: no
  // message and no scaling.
  readText(set, kScalingHeader + "0 0 4");
  EXPECT_EQ(Messages{}, takeMessages());
  EXPECT_EQ(0, set.scalings.count());
  // The cut line is again taken as the end, but now the correction for body 2 is still due, so it
  // is an error and the scaling just read is dropped.
  readText(set, kScalingHeader + record(2) + "0 2");
  EXPECT_EQ(Messages{"Unexpected end of file."}, takeMessages());
  EXPECT_EQ(0, set.scalings.count());
}

TEST_F(ZaScalingReaderTest, ReadsIncludeBlocksUnresolved) {
  ::setenv("KEL_DATA_DIR", "/data/lw", 1);
  ZaBodyScalingSet set;
  // Keywords are accepted in either case and the two entries in either order. The second block has
  // no offset and gets 0.
  readText(set, kScalingHeader + record(2) + correction(2) +
                    "Include {\n  body_id_offset: -1\n  file_name: "
                    "$KEL_DATA_DIR/scaling/a.scaling\n}\n"
                    "# a comment\n"
                    "INCLUDE {\n  FILE_NAME: b.scaling\n}\n");
  EXPECT_EQ(Messages{}, takeMessages());
  ZaBodyScalingSet expected;
  // Taking the scaling from the set itself leaves the count and the includes as what is compared.
  expected.add(*set.get(2));
  expected.scalingCount = 1;
  expected.addInclude(ZtStr("/data/lw/scaling/a.scaling"), -1);
  expected.addInclude(ZtStr("b.scaling"), 0);
  EXPECT_EQ(expected, set);
}

//===--- Failures ---------------------------------------------------------===//

struct FailureCase {
  std::string name;
  std::string text;
  Messages messages;
  int slots = -1; // not checked
};

/// The cases of tests/data/rig/scaling/read-failures.txt.
std::vector<FailureCase> failureCases() {
  std::istringstream in(lwtest::readFile(fixtureDir() + "/read-failures.txt"));
  std::vector<FailureCase> cases;
  std::string line;
  while (std::getline(in, line)) {
    // A line starting with "== " opens a new case, and the rest of it is the name.
    if (line.rfind("== ", 0) == 0)
      cases.push_back({line.substr(3), "", {}});
    else if (cases.empty() || line.rfind("#", 0) == 0 ||
             (line.empty() && cases.back().text.empty()))
      continue;
    else if (line.rfind("-- ", 0) == 0)
      cases.back().messages.push_back(line.substr(3));
    else if (line.rfind("## slots ", 0) == 0)
      cases.back().slots = std::stoi(line.substr(9));
    else if (cases.back().messages.empty())
      cases.back().text += line + "\n";
  }
  return cases;
}

TEST_F(ZaScalingReaderTest, FailuresFromTheTable) {
  const std::vector<FailureCase> cases = failureCases();
  // Without a lower bound a table that was missing or parsed to nothing would pass with no case
  // run.
  ASSERT_GT(cases.size(), 20u);
  for (const FailureCase &c : cases) {
    SCOPED_TRACE(c.name);
    ZaBodyScalingSet set;
    // The header is put in front here, so each text in the table starts right after it.
    readText(set, kScalingHeader + c.text);
    // Asked before takeMessages, which empties the list.
    EXPECT_TRUE(ztStatus.hasError());
    EXPECT_EQ(c.messages, takeMessages());
    if (c.slots >= 0) {
      EXPECT_EQ(c.slots, set.scalings.count());
    }
  }
}

TEST_F(ZaScalingReaderTest, AHugeChildCountSizesNothing) {
  ZaBodyScalingSet set;
  // The count claims two billion ids but only one, 5, follows, so the reading fails at the second.
  readText(set, kScalingHeader + record(2, "1 0 0\n0 1 0\n0 0 1\n", "1 1 1",
                                        "2000000000 5"));
  EXPECT_EQ(Messages{"Unable to read child body id for scaling of body 2."},
            takeMessages());
  // The array is neither sized from the claimed count nor left with the one id that was read; the
  // scaling itself stays in the set.
  EXPECT_EQ(0, set.get(2)->childBodyIds->count());
}

} // namespace
