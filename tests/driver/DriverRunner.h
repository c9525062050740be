// Runs lw-driver as a process in a ToolSandbox, for the end-to-end tests of
// the rig: runDriver(box, {"mapping-copy", "in.map", "out.map"}); gives the
// output of a run that must succeed silently, lists the files of a corpus
// and checks that a run failed cleanly.

#ifndef LW_TESTS_DRIVER_DRIVERRUNNER_H
#define LW_TESTS_DRIVER_DRIVERRUNNER_H

#include "../tool/ToolRunner.h"

#include <gtest/gtest.h>

#include <algorithm>

/// Runs lw-driver with args in directory cwd (the sandbox root when empty).
inline ToolRun runDriver(const ToolSandbox &box,
                         const std::vector<std::string> &args,
                         const std::string &cwd = "") {
  return box.runProgram(LW_DRIVER_PATH, args, cwd);
}

/// Runs a command that must succeed without messages (status 0, nothing on
/// standard error) and gives its standard output.
inline std::string silentOutput(const ToolSandbox &box,
                                const std::vector<std::string> &args,
                                const std::string &cwd = "") {
  const ToolRun run = runDriver(box, args, cwd);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return run.out;
}

/// The names of the files in dir that end in suffix (without one, every
/// name not starting with "."), sorted.
inline std::vector<std::string> corpusNames(const std::string &dir,
                                            const std::string &suffix = "") {
  std::vector<std::string> names;
  if (DIR *d = ::opendir(dir.c_str())) {
    while (dirent *e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name[0] != '.' && name.size() > suffix.size() &&
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        names.push_back(name);
    }
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// Expects a run that failed cleanly: status 1, a report, nothing on
/// standard output, no sanitizer report, no hang.
inline void expectCleanFailure(const ToolRun &run) {
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("\nERROR: "), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

#endif // LW_TESTS_DRIVER_DRIVERRUNNER_H
