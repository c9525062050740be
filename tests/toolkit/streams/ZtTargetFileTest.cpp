//===- tests/toolkit/streams/ZtTargetFileTest.cpp - Target files ----------===//
//
// Writing through ZtTargetFile to every kind of target, the refusals, the
// messages (which name the target, never the hidden file), the new file
// removed when a signal ends the process mid-write, and the signal
// dispositions of a program left as they were.

#include "toolkit/streams/ZtTargetFile.h"

#include "toolkit/streams/ZtCompOFStream.h"
#include "toolkit/system/ZtSignals.h"

#include "../system/SystemTestSupport.h"
#include "TargetKinds.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

using lwtest::entriesOf;
using lwtest::takeMessages;
using Names = std::vector<std::string>;

const std::string kText = "Kel Graphic Model File\nv2.00\n";

/// Writes text to path as a file writer does: prepare, open the write
/// path, write, flush, close, commit. True when everything succeeded.
bool writeThrough(const std::string &path, const std::string &text) {
  ZtTargetFile target(path.c_str());
  if (!target.prepare())
    return false;
  ZtCompOFStream out;
  out.open(target.writePath(), std::ios_base::out, ZtStr(path.c_str()));
  if (out.fail())
    return false;
  out << text;
  out.flush();
  bool ok = !out.fail();
  out.close();
  return ok && !out.fail() && target.commit();
}

/// True when a message names a hidden file ("/." in a path).
bool namesAHiddenFile(const std::vector<std::string> &messages) {
  for (const std::string &m : messages)
    if (m.find("/.") != std::string::npos)
      return true;
  return false;
}

class ZtTargetFileTest : public ::testing::Test {
protected:
  void SetUp() override { ztStatus.clear(); }
  lwtest::TempDir dir;
};

TEST_F(ZtTargetFileTest, EveryKindOfTarget) {
  for (const lwtest::TargetKind &kind : lwtest::targetKinds()) {
    SCOPED_TRACE(kind.name);
    lwtest::TempDir here;
    lwtest::Target t = kind.make(here.path());
    if (t.path.empty())
      continue; // no device node may be made here
    EXPECT_EQ(writeThrough(t.path, kText), !t.fails);
    const std::vector<std::string> messages = takeMessages();
    EXPECT_FALSE(namesAHiddenFile(messages));
    if (!t.fails) {
      EXPECT_EQ(messages, Names());
    }
    if (!t.landsIn.empty() || t.reader) {
      EXPECT_EQ(t.landed(), kText);
    }
    EXPECT_TRUE(t.writtenInPlace());
    EXPECT_EQ(lwtest::nodeType(t.path), t.keeps);
    EXPECT_EQ(entriesOf(here.path()), t.entries);
    if (lwtest::nodeType(here.file("sub")) == S_IFDIR) {
      EXPECT_EQ(entriesOf(here.file("sub")).size(), 1u);
    }
  }
}

TEST_F(ZtTargetFileTest, LongNamesUpToTheLimitAreWritten) {
  // 255 bytes, compressed, with two-byte characters where the hidden name
  // must be cut.
  std::string name = "x";
  for (int i = 0; i < 123; ++i)
    name += "\xc3\xa9";
  name += ".kel.gz";
  ASSERT_EQ(name.size(), 254u);
  const std::string path = dir.file(name);
  EXPECT_TRUE(writeThrough(path, kText));
  EXPECT_EQ(takeMessages(), Names());
  EXPECT_EQ(entriesOf(dir.path()), Names{name});
  EXPECT_EQ(lwtest::readFile(path).substr(0, 2), "\x1f\x8b");
}

TEST_F(ZtTargetFileTest, RefusalsNameTheTarget) {
  ::mkdir(dir.file("sub").c_str(), 0755);
  (void)!::symlink("loop.kel", dir.file("loop.kel").c_str());
  (void)!::symlink("none/x.kel", dir.file("nowhere.kel").c_str());
  lwtest::EnvGuard env;
  env.set("PATH", dir.file("empty-path"));
  struct Case {
    std::string path;
    Names messages;
  };
  const std::vector<Case> cases = {
      {dir.file("sub"),
       {"File is a directory.",
        "File \"" + dir.file("sub") + "\" is unwritable."}},
      {dir.file("none/x.kel"),
       {"Parent directory \"" + dir.file("none") + "\" does not exist.",
        "File \"" + dir.file("none/x.kel") + "\" is unwritable."}},
      {dir.file("nowhere.kel"),
       {"Parent directory \"" + dir.file("none") + "\" does not exist.",
        "File \"" + dir.file("none/x.kel") + "\" is unwritable."}},
      {dir.file("new.kel/"),
       {"Is a directory",
        "File \"" + dir.file("new.kel/") + "\" is unwritable."}},
      {dir.file("loop.kel"),
       {"Too many levels of symbolic links",
        "File \"" + dir.file("loop.kel") + "\" is unwritable."}},
      // The compressor writes the hidden file; its message names the
      // target.
      {dir.file("out.kel.gz"),
       {"Cannot find command 'gzip' to compress\n'" + dir.file("out.kel.gz") +
        "'.\nThis command needs to be in your path."}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_FALSE(writeThrough(c.path, kText));
    EXPECT_EQ(takeMessages(), c.messages);
  }
  EXPECT_EQ(entriesOf(dir.path()), (Names{"loop.kel", "nowhere.kel", "sub"}));
}

TEST_F(ZtTargetFileTest, AFullRegistryStillWrites) {
  std::vector<std::unique_ptr<ZtTargetFile>> targets;
  for (int i = 0; i < 40; ++i) {
    targets.push_back(std::make_unique<ZtTargetFile>(
        dir.file("f" + std::to_string(i)).c_str()));
    ASSERT_TRUE(targets.back()->prepare()) << i;
  }
  for (auto &target : targets)
    EXPECT_TRUE(target->commit());
  EXPECT_EQ(entriesOf(dir.path()).size(), 40u);
}

//===--- Signals ----------------------------------------------------------===//

void ownHandler(int) {}

/// The handler of a signal now, as a plain function pointer.
void (*handlerOf(int signalNumber))(int) {
  struct sigaction current;
  ::sigaction(signalNumber, nullptr, &current);
  return current.sa_handler;
}

TEST_F(ZtTargetFileTest, SignalsEndingAWriteRemoveTheNewFile) {
  struct Case {
    int signalNumber;
    bool crashReporter; // the program installed installSignalHandlers
    int endsWith;
  };
  const Case cases[] = {
      {SIGINT, false, SIGINT},  {SIGTERM, false, SIGTERM},
      {SIGHUP, false, SIGHUP},  {SIGXFSZ, false, SIGXFSZ},
      {SIGTERM, true, SIGABRT},
  };
  const std::string path = dir.file("out.kel");
  for (const Case &c : cases) {
    SCOPED_TRACE(::strsignal(c.signalNumber));
    lwtest::writeFile(path, "old text\n");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      const struct rlimit noCore = {0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      if (c.crashReporter) {
        installSignalHandlers(false);
        ::close(STDERR_FILENO); // its report is not wanted here
      }
      ZtTargetFile target(path.c_str());
      if (!target.prepare())
        ::_exit(2);
      std::ofstream out(target.writePath().cStr(), std::ios::binary);
      const std::string chunk(1 << 20, 'x');
      out << chunk << std::flush;
      (void)!::write(ready[1], "r", 1);
      // Goes on writing, up to 32 MB, until the signal comes.
      for (int i = 0; i < 32 && out; ++i)
        out << chunk << std::flush;
      ::pause();
      ::_exit(3);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::kill(pid, c.signalNumber);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), c.endsWith);
    EXPECT_EQ(entriesOf(dir.path()), Names{"out.kel"});
    EXPECT_EQ(lwtest::readFile(path), "old text\n");
  }
}

TEST_F(ZtTargetFileTest, AProgramsOwnDispositionsAreKept) {
  struct sigaction own = {}, savedTerm, savedHup;
  own.sa_handler = ownHandler;
  sigemptyset(&own.sa_mask);
  ::sigaction(SIGTERM, &own, &savedTerm);
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGHUP, &ignore, &savedHup);
  ASSERT_EQ(handlerOf(SIGINT), SIG_DFL);

  {
    ZtTargetFile target(dir.file("out.kel").c_str());
    ASSERT_TRUE(target.prepare());
    EXPECT_EQ(handlerOf(SIGTERM), ownHandler);
    EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    EXPECT_NE(handlerOf(SIGINT), SIG_DFL);
    EXPECT_NE(handlerOf(SIGXFSZ), SIG_DFL);
    // A handler the program puts in during the write stays after it.
    ::sigaction(SIGXFSZ, &own, nullptr);
    ASSERT_TRUE(target.commit());
  }
  EXPECT_EQ(handlerOf(SIGINT), SIG_DFL);
  EXPECT_EQ(handlerOf(SIGXFSZ), ownHandler);
  EXPECT_EQ(handlerOf(SIGTERM), ownHandler);
  EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
  ::sigaction(SIGTERM, &savedTerm, nullptr);
  ::sigaction(SIGHUP, &savedHup, nullptr);
  ::signal(SIGXFSZ, SIG_DFL);
}

} // namespace
