// lw-driver's own behaviour: without a command or with an unknown one it
// prints the usage text on standard error and ends with status 1.

#include "driver/DriverRunner.h"

#include <gtest/gtest.h>

namespace {

TEST(LwDriver, UsageForNoOrUnknownCommand) {
  ToolSandbox box;
  for (const std::vector<std::string> &args :
       {std::vector<std::string>{}, {"no-such-command"}, {""}}) {
    const ToolRun run = runDriver(box, args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("usage: lw-driver COMMAND ARGUMENTS\n", 0), 0u)
        << run.err;
  }
}

} // namespace
