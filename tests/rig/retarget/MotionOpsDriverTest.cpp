// The motion-operation commands of lw-driver on the small character of
// tests/data/rig/retarget (three bodies, six DOFs each, five frames): the
// identities (convert to the same mapping, resample at a = b, retarget onto
// the same model), the printed results of fit, transition and
// world-systems, and that failures end with status 1, a report and no
// output file.

#include "driver/DriverRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <unistd.h>

namespace {

// LW_TEST_DATA_DIR has to expand to a string literal, because it is joined to the next literal by
// mere adjacency.
const std::string kData = LW_TEST_DATA_DIR "/rig/retarget";

/// Runs a command in the data directory that must succeed without messages
/// and gives its output.
std::string output(const ToolSandbox &box,
                   const std::vector<std::string> &args) {
  // Commands run in the data directory, so inputs can be given by bare file name, while outputs
  // are given as full paths inside the sandbox.
  return silentOutput(box, args, kData);
}

/// The "values" lines of a motion's dump, as numbers.
std::vector<std::vector<double>> dumpValues(const ToolSandbox &box,
                                            const std::string &path) {
  std::istringstream lines(output(box, {"motion-dump", path}));
  std::vector<std::vector<double>> frames;
  std::string word;
  while (lines >> word)
    if (word == "values") {
      // One row per frame in the order of the dump, so for walk.txt, whose frames are 1 to 5, row
      // f holds frame f + 1.
      frames.emplace_back();
      std::string rest;
      // Taking just the rest of this line keeps the number loop from running on into the next
      // frame's text.
      std::getline(lines, rest);
      std::istringstream values(rest);
      for (double v; values >> v;)
        frames.back().push_back(v);
    }
  return frames;
}

// The size checks are ASSERTs because the loops index both sides alike. They leave only this
// helper, so the calling test carries on after a mismatch.
void expectSameValues(const std::vector<std::vector<double>> &a,
                      const std::vector<std::vector<double>> &b,
                      double tolerance) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t f = 0; f < a.size(); ++f) {
    ASSERT_EQ(a[f].size(), b[f].size());
    for (std::size_t i = 0; i < a[f].size(); ++i)
      EXPECT_NEAR(a[f][i], b[f][i], tolerance) << "frame " << f << " " << i;
  }
}

bool exists(const std::string &path) {
  return ::access(path.c_str(), F_OK) == 0;
}

// Convert and resample must reproduce the file byte for byte. Retargeting computes its values
// anew, so its result is compared as numbers within 1e-5.
TEST(MotionOpsDriver, IdentitiesOnTheCharacter) {
  ToolSandbox box;
  const std::string walk = fileText(kData + "/walk.txt");
  output(box, {"convert", "walk.txt", "character.map", "character.map",
               box.root + "/c.txt"});
  EXPECT_EQ(fileText(box.root + "/c.txt"), walk);
  output(box, {"resample", "walk.txt", "2", "2", box.root + "/r.txt"});
  EXPECT_EQ(fileText(box.root + "/r.txt"), walk);
  output(box, {"retarget", "character.kel", "character.map", "walk.txt",
               "character.kel", "character.map", "1", box.root + "/t.txt",
               "--verify", "--tolerance", "1e-4", "1e-4"});
  expectSameValues(dumpValues(box, box.root + "/t.txt"),
                   dumpValues(box, "walk.txt"), 1e-5);
  // All six DOFs of the whole tree copied by the structural match.
  output(box, {"change-body", "character.kel", "character.map", "walk.txt", "1",
               "character.kel", "character.map", box.root + "/r.txt", "1", "2",
               "5", "1", box.root + "/b.txt", "--descendants", "--dofs",
               "tx,ty,tz,rx,ry,rz"});
  // The command puts source frames 1 to 4 into frames 2 to 5, so row 1 must equal source row 0 and
  // so on, while frame 1 stays. The comparison is exact because the values are copied, not fitted.
  const auto changed = dumpValues(box, box.root + "/b.txt");
  const auto source = dumpValues(box, "walk.txt");
  EXPECT_EQ(changed[0], source[0]);
  for (int f = 1; f < 5; ++f)
    EXPECT_EQ(changed[std::size_t(f)], source[std::size_t(f) - 1]) << f;
}

TEST(MotionOpsDriver, InterpolateFitFillKeys) {
  ToolSandbox box;
  output(box, {"interpolate", "character.map", "walk.txt", "2", "4", "0",
               box.root + "/i.txt"});
  // Parameter 0 between frames 2 and 4 must give the start frame, which is row 1 of the walk, and
  // the result holds that frame alone.
  const auto one = dumpValues(box, box.root + "/i.txt");
  ASSERT_EQ(one.size(), 1u);
  expectSameValues(one, {dumpValues(box, "walk.txt")[1]}, 1e-6);

  // A move without a turn.
  EXPECT_EQ(output(box, {"fit",      "character.map",
                         "walk.txt", "3",
                         "2",        "1",
                         "0",        "0",
                         "0",        "1",
                         "0",        "0",
                         "0",        "1",
                         "1",        "2",
                         "3",        box.root + "/f.txt",
                         "--verify", "1e-4",
                         "1e-4"}),
            "result true\nsystem 1 0 0 0 1 0 0 0 1 1 2 3\n");
  // Row 2 is frame 3, and with six values per body, index 6 is the first value of body 2, the body
  // being fitted. It takes the 1 from the wanted translation 1 2 3.
  EXPECT_EQ(dumpValues(box, box.root + "/f.txt")[2][6], 1.0);

  // Body 3 is refilled between the key frames 1 and 5. The keys themselves must stay exactly as
  // they were, while frame 3, lying between them, must change. Index 12 is the first of body 3's
  // six values.
  output(box, {"fill-keys", "character.map", "walk.txt", "3", "1,5",
               box.root + "/k.txt"});
  const auto filled = dumpValues(box, box.root + "/k.txt");
  const auto walk = dumpValues(box, "walk.txt");
  EXPECT_EQ(filled[0], walk[0]);
  EXPECT_EQ(filled[4], walk[4]);
  EXPECT_NE(filled[2][12], walk[2][12]);
  EXPECT_EQ(filled[2][0], walk[2][0]); // other bodies stay
}

TEST(MotionOpsDriver, TransitionsAndWorldSystems) {
  ToolSandbox box;
  EXPECT_EQ(output(box, {"transition", "character.map", "walk.txt", "1", "5",
                         "2", "2", box.root + "/t.txt"}),
            "count 3\nresult true\n");
  // No --count is given here, so the driver settles on three frames itself, and the saved motion
  // must hold as many as it printed.
  EXPECT_EQ(dumpValues(box, box.root + "/t.txt").size(), 3u);
  // The callback stops at the first in-between frame: no error, and the
  // frames up to a are saved.
  EXPECT_EQ(
      output(box, {"transition", "character.map", "walk.txt", "1", "5", "1",
                   "1", box.root + "/s.txt", "--count", "4", "--stop-at", "2"}),
      "count 4\nresult false\n");
  // The reported count is still the 4 that was asked for, but the file holds a single frame,
  // because a is frame 1.
  EXPECT_EQ(dumpValues(box, box.root + "/s.txt").size(), 1u);

  // A dash for both mapping and motion asks for the rest pose, and with no motion the three frame
  // ids are -1. Each body line gives nine rotation numbers and then the translation.
  EXPECT_EQ(output(box, {"world-systems", "character.kel", "-", "-", "2"}),
            "first -1\nlast -1\nnext -1\n"
            "body 0 ReferenceSystemZero 1 0 0 0 1 0 0 0 1 0 0 0\n"
            "body 1 Hip 1 0 0 0 1 0 0 0 1 0 40 0\n"
            "body 2 Spine 1 0 0 0 1 0 0 0 1 0 45 0\n"
            "body 3 Leg 1 0 0 0 1 0 0 0 1 -4 38 0\n");
  const std::string posed = output(box, {"world-systems", "character.kel",
                                         "character.map", "walk.txt", "2"});
  // The three expected lines are 8, 7 and 7 characters long, 22 in all. The body lines that follow
  // are not compared.
  EXPECT_EQ(posed.substr(0, 22), "first 1\nlast 5\nnext 3\n");
  // Frame 9 is not in the motion: every body gets the identity.
  EXPECT_NE(output(box, {"world-systems", "character.kel", "character.map",
                         "walk.txt", "9"})
                .find("body 1 Hip 1 0 0 0 1 0 0 0 1 0 0 0\n"),
            std::string::npos);
}

TEST(MotionOpsDriver, FailuresReportAndWriteNothing) {
  ToolSandbox box;
  // All runs share this one output path. That works because none of them may create it; a file
  // left by one run would also make the later checks fail.
  const std::string out = box.root + "/out.txt";
  // Command lines that are malformed in themselves: a missing argument, text where a number
  // belongs, an empty entry in a key list, an option without its value, or an unknown DOF or
  // option. These must be answered with the usage text.
  const std::vector<std::vector<std::string>> usage = {
      {"convert", "walk.txt", "character.map", "character.map"},
      {"resample", "walk.txt", "one", "2", out},
      {"interpolate", "character.map", "walk.txt", "2", "4", "x", out},
      {"fit", "character.map", "walk.txt", "3", "2", out},
      {"fill-keys", "character.map", "walk.txt", "3", "1,,5", out},
      {"transition", "character.map", "walk.txt", "1", "5", "1", "1", out,
       "--count"},
      {"change-body", "character.kel", "character.map", "walk.txt", "1",
       "character.kel", "character.map", "walk.txt", "1", "2", "5", "1", out,
       "--dofs", "tx,qq"},
      {"retarget", "character.kel", "character.map", "walk.txt",
       "character.kel", "character.map", "1", out, "--bogus"},
      {"world-systems", "character.kel", "-", "-"},
  };
  for (const auto &args : usage) {
    SCOPED_TRACE(args[0]);
    const ToolRun run = runDriver(box, args, kData);
    EXPECT_EQ(run.status, 1);
    // rfind with position 0 can match only at the very start, so the usage text has to come before
    // any other message.
    EXPECT_EQ(run.err.rfind("usage: lw-driver", 0), 0u) << run.err;
    EXPECT_FALSE(exists(out));
  }
  // These are well formed but cannot be carried out, for example frame 0 or 9 of a motion with
  // frames 1 to 5, body 7 of three, files that do not exist, keys in falling order or a negative
  // tolerance. They must end with an error message.
  const std::vector<std::vector<std::string>> failing = {
      {"resample", "walk.txt", "0", "2", out},
      {"convert", "none.txt", "character.map", "character.map", out},
      {"interpolate", "character.map", "walk.txt", "2", "9", "0.5", out},
      {"fit", "character.map", "walk.txt", "3", "7", "1", "0", "0", "0", "1",
       "0", "0", "0", "1", "0", "0", "0", out},
      {"fill-keys", "character.map", "walk.txt", "3", "4,2", out},
      {"transition", "character.map", "walk.txt", "5", "1", "1", "1", out},
      {"change-body", "character.kel", "character.map", "walk.txt", "2",
       "character.kel", "character.map", "walk.txt", "1", "2", "5", "1", out,
       "--descendants"},
      {"retarget", "character.kel", "character.map", "walk.txt",
       "character.kel", "character.map", "1", out, "--rest-relative",
       "--tolerance", "0.1", "-1"},
      {"world-systems", "none.kel", "-", "-", "1"},
  };
  for (const auto &args : failing) {
    SCOPED_TRACE(args[0]);
    const ToolRun run = runDriver(box, args, kData);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("ERROR: "), std::string::npos) << run.err;
    // Sanitizer reports contain "ERROR: " as well, so without this check a memory error in the
    // driver could pass for a properly reported failure.
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    EXPECT_FALSE(exists(out));
  }
}

} // namespace
