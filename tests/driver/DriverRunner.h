// Runs lw-driver as a process in a ToolSandbox, for the end-to-end tests of
// the rig: runDriver(box, {"mapping-copy", "in.map", "out.map"}).

#ifndef LW_TESTS_DRIVER_DRIVERRUNNER_H
#define LW_TESTS_DRIVER_DRIVERRUNNER_H

#include "../tool/ToolRunner.h"

/// Runs lw-driver with args in directory cwd (the sandbox root when empty).
inline ToolRun runDriver(const ToolSandbox &box,
                         const std::vector<std::string> &args,
                         const std::string &cwd = "") {
  return box.runProgram(LW_DRIVER_PATH, args, cwd);
}

#endif // LW_TESTS_DRIVER_DRIVERRUNNER_H
