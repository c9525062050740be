// The scaling, combined-file, baking, matching and description-editing
// commands of lw-driver on real files: golden copies and results, the
// combined file cut back into files that read like the originals, a corpus
// of malformed scaling files (tests/data/rig/scaling/malformed) and the
// malformed files of every input of combined-write, each failing cleanly
// without leaving a file, and the argument checks.

#include "driver/DriverRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>

namespace {

// The paths are joined at compile time, so the macros must be string literals. The constants below
// build on this one and rely on initialization from top to bottom within the file.
const std::string kData = LW_TEST_DATA_DIR "/rig";
const std::string kSkeleton = kData + "/skeleton";
const std::string kScaling = kData + "/scaling";
const std::string kCharacter = LW_SOURCE_DIR "/examples/character.kel";
// Title and version line alone already make a readable scaling file; the nesting test ends its
// chain of includes with just this text.
const std::string kScalingHead = "Kel Graphic Scaling File\nv1.00\n";

/// The files of a corpus ending in suffix, as full paths.
std::vector<std::string> filesIn(const std::string &dir,
                                 const std::string &suffix) {
  // The corpus gives bare names, so the directory is put in front; the paths then hold whatever
  // directory the command runs in, given that dir is absolute.
  std::vector<std::string> paths;
  for (const std::string &name : corpusNames(dir, suffix))
    paths.push_back(dir + "/" + name);
  return paths;
}

/// Runs a command that must succeed, giving its standard output.
std::string ok(const ToolSandbox &box, const std::vector<std::string> &args,
               const std::string &cwd = "") {
  // A failed status is recorded without ending the test, since a fatal assertion cannot be used in
  // a function that returns a value. The caller goes on with whatever output there was. args must
  // hold at least the command name.
  const ToolRun run = runDriver(box, args, cwd);
  EXPECT_EQ(run.status, 0) << args[0] << "\n" << run.err;
  return run.out;
}

/// Whether two texts agree token by token, numbers within tolerance.
bool sameWithin(const std::string &a, const std::string &b, double tolerance) {
  // Reading by token makes spacing and line breaks irrelevant, so only the sequence of words and
  // numbers counts.
  std::istringstream x(a), y(b);
  std::string s, t;
  while (x >> s) {
    if (!(y >> t))
      return false;
    char *end1 = nullptr, *end2 = nullptr;
    const double u = std::strtod(s.c_str(), &end1);
    const double v = std::strtod(t.c_str(), &end2);
    // A token is a number when strtod uses all of it. If either token is not, both must be the
    // same text; otherwise their difference decides. With a tolerance of 1e-6, 1.0 and 1.0000005
    // agree, while "body" and "bodies" do not.
    if (*end1 || *end2 ? s != t : std::fabs(u - v) > tolerance)
      return false;
  }
  // Tokens left over in the second text also make the two differ.
  return !(y >> t);
}

//===--- Scalings ---------------------------------------------------------===//

TEST(ModelRigDriver, ScalingCopyAndInfo) {
  ToolSandbox box;
  const std::string out = box.root + "/out.scaling";
  // The input name is relative to the working directory given last, which is why the output path
  // is a full one. With the includes kept as they stand, the copy must equal the fixture byte for
  // byte.
  ok(box, {"scaling-copy", "two-bodies.scaling", out, "--keep-includes"},
     kScaling);
  EXPECT_EQ(fileText(out), fileText(kScaling + "/two-bodies.scaling"));
  EXPECT_EQ(ok(box, {"scaling-info", "two-bodies.scaling", "--keep-includes"},
               kScaling),
            fileText(kScaling + "/two-bodies.info"));

  // Resolved, with the included file found through the data directory.
  std::ofstream(box.root + "/data/leaf.scaling")
      << fileText(kScaling + "/include/leaf.scaling");
  // This run overwrites the first copy. Without --keep-includes the included scalings are merged
  // in, so the written file stands alone and the info below reports no includes.
  ok(box, {"scaling-copy", "main.scaling", out}, kScaling + "/include");
  const std::string info = ok(box, {"scaling-info", out});
  // The comparison covers the counts ahead of the first ">---" and leaves out the listing from
  // there on.
  EXPECT_EQ(info.substr(0, info.find(">---")),
            "scalings 5\nslots 15\nmax-body-id 14\nincludes 0\n");
}

TEST(ModelRigDriver, MalformedScalingFilesFailCleanly) {
  const std::vector<std::string> files =
      filesIn(kScaling + "/malformed", ".scaling");
  // Without this lower bound, a missing or misplaced corpus would let the loop pass without
  // testing anything.
  ASSERT_GE(files.size(), 30u);
  ToolSandbox box;
  const std::string out = box.root + "/out.scaling";
  // Every file is tried twice: first with no output file, which must not appear, then with an old
  // one, whose text must survive. The old file is removed at the end so that the next round starts
  // without one.
  for (const std::string &file : files) {
    SCOPED_TRACE(file);
    expectCleanFailure(
        runDriver(box, {"scaling-copy", file, out}, kScaling + "/malformed"));
    EXPECT_FALSE(fileExists(out));
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // command starts.
    std::ofstream(out) << "old";
    expectCleanFailure(
        runDriver(box, {"scaling-copy", file, out}, kScaling + "/malformed"));
    EXPECT_EQ(fileText(out), "old");
    ::unlink(out.c_str());
  }
}

TEST(ModelRigDriver, IncludesOfPipesAndDeepNestingFailCleanly) {
  ToolSandbox box;
  // Opening a pipe for reading waits until a writer appears, and none does here. A reader that
  // opened the include without looking at what it is would hang instead of failing.
  ASSERT_EQ(::mkfifo((box.root + "/pipe.scaling").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((box.root + "/pipe.map").c_str(), 0600), 0);
  std::ofstream(box.root + "/pipe-user.map")
      << "Kel Graphic Mapping File\nv1.0\n0\n0\n"
      << "INCLUDE {\n  FILE_NAME: pipe.map\n}\n";
  std::ofstream(box.root + "/pipe-user.scaling")
      << kScalingHead << "INCLUDE {\n  FILE_NAME: pipe.scaling\n}\n";
  // File i includes file i + 1, up to deep39, which includes deep40, a file without includes.
  // Starting at deep0 there are 40 files below, which must be refused; starting at deep8 there are
  // 32, which must still work.
  for (int i = 0; i < 40; ++i)
    std::ofstream(box.root + "/deep" + std::to_string(i) + ".scaling")
        << kScalingHead << "INCLUDE {\n  FILE_NAME: deep" << i + 1
        << ".scaling\n}\n";
  std::ofstream(box.root + "/deep40.scaling") << kScalingHead;
  for (const char *name : {"pipe-user.scaling", "deep0.scaling"}) {
    SCOPED_TRACE(name);
    expectCleanFailure(runDriver(box, {"scaling-copy", name, "out.scaling"}));
    EXPECT_FALSE(fileExists(box.root + "/out.scaling"));
  }
  ok(box, {"scaling-copy", "deep8.scaling", "out.scaling"}); // 32 below it

  // The same through combined-write, for the scaling and for the mapping.
  const std::string mapping = kSkeleton + "/character.map";
  const std::string motion = kSkeleton + "/walk.txt";
  // Each pair has one bad file, a mapping or a scaling. deep8.scaling was just read without error,
  // so in the last pair the failure has to come from the mapping.
  const std::vector<std::vector<std::string>> inputs = {
      {mapping, "pipe-user.scaling"},
      {mapping, "deep0.scaling"},
      {"pipe-user.map", "deep8.scaling"}};
  for (const std::vector<std::string> &input : inputs) {
    SCOPED_TRACE(input[0] + " " + input[1]);
    expectCleanFailure(runDriver(box, {"combined-write", kCharacter, input[0],
                                       motion, "all.kel", input[1]}));
    EXPECT_FALSE(fileExists(box.root + "/all.kel"));
  }
}

//===--- The combined file ------------------------------------------------===//

TEST(ModelRigDriver, ACombinedFileSplitsIntoItsFiles) {
  ToolSandbox box;
  const std::string &r = box.root;
  const std::string scaling = kScaling + "/two-bodies.scaling";
  // The count is three for model, mapping and motion, and four when a scaling is given. The last
  // case repeats the split with a binary motion.
  struct Case {
    std::string motion;
    bool withScaling;
    const char *sections;
  } cases[] = {
      {kSkeleton + "/walk.txt", true, "sections 4\n"},
      {kSkeleton + "/walk.txt", false, "sections 3\n"},
      {kData + "/motion/two-frames.bin", true, "sections 4\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.motion);
    // The scaling is an optional argument after the output file, so it is added before the option
    // and left out altogether in the second case.
    std::vector<std::string> args = {"combined-write", kCharacter,
                                     kSkeleton + "/character.map", c.motion,
                                     r + "/all.kel.gz"};
    if (c.withScaling)
      args.push_back(scaling);
    args.push_back("--keep-includes");
    ok(box, args);
    EXPECT_EQ(ok(box, {"combined-split", r + "/all.kel.gz", r + "/part"}),
              c.sections);
    // Each part is what the part's own copy command writes.
    ok(box, {"desc-edit", kCharacter, r + "/model.kel"});
    EXPECT_EQ(fileText(r + "/part.model"), fileText(r + "/model.kel"));
    ok(box, {"mapping-copy", kSkeleton + "/character.map", r + "/m.map"});
    EXPECT_EQ(fileText(r + "/part.mapping"), fileText(r + "/m.map"));
    ok(box, {"motion-copy", c.motion, r + "/motion"});
    EXPECT_EQ(fileText(r + "/part.motion"), fileText(r + "/motion"));
    // The scaling is compared with its source directly, as a copy with kept includes equals it
    // byte for byte. Without a scaling the text must be empty. The part is removed afterwards, or
    // the second case would find the one left by the first.
    EXPECT_EQ(fileText(r + "/part.scaling"),
              c.withScaling ? fileText(scaling) : "");
    ::unlink((r + "/part.scaling").c_str());
  }

  // A model closed by its END: line with nothing after it is not a combined file, so splitting it
  // must fail.
  std::ofstream(r + "/one.kel") << "Kel Graphic Model File\nv2.00\nEND:\n";
  expectCleanFailure(runDriver(box, {"combined-split", "one.kel", "part"}));
}

TEST(ModelRigDriver, MalformedInputsOfCombinedWriteFailCleanly) {
  const std::string model = kCharacter, mapping = kSkeleton + "/character.map",
                    motion = kSkeleton + "/walk.txt",
                    scaling = kScaling + "/include/leaf.scaling";
  struct Input {
    int position; // of the file among MODEL MAPPING MOTION SCALING
    std::vector<std::string> files;
    std::string cwd;
  };
  const std::string tool = LW_TEST_DATA_DIR "/tool/malformed";
  // The last path names no file, so a missing model is tested along with the malformed ones.
  const std::vector<std::string> models = {tool + "/truncated.kel",
                                           tool + "/garbage.kel",
                                           tool + "/empty.kel",
                                           tool + "/title_only.kel",
                                           tool + "/unclosed_block.kel",
                                           tool + "/float_overflow.kel",
                                           tool + "/version_three.kel",
                                           tool + "/huge_index.kel",
                                           tool + "/truncated.kel.gz",
                                           tool + "/v1_truncated.kel",
                                           LW_TEST_DATA_DIR
                                           "/no-such-model.kel"};
  // The mapping and scaling corpora run inside their own directories so that relative names in
  // them can be looked up there. The other two inputs need no particular directory.
  const Input inputs[] = {
      {0, models, ""},
      {1, filesIn(kData + "/mapping/malformed", ".map"),
       kData + "/mapping/malformed"},
      {2, filesIn(kData + "/motion/malformed", ""), ""},
      {3, filesIn(kScaling + "/malformed", ".scaling"),
       kScaling + "/malformed"},
  };
  ToolSandbox box;
  const std::string out = box.root + "/all.kel";
  for (const Input &input : inputs) {
    ASSERT_GE(input.files.size(), 10u);
    for (const std::string &file : input.files) {
      SCOPED_TRACE(file);
      std::vector<std::string> args = {model, mapping, motion, out, scaling};
      // The output file stands at index 3, between motion and scaling, so position 3, the scaling,
      // goes to index 4, while positions 0 to 2 are used as they are. The command name is inserted
      // afterwards, because it would shift these indices.
      args[input.position < 3 ? input.position : 4] = file;
      args.insert(args.begin(), "combined-write");
      expectCleanFailure(runDriver(box, args, input.cwd));
      EXPECT_FALSE(fileExists(out));
    }
  }
  // The same arguments with no file replaced must succeed, which shows that the failures above
  // came from the replaced file and not from the rest of the command.
  ok(box, {"combined-write", model, mapping, motion, out, scaling});
  EXPECT_TRUE(fileExists(out));
}

//===--- Baking, matching, driven bodies ----------------------------------===//

TEST(ModelRigDriver, BakeOntoOtherRestFrames) {
  ToolSandbox box;
  const std::string &r = box.root;
  // The first run bakes onto a skeleton with other rest frames, and all five bodies get a body
  // map. The second bakes the character onto itself: body 3 drops out and the variables fall from
  // 18 to 15.
  EXPECT_EQ(ok(box,
               {"bake", kCharacter, "turned.kel", "character.map", "walk.txt",
                r + "/baked.map", r + "/baked.txt"},
               kSkeleton),
            "variables 18\nbody 1\nbody 2\nbody 3\nbody 4\nbody 5\n");
  EXPECT_EQ(fileText(r + "/baked.map"),
            fileText(kSkeleton + "/baked.map.expected"));
  // The map is compared exactly, the motion by its dump within 1e-6, since its values are computed
  // and may differ in the last digits.
  EXPECT_TRUE(sameWithin(ok(box, {"motion-dump", r + "/baked.txt"}),
                         fileText(kSkeleton + "/baked.dump.expected"), 1e-6));

  // Onto itself: the head rests as it did and has no body map; a binary
  // motion stays binary.
  EXPECT_EQ(
      ok(box,
         {"bake", kCharacter, kCharacter, "character.map",
          kData + "/motion/two-frames.bin", r + "/same.map", r + "/same.bin"},
         kSkeleton),
      "variables 15\nbody 1\nbody 2\nbody 4\nbody 5\n");
  // Searching backwards from position 0 can match at the start alone, so this is a test for a
  // prefix.
  EXPECT_EQ(ok(box, {"motion-dump", r + "/same.bin"}).rfind("kind 2\n", 0), 0u);
}

TEST(ModelRigDriver, MatchSkeletons) {
  ToolSandbox box;
  const std::string pairs = "pair ReferenceSystemZero ReferenceSystemZero\n"
                            "pair chest torso\npair hips pelvis\n"
                            "pair left_leg leg_l\npair right_leg leg_r\n";
  // Without --moved the different rest height prevents a match. A lock on one side alone prevents
  // it too, while the same lock on both sides does not. The value "-" stands for an empty list and
  // behaves like leaving the option out.
  struct Case {
    std::vector<std::string> options;
    std::string out;
  } cases[] = {
      {{}, "match 0\n"}, // the pelvis rests higher
      {{"--moved"}, "match 1\n" + pairs},
      {{"--moved", "--lock-a", "7", "--lock-b", "7"}, "match 1\n" + pairs},
      {{"--lock-a", "7", "--moved"}, "match 0\n"},
      {{"--moved", "--lock-b", "-"}, "match 1\n" + pairs}, // empty: none
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = {"match", kCharacter, "character.map",
                                     "renamed.kel", "renamed.map"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    SCOPED_TRACE(args.size());
    EXPECT_EQ(ok(box, args, kSkeleton), c.out);
  }
  // With the legs map three bodies are reported, both legs among them. With the full map the hips
  // alone remain, and the legs are no longer listed.
  EXPECT_EQ(ok(box, {"mapped-tops", kCharacter, "legs.map"}, kSkeleton),
            "top 2 chest\ntop 4 left_leg\ntop 5 right_leg\n");
  EXPECT_EQ(ok(box, {"mapped-tops", kCharacter, "character.map"}, kSkeleton),
            "top 1 hips\n");
}

//===--- Description editing ----------------------------------------------===//

TEST(ModelRigDriver, DescriptionEdits) {
  ToolSandbox box;
  const std::string arm = LW_TEST_DATA_DIR "/description/editing/arm.kel";
  const std::string textured =
      LW_TEST_DATA_DIR "/description/textures_folded.kel";
  // The operation and its arguments follow the input and output names. rename-bodies takes pairs
  // of old and new name, so one call turns Arm into Limb and Hand into Paw, and the new names must
  // reach parent references, geometry and the names of vertex lists. drop-textures keeps the
  // vertex indices and the TEXTURE blocks but turns textured polygons and strips into plain ones.
  struct Case {
    std::string in;
    std::vector<std::string> op;
    std::vector<std::string> present, absent;
  } cases[] = {
      {arm,
       {"rename-bodies", "Arm", "Limb", "Hand", "Paw"},
       {"NAME: Limb\n", "PARENT_NAME: Limb\n", "NAME: Paw\n", "BODY: Limb\n",
        "VERTICES: Limb_vertices\n", "VERTICES: Paw_vertices\n"},
       {"Arm"}},
      {arm,
       {"rename-material", "skin", "bone"},
       {"MATERIAL: bone\n"},
       {"skin"}},
      {arm, {"remove-unused-materials"}, {"NAME: skin\n"}, {"spare"}},
      {arm,
       {"remove-vertices", "Shared"},
       {"NAME: Arm_vertices\n"},
       {"NAME: Shared\n"}},
      {arm, {"remove-geometry", "Hand"}, {"BODY: Arm\n"}, {"BODY: Hand\n"}},
      {arm, {"clear-geometry"}, {"NAME: Hand\n"}, {"GEOMETRY", "VERTICES"}},
      {arm,
       {"clear-effects", "Arm_vertices"},
       {"NAME: Arm_vertices\n"},
       {"EFFECTS", "FLEX"}},
      {textured,
       {"drop-textures"},
       {"POLYGONS {\n      1 2 3\n", "TRIANGLE_STRIPS {\n      2 3 4\n",
        "TEXTURE {"},
       {"TEXTURED_", "TEXTURE_COORDINATES"}},
      {arm,
       {"set-slider-groups", textured},
       {"NAME: Arm\n"},
       {"SLIDER_GROUP {"}},
      {textured, {"append", arm}, {"NAME: Head\n", "NAME: Hand\n"}, {}},
      {LW_TEST_DATA_DIR "/description/include/main.md",
       {"clear-includes"},
       {},
       {"INCLUDE"}},
  };
  const std::string out = box.root + "/out.kel";
  // All cases write to the same output, so each run must replace the result of the one before.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.op[0]);
    std::vector<std::string> args = {"desc-edit", c.in, out};
    args.insert(args.end(), c.op.begin(), c.op.end());
    ok(box, args);
    const std::string text = fileText(out);
    for (const std::string &s : c.present)
      EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    // These are plain substring searches: a text listed as absent may not occur even inside a
    // longer word, so "Arm" also rules out Arm_vertices.
    for (const std::string &s : c.absent)
      EXPECT_EQ(text.find(s), std::string::npos) << s << "\n" << text;
  }
  // A description that does not read, also as the one to append.
  ::unlink(out.c_str());
  // The result of the last edit was just removed, so a file found below could only come from a
  // failed run. In the second run the input itself reads well and the appended description is the
  // one that fails.
  const std::string garbage = LW_TEST_DATA_DIR "/tool/malformed/garbage.kel";
  expectCleanFailure(runDriver(box, {"desc-edit", garbage, out}));
  expectCleanFailure(
      runDriver(box, {"desc-edit", arm, out, "append", garbage}));
  EXPECT_FALSE(fileExists(out));
}

TEST(ModelRigDriver, WrongArgumentsGiveTheUsage) {
  ToolSandbox box;
  // The cases cover too few and too many arguments, unknown options and operations, an option
  // without its value, a list entry that is not a number and a rename with an unpaired name. The
  // file names do not exist in the sandbox, and still the answer must be the usage text, not an
  // error about a file.
  const std::vector<std::vector<std::string>> cases = {
      {"scaling-copy", "a"},
      {"scaling-copy", "a", "b", "--keep"},
      {"scaling-info"},
      {"scaling-info", "a", "b"},
      {"combined-write", "m", "p", "v"},
      {"combined-write", "m", "p", "v", "o", "s", "x"},
      {"combined-split", "a"},
      {"bake", "a", "b", "c", "d", "e"},
      {"match", "a", "b", "c"},
      {"match", "a", "b", "c", "d", "--lock-a"},
      {"match", "a", "b", "c", "d", "--lock-c", "1"},
      {"match", "a", "b", "c", "d", "--lock-b", "1,x"},
      {"mapped-tops", "a"},
      {"desc-edit", "a"},
      {"desc-edit", "a", "b", "rename-bodies", "x"},
      {"desc-edit", "a", "b", "rename-material", "x"},
      {"desc-edit", "a", "b", "drop-textures", "x"},
      {"desc-edit", "a", "b", "explode"},
      {"desc-edit", "a", "b", "append"},
  };
  for (const std::vector<std::string> &args : cases) {
    SCOPED_TRACE(args[0] + " " + std::to_string(args.size()));
    const ToolRun run = runDriver(box, args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("usage: lw-driver COMMAND ARGUMENTS\n", 0), 0u);
    // Beyond the first line, the listing of commands must be there too; the desc-edit entry stands
    // for it.
    EXPECT_NE(run.err.find("\n  desc-edit IN OUT [OP [ARG...]]\n"),
              std::string::npos);
  }
}

} // namespace
