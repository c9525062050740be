//===- tests/toolkit/streams/TargetKinds.h - Targets to write ---*- C++ -*-===//
//
// The kinds of output target that a writer meets (regular file, missing
// file, symbolic link, dangling link, device, FIFO with a reader, full
// device, long name, descriptor link), each made in a test's own
// directory, and what a write to it must leave there. The target-file
// tests and the tool's tests run the same kinds.
//
// Device nodes are made in the test's directory when the tests run as
// root, so a faulty writer can never replace the system's /dev/null; an
// ordinary user writes to the system's own, which it cannot replace.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TESTS_TOOLKIT_STREAMS_TARGETKINDS_H
#define LW_TESTS_TOOLKIT_STREAMS_TARGETKINDS_H

#include "toolkit/system/SystemTestSupport.h"

#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace lwtest {

/// The file type bits of a path itself (a link is a link), 0 when missing.
inline mode_t nodeType(const std::string &path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

/// A memory device (minor 3: null, 7: full) usable at dir/name when the
/// process may make device nodes, else the system's own /dev/name when
/// the process cannot replace it; empty when neither is safe to write.
inline std::string memoryDevice(const std::string &dir, const char *name,
                                unsigned minor) {
  if (::geteuid() != 0)
    return std::string("/dev/") + name;
  const std::string path = dir + "/" + name;
  if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0)
    return "";
  const int fd = ::open(path.c_str(), O_WRONLY);
  if (fd < 0) { // a file system that refuses device nodes
    ::unlink(path.c_str());
    return "";
  }
  ::close(fd);
  return path;
}

/// Reads a FIFO in a thread until its writer closes it. The FIFO is held
/// open from the start, so a writer that replaced it instead of writing
/// into it cannot leave the reader waiting.
class FifoReader {
public:
  explicit FifoReader(const std::string &path)
      : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK)) {
    thread_ = std::thread([this] { readUntilTheWriterCloses(); });
  }
  ~FifoReader() { finish(); }

  /// What was read; call it once the writer is done.
  const std::string &finish() {
    stop_ = true;
    if (thread_.joinable())
      thread_.join();
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = -1;
    return text_;
  }

private:
  void readUntilTheWriterCloses() {
    char buffer[65536];
    while (fd_ >= 0) {
      pollfd p = {fd_, POLLIN, 0};
      // Until a writer has come, poll reports nothing: no end is seen.
      if (::poll(&p, 1, 20) <= 0) {
        if (stop_)
          return;
        continue;
      }
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n > 0)
        text_.append(buffer, std::size_t(n));
      else if ((n == 0 && (p.revents & POLLHUP)) || stop_)
        return;
    }
  }

  int fd_;
  std::atomic<bool> stop_{false};
  std::string text_;
  std::thread thread_;
};

/// One target made for a write.
struct Target {
  std::string path;    // what the writer is given; empty: not available
  std::string landsIn; // where the text can be read back; empty: nowhere
  mode_t keeps = 0;    // the node type the target path must keep
  bool fails = false;  // the write must fail (a full device)
  std::vector<std::string> entries; // the directory afterwards
  std::unique_ptr<FifoReader> reader;
  int heldFd = -1;   // the descriptor behind a descriptor link
  ino_t inPlace = 0; // the file that must be written in place, not replaced

  Target() = default;
  Target(Target &&) = default;
  ~Target() {
    if (heldFd >= 0)
      ::close(heldFd);
  }
  /// What the reader of a FIFO got, or the text where the write landed.
  std::string landed() { return reader ? reader->finish() : readFile(landsIn); }
  /// False when a file to be written in place was replaced instead.
  bool writtenInPlace() const {
    struct stat st;
    return inPlace == 0 ||
           (::stat(landsIn.c_str(), &st) == 0 && st.st_ino == inPlace);
  }
};

struct TargetKind {
  const char *name;
  Target (*make)(const std::string &dir);
};

inline void writeOld(const std::string &path) {
  std::ofstream(path, std::ios::binary) << "old text\n";
}

/// A memory device as target; writing to the full device (minor 7) fails.
inline Target deviceTarget(const std::string &dir, const char *name,
                           unsigned minor) {
  Target t;
  t.path = memoryDevice(dir, name, minor);
  t.keeps = S_IFCHR;
  t.fails = minor == 7;
  if (t.path.rfind(dir, 0) == 0)
    t.entries = {name};
  return t;
}

/// A legal name of 250 characters.
inline std::string longName() { return std::string(246, 'n') + ".kel"; }

inline std::vector<TargetKind> targetKinds() {
  return {
      {"regular file",
       [](const std::string &dir) {
         Target t;
         t.path = t.landsIn = dir + "/out.kel";
         writeOld(t.path);
         t.keeps = S_IFREG;
         t.entries = {"out.kel"};
         return t;
       }},
      {"missing file",
       [](const std::string &dir) {
         Target t;
         t.path = t.landsIn = dir + "/out.kel";
         t.keeps = S_IFREG;
         t.entries = {"out.kel"};
         return t;
       }},
      {"symbolic link",
       [](const std::string &dir) {
         Target t;
         ::mkdir((dir + "/sub").c_str(), 0755);
         writeOld(dir + "/sub/real.kel");
         t.path = dir + "/link.kel";
         (void)!::symlink("sub/real.kel", t.path.c_str());
         t.landsIn = dir + "/sub/real.kel";
         t.keeps = S_IFLNK;
         t.entries = {"link.kel", "sub"};
         return t;
       }},
      {"dangling link",
       [](const std::string &dir) {
         Target t;
         ::mkdir((dir + "/sub").c_str(), 0755);
         t.path = dir + "/link.kel";
         (void)!::symlink("sub/new.kel", t.path.c_str());
         t.landsIn = dir + "/sub/new.kel";
         t.keeps = S_IFLNK;
         t.entries = {"link.kel", "sub"};
         return t;
       }},
      {"device",
       [](const std::string &dir) { return deviceTarget(dir, "null", 3); }},
      {"FIFO with a reader",
       [](const std::string &dir) {
         Target t;
         t.path = dir + "/pipe.kel";
         if (::mkfifo(t.path.c_str(), 0600) != 0)
           t.path.clear();
         else
           t.reader = std::make_unique<FifoReader>(t.path);
         t.keeps = S_IFIFO;
         t.entries = {"pipe.kel"};
         return t;
       }},
      {"full device",
       [](const std::string &dir) { return deviceTarget(dir, "full", 7); }},
      {"long name",
       [](const std::string &dir) {
         Target t;
         t.path = t.landsIn = dir + "/" + longName();
         writeOld(t.path);
         t.keeps = S_IFREG;
         t.entries = {longName()};
         return t;
       }},
      {"descriptor link",
       // /proc/self/fd/N, as /dev/stdout leads to: written in place, into
       // the file the descriptor holds open.
       [](const std::string &dir) {
         Target t;
         t.landsIn = dir + "/sink.kel";
         writeOld(t.landsIn);
         t.heldFd = ::open(t.landsIn.c_str(), O_WRONLY);
         t.path = "/proc/self/fd/" + std::to_string(t.heldFd);
         struct stat st;
         if (::stat(t.landsIn.c_str(), &st) == 0)
           t.inPlace = st.st_ino;
         t.keeps = S_IFLNK;
         t.entries = {"sink.kel"};
         return t;
       }},
  };
}

} // namespace lwtest

#endif // LW_TESTS_TOOLKIT_STREAMS_TARGETKINDS_H
