// INCLUDE resolution: included descriptions merged under their offsets and
// suffixes, nested includes, and the failures.

#include "ReaderTestSupport.h"

#include "model/ZaModel.h"
#include "toolkit/containers/ZtList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The fixtures name each other relative to the working directory.
class ZaMDIncludes : public ::testing::Test {
protected:
  // The working directory belongs to the whole process and is not put back afterwards. It is set
  // before each test, because the fixture names are relative to it, and a failed change ends the
  // test at once.
  void SetUp() override {
    ztStatus.clear();
    ASSERT_EQ(chdir(LW_TEST_DATA_DIR "/description/include"), 0);
  }
};

/// "name:id" of every BODY record, in record order.
std::vector<std::string> bodiesOf(const ZaMDModel &md) {
  std::vector<std::string> out;
  // The id is dereferenced without a test, so this helper is meant for descriptions in which every
  // body has one.
  zt::forEachIn(md.bodies, [&](const ZaMDBody *b) {
    out.push_back(std::string(b->name.cStr()) + ":" +
                  std::to_string(*b->id.value()));
  });
  return out;
}

// The included bodies have ids 1 and 2 in their own file. Offset 100 and suffix "_left" make them
// 101 and 102 with the suffixed names, placed after the including description's own body.
TEST_F(ZaMDIncludes, MergesUnderOffsetAndSuffix) {
  ZaMDModel md;
  md.readFile("main.md", true);
  ASSERT_EQ(takeMessages(), std::vector<std::string>());
  // Once merged, an INCLUDE record is gone; keeping it would include the same file again when the
  // description is written and read back.
  EXPECT_EQ(md.includes.count(), 0);
  EXPECT_EQ(bodiesOf(md), (std::vector<std::string>{"torso:1", "upper_left:101",
                                                    "lower_left:102"}));
  // The included material differs from the including one of the same name,
  // so it is copied under its name with the suffix.
  EXPECT_NE(md.findMaterial(ZtStr("skin")), nullptr);
  EXPECT_NE(md.findMaterial(ZtStr("skin_left")), nullptr);
  // The geometry and its flex effect follow the renamed bodies.
  const std::string text = writtenText(md);
  EXPECT_NE(text.find("BODY: lower_left\n"), std::string::npos);
  EXPECT_NE(text.find("MATERIAL: skin_left\n"), std::string::npos);
  EXPECT_NE(text.find("  FLEX {\n      BODY: upper_left\n"), std::string::npos);
}

// Offsets and suffixes add up along the chain. The leaf body goes 1 + 10 + 10 = 21 and collects
// "_l" before "_m", while the middle one is shifted once, to 11.
TEST_F(ZaMDIncludes, NestedIncludesResolveDepthFirst) {
  ZaMDModel md;
  md.readFile("top.md", true);
  ASSERT_EQ(takeMessages(), std::vector<std::string>());
  // leaf is merged into mid (id 1 + 10, "_l") before mid goes into top.
  EXPECT_EQ(bodiesOf(md),
            (std::vector<std::string>{"top:1", "middle_m:11", "leaf_l_m:21"}));
}

TEST_F(ZaMDIncludes, TheGraphicModelIsBuiltFromTheResolvedDescription) {
  // Reading a graphic model reuses the reader's index of the vertex sets;
  // resolving the INCLUDE sections makes the description anew, and the
  // model must be built from the new records.
  ZaModel read;
  read.readFile("main.md");
  ZaMDModel md;
  md.readFile("main.md", true);
  ZaModel built;
  md.toModel(built);
  ASSERT_EQ(takeMessages(), std::vector<std::string>());
  ASSERT_NE(read.bodyByName("lower_left"), nullptr);
  ZaMDModel fromRead, fromBuilt;
  fromRead.fromModel(read, true);
  fromBuilt.fromModel(built, true);
  // Both models are turned back into text, which compares their whole content without regard to
  // which objects they consist of.
  EXPECT_EQ(writtenText(fromRead), writtenText(fromBuilt));
  EXPECT_NE(writtenText(fromRead).find("MATERIAL: skin_left\n"),
            std::string::npos);
}

// The including file lies in sub, yet the name inside it is looked up from the working directory,
// not from the directory of that file.
TEST_F(ZaMDIncludes, RelativeNamesAreTakenFromTheWorkingDirectory) {
  ZaMDModel md;
  md.readFile("sub/relative_to_cwd.md", true);
  ASSERT_EQ(takeMessages(), std::vector<std::string>());
  EXPECT_EQ(bodiesOf(md), (std::vector<std::string>{"torso:1", "decoy_i:21"}));
}

// With false the INCLUDE section stays a plain record, with file name, offset and suffix as read
// and nothing added to the bodies.
TEST_F(ZaMDIncludes, WithoutResolutionTheRecordsStay) {
  ZaMDModel md;
  md.readFile("main.md", false);
  ASSERT_EQ(takeMessages(), std::vector<std::string>());
  ASSERT_EQ(md.includes.count(), 1);
  const ZaMDInclude &inc =
      **static_cast<ZaMDInclude **>(md.includes.head()->data);
  EXPECT_STREQ(inc.fileName.cStr(), "arm.md");
  EXPECT_EQ(inc.bodyIdOffset, 100);
  EXPECT_STREQ(inc.bodyNameSuffix.cStr(), "_left");
}

TEST_F(ZaMDIncludes, Failures) {
  struct Case {
    const char *file;
    std::vector<std::string> messages;
  };
  const char include[] = "Unable to include sub-model.";
  // Messages are listed newest first, so each list runs from the outermost file down to the cause.
  // In the cycle, cycle_a.md includes cycle_b.md, which leads back to the file already being read,
  // and each level adds its own pair of lines.
  const std::vector<Case> cases = {
      {"missing.md",
       {"Unable to read 'missing.md'.", include,
        "Unable to open \"missing_file.md\".", "File does not exist."}},
      {"self.md",
       {"Unable to read 'self.md'.", include,
        "Description 'self.md' includes itself."}},
      {"cycle_a.md",
       {"Unable to read 'cycle_a.md'.", include, "Unable to read 'cycle_b.md'.",
        include, "Description 'cycle_a.md' includes itself."}},
      {"same_name.md",
       {"Unable to read 'same_name.md'.",
        "Using the specified body suffix ()  would result in a duplicate body "
        "name (upper)."}},
      {"same_id.md",
       {"Unable to read 'same_id.md'.",
        "Using the specified body id offset (4) would result in a duplicate "
        "body id for body 5 (upper)."}},
      {"negative_offset.md",
       {"Unable to read 'negative_offset.md'.", "Invalid body id offset -5."}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    ZaMDModel md;
    md.readFile(c.file, true);
    EXPECT_EQ(takeMessages(), c.messages);
  }
}

TEST_F(ZaMDIncludes, AFailedReadLeavesTheIncludeRecords) {
  ZaMDModel md;
  md.readFile("missing.md", true);
  ztStatus.clear();
  // Resolution that fails must not eat the record that caused it: the description keeps its own
  // body and the INCLUDE section.
  EXPECT_EQ(md.includes.count(), 1);
  EXPECT_EQ(md.bodies.count(), 1);
}

/// A temporary directory, removed with its files at the end.
class TempDir {
public:
  TempDir() {
    // mkdtemp writes the generated name over the X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char name[] = "/tmp/lw_include_XXXXXX";
    path = mkdtemp(name);
  }
  ~TempDir() {
    if (DIR *d = opendir(path.c_str())) {
      while (dirent *e = readdir(d))
        if (e->d_name[0] != '.')
          unlink((path + "/" + e->d_name).c_str());
      closedir(d);
    }
    rmdir(path.c_str());
  }
  std::string path;
};

/// A chain of files level0.md ... level<n>.md, each including the next.
void writeChain(const std::string &dir, int n) {
  // The bound is inclusive: n includes need n + 1 files, and the last file has no INCLUDE section.
  for (int i = 0; i <= n; ++i) {
    std::string text = std::string(kHeader) + "BODY {\nNAME: b" +
                       std::to_string(i) +
                       "\nPARENT_NAME: GLOBAL\nCOORDINATE_SYSTEM {\n"
                       "TRANSLATION: 0 0 0\nROTATION: 0 0 0 X Y Z\n}\n}\n";
    // Each level shifts the ids from below by 1, which keeps the bodies apart when the chain is
    // merged. The names b0, b1 and so on differ already, so no suffix is needed.
    if (i < n)
      text += "INCLUDE {\nFILE_NAME: " + dir + "/level" +
              std::to_string(i + 1) + ".md\nBODY_ID_OFFSET: 1\n}\n";
    writeTextFile(dir + "/level" + std::to_string(i) + ".md", text);
  }
}

// Checks both sides of the limit: 32 includes below level0.md give 33 bodies without a message,
// and one more is refused.
TEST_F(ZaMDIncludes, NestingIsCappedAt32Levels) {
  TempDir dir;
  writeChain(dir.path, 32);
  ZaMDModel md;
  md.readFile((dir.path + "/level0.md").c_str(), true);
  EXPECT_EQ(takeMessages(), std::vector<std::string>());
  EXPECT_EQ(md.bodies.count(), 33);

  TempDir deeper;
  writeChain(deeper.path, 33);
  ZaMDModel tooDeep;
  tooDeep.readFile((deeper.path + "/level0.md").c_str(), true);
  const std::vector<std::string> messages = takeMessages();
  ASSERT_FALSE(messages.empty());
  // The last entry is the oldest message, the cause; those before it come from the levels above as
  // the failure passes up.
  EXPECT_EQ(messages.back(),
            "INCLUDE sections are nested more than 32 levels deep.");
}

TEST_F(ZaMDIncludes, CompressedIncludedFiles) {
  TempDir dir;
  writeTextFile(dir.path + "/arm.md", readTextFile("arm.md"));
  // gzip replaces arm.md with arm.md.gz, so the name used in the INCLUDE section no longer exists
  // as such. The test needs the gzip program to be installed.
  ASSERT_EQ(std::system(("gzip " + dir.path + "/arm.md").c_str()), 0);
  // The name without its suffix is found with ".gz" appended.
  writeTextFile(dir.path + "/main.md", std::string(kHeader) +
                                           "INCLUDE {\nFILE_NAME: " + dir.path +
                                           "/arm.md\nBODY_ID_OFFSET: 0\n}\n");
  ZaMDModel md;
  md.readFile((dir.path + "/main.md").c_str(), true);
  EXPECT_EQ(takeMessages(), std::vector<std::string>());
  // Offset 0 and no suffix leave ids and names as they are in the included file.
  EXPECT_EQ(bodiesOf(md), (std::vector<std::string>{"upper:1", "lower:2"}));
}

// Opening a pipe for reading normally blocks until something opens it for writing. The kind of
// file therefore has to be checked first, or this test would hang instead of failing.
TEST_F(ZaMDIncludes, AnIncludedPipeIsRefused) {
  TempDir dir;
  const std::string fifo = dir.path + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  writeTextFile(dir.path + "/main.md", std::string(kHeader) +
                                           "INCLUDE {\nFILE_NAME: " + fifo +
                                           "\n}\n");
  ZaMDModel md;
  md.readFile((dir.path + "/main.md").c_str(), true);
  const std::vector<std::string> messages = takeMessages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[1], "Unable to include sub-model.");
  EXPECT_EQ(messages[2], "Included file '" + fifo + "' is not a regular file.");
}

} // namespace
