/*
 * Covers environment access, the search for programs along PATH, and facts about the process and
 * machine. The search tests build a small directory holding a script, a plain file and a folder,
 * then point PATH at it in various forms. Several functions return heap copies, which the tests
 * release with std::free.
 */
#include "toolkit/system/ZtProcess.h"
#include "toolkit/system/ZtEnvironment.h"
#include "toolkit/system/ZtSearchPath.h"

#include "SystemTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sys/stat.h>

namespace {

TEST(ZtEnvironmentTest, CopiesAndSettings) {
  lwtest::EnvGuard env;
  env.set("LW_TEST_VAR", "value");
  env.set("LW_TEST_EMPTY", "");
  env.unset("LW_TEST_UNSET");

  char *copy = getEnvCopy("LW_TEST_VAR");
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "value");
  std::free(copy);
  // A variable set to the empty text counts as set, so requireEnv returns an empty copy instead of
  // ending the process.
  char *empty = requireEnv("LW_TEST_EMPTY");
  ASSERT_NE(empty, nullptr);
  EXPECT_STREQ(empty, "");
  std::free(empty);
  EXPECT_EQ(getEnv("LW_TEST_UNSET"), nullptr);
  EXPECT_TRUE(isEnvSet("LW_TEST_EMPTY"));
  EXPECT_FALSE(isEnvSet("LW_TEST_UNSET"));

  EXPECT_EQ(setEnv("LW_TEST_UNSET", "now"), 0);
  EXPECT_TRUE(isEnvSet("LW_TEST_UNSET"));
  EXPECT_EQ(unsetEnv("LW_TEST_UNSET"), 0);
  EXPECT_FALSE(isEnvSet("LW_TEST_UNSET"));
}

TEST(ZtEnvironmentDeathTest, RequireEnvEndsTheProcessWhenUnset) {
  ::unsetenv("LW_TEST_MISSING");
  // EXPECT_EXIT runs the call in a child process, so the exit ends only that child, and the text
  // is matched against its standard error output.
  EXPECT_EXIT(requireEnv("LW_TEST_MISSING"), ::testing::ExitedWithCode(1),
              "Environment variable 'LW_TEST_MISSING' not defined.\n");
}

class ZtSearchPathTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Only "tool" is both a regular file and executable. "plain" lacks the execute bit, and
    // "folder" has it but is a directory.
    bin = dir.file("bin");
    ::mkdir(bin.c_str(), 0755);
    lwtest::writeScript(bin + "/tool", "true\n");
    lwtest::writeFile(bin + "/plain", "not a program");
    ::mkdir((bin + "/folder").c_str(), 0755);
  }
  lwtest::TempDir dir;
  std::string bin;
  lwtest::EnvGuard env;
};

TEST_F(ZtSearchPathTest, FindInPathTakesOnlyRegularExecutableFiles) {
  // The empty entries around the directory must not end the search early.
  env.set("PATH", "::" + bin + ":");
  ZtStr found("untouched");
  EXPECT_TRUE(findInPath("tool", &found));
  EXPECT_EQ(std::string(found.cStr()), bin + "/tool");
  env.set("PATH", bin + "/");
  EXPECT_TRUE(findInPath("tool", &found));
  EXPECT_EQ(std::string(found.cStr()), bin + "/tool");

  // A failed search must leave the output as it was, so it gets a recognizable value first. The
  // empty name would lead to the directory itself.
  found = "untouched";
  for (const char *name : {"folder", "plain", "missing", ""})
    EXPECT_FALSE(findInPath(name, &found)) << name;
  EXPECT_EQ(std::string(found.cStr()), "untouched");
}

TEST_F(ZtSearchPathTest, FindInPathSkipsRelativeAndMissingPath) {
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  // From this working directory both entries do lead to an executable "tool", so the refusal is
  // due to the entries being relative and not to a missing file.
  env.set("PATH", "bin:./bin");
  EXPECT_FALSE(findInPath("tool"));
  env.set("PATH", "");
  EXPECT_FALSE(findInPath("tool"));
  env.unset("PATH");
  EXPECT_FALSE(findInPath("tool"));
  ASSERT_EQ(::chdir(cwd), 0);
}

TEST_F(ZtSearchPathTest, WhichCommandNeedsTheOwnerExecuteBit) {
  env.set("PATH", "::" + bin + ":");
  EXPECT_EQ(std::string(whichCommand("tool").cStr()), bin + "/tool");
  // Failure is reported as a null string here. The folder is refused although its owner execute
  // bit is set.
  EXPECT_TRUE(whichCommand("folder").isNull());
  EXPECT_TRUE(whichCommand("plain").isNull());
  env.unset("PATH");
  EXPECT_TRUE(whichCommand("tool").isNull());
}

TEST(ZtProcessTest, MachineAndProcessFacts) {
  EXPECT_STREQ(temporaryDirectory(), "/var/tmp");
  char *text = errorText(ENOENT);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, std::strerror(ENOENT));
  std::free(text);
  EXPECT_TRUE(processAlive(::getpid()));
  // The kill system call takes 0, -1 and other negative numbers as groups of processes, so they
  // must not pass as the id of a live process.
  for (int pid : {0, -1, -::getpid()})
    EXPECT_FALSE(processAlive(pid)) << pid;
  EXPECT_GE(processorCount(), 1);
  EXPECT_EQ(fixedLimit(), 64);
  EXPECT_EQ(ticksPerSecond(), ::sysconf(_SC_CLK_TCK));
}

TEST(ZtProcessTest, ReadBootIdKeepsWithinTheBuffer) {
  char buffer[64];
  std::memset(buffer, 'x', sizeof buffer);
  int n = readBootId(buffer, sizeof buffer);
  ASSERT_EQ(n, 37); // 36 characters and the line end
  EXPECT_EQ(buffer[36], '\n');
  char small[10];
  std::memset(small, 'x', sizeof small);
  // With 10 bytes, 8 characters are stored and the null follows at index 8, so the last byte keeps
  // its 'x'. The count leaves out the null.
  EXPECT_EQ(readBootId(small, sizeof small), 8);
  EXPECT_EQ(small[8], '\0');
  EXPECT_EQ(small[9], 'x');
  EXPECT_EQ(readBootId(small, 1), 0);
}

TEST(ZtProcessTest, SleepTicksSleepsThatLong) {
  auto start = std::chrono::steady_clock::now();
  // The extra tick makes up for the division rounding down. At 128 ticks a second, 12 ticks would
  // last only about 94 ms, while 13 last over 101 ms.
  EXPECT_EQ(sleepTicks(ticksPerSecond() / 10 + 1), 0);
  auto spent = std::chrono::steady_clock::now() - start;
  EXPECT_GE(spent, std::chrono::milliseconds(100));
}

TEST(ZtProcessTest, CurrentUserNamesTheEffectiveUser) {
  ZtStr login, full;
  ASSERT_TRUE(currentUser(&login, &full));
  EXPECT_FALSE(login.isNull());
  EXPECT_FALSE(full.isNull());
  // Both outputs may be left out when only the answer matters.
  EXPECT_TRUE(currentUser());
}

} // namespace
