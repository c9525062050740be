/*
 * Tests of output and input streams that compress and decompress files by running external
 * programs over pipes. The fixture puts a private bin directory first on PATH, so a test can
 * install shell scripts in place of the programs; each script logs its arguments, and the test
 * reads the log back. Tests that install no script run the real programs further along the PATH.
 * Errors collect in the global ztStatus, and takeMessages hands them over and empties it, so each
 * comparison covers what was reported since the one before.
 */
#include "toolkit/streams/ZtCompIFStream.h"
#include "toolkit/streams/ZtCompOFStream.h"

#include "toolkit/system/ZtProcess.h"
#include "toolkit/system/ZtSearchPath.h"

#include "../system/SystemTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>

namespace {

using lwtest::takeMessages;
using Messages = std::vector<std::string>;

/// Text of many numbered lines, like a model file.
std::string sampleText(int lines) {
  std::ostringstream out;
  for (int i = 0; i < lines; ++i)
    out << "v " << i << " " << i * 0.5 << " " << -i << "\n";
  return out.str();
}

class ZtCompStreamsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The status is shared by the whole process, and an error left in it by another test would
    // make a compressed open fail.
    ztStatus.clear();
    bin = dir.file("bin");
    ::mkdir(bin.c_str(), 0755);
    // Read before PATH is changed below, and copied, because the pointer from getenv need not stay
    // valid after that.
    const char *path = std::getenv("PATH");
    systemPath = path ? path : "/usr/bin:/bin";
    // No signal alarm: a stream that hangs is ended by the test's timeout.
    env.set("PATH", bin + ":" + systemPath);
  }
  void TearDown() override { ztStatus.clear(); }

  std::string log(const std::string &program) const {
    return dir.file("log-" + program);
  }

  /// A stand-in program that records its arguments (one a line) and then
  /// runs the rest of the script.
  void stub(const std::string &program, const std::string &rest) {
    // The redirection truncates the log, so it holds the arguments of the last run only. It also
    // creates the log when there are no arguments, so a missing log means that the program never
    // ran. The log path stands in single quotes and must not contain one.
    lwtest::writeScript(bin + "/" + program,
                        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                            log(program) + "'\n" + rest);
  }
  /// Stand-ins for every program that pass the data through unchanged.
  void copyingStubs() {
    // A writer gets the data on standard input, and its standard output ends up in the file, so a
    // bare cat stores the text as it is.
    for (const char *writer : {"compress", "gzip", "cjpeg"})
      stub(writer, "exec cat\n");
    // A reader is called with an option and then the file name; shift drops the option, which
    // leaves the file as $1.
    for (const char *reader : {"uncompress", "gunzip", "djpeg"})
      stub(reader, "shift\nexec cat \"$1\"\n");
  }
  std::string arguments(const std::string &program) const {
    return lwtest::readFile(log(program));
  }

  /// Writes text through a compressing stream; true when the stream was
  /// good after closing.
  bool writeThrough(const std::string &path, const std::string &text) {
    ZtCompOFStream out;
    out.open(path.c_str());
    out << text;
    // The state is tested only after closing, because the exit status of the compressor is not
    // known before.
    out.close();
    return out.good() || (!out.fail() && !out.bad());
  }
  /// Reads everything through a decompressing stream.
  std::string readThrough(const std::string &path, bool *good = nullptr) {
    ZtCompIFStream in;
    in.open(path.c_str());
    // These iterators work on the stream buffer and set no state bits on the stream, so a failure
    // seen below comes from open or close and not from reaching the end.
    std::string text((std::istreambuf_iterator<char>(in)),
                     std::istreambuf_iterator<char>());
    in.close();
    if (good)
      *good = !in.fail();
    return text;
  }

  lwtest::TempDir dir;
  lwtest::EnvGuard env;
  // systemPath is PATH as it was before SetUp, kept so that a test can leave out the scripts and
  // run the real programs.
  std::string bin, systemPath;
};

TEST_F(ZtCompStreamsTest, EveryKindStartsItsProgramWithItsArguments) {
  copyingStubs();
  // writerArgs is the complete log expected from the writer, one argument a line, so it is empty
  // for compress. The reader's log is its option followed by the file name.
  struct {
    const char *suffix, *writer, *writerArgs, *reader, *readerOption;
  } cases[] = {
      {".Z", "compress", "", "uncompress", "-c"},
      {".gz", "gzip", "-9\n", "gunzip", "-c"},
      {".jpeg", "cjpeg", "-gsi\n", "djpeg", "-gsi"},
  };
  for (const auto &c : cases) {
    std::string file = dir.file(std::string("data") + c.suffix);
    EXPECT_TRUE(writeThrough(file, "plain data\n")) << c.suffix;
    EXPECT_EQ(arguments(c.writer), c.writerArgs);
    EXPECT_EQ(lwtest::readFile(file), "plain data\n");

    ZtCompIFStream in;
    in.open(file.c_str());
    EXPECT_TRUE(in.good());
    EXPECT_TRUE(in.compressed());
    std::string line;
    EXPECT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "plain data");
    in.close();
    EXPECT_FALSE(in.fail());
    // The script writes its log before it copies any data, and a line has already been read, so
    // the log is complete here.
    EXPECT_EQ(arguments(c.reader),
              std::string(c.readerOption) + "\n" + file + "\n");
  }
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(ZtCompStreamsTest, RealGzipAndCompressRoundTrip) {
  std::string text = sampleText(50000);
  for (const char *name : {"m.gz", "m.Z", "small.Z"}) {
    std::string file = dir.file(name), data = name[0] == 's' ? "x\n" : text;
    // compress exits 2 when the output is not smaller: no failure.
    EXPECT_TRUE(writeThrough(file, data)) << name;
    EXPECT_GT(lwtest::readFile(file).size(), 0u);
    bool good = false;
    EXPECT_EQ(readThrough(file, &good), data) << name;
    EXPECT_TRUE(good) << name;
  }
  // Shows that real compression took place; a script that only copies would give a file as long as
  // the text.
  EXPECT_LT(lwtest::readFile(dir.file("m.gz")).size(), text.size() / 3);
  EXPECT_TRUE(takeMessages().empty());
}

// The files are added in rising order of precedence and stay in place: model.Z is found while it
// is alone, model.gz then wins over it, and at last the plain model wins over both.
TEST_F(ZtCompStreamsTest, MissingNameIsReadFromGzThenZ) {
  std::string model = dir.file("model");
  ASSERT_TRUE(writeThrough(model + ".Z", "from Z\n"));
  ZtCompIFStream in;
  in.open(model.c_str());
  EXPECT_TRUE(in.compressed());
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "from Z");
  in.close();

  ASSERT_TRUE(writeThrough(model + ".gz", "from gz\n"));
  EXPECT_EQ(readThrough(model), "from gz\n");
  lwtest::writeFile(model, "plain\n");
  ZtCompIFStream plain;
  plain.open(model.c_str());
  EXPECT_FALSE(plain.compressed());
  EXPECT_TRUE(std::getline(plain, line));
  EXPECT_EQ(line, "plain");
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(ZtCompStreamsTest, SuffixesThatSelectNothingArePlainFiles) {
  copyingStubs();
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  // The names are passed without a directory, so that ".gz" and ".Z" are the entire name with
  // nothing in front of the suffix. The other names have the wrong case, a different suffix or an
  // ordinary one.
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  for (const char *name : {".gz", ".Z", "X.GZ", "a.jpg", "plain.txt"}) {
    EXPECT_TRUE(writeThrough(name, "text\n")) << name;
    EXPECT_EQ(lwtest::readFile(name), "text\n");
    ZtCompIFStream in;
    in.open(name);
    EXPECT_FALSE(in.compressed()) << name;
    EXPECT_TRUE(in.pipePath().isNull());
  }
  // The working directory belongs to the process, so it has to be put back for the tests that
  // follow.
  ASSERT_EQ(::chdir(cwd), 0);
  EXPECT_EQ(::access(log("gzip").c_str(), F_OK), -1);
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(ZtCompStreamsTest, MissingCompressedNameIsNotRetried) {
  std::string file = dir.file("model.gz");
  // Two decoys: the first would be opened if a suffix were added to the missing name, the second
  // if its suffix were taken off.
  lwtest::writeFile(dir.file("model.gz.gz"), "x");
  lwtest::writeFile(dir.file("model"), "x");
  ZtCompIFStream in;
  in.open(file.c_str());
  EXPECT_TRUE(in.fail());
  // The answer follows from the name, so it holds even though the open failed.
  EXPECT_TRUE(in.compressed());
  EXPECT_EQ(takeMessages(), (Messages{"File does not exist.",
                                      "Unable to open \"" + file + "\"."}));
}

TEST_F(ZtCompStreamsTest, ProgramNotOnThePath) {
  // bin is still empty, so neither program can be found.
  env.set("PATH", bin);
  std::string file = dir.file("a.gz");
  ZtCompOFStream out;
  out.open(file.c_str());
  EXPECT_TRUE(out.fail());
  EXPECT_EQ(takeMessages(), Messages{"Cannot find command 'gzip' to "
                                     "compress\n'" +
                                     file +
                                     "'.\nThis command "
                                     "needs to be in your path."});
  // The file has to exist, so that the missing command is the only thing wrong.
  lwtest::writeFile(file, "x");
  ZtCompIFStream in;
  in.open(file.c_str());
  EXPECT_TRUE(in.fail());
  EXPECT_EQ(takeMessages(), Messages{"Cannot find command 'gunzip' to "
                                     "uncompress\n'" +
                                     file +
                                     "'.\nThis "
                                     "command needs to be in your path."});
  // A directory of that name is no program.
  ::mkdir((bin + "/gunzip").c_str(), 0755);
  ZtCompIFStream again;
  again.open(file.c_str());
  EXPECT_TRUE(again.fail());
  EXPECT_EQ(takeMessages().size(), 1u);
}

TEST_F(ZtCompStreamsTest, PendingErrorStopsOnlyACompressedOpen) {
  copyingStubs();
  // The compressed open fails without a message of its own: "earlier" is still the only one at the
  // end, and the gzip script has left no log.
  ztError("earlier");
  ZtCompOFStream packed;
  packed.open(dir.file("a.gz").c_str());
  EXPECT_TRUE(packed.fail());
  ZtCompOFStream plain;
  plain.open(dir.file("a.txt").c_str());
  EXPECT_TRUE(plain.good());
  EXPECT_EQ(takeMessages(), Messages{"earlier"});
  EXPECT_EQ(::access(log("gzip").c_str(), F_OK), -1);
}

TEST_F(ZtCompStreamsTest, FailingCompressorIsReportedOnCloseAndDestruction) {
  // The script takes all its input before it fails, so every write succeeds and only the exit
  // status tells of the failure.
  stub("gzip", "cat > /dev/null\nexit 3\n");
  std::string file = dir.file("a.gz");
  EXPECT_FALSE(writeThrough(file, "data\n"));
  EXPECT_EQ(takeMessages(), Messages{"Unable to compress file."});
  {
    ZtCompOFStream out;
    out.open(file.c_str());
    out << "data\n";
    // Nothing is wrong yet; the message expected after this block comes from the destructor.
    EXPECT_TRUE(out.good());
  }
  EXPECT_EQ(takeMessages(), Messages{"Unable to compress file."});
}

TEST_F(ZtCompStreamsTest, CompressorEndingEarlyMakesWritesFail) {
  stub("gzip", "exit 1\n");
  // With the default action a write to a broken pipe would kill the test process, so the test
  // survives only if the stream has the signal ignored.
  void (*before)(int) = ::signal(SIGPIPE, SIG_DFL);
  ZtCompOFStream out;
  out.open(dir.file("a.gz").c_str());
  // Up to 256 blocks of 65536 bytes make 16 MiB, far more than a pipe holds, so a write must fail
  // before the loop runs out.
  std::string block(1 << 16, 'x');
  for (int i = 0; i < 256 && out.good(); ++i)
    out << block;
  EXPECT_TRUE(out.bad());
  out.close();
  EXPECT_TRUE(out.fail());
  EXPECT_EQ(takeMessages(), Messages{"Unable to compress file."});
  // signal returns the handler it replaces, so this line puts back the old one and also checks
  // that closing had restored the default.
  EXPECT_EQ(::signal(SIGPIPE, before), SIG_DFL);
}

TEST_F(ZtCompStreamsTest, FailingDecompressorIsReportedOnClose) {
  std::string file = dir.file("a.gz");
  lwtest::writeFile(file, "0123456789abcdef");
  // $1 is the option and $2 the file. The four bytes sent before the failure must still reach the
  // reader.
  stub("gunzip", "head -c 4 \"$2\"\nexit 1\n");
  bool good = true;
  EXPECT_EQ(readThrough(file, &good), "0123");
  EXPECT_FALSE(good);
  EXPECT_EQ(takeMessages(), Messages{"Unable to decompress file."});

  // The shell kills itself, so there is a signal instead of an exit status, and the text of that
  // signal is reported first.
  stub("gunzip", "kill -SEGV $$\n");
  EXPECT_EQ(readThrough(file, &good), "");
  EXPECT_FALSE(good);
  EXPECT_EQ(takeMessages(),
            (Messages{::strsignal(SIGSEGV), "Unable to decompress file."}));
}

TEST_F(ZtCompStreamsTest, ProgramThatCannotStartFailsAtOnce) {
  std::string file = dir.file("a.gz");
  lwtest::writeFile(file, "x");
  for (const char *program : {"gzip", "gunzip"}) {
    // The literal is split because a hex escape takes in all hex digits that follow, and the E of
    // ELF is one. The file is executable and has the ELF magic but no valid header, so it is found
    // on the PATH and then refused with ENOEXEC.
    lwtest::writeFile(bin + "/" + program, "\x7f"
                                           "ELF not really");
    ::chmod((bin + "/" + program).c_str(), 0755);
  }
  ZtCompOFStream out;
  out.open(file.c_str());
  EXPECT_TRUE(out.fail());
  EXPECT_EQ(takeMessages(), (Messages{systemErrorText(ENOEXEC).cStr(),
                                      "Unable to compress file."}));
  ZtCompIFStream in;
  in.open(file.c_str());
  EXPECT_TRUE(in.fail());
  EXPECT_EQ(takeMessages(), (Messages{systemErrorText(ENOEXEC).cStr(),
                                      "Unable to decompress file."}));
}

TEST_F(ZtCompStreamsTest, ClosingAReaderEarlyIsNoFailure) {
  std::string file = dir.file("big.gz");
  // The text is far longer than a pipe can hold, so gunzip cannot have finished when the stream is
  // closed after one line.
  ASSERT_TRUE(writeThrough(file, sampleText(400000)));
  ZtCompIFStream in;
  in.open(file.c_str());
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "v 0 0 0");
  in.close();
  EXPECT_FALSE(in.fail());
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(ZtCompStreamsTest, NamesReachTheProgramUnchanged) {
  copyingStubs();
  // A shell would split or expand this name, so it arrives whole only if no shell interprets it on
  // the way.
  std::string odd = dir.file("a b'c\"d$e;f`g.gz");
  EXPECT_TRUE(writeThrough(odd, "odd\n"));
  EXPECT_EQ(readThrough(odd), "odd\n");
  EXPECT_EQ(arguments("gunzip"), "-c\n" + odd + "\n");

  // A relative name that starts with "-" is no option.
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  EXPECT_TRUE(writeThrough("-x.gz", "dash\n"));
  EXPECT_EQ(readThrough("-x.gz"), "dash\n");
  // The "./" in front keeps the program from taking the name for options.
  EXPECT_EQ(arguments("gunzip"), "-c\n./-x.gz\n");
  ASSERT_EQ(::chdir(cwd), 0);

  // The real programs as well.
  env.set("PATH", systemPath);
  EXPECT_TRUE(writeThrough(odd, "real\n"));
  EXPECT_EQ(readThrough(odd), "real\n");
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(ZtCompStreamsTest, NoFileIsMadeOrRemovedForThePipe) {
  copyingStubs();
  std::string pid = std::to_string(::getpid());
  // Files named after a stream kind, a small number and this process id. They must keep their
  // content while streams are opened and destroyed.
  std::vector<std::string> lookalikes;
  for (int n = 0; n < 4; ++n)
    for (const char *kind : {"compofstream", "compifstream"})
      lookalikes.push_back(std::string(temporaryDirectory()) + "/" + kind +
                           std::to_string(n) + "." + pid);
  for (const std::string &name : lookalikes)
    lwtest::writeFile(name, "not the stream's");
  {
    ZtCompOFStream out;
    out.open(dir.file("a.gz").c_str());
    ASSERT_FALSE(out.pipePath().isNull());
    // rfind with position 0 can match only at the start, so the result 0 means that the path
    // begins with /dev/fd/.
    EXPECT_EQ(std::string(out.pipePath().cStr()).rfind("/dev/fd/", 0), 0u);
    out << "x\n";
    ZtCompIFStream in;
    in.open(dir.file("a.gz").c_str());
  }
  for (const std::string &name : lookalikes) {
    EXPECT_EQ(lwtest::readFile(name), "not the stream's") << name;
    ::unlink(name.c_str());
  }
}

/// The descriptors of this process that are pipes without close-on-exec.
std::vector<int> inheritablePipes() {
  std::vector<int> found;
  DIR *fds = ::opendir("/proc/self/fd");
  while (dirent *entry = ::readdir(fds)) {
    int fd = std::atoi(entry->d_name);
    struct stat st;
    // atoi would turn "." and ".." into descriptor 0, and the descriptor of the listing itself is
    // open only for this loop.
    if (entry->d_name[0] == '.' || fd == ::dirfd(fds) || ::fstat(fd, &st) != 0)
      continue;
    // Without FD_CLOEXEC a descriptor stays open in each program started from here.
    if (S_ISFIFO(st.st_mode) && !(::fcntl(fd, F_GETFD) & FD_CLOEXEC))
      found.push_back(fd);
  }
  ::closedir(fds);
  return found;
}

TEST_F(ZtCompStreamsTest, StreamsDoNotHoldEachOthersPipes) {
  // The test process may itself have been started with pipes, for example as its standard output,
  // so only a change from this list counts.
  std::vector<int> before = inheritablePipes();
  std::string a = dir.file("a.gz"), b = dir.file("b.gz"), r = dir.file("r.gz");
  ASSERT_TRUE(writeThrough(r, sampleText(100000)));
  ZtCompIFStream reader;
  reader.open(r.c_str());
  ZtCompOFStream first, second;
  first.open(a.c_str());
  second.open(b.c_str());
  EXPECT_EQ(inheritablePipes(), before);
  first << "first\n";
  second << "second\n";
  // If the later programs held the first pipe open, gzip would never see
  // the end of its input and this close would not return.
  first.close();
  EXPECT_FALSE(first.fail());
  EXPECT_EQ(readThrough(a), "first\n");
  second.close();
  EXPECT_EQ(readThrough(b), "second\n");
  EXPECT_TRUE(takeMessages().empty());
  EXPECT_NE(first.instanceNumber(), second.instanceNumber());
  EXPECT_EQ(second.instanceNumber(), first.instanceNumber() + 1);
}

TEST_F(ZtCompStreamsTest, BrokenPipeIsIgnoredOnlyWhileAProgramRuns) {
  // Ignored signals are inherited through exec, so the grep started by the script shows what the
  // stream passed on to its program.
  stub("gzip", "grep SigIgn /proc/self/status > '" + dir.file("sigign") +
                   "'\nexec cat\n");
  void (*before)(int) = ::signal(SIGPIPE, SIG_DFL);
  {
    ZtCompOFStream out;
    out.open(dir.file("a.gz").c_str());
    struct sigaction now;
    ::sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    out.close();
    ::sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
  }
  std::string line = lwtest::readFile(dir.file("sigign"));
  // "SigIgn:" has seven characters; strtoull skips the blank after it and reads the hexadecimal
  // mask.
  unsigned long long mask = std::strtoull(line.c_str() + 7, nullptr, 16);
  // Signal n is bit n - 1 of the mask, so with SIGPIPE as 13 the bit tested is 0x1000.
  EXPECT_EQ(mask & (1ull << (SIGPIPE - 1)), 0u) << line;
  ::signal(SIGPIPE, before);
}

TEST_F(ZtCompStreamsTest, SecondOpenFinishesTheFirstFile) {
  std::string a = dir.file("a.gz"), b = dir.file("b.gz");
  ZtCompOFStream out;
  out.open(a.c_str());
  out << "one\n";
  out.open(b.c_str());
  EXPECT_TRUE(out.good());
  // The first file is already complete here, while out is still open on the second, so open waited
  // for the first compressor to end.
  EXPECT_EQ(readThrough(a), "one\n");
  out << "two\n";
  out.close();
  EXPECT_EQ(readThrough(b), "two\n");
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(ZtCompStreamsTest, UnwritableAndUnreadableTargets) {
  std::string lost = dir.file("no/dir/a.gz");
  ZtCompOFStream out;
  out.open(lost.c_str());
  EXPECT_TRUE(out.fail());
  EXPECT_EQ(takeMessages(),
            (Messages{"Parent directory \"" + dir.file("no/dir") +
                          "\" does not exist.",
                      "File \"" + lost + "\" is unwritable."}));
  ::mkdir(dir.file("d.gz").c_str(), 0755);
  ZtCompIFStream in;
  in.open(dir.file("d.gz").c_str());
  EXPECT_TRUE(in.fail());
  EXPECT_EQ(takeMessages(), Messages{dir.file("d.gz") + " is a directory."});
}

TEST_F(ZtCompStreamsTest, JpegProgramsThatRefuseTheOptionFailVisibly) {
  env.set("PATH", systemPath);
  ZtStr cjpeg;
  if (!findInPath("cjpeg", &cjpeg))
    GTEST_SKIP() << "cjpeg is not installed";
  // A valid grey PGM image of one pixel, so that the failure cannot be put down to bad input.
  EXPECT_FALSE(writeThrough(dir.file("x.jpeg"), "P5 1 1 255\n\x80"));
  Messages messages = takeMessages();
  ASSERT_FALSE(messages.empty());
  // Only the last message is compared; those before it may differ.
  EXPECT_EQ(messages.back(), "Unable to compress file.");
}

} // namespace
