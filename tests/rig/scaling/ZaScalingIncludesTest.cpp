//===- tests/rig/scaling/ZaScalingIncludesTest.cpp - Included scalings ----===//
//
// Loading scaling files and combining the files they include. The fixtures
// in tests/data/rig/scaling/include name each other relative to the working
// directory, and through $KEL_DATA_DIR, both that directory here.
//
//===----------------------------------------------------------------------===//

#include "rig/scaling/ZaBodyScaling.h"

#include "tests/rig/scaling/ScalingTestSupport.h"
#include "toolkit/streams/ZtFileInUse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace scalingtest;

namespace {

using Messages = std::vector<std::string>;
using Ids = std::vector<int>;

// Loads scaling files from disk and checks how the files they include are merged into one set,
// under which ids, and which messages a failure leaves. SetUp makes the fixture directory both the
// working directory and KEL_DATA_DIR, which the relative names in the fixtures depend on.
// Resolution can happen during load or later through resolveIncludes, and both ways are compared
// with the same ids. On failure the messages run from the outermost file down to the cause. The
// pipe and nesting tests write their own files in a temporary directory.
Ids heldIds(const ZaBodyScalingSet &set) {
  Ids ids;
  for (int i = 0; i < set.scalings.count(); ++i)
    if (set.scalings[i])
      ids.push_back(i);
  return ids;
}

class ZaScalingIncludesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ztStatus.clear();
    const std::string fixtures = fixtureDir() + "/include";
    // A fatal check, because in any other directory the relative fixture names would not be found
    // and every test would fail for the wrong reason.
    ASSERT_EQ(0, ::chdir(fixtures.c_str()));
    ::setenv("KEL_DATA_DIR", fixtures.c_str(), 1);
  }
};

TEST_F(ZaScalingIncludesTest, CombinesIncludedFilesUnderTheirOffsets) {
  ZaBodyScalingSet set;
  set.load("main.scaling", true);
  EXPECT_EQ(Messages{}, takeMessages());
  // leaf's bodies 1 and 2 at 11 and 12, then after the highest so far.
  EXPECT_EQ((Ids{1, 11, 12, 13, 14}), heldIds(set));
  // One body of the file itself plus two for each of the two inclusions of the leaf; the include
  // entries are used up by the resolution.
  EXPECT_EQ(5, set.scalingCount);
  EXPECT_EQ(0, set.includes.count());
  EXPECT_EQ(2.0f, set.get(14)->scaling.x);
  // Body 2 of the leaf became 14, but its weighted body id is not shifted with it.
  EXPECT_EQ(2, set.get(14)->weightedBodyId);

  ZaBodyScalingSet nested;
  nested.load("nested.scaling", true);
  EXPECT_EQ(Messages{}, takeMessages());
  // The last five ids are those of main.scaling above, 1, 11, 12, 13 and 14, each raised by 100.
  EXPECT_EQ((Ids{1, 101, 111, 112, 113, 114}), heldIds(nested));
  EXPECT_EQ(6, nested.scalingCount);
}

TEST_F(ZaScalingIncludesTest, UnresolvedIncludesStayEntries) {
  ZaBodyScalingSet set;
  set.load("main.scaling", false);
  EXPECT_EQ(Messages{}, takeMessages());
  EXPECT_EQ(Ids{1}, heldIds(set));
  ZaBodyScalingSet expected;
  // The scaling is copied from the set under test, so the comparison is really about the count and
  // the include entries.
  expected.add(*set.get(1));
  expected.scalingCount = 1;
  expected.addInclude(ZtStr("leaf.scaling"), 10);
  // The variable in the file name is already expanded when the entry is read, even without
  // resolution.
  expected.addInclude(ZtStr(fixtureDir().c_str()) + "/include/leaf.scaling",
                      -1);
  EXPECT_EQ(expected, set);

  set.resolveIncludes();
  EXPECT_EQ(Messages{}, takeMessages());
  // Resolving afterwards gives the same ids as loading with resolution in the first test.
  EXPECT_EQ((Ids{1, 11, 12, 13, 14}), heldIds(set));
}

TEST_F(ZaScalingIncludesTest, FailuresBelowTheIncludingFile) {
  struct Case {
    const char *file;
    Messages messages;
  };
  // Each level of inclusion adds an "Unable to read" and an "Unable to include" line before the
  // cause. In the cycle, a includes b and b includes a, so the chain is two levels long and the
  // file named at its end is the one it started from.
  const Case cases[] = {
      {"clash.scaling",
       {"Unable to read \"clash.scaling\".", "Unable to include sub-scaling.",
        "Combining would result in two scalings for body 11"}},
      {"self.scaling",
       {"Unable to read \"self.scaling\".", "Unable to include sub-scaling.",
        "Scaling file \"self.scaling\" includes itself."}},
      {"cycle_a.scaling",
       {"Unable to read \"cycle_a.scaling\".", "Unable to include sub-scaling.",
        "Unable to read \"cycle_b.scaling\".", "Unable to include sub-scaling.",
        "Scaling file \"cycle_a.scaling\" includes itself."}},
      {"missing.scaling",
       {"Unable to read \"missing.scaling\".", "Unable to include sub-scaling.",
        "Unable to open \"no_such.scaling\".", "File does not exist."}},
      {"broken.scaling",
       {"Unable to read \"broken.scaling\".", "Unable to include sub-scaling.",
        "Unable to read \"../read-failures.txt\".", "Invalid datafile.",
        "Unable to validate datafile header.", "Invalid datafile header id."}},
      {"nothing.scaling",
       {"Unable to open \"nothing.scaling\".", "File does not exist."}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    ZaBodyScalingSet set;
    set.load(c.file, true);
    EXPECT_EQ(c.messages, takeMessages());
  }
}

TEST_F(ZaScalingIncludesTest, AFailedResolutionLeavesTheSet) {
  ZaBodyScalingSet set;
  std::ifstream in("clash.scaling");
  set.read(in, false);
  // A deep copy taken before the attempt, to compare the whole set and not just its ids.
  const ZaBodyScalingSet before = set;
  set.resolveIncludes();
  EXPECT_EQ((Messages{"Unable to include sub-scaling.",
                      "Combining would result in two scalings for body 11"}),
            takeMessages());
  // The clash appears only while combining, after the included file was read, so the merge must
  // not work directly on the set.
  EXPECT_EQ(before, set);
  EXPECT_EQ(1, set.includes.count());

  ZaBodyScalingSet broken;
  broken.load("broken.scaling", false);
  const ZaBodyScalingSet unresolved = broken;
  broken.resolveIncludes();
  // Only the outermost message is checked here; the full chain for this file is in the table of
  // the previous test.
  EXPECT_EQ("Unable to include sub-scaling.", takeMessages().at(0));
  EXPECT_EQ(unresolved, broken);
}

TEST_F(ZaScalingIncludesTest, AnIncludedPipeIsRefusedUnread) {
  lwtest::TempDir dir;
  const std::string pipe = dir.file("pipe.scaling");
  // Opening a pipe for reading waits for a writer and there is none, so code that opened it before
  // checking its type would hang the test.
  ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
  const std::string top = dir.file("top.scaling");
  lwtest::writeFile(top, kScalingHeader + "INCLUDE {\n  FILE_NAME: " + pipe +
                             "\n}\n");
  ZaBodyScalingSet set;
  set.load(top.c_str(), true);
  EXPECT_EQ(
      (Messages{
          "Unable to read \"" + top + "\".", "Unable to include sub-scaling.",
          "Included scaling file \"" + pipe + "\" is not a regular file."}),
      takeMessages());
}

TEST_F(ZaScalingIncludesTest, IncludesNestTooDeepAtSomePoint) {
  lwtest::TempDir dir;
  // The last file written names one that does not exist. The surplus of five files makes sure the
  // depth limit is met before that missing file.
  const int files = ZtFileInUse::kMaxIncludeDepth + 5;
  for (int i = 0; i < files; ++i)
    lwtest::writeFile(dir.file("level" + std::to_string(i)),
                      kScalingHeader + "INCLUDE {\n  FILE_NAME: " + dir.path() +
                          "/level" + std::to_string(i + 1) + "\n}\n");
  ZaBodyScalingSet set;
  set.load((dir.path() + "/level0").c_str(), true);
  const Messages messages = takeMessages();
  // The cause comes last and the outermost file first; the repeated lines for the levels between
  // are not compared.
  EXPECT_EQ("Scaling files are included more than 32 levels deep.",
            messages.back());
  EXPECT_EQ("Unable to read \"" + dir.path() + "/level0\".", messages.front());
}

} // namespace
