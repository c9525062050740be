/*
 * Compares the answers and the exact diagnostic texts of checkReadableFile and checkWritableFile
 * for real files in a temporary directory. A check leaves its messages behind, and outcome joins
 * them to the answer, so one string comparison covers both. Cases about missing permissions run in
 * an unprivileged child, because the superuser passes permission checks whatever the mode bits
 * say, and the child hands its text back for comparison in the parent.
 */
#include "toolkit/system/ZtFileChecks.h"

#include "SystemTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using lwtest::joined;
using lwtest::takeMessages;

/// The check's answer and its messages, one line each after "true" or
/// "false".
std::string outcome(bool ok) {
  // The argument is evaluated before this body runs, so the messages of the check are already
  // there to be taken. Taking them also keeps them out of the next outcome.
  return std::string(ok ? "true" : "false") + "\n" + joined(takeMessages());
}

class ZtFileChecksTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Messages left by an earlier test would otherwise show up in the first outcome of this one.
    ztStatus.clear();
    // Readable by the unprivileged child as well.
    ::chmod(dir.path().c_str(), 0755);
    lwtest::writeFile(dir.file("plain"), "x");
    ::mkdir(dir.file("sub").c_str(), 0755);
  }
  void TearDown() override { ztStatus.clear(); }

  lwtest::TempDir dir;
};

TEST_F(ZtFileChecksTest, ReadableFileMessages) {
  std::string plain = dir.file("plain"), sub = dir.file("sub"),
              missing = dir.file("missing");
  EXPECT_EQ(outcome(checkReadableFile(plain.c_str())), "true\n");
  EXPECT_EQ(outcome(checkReadableFile(sub.c_str())),
            "false\n" + sub + " is a directory.\n");
  EXPECT_EQ(outcome(checkReadableFile(missing.c_str())),
            "false\nFile does not exist.\nUnable to open \"" + missing +
                "\".\n");
}

TEST_F(ZtFileChecksTest, UnreadableFileNamesThePermissions) {
  // Mode 0 takes away read access even from the owner, and the directory's mode 0755 still lets
  // the child reach the file.
  std::string locked = dir.file("locked");
  lwtest::writeFile(locked, "x");
  ::chmod(locked.c_str(), 0);
  std::string result = lwtest::inUnprivilegedChild(
      [&] { return outcome(checkReadableFile(locked.c_str())); });
  EXPECT_EQ(result, "false\nInsufficient access to read file.  Check "
                    "permissions.\nUnable to read \"" +
                        locked + "\".\n");
}

TEST_F(ZtFileChecksTest, WritableFileMessages) {
  std::string plain = dir.file("plain"), sub = dir.file("sub");
  // Neither file exists. The parent of "fresh" does, so that name counts as writable, while
  // "nodir" is never created and the message has to name it.
  std::string fresh = dir.file("fresh"), lost = dir.file("nodir/fresh");
  EXPECT_EQ(outcome(checkWritableFile(plain.c_str())), "true\n");
  EXPECT_EQ(outcome(checkWritableFile(fresh.c_str())), "true\n");
  EXPECT_EQ(outcome(checkWritableFile(sub.c_str())),
            "false\nFile is a directory.\nFile \"" + sub +
                "\" is unwritable.\n");
  EXPECT_EQ(outcome(checkWritableFile(lost.c_str())),
            "false\nParent directory \"" + dir.file("nodir") +
                "\" does not exist.\nFile \"" + lost + "\" is unwritable.\n");
}

TEST_F(ZtFileChecksTest, UnwritableFilesNameThePermissions) {
  std::string plain = dir.file("plain");
  ::chmod(plain.c_str(), 0444);
  // Mode 0555 lets the child enter the directory but not create anything in it.
  std::string closed = dir.file("closed");
  ::mkdir(closed.c_str(), 0555);
  std::string inside = closed + "/new";
  std::string result = lwtest::inUnprivilegedChild([&] {
    std::string text = outcome(checkWritableFile(plain.c_str()));
    text += outcome(checkWritableFile(inside.c_str()));
    // A name without '/' is created in the working directory.
    if (::chdir(closed.c_str()) != 0)
      return std::string("<chdir>");
    // The message names the full path of the working directory, although the name passed in holds
    // no directory at all.
    return text + outcome(checkWritableFile("new"));
  });
  EXPECT_EQ(result,
            "false\nInsufficient access to write to existing file.  Check "
            "permissions.\nFile \"" +
                plain +
                "\" is unwritable.\n"
                "false\nInsufficient access to create file in \"" +
                closed + "\".  Check permissions.\nFile \"" + inside +
                "\" is unwritable.\n"
                "false\nInsufficient access to create file in \"" +
                closed +
                "\".  Check permissions.\nFile \"new\" is unwritable.\n");
}

TEST_F(ZtFileChecksTest, NewNameWithoutSlashIsCheckedInTheWorkingDirectory) {
  // The working directory belongs to the whole process, so it is saved here and put back at the
  // end. The check in between uses EXPECT, which lets the restore run even when it fails.
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  EXPECT_EQ(outcome(checkWritableFile("fresh")), "true\n");
  ASSERT_EQ(::chdir(cwd), 0);
}

} // namespace
