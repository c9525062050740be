// The tool on a corpus of malformed model files (truncated, garbage, huge
// counts and indices, cyclic includes, bad indices, broken compressed
// files): every run ends with status 1 and a report on standard error,
// writes no file, leaves no named pipe behind and neither crashes nor
// hangs. The sanitizer build runs the same corpus under AddressSanitizer.

#include "ToolRunner.h"

#include <gtest/gtest.h>

namespace {

const std::string kCorpus = LW_TEST_DATA_DIR "/tool/malformed";

std::vector<std::string> corpusFiles() {
  std::vector<std::string> names;
  if (DIR *d = ::opendir(kCorpus.c_str())) {
    while (dirent *e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name.size() > 4 && (name.find(".kel") != std::string::npos))
        names.push_back(name);
    }
    ::closedir(d);
  }
  return names;
}

/// The named pipes of the compressed streams of process pid in /var/tmp.
std::vector<std::string> pipesOf(int pid) {
  std::vector<std::string> found;
  const std::string tail = "." + std::to_string(pid);
  if (DIR *d = ::opendir("/var/tmp")) {
    while (dirent *e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name.size() > tail.size() &&
          name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
        found.push_back(name);
    }
    ::closedir(d);
  }
  return found;
}

TEST(ZaToolMalformedInput, EveryFileFailsCleanly) {
  const std::vector<std::string> files = corpusFiles();
  ASSERT_GE(files.size(), 30u);
  ToolSandbox box;
  for (const std::string &name : files) {
    SCOPED_TRACE(name);
    // Included files are named relative to the corpus folder.
    const ToolRun run =
        box.run({kCorpus + "/" + name, "out.kel", "bone_material"}, kCorpus);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("\nERROR: "), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fileExists(box.modelDir() + "out.kel"));
    EXPECT_EQ(pipesOf(run.pid), std::vector<std::string>());
  }
}

} // namespace
