#include "toolkit/system/ZtTerminal.h"

#include "SystemTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

/// Waits up to ten seconds for a file that a detached program writes.
std::string awaitFile(const std::string &path) {
  // The script creates the ".done" file after the log is written, so seeing it means the log is
  // complete. 1000 rounds of 10 ms make up the ten seconds.
  for (int i = 0; i < 1000; ++i) {
    if (::access((path + ".done").c_str(), F_OK) == 0)
      return lwtest::readFile(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return "<timed out>";
}

class ZtTerminalTest : public ::testing::Test {
protected:
  void SetUp() override {
    ztStatus.clear();
    log = dir.file("args");
    // A stand-in terminal that records its arguments, one per line.
    lwtest::writeScript(dir.file("rxvt"), "for a in \"$@\"; do printf '%s\\n' "
                                          "\"$a\"; done > '" +
                                              log + "'\n: > '" + log +
                                              ".done'\n");
    // With nothing else in PATH, a real terminal on the machine can't be picked up.
    env.set("PATH", dir.path());
  }
  void TearDown() override { ztStatus.clear(); }
  lwtest::TempDir dir;
  lwtest::EnvGuard env;
  std::string log;
};

TEST_F(ZtTerminalTest, PassesTitleIconAndScriptUnchanged) {
  // Quotes and dollar signs must arrive literally, which shows that no shell interprets the
  // arguments on the way. The added "read" makes the shell wait for input after the command has
  // finished.
  runInTerminal("ls $HOME; echo 'x'", "My \"odd\" title $X", "icon name");
  EXPECT_TRUE(lwtest::messages().empty());
  EXPECT_EQ(awaitFile(log),
            "-title\nMy \"odd\" title $X\n-n\nicon name\n-e\nsh\n-c\n"
            "ls $HOME; echo 'x';echo \"Command COMPLETE\";read\n");
}

TEST_F(ZtTerminalTest, LeavesOutWhatIsNotGiven) {
  runInTerminal("true");
  EXPECT_EQ(awaitFile(log),
            "-e\nsh\n-c\ntrue;echo \"Command COMPLETE\";read\n");
}

TEST_F(ZtTerminalTest, ReportsAMissingOrBrokenTerminal) {
  // This directory doesn't exist, so the search itself fails.
  env.set("PATH", dir.file("nowhere"));
  runInTerminal("true");
  EXPECT_EQ(lwtest::takeMessages(),
            std::vector<std::string>{"The command \"rxvt\" is required for "
                                     "this operation.  Install and try "
                                     "again."});
  // Executable but not a program the system can start.
  lwtest::writeFile(dir.file("rxvt"), "\x7f"
                                      "ELF garbage");
  // The search now finds the file, so the different message comes from the attempt to start it.
  env.set("PATH", dir.path());
  runInTerminal("true");
  EXPECT_EQ(lwtest::takeMessages(),
            std::vector<std::string>{"Unable to execute command."});
}

} // namespace
