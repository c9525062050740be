// The motion commands of lw-driver on real files: golden copies between
// the kinds (plain and compressed), the prediction file, the file scans,
// dumps, queries and edits, a corpus of malformed files
// (tests/data/rig/motion/malformed) that must each fail cleanly, and the
// argument checks.

#include "driver/DriverRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <sstream>

namespace {

// Runs the driver as a separate tool on files from the data directory and judges it by its exit
// status, output, messages and the files it leaves. Commands that should succeed go through
// output, while expected failures use runDriver directly so that the error text can be inspected.
// Each test writes into its own ToolSandbox, which keeps the data files unchanged. The query and
// edit tests are tables of arguments and expected lines over the two-frame file.
const std::string kData = LW_TEST_DATA_DIR "/rig/motion";
const std::string kCorpus = kData + "/malformed";

/// Runs a command in the data directory that must succeed silently and
/// gives its output.
std::string output(const ToolSandbox &box,
                   const std::vector<std::string> &args) {
  return silentOutput(box, args, kData);
}

TEST(MotionDriver, GoldenCopiesBetweenKinds) {
  ToolSandbox box;
  const std::string text = fileText(kData + "/two-frames.txt");
  const std::string binary = fileText(kData + "/two-frames.bin");
  struct Case {
    const char *input, *kind, *out;
  };
  // An empty kind leaves the argument out, and the copy then keeps the kind of its input. The .gz
  // ending of the last name asks for compression.
  const Case cases[] = {
      {"two-frames.txt", "", "a.txt"},
      {"two-frames.txt", "binary", "b.bin"},
      {"two-frames.bin", "", "c.bin"},
      {"two-frames.bin", "text", "d.txt.gz"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.out);
    std::vector<std::string> args = {"motion-copy", c.input,
                                     box.root + "/" + c.out};
    if (*c.kind)
      args.push_back(c.kind);
    EXPECT_EQ(output(box, args), "");
  }
  // Compared byte for byte, so a copy within one kind must lose nothing, not even formatting.
  EXPECT_EQ(fileText(box.root + "/a.txt"), text);
  EXPECT_EQ(fileText(box.root + "/c.bin"), binary);
  // Through the other kind and back, compressed on the way.
  output(box,
         {"motion-copy", box.root + "/b.bin", box.root + "/e.txt", "text"});
  EXPECT_EQ(fileText(box.root + "/e.txt"), text);
  output(box, {"motion-copy", box.root + "/d.txt.gz", box.root + "/f.bin",
               "binary"});
  // Text keeps no timecode rate: the rest reads back the same.
  EXPECT_NE(fileText(box.root + "/f.bin"), binary);
  EXPECT_EQ(output(box, {"motion-dump", box.root + "/f.bin"}),
            output(box, {"motion-dump", "two-frames.bin"}));
  EXPECT_NE(fileText(box.root + "/d.txt.gz").substr(0, 2), "Ke");
}

TEST(MotionDriver, PredictionInfoAndDump) {
  ToolSandbox box;
  output(box, {"prediction-read", "prediction.pred", box.root + "/p.txt"});
  EXPECT_EQ(fileText(box.root + "/p.txt"),
            fileText(kData + "/prediction.expected"));
  EXPECT_EQ(output(box, {"motion-info", "two-frames.bin"}),
            "frames 2\nvariables 2\nids 1 3\n");
  // The binary file has frames 1 and 3 and the text file 1 and 2, so the same question gets
  // opposite answers.
  EXPECT_EQ(output(box, {"motion-has", "two-frames.bin", "3"}), "has 1\n");
  EXPECT_EQ(output(box, {"motion-has", "two-frames.txt", "3"}), "has 0\n");
  // Values are printed with nine significant digits, enough to tell any two floats apart; 0.1 held
  // as a float therefore shows as 0.100000001.
  EXPECT_EQ(output(box, {"motion-dump", "two-frames.txt"}),
            "kind 1\nvariables 3\nframe 1\nmaster 00:00:01:05 0.5\n"
            "tag note say \"hi\" \\ now\ntag empty \n"
            "values 0.5 -2 1.50000005e-07\n"
            "frame 2\nvalues 100 0.100000001 123456.789\n");

  const ToolRun missing = runDriver(box, {"motion-info", "none.txt"}, kData);
  expectCleanFailure(missing);
  EXPECT_NE(missing.err.find("Unable to open file '"), std::string::npos);
}

TEST(MotionDriver, Queries) {
  ToolSandbox box;
  // Frames 2, 3, 4 and 9.
  output(box, {"motion-edit", "two-frames.txt", box.root + "/q.txt", "shift",
               "2", "2", "7"});
  // Reads and overwrites the same file. Frame 2 has become 9, and the two appended frames continue
  // from there as 10 and 11.
  output(box, {"motion-edit", box.root + "/q.txt", box.root + "/q.txt",
               "append-after", kData + "/two-frames.txt"});
  // q.txt: 1, 9, 10, 11.
  struct Case {
    std::vector<std::string> query;
    const char *result;
  };
  // lower-bound and find give positions, so 5 yields 1, the place of frame 9; most others give
  // frame ids. Frames 1 and 9 are both 4 away from 5, and the direction settles the tie: 0 takes
  // the later, 1 the earlier. next-free looks past the frame given: from 8 it skips 9, 10 and 11
  // and gives 12, though 8 itself is free.
  const Case cases[] = {
      {{"lower-bound", "5"}, "result 1\n"},
      {{"find", "10"}, "result 2\n"},
      {{"find", "5"}, "result -1\n"},
      {{"count", "2", "10"}, "result 2\n"},
      {{"after", "1", "2"}, "result 10\n"},
      {{"before", "9", "-1"}, "result -1\n"},
      {{"nearest", "5", "0"}, "result 9\n"},
      {{"nearest", "5", "1"}, "result 1\n"},
      {{"last-consecutive", "9"}, "result 11\n"},
      {{"last-consecutive", "8"}, "result -1\n"},
      {{"next-free", "8"}, "result 12\n"},
      {{"missing", "1", "9"}, "ids 2 3 4 5 6 7 8\n"},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = {"motion-query", box.root + "/q.txt"};
    args.insert(args.end(), c.query.begin(), c.query.end());
    EXPECT_EQ(output(box, args), c.result) << c.query[0];
  }
  // Needs runDriver, since the bad direction 2 prints a message and output accepts only silent
  // runs.
  const ToolRun tie = runDriver(
      box, {"motion-query", box.root + "/q.txt", "nearest", "5", "2"});
  EXPECT_EQ(tie.out, "result -1\n");
  EXPECT_EQ(tie.err, "Invalid search direction.\n");
}

TEST(MotionDriver, Edits) {
  ToolSandbox box;
  struct Case {
    std::vector<std::string> op;
    std::string lines; // the result lines, then the frame lines of the dump
  };
  // reverse maps frame f to 1 + 5 - f, so 1 and 2 become 5 and 4 and are listed in ascending
  // order. merge keeps frames with equal ids side by side. append-after starts at 3, one past the
  // last frame. fractions prints one line because only frame 1 has a master timecode.
  const Case cases[] = {
      {{"delete", "1", "1"}, "passed 1|frame 1"},
      {{"delete", "0", "2", "3"}, "passed 1|frame 1"},
      {{"delete-odd", "1", "9", "1"}, "passed 1|frame 1"},
      {{"delete-outside", "2", "2", "0"}, "passed 1|frame 2"},
      {{"delete-every", "3", "1", "2", "1"}, "passed 1|frame 1"},
      {{"reverse", "1", "5"}, "|frame 4|frame 5"},
      {{"move", "1", "7"}, "|frame 2|frame 7"},
      {{"copy-range", "2", "2"}, "|frame 2"},
      {{"merge", kData + "/two-frames.txt"},
       "|frame 1|frame 1|frame 2|frame 2"},
      {{"append-after", kData + "/two-frames.txt"},
       "first 3|frame 1|frame 2|frame 3|frame 4"},
      {{"fractions", "master"}, "fraction 1 0.5|frame 1|frame 2"},
  };
  for (const Case &c : cases) {
    // With - as the output, the edited motion is dumped to standard output.
    std::vector<std::string> args = {"motion-edit", "two-frames.txt", "-"};
    args.insert(args.end(), c.op.begin(), c.op.end());
    std::string results, frames;
    std::istringstream out(output(box, args));
    // Keeps just the frame and result lines; values, tags and header lines are dropped. The space
    // in the frame prefix keeps the frames count line from matching.
    for (std::string line; std::getline(out, line);)
      if (line.rfind("frame ", 0) == 0)
        frames += "|" + line;
      else if (line.rfind("passed", 0) == 0 || line.rfind("first", 0) == 0 ||
               line.rfind("fraction", 0) == 0)
        results += (results.empty() ? "" : ";") + line;
    const std::string lines = results + frames;
    EXPECT_EQ(lines, c.lines) << c.op[0];
  }
  // An edit saved in the kind read.
  output(box, {"motion-edit", "two-frames.bin", box.root + "/e.bin", "shift",
               "3", "3", "1"});
  // Frame 3 moved by 1 gives 4, and frame 1 lies outside the range 3 to 3.
  EXPECT_EQ(output(box, {"motion-info", box.root + "/e.bin"}),
            "frames 2\nvariables 2\nids 1 4\n");
}

TEST(MotionDriver, MalformedFilesFailCleanly) {
  const std::vector<std::string> files = corpusNames(kCorpus);
  // Guards against a missing or emptied corpus, with which the loop would pass without testing
  // anything.
  ASSERT_GE(files.size(), 30u);
  ToolSandbox box;
  const std::string out = box.root + "/out.txt";
  for (const std::string &name : files) {
    SCOPED_TRACE(name);
    // Run inside the corpus directory so that the message carries the bare file name.
    const ToolRun run = runDriver(box, {"motion-copy", name, out}, kCorpus);
    expectCleanFailure(run);
    EXPECT_NE(run.err.find("Unable to read file '" + name + "'."),
              std::string::npos);
    // Input that cannot be read must not leave a new output file behind.
    EXPECT_FALSE(fileExists(out));
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // driver starts.
    std::ofstream(out) << "old";
    expectCleanFailure(runDriver(box, {"motion-copy", name, out}, kCorpus));
    // A failed copy must keep an existing output. The file is then removed, because the next name
    // again expects none to exist.
    EXPECT_EQ(fileText(out), "old");
    ::unlink(out.c_str());
    expectCleanFailure(runDriver(box, {"motion-dump", name}, kCorpus));
  }
}

TEST(MotionDriver, WrongArgumentsGiveTheUsage) {
  ToolSandbox box;
  // Covers missing arguments, an unknown kind, query or operation, text where a number belongs, a
  // range whose end comes before its start, and one argument too many.
  const std::vector<std::vector<std::string>> cases = {
      {"motion-copy", "a"},
      {"motion-copy", "a", "b", "zip"},
      {"prediction-read", "a"},
      {"motion-has", "a", "x"},
      {"motion-query", "a", "find"},
      {"motion-query", "a", "count", "1"},
      {"motion-query", "a", "sideways", "1"},
      {"motion-edit", "a", "b"},
      {"motion-edit", "a", "b", "delete", "2", "1"},
      {"motion-edit", "a", "b", "delete-odd", "1", "2"},
      {"motion-edit", "a", "b", "delete-every", "1", "2", "x", "0"},
      {"motion-edit", "a", "b", "shift", "1", "2"},
      {"motion-edit", "a", "b", "fractions", "a", "b"},
      {"motion-edit", "a", "b", "rotate", "1"},
  };
  for (const std::vector<std::string> &args : cases) {
    SCOPED_TRACE(args[0] + " " + args.back());
    const ToolRun run = runDriver(box, args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // This line is looked for whichever command was wrong, so the full usage has to be printed
    // each time.
    EXPECT_NE(run.err.find("\n  motion-edit IN OUT OP ARGS\n"),
              std::string::npos);
  }
}

} // namespace
