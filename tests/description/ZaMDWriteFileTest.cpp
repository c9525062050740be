//===- tests/description/ZaMDWriteFileTest.cpp - Writing description files ===//

#include "description/ZaMDModel.h"
#include "tests/description/DescriptionTestSupport.h"
#include "toolkit/system/SystemTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using mdtest::fileText;
using mdtest::messages;
using mdtest::written;

namespace {

// Checks writing a description to a path: the resulting text, the file mode, what happens to an
// existing file or link, and what is left in the directory. Each test gets its own temporary
// directory, and listing its entries shows whether a write left a stray file behind. Expected text
// comes from writing the same model to memory, so these tests cover the file handling and not the
// format. The global ztStatus collects the messages and is cleared before each test.
class ZaMDWriteFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    ztStatus.clear();
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/lw-mdwrite-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // rmdir removes only an empty directory, so the files have to go first.
    for (const std::string &name : entries())
      ::unlink((dir + "/" + name).c_str());
    ::rmdir(dir.c_str());
  }

  /// The names in the directory, "." and ".." left out.
  std::vector<std::string> entries() const { return lwtest::entriesOf(dir); }

  static ZaMDModel sample() {
    ZaMDModel d;
    ZaMDBody *b = new ZaMDBody;
    b->name = "Hip";
    b->parentName = "GLOBAL";
    d.bodies.append(b);
    return d;
  }

  std::string dir;
};

void writeText(const std::string &path, const char *text) {
  std::FILE *f = std::fopen(path.c_str(), "w");
  std::fputs(text, f);
  std::fclose(f);
}

} // namespace

TEST_F(ZaMDWriteFileTest, WritesTheTextAndLeavesNothingElse) {
  ZaMDModel d = sample();
  std::string path = dir + "/out.kel";
  d.writeFile(path.c_str());
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(fileText(path), written(d));
  EXPECT_EQ(entries(), std::vector<std::string>{"out.kel"});
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // umask can be read only by setting it, so the old value is put back at once. With a mask of 022
  // the expected mode is 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST_F(ZaMDWriteFileTest, ReplacesAnExistingFileKeepingItsMode) {
  std::string path = dir + "/out.kel";
  writeText(path, "old text\n");
  // Under a umask of 022 a new file would get 0644, so 0640 shows that the old mode was carried
  // over.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ZaMDModel d = sample();
  d.writeFile(path.c_str());
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(fileText(path), written(d));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ZaMDWriteFileTest, AFailedWriteLeavesTheOldFileUntouched) {
  std::string path = dir + "/out.kel";
  writeText(path, "old text\n");
  ZaMDModel d = sample();
  ZaMDBody *bad = new ZaMDBody;
  // The line break makes the writer refuse this body, after the valid one before it has been
  // accepted, so the write fails partway.
  bad->name = "Arm\nBODY {";
  d.bodies.append(bad);
  d.writeFile(path.c_str());
  std::vector<std::string> m = messages();
  ASSERT_GE(m.size(), 2u);
  EXPECT_EQ(m[0], "Unable to write '" + path + "'.");
  EXPECT_EQ(m[1], "Unable to write BODY section.");
  EXPECT_EQ(fileText(path), "old text\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"out.kel"});
}

TEST_F(ZaMDWriteFileTest, RefusesWhatCannotBeOpened) {
  std::string missing = dir + "/no/such/dir/out.kel";
  ZaMDModel d = sample();
  d.writeFile(missing.c_str());
  std::vector<std::string> m = messages();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m[0], "Unable to open '" + missing + "'.");

  ztStatus.clear();
  // An error that is already pending makes writeFile refuse too, even though this path could be
  // created, and no file may appear.
  ztError("Something went wrong before.");
  std::string path = dir + "/out.kel";
  d.writeFile(path.c_str());
  EXPECT_EQ(messages()[0], "Unable to open '" + path + "'.");
  EXPECT_TRUE(entries().empty());
}

TEST_F(ZaMDWriteFileTest, WritesThroughASymbolicLink) {
  std::string target = dir + "/real.kel";
  std::string link = dir + "/link.kel";
  writeText(target, "old\n");
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  ZaMDModel d = sample();
  d.writeFile(link.c_str());
  EXPECT_TRUE(messages().empty());
  struct stat st;
  // lstat looks at the link itself, where stat would follow it. The link must survive and its
  // target must receive the text.
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(fileText(target), written(d));
}

TEST_F(ZaMDWriteFileTest, CompressedOutputIsCompleteWhenTheCallReturns) {
  ZaMDModel d = sample();
  std::string path = dir + "/out.kel.gz";
  d.writeFile(path.c_str());
  // The streamed messages()[0] is evaluated only when the assertion fails, that is, when there is
  // a message to index.
  ASSERT_TRUE(messages().empty()) << messages()[0];
  EXPECT_EQ(entries(), std::vector<std::string>{"out.kel.gz"});
  EXPECT_EQ(mdtest::decompressedText(path), written(d));
}
