/*
 * Checks where helper programs are looked up and how they are started in the background. The
 * fixture points the process at a fresh base directory and notes where the test executable lies,
 * since both places are searched. Helpers are small shell scripts put in the base's bin directory,
 * and failed lookups and launches are judged by the text captured from stderr.
 */
#include "toolkit/system/ZtAuxiliaryPrograms.h"

#include "toolkit/system/ZtDirectories.h"
#include "toolkit/system/ZtFileServices.h"
#include "toolkit/system/ZtPath.h"

#include "SystemTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>

namespace {

std::string show(const ZtStr &s) { return s.isNull() ? "<null>" : s.cStr(); }

class ZtAuxiliaryProgramsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A base directory whose name needs quoting in a shell.
    base = dir.file("it's a base");
    ::mkdir(base.c_str(), 0755);
    ::mkdir((base + "/bin").c_str(), 0755);
    setBaseDirectory(base.c_str());
    programDir = dirName(executablePath().cStr()).cStr();
    programName = baseName(executablePath().cStr()).cStr();
  }
  lwtest::TempDir dir;
  std::string base, programDir, programName;
};

TEST_F(ZtAuxiliaryProgramsTest, DirectoriesBelowTheBase) {
  EXPECT_EQ(show(binDirectory()), base + "/bin/");
  EXPECT_EQ(show(tcllibDirectory()), base + "/tcllib/");
  ZtDArray<ZtStr> dirs = applicationDirectories();
  ASSERT_EQ(dirs.count(), 2);
  EXPECT_EQ(show(dirs[0]), base + "/bin/");
  EXPECT_EQ(show(dirs[1]), programDir);
}

TEST_F(ZtAuxiliaryProgramsTest, LibTclDirectoryPrefersTheBase) {
  std::string above = dirName(programDir.c_str()).cStr();
  // With no lib/tcl below the base, the answer lies beside the program's own directory. Making the
  // directory changes the answer of the very next call, so the result must not be cached.
  EXPECT_EQ(show(libTclDirectory()), above + "/lib/tcl/");
  ::mkdir((base + "/lib").c_str(), 0755);
  ::mkdir((base + "/lib/tcl").c_str(), 0755);
  EXPECT_EQ(show(libTclDirectory()), base + "/lib/tcl/");
}

TEST_F(ZtAuxiliaryProgramsTest, FindApplicationLooksInBinThenBesideTheProgram) {
  lwtest::writeScript(base + "/bin/helper", "true\n");
  EXPECT_EQ(show(findApplication("helper")), base + "/bin/");
  EXPECT_EQ(show(applicationPath("helper")), base + "/bin/helper");
  // The test executable stands in for a helper that is missing from bin, so the search has to go
  // on to the second directory.
  EXPECT_EQ(show(findApplication(programName.c_str())), programDir);

  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(findApplication("no-such-helper").isNull());
  EXPECT_TRUE(applicationPath("no-such-helper").isNull());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Couldn't find application no-such-helper\n"
            "Couldn't find application no-such-helper\n");
}

TEST_F(ZtAuxiliaryProgramsTest, LaunchRunsTheCommandLineInTheBackground) {
  std::string out = dir.file("out");
  // The script writes a temporary file and renames it, so the polling loop cannot read half a
  // result. printf repeats its format for each argument, which makes argument boundaries visible:
  // 'a b' stays one word.
  lwtest::writeScript(base + "/bin/helper", "printf '%s|' \"$@\" > '" + out +
                                                ".tmp'\nmv '" + out +
                                                ".tmp' '" + out + "'\n");
  lwtest::EnvGuard env;
  env.set("LW_TEST_WORD", "from the shell");
  launchApplication("  helper 'a b' \"$LW_TEST_WORD\"");
  std::string got;
  // The launch does not wait for the script, so this polls for up to about ten seconds.
  for (int i = 0; i < 1000 && got.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    got = lwtest::readFile(out);
  }
  EXPECT_EQ(got, "a b|from the shell|");
}

TEST_F(ZtAuxiliaryProgramsTest, LaunchReportsWhatCannotRun) {
  lwtest::writeScript(base + "/bin/helper", "true\n");
  ::testing::internal::CaptureStderr();
  launchApplication("missing-helper x");
  EXPECT_EQ(::testing::internal::GetCapturedStderr().find(
                "Couldn't find application missing-helper\n"),
            0u);
  ::testing::internal::CaptureStderr();
  // The helper exists, so the lookup succeeds and the unclosed parenthesis is what makes the shell
  // fail. The message is searched for anywhere in the output, as the shell may print its own.
  launchApplication("helper (");
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Couldn't execute helper (\n"), std::string::npos) << err;
}

} // namespace
