// The command line of limbwright, run end to end as a process: arguments,
// standard output, standard error, exit status and the file written.

#include "ToolRunner.h"

#include "tool/ZaTool.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {

// Runs the built tool in temporary sandboxes and compares its output streams, exit status and
// written files with exact texts. A table covers the argument forms; its placeholders are filled
// in once a sandbox exists, because the model directory differs from run to run. Further tests
// cover end bodies, both input formats, gzip files, a failed write and the search for the data
// directory. The notice is the exception: it comes from calling the tool's own function inside the
// test process.
const std::string kExamples = LW_SOURCE_DIR "/examples/";

// Goes to standard output with status 0 when there are no arguments, and to standard error with
// status 1 when the arguments are wrong.
const std::string kUsage =
    "\nUSAGE\n\n"
    "  limbwright [-e|-ez] <kel file> <new kel file> <bone material name>\n\n"
    "    -e   Create a bone for end bodies.\n"
    "    -ez  Create a zero length bone for end bodies.\n"
    "\n";
// Must be changed together with the project version, which a later test looks for in this text.
const std::string kVersion =
    "VERSION\n\n  0.3.0\n\nRELEASED\n\n  December 3, 2014\n\n";

// Catches what printNotice writes by lending std::cout another buffer. The old buffer has to be
// put back before text is destroyed, or std::cout would keep pointing at a dead one.
std::string noticeText() {
  std::ostringstream text;
  std::streambuf *old = std::cout.rdbuf(text.rdbuf());
  printNotice();
  std::cout.rdbuf(old);
  return text.str();
}

/// Replaces every "{M}" by the model directory.
std::string expand(std::string text, const std::string &modelDir) {
  // Each search starts again from the front, which ends because the inserted path does not contain
  // the placeholder.
  for (std::size_t at; (at = text.find("{M}")) != std::string::npos;)
    text.replace(at, 3, modelDir);
  return text;
}

// Kept apart from writing() because a run that fails on its input or material prints only this
// line.
std::string reading(const std::string &path) {
  return "\nReading \"" + path + "\"...done.\n";
}
std::string writing(const std::string &path) {
  return "Writing \"" + path + "\"...done.\n";
}

// One command line and everything it must leave behind. A relative path in written is taken from
// the sandbox root, where the tool runs.
struct CommandCase {
  const char *name;
  std::vector<std::string> args;
  std::string out; // "{N}" stands for the notice
  std::string err; // "{M}" stands for the model directory
  int status;
  std::string written; // the file the run must leave, "" for none
};

TEST(ZaTool, CommandLinePaths) {
  const std::string notice = noticeText();
  const std::string ok = reading("{M}in.kel") + writing("{M}out.kel") + "\n";
  const std::string materialList =
      "       The following is a list of material names from the model:\n"
      "         skin\n"
      "         bone_material\n"
      "       End of material name list.\n\n";
  // Options count only before the first file name, so a later "-e" is taken as the output name.
  // "-v" works only on its own. A bare name lies in the model directory, while a name with a slash
  // is used as given. Material names must match in case, and a wrong one brings the list of those
  // in the model.
  const std::vector<CommandCase> cases = {
      {"no arguments", {}, kUsage + kVersion + "{N}", "", 0, ""},
      {"version", {"-v"}, kVersion + "{N}", "\n", 0, ""},
      {"version with more",
       {"-v", "in.kel", "out.kel", "bone_material"},
       "",
       kUsage,
       1,
       ""},
      {"option alone", {"-e"}, "", kUsage, 1, ""},
      {"options alone", {"-ez", "-e"}, "", kUsage, 1, ""},
      {"two files", {"in.kel", "out.kel"}, "", kUsage, 1, ""},
      {"four files",
       {"in.kel", "out.kel", "bone_material", "x"},
       "",
       kUsage,
       1,
       ""},
      {"bare names",
       {"in.kel", "out.kel", "bone_material"},
       "",
       ok,
       0,
       "{M}out.kel"},
      {"repeated options",
       {"-ez", "-e", "-ez", "in.kel", "out.kel", "bone_material"},
       "",
       ok,
       0,
       "{M}out.kel"},
      {"option after the options",
       {"in.kel", "-e", "bone_material"},
       "",
       reading("{M}in.kel") + writing("{M}-e") + "\n",
       0,
       "{M}-e"},
      {"paths with a slash",
       {"{M}in.kel", "./here.kel", "bone_material"},
       "",
       reading("{M}in.kel") + writing("./here.kel") + "\n",
       0,
       "here.kel"},
      {"material in another case",
       {"in.kel", "out.kel", "Bone_Material"},
       "",
       reading("{M}in.kel") +
           "\n\nERROR: There is no material named \"Bone_Material\" in the "
           "model.\n\n" +
           materialList,
       1,
       ""},
      {"material with a slash",
       {"in.kel", "out.kel", "bone/material"},
       "",
       reading("{M}in.kel") +
           "\n\nERROR: There is no material named \"bone/material\" in the "
           "model.\n\n" +
           materialList,
       1,
       ""},
      {"missing input",
       {"none.kel", "out.kel", "bone_material"},
       "",
       reading("{M}none.kel") + "\n\nERROR: Unable to open \"{M}none.kel\".\n"
                                "       File does not exist.\n\n",
       1,
       ""},
      {"warnings only",
       {"warn.kel", "out.kel", "bone_material"},
       "",
       reading("{M}warn.kel") + "\n\nWARNING: Degenerate polygon removed.\n\n" +
           writing("{M}out.kel") + "\n",
       0,
       "{M}out.kel"},
      {"version-1 input",
       {"v1.kel", "out.kel", "bone_material"},
       "",
       reading("{M}v1.kel") + writing("{M}out.kel") + "\n",
       0,
       "{M}out.kel"},
  };
  for (const CommandCase &c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh sandbox for each case keeps an output file of an earlier case from passing for this
    // one's.
    ToolSandbox box;
    box.addModel(kExamples + "character.kel", "in.kel");
    box.addModel(kExamples + "character_v1.kel", "v1.kel");
    std::string warn = fileText(kExamples + "character.kel");
    // Takes the third corner from the first matching polygon, which leaves two and brings the
    // degenerate polygon warning. The 12 is the length of the line searched for: six spaces, five
    // characters and the line end.
    warn.replace(warn.find("      1 2 3\n"), 12, "      1 2\n");
    std::ofstream(box.modelDir() + "warn.kel") << warn;
    std::vector<std::string> args;
    for (const std::string &a : c.args)
      args.push_back(expand(a, box.modelDir()));
    const ToolRun run = box.run(args);
    std::string out = c.out;
    // Only some cases contain the placeholder, and replace would throw if given a position that
    // was not found.
    if (out.find("{N}") != std::string::npos)
      out.replace(out.find("{N}"), 3, notice);
    EXPECT_EQ(run.out, out);
    EXPECT_EQ(run.err, expand(c.err, box.modelDir()));
    EXPECT_EQ(run.status, c.status);
    if (!c.written.empty()) {
      const std::string path = expand(c.written, box.modelDir());
      EXPECT_TRUE(fileExists(path[0] == '/' ? path : box.root + "/" + path));
    } else {
      // Cases that write nothing must not leave the usual output name behind either.
      EXPECT_FALSE(fileExists(box.modelDir() + "out.kel"));
    }
  }
}

TEST(ZaTool, PrintsTheProjectVersion) {
  // kVersion is what "limbwright -v" prints (CommandLinePaths).
  EXPECT_NE(kVersion.find("\n  " LW_PROJECT_VERSION "\n"), std::string::npos);
}

TEST(ZaTool, NoticeIsOneParagraphEndingInAnEmptyLine) {
  const std::string notice = noticeText();
  EXPECT_NE(notice.find("WARRANTY"), std::string::npos);
  // Checked first, because size() - 2 would wrap round for a shorter text.
  ASSERT_GE(notice.size(), 2u);
  EXPECT_EQ(notice.substr(notice.size() - 2), "\n\n");
}

/// The BONES lines of the GEOMETRY section of a body in a written text.
std::string bonesOf(const std::string &text, const std::string &body) {
  // The line end after the name keeps "head" from matching a longer name that starts the same way.
  const std::size_t at = text.find("GEOMETRY {\n  BODY: " + body + "\n");
  if (at == std::string::npos)
    return "";
  // Cuts the text at the next section, so that bones of a later body are not taken for this one's.
  // In the last section find returns npos, and the very large count then takes the rest of the
  // text.
  const std::string section =
      text.substr(at, text.find("\nGEOMETRY {", at + 1) - at);
  const std::size_t open = section.find("    BONES {\n");
  if (open == std::string::npos)
    return "";
  const std::size_t close = section.find("    }\n", open);
  // Skips the 12 characters of the opening line and stops before the closing brace, which leaves
  // only the bone lines.
  return section.substr(open + 12, close - open - 12);
}

// The head has no children, so its bones depend on the options alone: none by default, one
// repeating its offset (0, 10, 0) with -e, and one of zero length with -ez. A later -e does not
// undo -ez.
TEST(ZaTool, EndBodyOptions) {
  struct Case {
    std::vector<std::string> options;
    std::string headBones;
  };
  const std::vector<Case> cases = {
      {{}, ""},
      {{"-e"}, "      0 0 0 0 10 0\n"},
      {{"-ez"}, "      0 0 0 0 0 0\n"},
      {{"-ez", "-e"}, "      0 0 0 0 0 0\n"},
  };
  for (const Case &c : cases) {
    ToolSandbox box;
    box.addModel(kExamples + "character.kel", "in.kel");
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"in.kel", "out.kel", "bone_material"});
    ASSERT_EQ(box.run(args).status, 0);
    const std::string text = fileText(box.modelDir() + "out.kel");
    EXPECT_EQ(bonesOf(text, "head"), c.headBones);
    // The hips have four children: a bone to their centre, then one to
    // each child.
    EXPECT_EQ(bonesOf(text, "hips"), "      0 0 0 0 2.66667 0\n"
                                     "      0 2.66667 0 0 12 0\n"
                                     "      0 2.66667 0 4 -2 0\n"
                                     "      0 2.66667 0 -4 -2 0\n");
  }
}

TEST(ZaTool, BothExampleFormatsGiveTheSameDescription) {
  ToolSandbox box;
  ASSERT_EQ(
      box.run({kExamples + "character.kel", "a.kel", "bone_material"}).status,
      0);
  ASSERT_EQ(box.run({kExamples + "character_v1.kel", "b.kel", "bone_material"})
                .status,
            0);
  const std::string a = fileText(box.modelDir() + "a.kel");
  // Two missing files would both read as empty and compare equal, so this has to be checked as
  // well.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, fileText(box.modelDir() + "b.kel"));
  // The written description reads back to itself.
  ASSERT_EQ(box.run({"a.kel", "c.kel", "bone_material"}).status, 0);
  // Reading and writing again must change nothing, which shows that the written form is stable.
  EXPECT_EQ(fileText(box.modelDir() + "c.kel"), a);
}

TEST(ZaTool, CompressedInputAndOutput) {
  ToolSandbox box;
  box.addModel(kExamples + "character.kel", "in.kel");
  // gzip replaces in.kel by in.kel.gz, so the plain name no longer exists when the second run asks
  // for it.
  ASSERT_EQ(std::system(("gzip " + box.modelDir() + "in.kel").c_str()), 0);
  ASSERT_EQ(box.run({"in.kel.gz", "plain.kel", "bone_material"}).status, 0);
  // A name without its suffix finds the compressed file.
  const ToolRun run = box.run({"in.kel", "out.kel.gz", "bone_material"});
  EXPECT_EQ(run.status, 0);
  // The progress line shows the name as it was asked for, without the suffix of the file found.
  EXPECT_EQ(run.err, reading(box.modelDir() + "in.kel") +
                         writing(box.modelDir() + "out.kel.gz") + "\n");
  const std::string packed = fileText(box.modelDir() + "out.kel.gz");
  ASSERT_GE(packed.size(), 2u);
  // These two bytes open every gzip file, so the output was really compressed and not just given
  // the name.
  EXPECT_EQ(packed.substr(0, 2), "\x1f\x8b");
  ASSERT_EQ(std::system(("gunzip " + box.modelDir() + "out.kel.gz").c_str()),
            0);
  // Compares the unpacked text, since gzip data can differ for the same content.
  EXPECT_EQ(fileText(box.modelDir() + "out.kel"),
            fileText(box.modelDir() + "plain.kel"));
}

TEST(ZaTool, AFailedWriteIsReportedAndLeavesNoFile) {
  ToolSandbox box;
  box.addModel(kExamples + "character.kel", "in.kel");
  const ToolRun run =
      box.run({"in.kel", box.root + "/missing/out.kel", "bone_material"});
  EXPECT_EQ(run.status, 1);
  // The writing line ends in "done." even when the write fails, and the error follows it. Only the
  // start is compared, so the wording after "ERROR: " is left open.
  const std::string expectedStart = reading(box.modelDir() + "in.kel") +
                                    writing(box.root + "/missing/out.kel") +
                                    "\n\nERROR: ";
  EXPECT_EQ(run.err.substr(0, expectedStart.size()), expectedStart);
  EXPECT_FALSE(fileExists(box.root + "/missing/out.kel"));
}

TEST(ZaTool, TheDataDirectoryComesFromTheEnvironment) {
  // Without KEL_DATA_DIR and MORLE_DATA_DIR the data directory lies below
  // the base directory, here from MORLE_DIR.
  ToolSandbox box;
  ::mkdir((box.root + "/base").c_str(), 0755);
  ::mkdir((box.root + "/base/workspace").c_str(), 0755);
  ::mkdir((box.root + "/base/workspace/default").c_str(), 0755);
  ::mkdir((box.root + "/base/workspace/default/model").c_str(), 0755);
  std::ofstream(box.root + "/base/workspace/default/model/in.kel")
      << fileText(kExamples + "character.kel");
  // Goes through the shell because box.run sets KEL_DATA_DIR itself, which would hide the search
  // tested here. env -u also removes a value inherited from the caller.
  const std::string script = "env -u KEL_DATA_DIR MORLE_DIR=" + box.root +
                             "/base " + LW_TOOL_PATH +
                             " in.kel out.kel bone_material 2>/dev/null";
  EXPECT_EQ(std::system(script.c_str()), 0);
  // The bare output name must land in the same model folder that the input was found in.
  EXPECT_TRUE(fileExists(box.root + "/base/workspace/default/model/out.kel"));
}

} // namespace
