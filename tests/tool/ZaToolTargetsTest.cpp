// The tool's output to every kind of target (regular file, missing file,
// symbolic and dangling links, devices, a FIFO with a reader, a long name,
// a descriptor link), and a write that the file-size limit stops: the
// process ends with SIGXFSZ, the old file stays and nothing is left beside
// it.

#include "ToolRunner.h"
#include "toolkit/streams/TargetKinds.h"

#include <gtest/gtest.h>

#include <sstream>
#include <sys/resource.h>

namespace {

const std::string kExamples = LW_SOURCE_DIR "/examples/";

std::string progress(const std::string &model, const std::string &target) {
  return "\nReading \"" + model + "\"...done.\nWriting \"" + target +
         "\"...done.\n";
}

TEST(ZaToolTargets, EveryKindOfTarget) {
  ToolSandbox box;
  box.addModel(kExamples + "character.kel", "in.kel");
  const std::string in = box.modelDir() + "in.kel";
  ASSERT_EQ(box.run({"in.kel", "reference.kel", "bone_material"}).status, 0);
  const std::string expected = fileText(box.modelDir() + "reference.kel");
  for (const lwtest::TargetKind &kind : lwtest::targetKinds()) {
    SCOPED_TRACE(kind.name);
    const std::string dir = box.root + "/out";
    ::mkdir(dir.c_str(), 0755);
    {
      lwtest::Target t = kind.make(dir);
      if (t.path.empty())
        continue; // no device node may be made here
      const ToolRun run = box.run({in, t.path, "bone_material"});
      if (t.fails) {
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("\n\nERROR: Unable to write '" + t.path + "'."),
                  std::string::npos)
            << run.err;
      } else {
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, progress(in, t.path) + "\n");
      }
      if (!t.landsIn.empty() || t.reader) {
        EXPECT_EQ(t.landed(), expected);
      }
      EXPECT_TRUE(t.writtenInPlace());
      EXPECT_EQ(lwtest::nodeType(t.path), t.keeps);
      EXPECT_EQ(lwtest::entriesOf(dir), t.entries);
    }
    (void)!std::system(("rm -rf '" + dir + "'").c_str());
  }
}

/// A version-1 model of one body with `triangles` triangles of distinct
/// corners: its description is some hundred kilobytes.
std::string largeModel(int triangles) {
  std::ostringstream text;
  text << "Kel Graphic Model File\nv1.30\n   X\n hips\n 1\n"
          " ReferenceSystemZero\n 0\n 1 0 0\n 0 1 0\n 0 0 1\n 0 0 0\n"
          "M   1  bone_material\n3   1.0   1.0   1.0\n0\n";
  for (int i = 0; i < triangles; ++i) {
    text << "F   1   1   3\n";
    for (int k = 0; k < 3; ++k)
      text << i << ".25 " << k << ".5 " << i + k << " -1\n";
  }
  return text.str();
}

TEST(ZaToolTargets, AWriteStoppedBySignalLeavesTheOldFile) {
  ToolSandbox box;
  std::ofstream(box.modelDir() + "large.kel") << largeModel(4000);
  const std::string dir = box.root + "/out";
  ::mkdir(dir.c_str(), 0755);
  const std::string target = dir + "/out.kel";
  std::ofstream(target) << "old text\n";
  const ToolRun run = box.run({"large.kel", target, "bone_material"}, "", [] {
    const struct rlimit noCore = {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const struct rlimit limit = {64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_EQ(run.signal, SIGXFSZ) << run.err;
  EXPECT_EQ(fileText(target), "old text\n");
  EXPECT_EQ(lwtest::entriesOf(dir), std::vector<std::string>{"out.kel"});
}

} // namespace
