//===- toolkit/streams/ZtCompressionPipe.cpp - Compressor pipe ------------===//

#include "toolkit/streams/ZtCompressionPipe.h"

#include "toolkit/system/ZtProcess.h"
#include "toolkit/system/ZtSearchPath.h"
#include "toolkit/system/ZtSignals.h"
#include "toolkit/text/ZtStatus.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void closeFd(int &fd) {
  // A negative value means no descriptor. Setting fd to -1 afterwards makes a repeated call do
  // nothing, instead of closing a number that another file may have taken since.
  if (fd >= 0)
    ::close(fd);
  fd = -1;
}

/// The directory through which a process opens its own descriptors.
const char *descriptorDirectory() {
  // Probed on the first call only; the answer is kept for the life of the process.
  static const char *dir =
      ::access("/dev/fd/0", F_OK) == 0 || ::access("/dev/fd", X_OK) == 0
          ? "/dev/fd"
          : "/proc/self/fd";
  return dir;
}

/// The external programs of one compression kind.
struct CompressionPrograms {
  const char *kind;
  const char *compressor;
  const char *compressorOption; // null: none
  const char *decompressor;
  const char *decompressorOption;
};

const CompressionPrograms *programsOf(const ZtStr &kind) {
  static const CompressionPrograms table[] = {
      {"Z", "compress", nullptr, "uncompress", "-c"},
      {"gz", "gzip", "-9", "gunzip", "-c"},
      {"jpeg", "cjpeg", "-gsi", "djpeg", "-gsi"},
  };
  for (const CompressionPrograms &entry : table)
    if (kind == entry.kind)
      return &entry;
  return nullptr;
}

/// The file name as the program's argument: a relative name that starts
/// with "-" would be read as an option.
ZtStr fileArgument(const ZtStr &file) {
  // For example "-a.gz" becomes "./-a.gz"; an absolute name starts with "/" and stays as it is.
  return file.cStr()[0] == '-' ? ZtStr("./") + file : file;
}

} // namespace

ZtCompressionPipe::~ZtCompressionPipe() {
  // The descriptors go before the wait: while this process held the write end, a compressor would
  // not see the end of its input and the wait might not return.
  remove();
  if (child_.running())
    child_.wait();
  releaseHold();
}

void ZtCompressionPipe::takeHold() {
  // The flag limits each object to one hold at a time, so that takeHold and releaseHold stay
  // paired however often they are called.
  if (!holdsBrokenPipe_)
    zt::holdBrokenPipeIgnored();
  holdsBrokenPipe_ = true;
}

void ZtCompressionPipe::releaseHold() {
  if (holdsBrokenPipe_)
    zt::releaseBrokenPipeIgnored();
  holdsBrokenPipe_ = false;
}

bool ZtCompressionPipe::create() {
  // Drops the pipe of an earlier call, so its descriptors are not lost when the fields are
  // overwritten.
  remove();
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    pushErrorText(errno);
    ztError("Unable to create pipe.");
    return false;
  }
  readFd_ = fds[0];
  writeFd_ = fds[1];
  // A larger pipe lets the program and the stream run with fewer switches.
  ::fcntl(writeFd_, F_SETPIPE_SZ, 1 << 20);
  // With the stream's end on descriptor 5 and "/dev/fd" in use, the name is "/dev/fd/5".
  streamEndName_.format("%s/%d", descriptorDirectory(), streamEndFd());
  return true;
}

int ZtCompressionPipe::streamEndFd() const {
  return direction_ == Compress ? writeFd_ : readFd_;
}

const char *ZtCompressionPipe::failureText() const {
  return direction_ == Compress ? "Unable to compress file."
                                : "Unable to decompress file.";
}

void ZtCompressionPipe::failStart(int err) {
  pushErrorText(err);
  ztError("%s", failureText());
}

bool ZtCompressionPipe::startProgram(const ZtStr &kind, const ZtStr &file,
                                     const ZtStr &shownName) {
  const CompressionPrograms *programs = programsOf(kind);
  // An unknown kind is the one failure here that pushes no message.
  if (programs == nullptr)
    return false;
  bool compress = direction_ == Compress;
  const char *name = compress ? programs->compressor : programs->decompressor;
  const char *option =
      compress ? programs->compressorOption : programs->decompressorOption;
  ZtStr program;
  if (!findInPath(name, &program)) {
    ztError("Cannot find command '%s' to %s\n'%s'.\nThis command needs to be "
            "in your path.",
            name, compress ? "compress" : "uncompress",
            shownName.isNull() ? file.cStr() : shownName.cStr());
    return false;
  }
  ZtStr argument = fileArgument(file);
  // Four slots hold the longest case and its closing null: "gunzip", "-c", the file, null.
  // Compressing with gzip gives "gzip", "-9", null, null.
  const char *argv[4] = {name, nullptr, nullptr, nullptr};
  int argc = 1;
  if (option != nullptr)
    argv[argc++] = option;
  // A compressor gets no file name: it reads the pipe as its standard input, and start directs its
  // standard output to the file.
  if (!compress)
    argv[argc++] = argument.cStr();
  return start(program.cStr(), argv, file, std::strcmp(name, "compress") == 0);
}

bool ZtCompressionPipe::start(const char *program, const char *const *argv,
                              const ZtStr &file, bool exitTwoSucceeds) {
  exitTwoSucceeds_ = exitTwoSucceeds;
  // The file is opened here only for compressing. A decompressor opens it itself from its
  // argument, so a missing file shows up in its exit status and not in this open.
  int fileFd =
      direction_ == Compress
          ? ::open(file.cStr(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)
          : ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (fileFd < 0) {
    failStart(errno);
    return false;
  }
  // Taken before the program starts, so that a program that ends at once cannot raise SIGPIPE here
  // on the first write. A failed start gives the hold back below.
  takeHold();
  int err = direction_ == Compress
                ? child_.start(program, argv, readFd_, fileFd)
                : child_.start(program, argv, fileFd, writeFd_);
  ::close(fileFd);
  if (err != 0) {
    releaseHold();
    failStart(err);
    return false;
  }
  // The program holds its own end now.
  if (direction_ == Compress)
    closeFd(readFd_);
  else
    closeFd(writeFd_);
  // This process now holds only the stream's end. A read end kept here would stop writes from
  // failing once a compressor is gone, and a write end kept here would hide the end of a
  // decompressor's output from the stream.
  return true;
}

int ZtCompressionPipe::lowestFreeDescriptor() {
  // Duplicating with a minimum of 0 yields the lowest free number; opening "/dev/null" does the
  // same when standard error is closed. The probe is closed again, so the next open gets that
  // number: with 0 to 4 taken, 5.
  int fd = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (fd < 0)
    fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (fd >= 0)
    ::close(fd);
  return fd;
}

void ZtCompressionPipe::markCloseOnExec(int fd) const {
  // The process is single-threaded, so the stream's open took the lowest
  // free descriptor; make sure it is the pipe before marking it.
  struct stat opened, own;
  // Equal device and inode show that fd refers to this pipe. The test needs the pipe's own
  // descriptor still open, so openStreamEnd calls this before closeDescriptors.
  if (fd < 0 || ::fstat(fd, &opened) != 0 ||
      ::fstat(streamEndFd(), &own) != 0 || opened.st_ino != own.st_ino ||
      opened.st_dev != own.st_dev)
    return;
  // F_SETFD replaces the whole flag set, so the present flags are read first and kept.
  int flags = ::fcntl(fd, F_GETFD);
  if (flags >= 0)
    ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
}

void ZtCompressionPipe::closeDescriptors() {
  closeFd(readFd_);
  closeFd(writeFd_);
}

void ZtCompressionPipe::remove() {
  closeDescriptors();
  streamEndName_.release();
}

bool ZtCompressionPipe::succeeded(int status) const {
  // Exit status 2 passes only when start was told so. A SIGPIPE death passes only for a
  // decompressor; a compressor ended that way has failed.
  if (WIFEXITED(status))
    return WEXITSTATUS(status) == 0 ||
           (exitTwoSucceeds_ && WEXITSTATUS(status) == 2);
  // A decompressor whose reader has stopped ends by SIGPIPE.
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE &&
         direction_ == Decompress;
}

bool ZtCompressionPipe::finish() {
  // Closed before the wait for the same reason as in the destructor. The stream's own end is
  // separate, and a compressor sees the end of its input only once that is closed too.
  closeDescriptors();
  if (!child_.running())
    return true;
  int status = child_.wait();
  // Saved at once, because releaseHold may change errno before the text is pushed.
  int waitError = errno;
  releaseHold();
  // The test for -1 comes first, since the exit and signal macros have meaning only for a status
  // that the wait delivered.
  bool ok = status != -1 && succeeded(status);
  if (!ok) {
    if (status == -1)
      pushErrorText(waitError);
    else if (WIFSIGNALED(status))
      ztError(ZtStr(::strsignal(WTERMSIG(status))));
    ztError("%s", failureText());
  }
  return ok;
}
