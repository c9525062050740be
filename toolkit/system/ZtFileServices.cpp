//===- toolkit/system/ZtFileServices.cpp - Files and directories ----------===//

#include "toolkit/system/ZtFileServices.h"

#include "toolkit/system/ZtPath.h"
#include "toolkit/system/ZtProcess.h"
#include "toolkit/text/ZtStatus.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The status mode of path, or 0 when the status cannot be read.
mode_t statusMode(const char *path) {
  struct stat st;
  // stat follows symbolic links, so the answers concern the link's target. The 0 for a failure
  // matches no file type, which makes the S_IS tests of the callers false.
  if (path == nullptr || ::stat(path, &st) != 0)
    return 0;
  return st.st_mode;
}

bool accessible(const char *path, int how) {
  // access judges by the real user and group ids, not the effective ones, which matters in a
  // set-user-id program.
  return path != nullptr && ::access(path, how) == 0;
}

/// Closes fd on every path out of a scope.
struct FdCloser {
  // Negative means that there is nothing to close: either the open failed or the owner has closed
  // the descriptor itself.
  int fd;
  ~FdCloser() {
    if (fd >= 0)
      ::close(fd);
  }
};

/// Writes all n bytes, continuing after partial writes.
bool writeAll(int fd, const char *data, size_t n) {
  while (n > 0) {
    ssize_t done = ::write(fd, data, n);
    if (done < 0) {
      // A signal arrived before any byte was written, so the same range is tried again.
      if (errno == EINTR)
        continue;
      return false;
    }
    // After a write of 4 out of 10 bytes, the next round starts 4 bytes further on with 6 left.
    data += done;
    n -= static_cast<size_t>(done);
  }
  return true;
}

bool sameFile(const char *a, const char *b) {
  // Device and inode together identify a file, so two names joined by a hard or symbolic link
  // count as the same. A target that does not exist yet fails its stat and gives false.
  struct stat sa, sb;
  return ::stat(a, &sa) == 0 && ::stat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

} // namespace

bool fileExists(const char *path) { return accessible(path, F_OK); }
bool isReadable(const char *path) { return accessible(path, R_OK); }
bool isWritable(const char *path) { return accessible(path, W_OK); }
bool isExecutable(const char *path) { return accessible(path, X_OK); }

bool isExecutableFile(const char *path) {
  // Looks at the owner's execute bit only; isExecutable asks whether this process may execute the
  // path.
  mode_t mode = statusMode(path);
  return S_ISREG(mode) && (mode & S_IXUSR) != 0;
}

bool isFifo(const char *path) { return S_ISFIFO(statusMode(path)); }
bool isDirectory(const char *path) { return S_ISDIR(statusMode(path)); }
bool hasSocketTypeBits(const char *path) {
  return (statusMode(path) & 0xC000) != 0;
}

std::int64_t fileSize(const char *path) {
  struct stat st;
  // A failure and an empty file both give 0, so a caller that must tell them apart needs a
  // separate test.
  if (path == nullptr || ::stat(path, &st) != 0)
    return 0;
  return st.st_size;
}

std::FILE *openCFile(const char *path, const char *mode) {
  if (path == nullptr || mode == nullptr)
    return nullptr;
  return std::fopen(path, mode);
}

bool removeFile(const char *path) {
  return path != nullptr && ::unlink(path) == 0;
}

bool removeDirectory(const ZtStr &path) {
  return !path.isNull() && ::rmdir(path.cStr()) == 0;
}

bool changeDirectory(const ZtStr &path) {
  return !path.isNull() && ::chdir(path.cStr()) == 0;
}

ZtStr currentDirectory() {
  for (size_t size = 256;; size *= 2) {
    std::unique_ptr<char[]> buffer(new char[size]);
    if (::getcwd(buffer.get(), size) != nullptr && buffer[0] == '/')
      return ZtStr(buffer.get());
    // ERANGE means that the buffer was too small, and the next round doubles it from 256 to 512
    // and so on. Any other error ends the process below, so callers never receive a failure value.
    if (errno != ERANGE)
      break;
  }
  static const char text[] =
      "Could not get absolute path of current working directory.\n";
  (void)!::write(STDERR_FILENO, text, sizeof text - 1);
  std::exit(1);
}

ZtStr executablePath() {
  static const char link[] = "/proc/self/exe";
  for (size_t size = 10;; size *= 2) {
    std::unique_ptr<char[]> buffer(new char[size]);
    ssize_t n = ::readlink(link, buffer.get(), size);
    if (n < 0) {
      std::fprintf(stderr, "Unable to read link %s\n", link);
      return ZtStr();
    }
    // readlink adds no terminator and cuts a long target without an error, so a completely filled
    // buffer may be incomplete. A path of 10 characters fills the first buffer and is read again
    // with 20.
    if (static_cast<size_t>(n) < size)
      return ZtStr(buffer.get(), static_cast<int>(n));
  }
}

bool makeDirectoryPath(const ZtStr &path, ZtStr *reason) {
  if (path.isNull())
    return false;
  const char *name = path.cStr();
  if (fileExists(name)) {
    if (isDirectory(name))
      return true;
    if (reason != nullptr)
      *reason = path + " already exists, but is not a directory.";
    return false;
  }
  // Missing parents are made first: for "/a/b/c" with only "/a" present, "/a/b" is created and
  // then "/a/b/c". The recursion ends at an existing ancestor or an empty parent, and a failure on
  // the way keeps the reason set there.
  ZtStr parent = dirName(name);
  if (!parent.isNull() && parent.length() > 0 &&
      !makeDirectoryPath(parent, reason))
    return false;
  if (::mkdir(name, 0777) != 0 && reason != nullptr) {
    // Saved at once, because building the message may change errno.
    int err = errno;
    if (err == EACCES)
      *reason = dirName(name) + " is not writable.";
    else if (err == EEXIST)
      *reason = path + " already exists.";
    else
      *reason = path + " " + systemErrorText(err);
  }
  // The result rests on what exists now, not on mkdir's answer, so a directory that another
  // process made in the meantime counts as success even though a reason may have been stored.
  return isDirectory(name);
}

bool copyFile(const char *source, const char *target) {
  FdCloser in{::open(source, O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) {
    ztError(ZtStr("Couldn't open ") + source);
    return false;
  }
  // Has to come before the target is opened: O_TRUNC would empty the source if both names led to
  // one file.
  if (sameFile(source, target)) {
    ztError(ZtStr("Couldn't copy ") + source + " onto itself");
    return false;
  }
  // The mode applies only to a newly created file, less the umask; an existing target keeps its
  // permissions.
  FdCloser out{::open(target, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
  if (out.fd < 0) {
    ztError(ZtStr("Couldn't create ") + target);
    return false;
  }
  std::unique_ptr<char[]> block(new char[65536]);
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(in.fd, block.get(), 65536);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return false;
    if (n == 0)
      break;
    if (!writeAll(out.fd, block.get(), static_cast<size_t>(n)))
      ok = false;
  }
  // A target that cannot be closed may not hold what was written.
  int closed = ::close(out.fd);
  // Keeps the FdCloser from closing the number a second time, when it might already belong to
  // another open file.
  out.fd = -1;
  return ok && closed == 0;
}
