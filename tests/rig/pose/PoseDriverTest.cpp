// The vertex and pose commands of lw-driver on the fixtures of
// tests/data/rig/pose: their printed results against hand-checked copies
// (expected/), files written and read again (flexing in two steps, a rest
// pose localized back), each refusal writing nothing, and the argument
// checks.

#include "driver/DriverRunner.h"

#include <gtest/gtest.h>

namespace {

// Each test runs lw-driver on whole command lines and checks exit status, standard error and
// standard output. Case tables pair the arguments with the output or error they must give, and
// expectDone holds the checks shared by successful runs. Fixtures are named without a directory,
// so runs that read them pass kData to runDriver, while files made by an earlier run are named by
// their path under box.root.
const std::string kData = LW_TEST_DATA_DIR "/rig/pose/";

std::string expected(const std::string &name) {
  return fileText(kData + "expected/" + name);
}

// Standard error must be empty even at status 0, so a run that succeeds with a warning fails here.
void expectDone(const ToolRun &run, const std::string &out) {
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, out);
}

TEST(PoseDriver, PrintedResults) {
  ToolSandbox box;
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // A "-" as the output of pose prints the result instead of writing a file. Numbers are compared
  // as text, so the float nearest 9.18 appears as 9.18000031. In set-pose, the lock list 2,5 may
  // name a variable beyond the frame's three, and the 8 and 9 of the translation reach no
  // variable.
  const Case cases[] = {
      {{"pose", "arm.mdl", "arm.map", "arm.sv", "1", "-"},
       expected("arm-posed.txt")},
      // No mapping: neither the motion nor the frame is read.
      {{"pose", "arm.mdl", "-", "none.sv", "99", "-"},
       expected("arm-rest.txt")},
      {{"body-pose", "arm.mdl", "arm.map", "arm.sv", "1", "3"},
       expected("body-pose.txt")},
      // The root has no body map.
      {{"body-pose", "arm.mdl", "arm.map", "arm.sv", "1", "0"},
       "bodyWorldCoordSystem 1 0 0 0 1 0 0 0 1 0 0 0\n"
       "posedWorldCoordSystem 1 0 0 0 1 0 0 0 1 0 0 0\n"
       "bodyCoordSystemFromMapping 1 0 0 0 1 0 0 0 1 0 0 0\n"},
      {{"world-tables", "arm.mdl", "arm.map", "arm.sv", "1"},
       expected("world-tables.txt")},
      {{"masses", "masses.mdl", "masses.map"},
       "mass 1 9.18000031\nmass 2 4.17999983\nmass 3 1\nmass 4 0\n"},
      {{"center-radius", "seam.mdl"},
       "body 0 0 0 0 1\nbody 1 1 0.5 0 1.11803401\n"
       "body 2 0.5 0.5 0 0.707106769\n"},
      {{"dominant", "dominant.mdl", "-"}, expected("dominant.txt")},
      // The arm's rotation takes 0.5 unless its variable 1 is locked; the
      // hand's translation takes 7 on variable 2 unless that is locked.
      {{"set-pose", "arm.map", "arm.sv", "1", "2", "rotation", "0", "0", "0.5",
        "-"},
       "values 0.5 1 5\n"},
      {{"set-pose", "arm.map", "arm.sv", "1", "2", "rotation", "0", "0", "0.5",
        "1"},
       "values 1.57079637 1 5\n"},
      {{"set-pose", "arm.map", "arm.sv", "2", "3", "translation", "7", "8", "9",
        "2,5"},
       "values 0 0 0\n"},
      {{"set-pose", "arm.map", "arm.sv", "2", "3", "translation", "7", "8", "9",
        "-"},
       "values 0 7 0\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    expectDone(runDriver(box, c.args, kData), c.out);
  }
}

TEST(PoseDriver, FilesWrittenAndReadAgain) {
  ToolSandbox box;
  const std::string flexed = box.root + "/flexed.kel";
  expectDone(runDriver(box,
                       {"flex-close", "seam.mdl", "1", "0.01", flexed, "-"},
                       kData),
             "");
  // Reads the file of the first run, which therefore has to carry that step's flexing into this
  // one.
  expectDone(runDriver(box, {"flex", flexed, "0.01", "-", "1,2"}),
             expected("seam-flexed.txt"));

  const std::string posed = box.root + "/posed.kel";
  expectDone(runDriver(box, {"pose", "seam.mdl", "-", "-", "0", posed}, kData),
             "");
  const ToolRun original = runDriver(box, {"vertices", "seam.mdl"}, kData);
  // Without this check, a pose and a localize that both did nothing would pass the comparison
  // below.
  EXPECT_NE(runDriver(box, {"vertices", posed}).out, original.out);
  expectDone(runDriver(box, {"localize", posed, "-"}), original.out);
}

TEST(PoseDriver, RefusalsWriteNothing) {
  ToolSandbox box;
  const std::string out = box.root + "/out.kel";
  struct Case {
    std::vector<std::string> args;
    const char *error;
  };
  // The text nan is accepted as a number and refused by the tolerance check, unlike 0.1x in the
  // usage test. Errors are matched as parts of the message.
  const Case cases[] = {
      {{"pose", "arm.mdl", "arm.map", "arm-short.sv", "1", out},
       "Unable to pose the model, the frame holds 2 values but the mapping"},
      {{"pose", "arm.mdl", "arm.map", "arm.sv", "7", out},
       "There is no frame 7 in the motion."},
      {{"body-pose", "arm.mdl", "arm.map", "arm.sv", "1", "5"},
       "There is no body 5 in the model."},
      {{"flex-close", "seam.mdl", "4", "0.01", out, "-"},
       "There is no body 4 in the model."},
      {{"flex", "seam.mdl", "0", out, "-"},
       "Unable to flex vertices, the tolerance must be a finite number"},
      {{"flex-close", "seam.mdl", "0", "nan", out, "1"},
       "Unable to flex vertices, the tolerance must be a finite number"},
      {{"masses", "missing.mdl", "masses.map"}, "missing.mdl"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const ToolRun run = runDriver(box, c.args, kData);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // The cases share one path, so a file left by one makes later ones fail too.
    EXPECT_FALSE(fileExists(out));
  }
}

TEST(PoseDriver, WrongArgumentsGiveTheUsage) {
  ToolSandbox box;
  // Each case has a wrong argument count or a word that does not parse, such as 0.1x or turn. The
  // usage has to come before a complaint about the made-up file names. The last case is one value
  // short: set-pose takes nine arguments after its name and gets eight.
  const std::vector<std::vector<std::string>> cases = {
      {"vertices"},
      {"center-radius", "a", "b"},
      {"localize", "a"},
      {"dominant", "a", "b", "c"},
      {"flex-close", "a", "x", "0.1", "o", "-"},
      {"flex-close", "a", "0", "0.1x", "o", "-"},
      {"flex", "a", "0.1", "o", "1,x"},
      {"pose", "a", "b", "c", "one", "o"},
      {"masses", "a"},
      {"body-pose", "a", "b", "c", "1"},
      {"world-tables", "a", "b", "c", "1", "2"},
      {"set-pose", "m", "s", "1", "2", "turn", "0", "0", "0", "-"},
      {"set-pose", "m", "s", "1", "2", "rotation", "0", "0", "-"},
  };
  for (const auto &args : cases) {
    SCOPED_TRACE(args[0]);
    const ToolRun run = runDriver(box, args);
    EXPECT_EQ(run.status, 1);
    // Searching backwards from position 0 tests only the start, so more text may follow.
    EXPECT_EQ(run.err.rfind("usage: lw-driver COMMAND ARGUMENTS\n", 0), 0u);
    EXPECT_EQ(run.out, "");
  }
}

} // namespace
