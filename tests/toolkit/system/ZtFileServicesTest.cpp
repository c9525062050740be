/*
 * Exercises the file services on real files, directories, links and sockets made in a temporary
 * directory: type and access tests, removal, directory changes, path creation and copying.
 * Expected values come either from the files a test has just made or from a direct system call.
 * Tests that change the working directory save it first and restore it, since it is shared by the
 * whole process. Failures are observed in two ways: makeDirectoryPath fills in a reason string,
 * while copyFile leaves messages that takeMessages collects.
 */
#include "toolkit/system/ZtFileServices.h"

#include "SystemTestSupport.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace {

using lwtest::takeMessages;

class ZtFileServicesTest : public ::testing::Test {
protected:
  // Clearing on both sides keeps messages of other tests out of the copy tests, which compare the
  // full list.
  void SetUp() override { ztStatus.clear(); }
  void TearDown() override { ztStatus.clear(); }
  lwtest::TempDir dir;
};

TEST_F(ZtFileServicesTest, TypeTestsFollowTheFileType) {
  std::string file = dir.file("f"), sub = dir.file("d"), fifo = dir.file("p"),
              tool = dir.file("x"), sock = dir.file("s"), link = dir.file("l");
  lwtest::writeFile(file, "abc");
  ::mkdir(sub.c_str(), 0755);
  ::mkfifo(fifo.c_str(), 0600);
  lwtest::writeScript(tool, "true\n");
  ::symlink(sub.c_str(), link.c_str());
  // Binding a Unix domain socket creates its file, which is how the table gets a path of socket
  // type.
  int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sock.c_str());
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);

  // The link row expects the answers of its target, so links are followed. The last column is
  // wider than "is a socket": S_IFSOCK (0140000) shares bits with S_IFREG (0100000) and S_IFDIR
  // (0040000), so files and directories answer true too, but it shares none with S_IFIFO (0010000)
  // or S_IFCHR (0020000), hence false for the fifo and /dev/null.
  struct {
    std::string path;
    bool exists, dir, fifo, executableFile, socketBits;
  } cases[] = {
      {file, true, false, false, false, true},
      {sub, true, true, false, false, true},
      {link, true, true, false, false, true},
      {fifo, true, false, true, false, false},
      {tool, true, false, false, true, true},
      {sock, true, false, false, false, true},
      {"/dev/null", true, false, false, false, false},
      {dir.file("missing"), false, false, false, false, false},
  };
  for (const auto &c : cases) {
    const char *p = c.path.c_str();
    EXPECT_EQ(fileExists(p), c.exists) << p;
    EXPECT_EQ(isDirectory(p), c.dir) << p;
    EXPECT_EQ(isFifo(p), c.fifo) << p;
    EXPECT_EQ(isExecutableFile(p), c.executableFile) << p;
    EXPECT_EQ(hasSocketTypeBits(p), c.socketBits) << p;
  }
  ::close(s);
  // A directory with its search bit set passes isExecutable, whereas the table expects
  // isExecutableFile to refuse it.
  EXPECT_TRUE(isExecutable(sub.c_str()));
  EXPECT_TRUE(isReadable(file.c_str()));
  EXPECT_TRUE(isWritable(file.c_str()));
  EXPECT_FALSE(isReadable(dir.file("missing").c_str()));
  EXPECT_EQ(fileSize(file.c_str()), 3);
  // A missing file has size 0, just like an empty one, so callers need fileExists to tell them
  // apart.
  EXPECT_EQ(fileSize(dir.file("missing").c_str()), 0);
}

TEST_F(ZtFileServicesTest, RemoveAndChangeDirectory) {
  std::string file = dir.file("f"), sub = dir.file("d");
  lwtest::writeFile(file, "x");
  ::mkdir(sub.c_str(), 0755);
  EXPECT_TRUE(removeFile(file.c_str()));
  // The second call fails because the file is already gone; a missing file does not count as
  // removed.
  EXPECT_FALSE(removeFile(file.c_str()));
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_TRUE(changeDirectory(sub.c_str()));
  EXPECT_EQ(std::string(currentDirectory().cStr()), sub);
  // Going back first keeps the process from being left in a directory that the next line removes.
  EXPECT_TRUE(changeDirectory(cwd));
  EXPECT_TRUE(removeDirectory(sub.c_str()));
  EXPECT_FALSE(removeDirectory(sub.c_str()));
  EXPECT_FALSE(changeDirectory(sub.c_str()));
  std::FILE *f = openCFile(dir.file("g").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(openCFile(dir.file("none/g").c_str(), "r"), nullptr);
}

TEST_F(ZtFileServicesTest, CurrentDirectoryHasNoLengthLimit) {
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  // Tracks the expected path while the tree grows past 6000 characters, beyond the 4096 byte limit
  // Linux sets on a path given to a system call. Hence the steps by relative name: one component
  // of 200 characters stays below the usual limit of 255 for a name, and each round adds 201 with
  // the slash.
  std::string deep = dir.path();
  std::string part(200, 'd');
  while (deep.size() < 6000) {
    ASSERT_EQ(::mkdir(part.c_str(), 0755), 0);
    ASSERT_EQ(::chdir(part.c_str()), 0);
    deep += "/" + part;
  }
  EXPECT_EQ(std::string(currentDirectory().cStr()), deep);
  ASSERT_EQ(::chdir(cwd), 0);
}

TEST_F(ZtFileServicesTest, ExecutablePathNamesTheRunningProgram) {
  ZtStr path = executablePath();
  ASSERT_FALSE(path.isNull());
  char buffer[4096];
  // readlink writes no terminating null, so the expected string is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(path.cStr()), std::string(buffer, size_t(n)));
}

TEST_F(ZtFileServicesTest, MakeDirectoryPathCreatesMissingParents) {
  std::string top = dir.file("a");
  ::mkdir(top.c_str(), 0755);
  std::string leaf = top + "/b/c";
  ZtStr reason;
  EXPECT_TRUE(makeDirectoryPath(leaf.c_str(), &reason));
  EXPECT_TRUE(isDirectory((top + "/b").c_str()));
  EXPECT_TRUE(isDirectory(leaf.c_str()));
  // An existing directory counts as success, and the reason stays null as long as nothing has
  // failed.
  EXPECT_TRUE(makeDirectoryPath(leaf.c_str(), &reason));
  EXPECT_TRUE(reason.isNull());

  std::string file = dir.file("file");
  lwtest::writeFile(file, "x");
  EXPECT_FALSE(makeDirectoryPath(file.c_str(), &reason));
  EXPECT_EQ(std::string(reason.cStr()),
            file + " already exists, but is not a directory.");
  // The reason names the file that blocks the way, not the longer path asked for.
  EXPECT_FALSE(makeDirectoryPath((file + "/below/deeper").c_str(), &reason));
  EXPECT_EQ(std::string(reason.cStr()),
            file + " already exists, but is not a directory.");
}

TEST_F(ZtFileServicesTest, MakeDirectoryPathExplainsAPermissionFailure) {
  ::chmod(dir.path().c_str(), 0755);
  // The temporary directory is opened to 0755 so that the child can get as far as this one, which
  // then refuses the new entry. The reason names this parent rather than the "x" that could not be
  // made.
  std::string closed = dir.file("closed");
  ::mkdir(closed.c_str(), 0555);
  std::string result = lwtest::inUnprivilegedChild([&] {
    ZtStr reason;
    bool ok = makeDirectoryPath((closed + "/x").c_str(), &reason);
    return std::string(ok ? "true " : "false ") + reason.cStr();
  });
  EXPECT_EQ(result, "false " + closed + " is not writable.");
}

TEST_F(ZtFileServicesTest, CopyFileCopiesEveryBlock) {
  std::string source = dir.file("src"), target = dir.file("dst");
  // Running numbers ("0,1,2,...") make the text differ from block to block, so a lost, doubled or
  // swapped block would change the result.
  std::string big;
  for (int i = 0; big.size() < 200000; ++i)
    big += std::to_string(i) + ",";
  lwtest::writeFile(source, big);
  // The old target is longer than the source, so a copy that did not cut it off would leave a tail
  // of 'z'.
  lwtest::writeFile(target, std::string(300000, 'z'));
  EXPECT_TRUE(copyFile(source.c_str(), target.c_str()));
  EXPECT_EQ(lwtest::readFile(target), big);

  // Copying an empty file must still create the target. The existence test is needed because
  // fileSize gives 0 for a missing file as well.
  std::string empty = dir.file("empty"), copy = dir.file("copy");
  lwtest::writeFile(empty, "");
  EXPECT_TRUE(copyFile(empty.c_str(), copy.c_str()));
  EXPECT_TRUE(fileExists(copy.c_str()));
  EXPECT_EQ(fileSize(copy.c_str()), 0);
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(ZtFileServicesTest, CopyFileRefusals) {
  std::string source = dir.file("src"), link = dir.file("link");
  lwtest::writeFile(source, "keep me");
  ::symlink(source.c_str(), link.c_str());
  std::string missing = dir.file("missing"), badTarget = dir.file("no/dst");
  // The last two rows name the source itself, once directly and once through a link. The link has
  // a different path, so comparing names would not be enough to notice it.
  struct {
    std::string from, to, message;
  } cases[] = {
      {missing, dir.file("dst"), "Couldn't open " + missing},
      {source, badTarget, "Couldn't create " + badTarget},
      {source, source, "Couldn't copy " + source + " onto itself"},
      {source, link, "Couldn't copy " + source + " onto itself"},
  };
  for (const auto &c : cases) {
    EXPECT_FALSE(copyFile(c.from.c_str(), c.to.c_str()));
    EXPECT_EQ(takeMessages(), std::vector<std::string>{c.message});
  }
  // Emptying the target before noticing that it is the source would have destroyed this text.
  EXPECT_EQ(lwtest::readFile(source), "keep me");
}

} // namespace
