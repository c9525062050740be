// The mapping commands of lw-driver on real files: golden copies (plain,
// compressed, with includes resolved and kept), a corpus of malformed
// files (tests/data/rig/mapping/malformed) that must each fail cleanly,
// the other commands' results and their argument checks.

#include "driver/DriverRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace {

// These tests run lw-driver as a user would: runDriver starts one command within a ToolSandbox and
// hands back its exit status, standard output and error text. Inputs are named relative to the
// directory given as runDriver's last argument, or to the sandbox when there is none. Outputs go
// below box.root, where the tests read them back or check that they are absent. Runs in one test
// share its sandbox, so a file left by one step can be the input of a later one.
const std::string kData = LW_TEST_DATA_DIR "/rig/mapping";
const std::string kGolden = kData + "/golden";
const std::string kCorpus = kData + "/malformed";
const std::string kHead = "Kel Graphic Mapping File\nv1.0\n";

TEST(MappingDriver, GoldenCopies) {
  ToolSandbox box;
  struct Case {
    std::vector<std::string> args; // after the input
    const char *input;
    const char *expected;
  };
  const Case cases[] = {
      {{}, "full.map", "full.expected"},
      {{}, "main.map", "main.expected"},
      {{"--keep-includes"}, "main.map", "main-kept.expected"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.input);
    for (const std::string out : {"out.map", "out.map.gz"}) {
      std::vector<std::string> args = {"mapping-copy", c.input,
                                       box.root + "/" + out};
      // The option goes behind the output path, so the command line reads mapping-copy IN OUT
      // --keep-includes.
      args.insert(args.end(), c.args.begin(), c.args.end());
      const ToolRun run = runDriver(box, args, kGolden);
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, "");
      // A compressed copy reads back to the same text.
      const ToolRun back =
          runDriver(box, {"mapping-copy", box.root + "/" + out,
                          box.root + "/back.map", "--keep-includes"});
      // The second copy keeps includes because the INCLUDE items left in main-kept would otherwise
      // be looked up again during this run.
      EXPECT_EQ(back.status, 0) << back.err;
      EXPECT_EQ(fileText(box.root + "/back.map"),
                fileText(kGolden + "/" + c.expected));
    }
  }
  // Both outputs are overwritten by every case, so what is left now comes from the last one,
  // main.map with its includes kept.
  EXPECT_EQ(fileText(box.root + "/out.map"),
            fileText(kGolden + "/main-kept.expected"));
  // Were the .gz file plain text, the read-back above would pass just as well. This shows that it
  // is not.
  EXPECT_NE(fileText(box.root + "/out.map.gz"),
            fileText(kGolden + "/main-kept.expected"));
}

TEST(MappingDriver, TheCountsWarningIsReported) {
  ToolSandbox box;
  const ToolRun run = runDriver(
      box, {"mapping-copy", "full.map", box.root + "/out.map"}, kGolden);
  EXPECT_EQ(run.status, 0);
  // The whole error text is compared, so one more message would fail the test. The warning leaves
  // the status at 0.
  EXPECT_EQ(run.err, "\n\nWARNING: Mapping file specifies 3 variables, but "
                     "actually uses 13 variables.\n\n");
}

TEST(MappingDriver, MalformedFilesFailCleanly) {
  const std::vector<std::string> files = corpusNames(kCorpus, ".map");
  // An empty or misplaced corpus would let the loop pass without checking a single file.
  ASSERT_GE(files.size(), 24u);
  ToolSandbox box;
  const std::string out = box.root + "/out.map";
  for (const std::string &name : files) {
    SCOPED_TRACE(name);
    // The first run starts without an output file and must not leave one behind. The second finds
    // one and must not touch it.
    expectCleanFailure(runDriver(box, {"mapping-copy", name, out}, kCorpus));
    EXPECT_FALSE(fileExists(out));
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the driver starts.
    std::ofstream(out) << "old";
    expectCleanFailure(runDriver(box, {"mapping-copy", name, out}, kCorpus));
    EXPECT_EQ(fileText(out), "old");
    ::unlink(out.c_str());
  }
}

TEST(MappingDriver, IncludesOfPipesAndDeepNestingFailCleanly) {
  ToolSandbox box;
  // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the run
  // instead of failing.
  ASSERT_EQ(::mkfifo((box.root + "/pipe.map").c_str(), 0600), 0);
  std::ofstream(box.root + "/pipe-user.map")
      << kHead << "0\n0\nINCLUDE {\n  FILE_NAME: pipe.map\n}\n";
  // Each file includes the next one, deep0 to deep39, and deep40 ends the chain. That puts 40
  // levels below deep0 and 40 - 8 = 32 below deep8.
  for (int i = 0; i < 40; ++i)
    std::ofstream(box.root + "/deep" + std::to_string(i) + ".map")
        << kHead << "0\n0\nINCLUDE {\n  FILE_NAME: deep" << i + 1
        << ".map\n}\n";
  std::ofstream(box.root + "/deep40.map") << kHead << "0\n0\n";
  for (const char *name : {"pipe-user.map", "deep0.map"}) {
    SCOPED_TRACE(name);
    const ToolRun run = runDriver(box, {"mapping-copy", name, "out.map"});
    expectCleanFailure(run);
    EXPECT_FALSE(fileExists(box.root + "/out.map"));
  }
  const ToolRun run = runDriver(box, {"mapping-copy", "deep8.map", "out.map"});
  EXPECT_EQ(run.status, 0) << run.err; // 32 levels below it are allowed
}

TEST(MappingDriver, MergeCompactCompareAndLocks) {
  ToolSandbox box;
  const std::string merged = box.root + "/merged.map";
  ToolRun run = runDriver(
      box, {"mapping-merge", "main.map", "sub.map", "40", "-1", merged},
      kGolden);
  EXPECT_EQ(run.status, 0) << run.err;
  // The two lines after the header are the variable count and the body map count.
  EXPECT_NE(fileText(merged).find(kHead + "106\n7\n"), std::string::npos);

  const std::string compact = box.root + "/compact.map";
  run = runDriver(box, {"mapping-compact", "main.map", compact}, kGolden);
  // The position in the list is the new id and the number is the old one: old variable 101 becomes
  // 6 and 103 becomes 8.
  EXPECT_EQ(run.out, "old-ids 1 2 3 4 5 101 102 103\n");
  EXPECT_NE(fileText(compact).find(kHead + "8\n5\n"), std::string::npos);
  // The ids are dense by now, so compacting again maps each one to itself.
  run = runDriver(box, {"mapping-compact", compact, box.root + "/again.map"});
  EXPECT_EQ(run.out, "old-ids 1 2 3 4 5 6 7 8\n");

  run = runDriver(box, {"mapping-compare", "main.map", "main.map"}, kGolden);
  EXPECT_EQ(run.out, "equal 1\nmatch 1\n");
  EXPECT_EQ(run.status, 0);
  run = runDriver(box, {"mapping-compare", "main.map", "sub.map"}, kGolden);
  EXPECT_EQ(run.out, "equal 0\nmatch 0\n");
  // A difference is told by status 1 as well as by the output, and its reason goes to the error
  // text.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("The transformations do not match for body with "
                         "id of 1."),
            std::string::npos);
  run = runDriver(box,
                  {"mapping-compare", "main.map", "main.map",
                   LW_SOURCE_DIR "/examples/character.kel"},
                  kGolden);
  EXPECT_EQ(run.out, "equal 1\nmatch 1\n") << run.err;

  run = runDriver(box, {"mapping-locks", "full.map", "1", "4,7", "12", "4"},
                  kGolden);
  EXPECT_EQ(run.out, "locked-vars 4 7\nlocked-dofs 4\nbodies-using 12\n"
                     "bodies-free\n");
  // A single "-" stands for an empty id list.
  run = runDriver(box, {"mapping-locks", "full.map", "0", "-", "12", "5"},
                  kGolden);
  EXPECT_EQ(run.out, "locked-vars\nlocked-dofs\nbodies-using 12\n"
                     "bodies-free 12\n");
}

TEST(MappingDriver, WrongArgumentsGiveTheUsage) {
  ToolSandbox box;
  // Each row breaks one rule, such as a missing file name, an offset beyond the int range, an
  // ACTIVE other than 0 or 1, or an empty id between commas. The test creates none of the named
  // files, so the usage text also shows that arguments are checked before files are opened.
  const std::vector<std::vector<std::string>> cases = {
      {"mapping-copy", "a.map"},
      {"mapping-copy", "a.map", "b.map", "--keep"},
      {"mapping-merge", "a", "b", "1", "x", "out"},
      {"mapping-merge", "a", "b", "1", "99999999999", "out"},
      {"mapping-compact", "a"},
      {"mapping-compare", "a"},
      {"mapping-locks", "a", "2", "-", "1", "1"},
      {"mapping-locks", "a", "1", "1,x", "1", "1"},
      {"mapping-locks", "a", "1", "1,,2", "1", "1"},
      {"mapping-locks", "a", "1", "-", "1.5", "1"},
  };
  for (const std::vector<std::string> &args : cases) {
    // A row may hold just the command and one argument, and then index 2 would lie past its end.
    SCOPED_TRACE(args[0] + " " + args[2 < args.size() ? 2 : 1]);
    const ToolRun run = runDriver(box, args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("usage: lw-driver COMMAND ARGUMENTS\n", 0), 0u);
    EXPECT_NE(run.err.find("\n  mapping-locks IN ACTIVE IDS BODY VAR\n"),
              std::string::npos);
  }
}

} // namespace
