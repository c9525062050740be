//===- toolkit/streams/ZtTargetFile.cpp - Replacing a file on success -----===//
//-------===//

#include "toolkit/streams/ZtTargetFile.h"

#include "toolkit/streams/ZtCompressionNames.h"
#include "toolkit/system/ZtFileChecks.h"
#include "toolkit/system/ZtPath.h"
#include "toolkit/system/ZtProcess.h"
#include "toolkit/text/ZtStatus.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The mode a newly created file gets: 0666 less the file-creation mask.
unsigned newFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666u & ~unsigned(mask);
}

/// The file that a path names: an existing path with its symbolic links
/// resolved (so a link keeps pointing at the new file), else the path.
ZtStr resolvedTarget(const char *path) {
  char *real = ::realpath(path, nullptr);
  if (real == nullptr)
    return ZtStr(path);
  ZtStr resolved(real);
  std::free(real);
  return resolved;
}

/// The compression suffix of a name with its dot (".gz"), or "".
ZtStr compressionSuffix(const ZtStr &name) {
  ZtStr kind;
  if (!compressionKind(name, &kind))
    return ZtStr("");
  return ZtStr(".") + kind;
}

} // namespace

ZtTargetFile::ZtTargetFile(const char *path)
    : target_(path != nullptr ? path : "") {}

ZtTargetFile::~ZtTargetFile() { discard(); }

bool ZtTargetFile::prepare() {
  if (!checkWritableFile(target_.cStr()))
    return false;
  target_ = resolvedTarget(target_.cStr());
  struct stat st;
  mode_ = ::stat(target_.cStr(), &st) == 0 ? unsigned(st.st_mode) & 07777u
                                           : newFileMode();

  ZtStr directory = dirName(target_.cStr());
  ZtStr base = baseName(target_.cStr());
  ZtStr suffix = compressionSuffix(target_);
  ZtStr pattern = ZtStr(".") + base + ".XXXXXX" + suffix;
  if (!directory.isNull())
    pattern = joinPath(directory, pattern);
  char *name = pattern.dup();
  int fd = ::mkstemps(name, suffix.length());
  if (fd < 0) {
    int err = errno;
    delete[] name;
    pushErrorText(err);
    ztError("Unable to create a new file beside \"%s\".", target_.cStr());
    return false;
  }
  ::close(fd);
  temporary_ = name;
  delete[] name;
  return true;
}

bool ZtTargetFile::commit() {
  if (temporary_.isNull())
    return false;
  if (::chmod(temporary_.cStr(), mode_t(mode_)) != 0 ||
      ::rename(temporary_.cStr(), target_.cStr()) != 0) {
    pushErrorText(errno);
    discard();
    return false;
  }
  temporary_.release();
  return true;
}

void ZtTargetFile::discard() {
  if (temporary_.isNull())
    return;
  ::unlink(temporary_.cStr());
  temporary_.release();
}
