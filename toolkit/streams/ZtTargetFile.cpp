//===- toolkit/streams/ZtTargetFile.cpp - Replacing a file on success -----===//

#include "toolkit/streams/ZtTargetFile.h"

#include "toolkit/streams/ZtCompressionNames.h"
#include "toolkit/system/ZtFileChecks.h"
#include "toolkit/system/ZtPath.h"
#include "toolkit/system/ZtProcess.h"
#include "toolkit/text/ZtStatus.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

/// What a target path leads to.
struct Resolved {
  enum Kind { Regular, Missing, InPlace, Failed };
  Kind kind = Failed;
  ZtStr file;               // the file to replace or create
  bool throughLink = false; // reached by following a symbolic link
  int error = 0;            // for Failed
};

/// The directory part of a path, "." when it has none.
ZtStr directoryOf(const ZtStr &path) {
  ZtStr directory = dirName(path.cStr());
  return directory.isNull() ? ZtStr(".") : directory;
}

/// The canonical absolute form of an existing path, else the path.
ZtStr realPathOr(const ZtStr &path) {
  char *real = ::realpath(path.cStr(), nullptr);
  if (real == nullptr)
    return path;
  ZtStr resolved(real);
  std::free(real);
  return resolved;
}

/// True when a directory lies on the process file system, whose links
/// (/proc/self/fd/1, reached from /dev/stdout) lead to open descriptors.
bool onProcFileSystem(const ZtStr &directory) {
  struct statfs fs;
  return ::statfs(directory.cStr(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

/// The text of a symbolic link, taken relative to the link's directory.
bool readLinkTarget(const ZtStr &link, ZtStr *next) {
  char text[PATH_MAX];
  const ssize_t n = ::readlink(link.cStr(), text, sizeof text - 1);
  if (n < 0)
    return false;
  text[n] = '\0';
  *next = text[0] == '/' ? ZtStr(text) : joinPath(directoryOf(link), text);
  return true;
}

/// Follows the symbolic links of path one at a time, as opening it would.
Resolved resolve(const ZtStr &path) {
  Resolved r;
  // No name, or the name of a directory: no file can be made there.
  if (path.length() == 0 || path.cStr()[path.length() - 1] == '/') {
    r.error = path.length() == 0 ? ENOENT : EISDIR;
    return r;
  }
  ZtStr current = path;
  for (int hop = 0; hop <= 40; ++hop) {
    struct stat st;
    if (::lstat(current.cStr(), &st) != 0) {
      r.error = errno;
      if (r.error != ENOENT)
        return r;
      r.kind = Resolved::Missing;
      ZtStr name = baseName(current.cStr());
      r.file = joinPath(realPathOr(directoryOf(current)), name);
      return r;
    }
    if (S_ISLNK(st.st_mode)) {
      if (onProcFileSystem(directoryOf(current))) {
        r.kind = Resolved::InPlace;
        return r;
      }
      r.throughLink = true;
      if (!readLinkTarget(current, &current)) {
        r.error = errno;
        return r;
      }
      continue;
    }
    r.kind = S_ISREG(st.st_mode) ? Resolved::Regular : Resolved::InPlace;
    r.file = realPathOr(current);
    return r;
  }
  r.error = ELOOP;
  return r;
}

/// The mode a newly created file gets: 0666 less the file-creation mask.
unsigned newFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666u & ~unsigned(mask);
}

/// The compression suffix of a name with its dot (".gz"), or "".
ZtStr compressionSuffix(const ZtStr &name) {
  ZtStr kind;
  if (!compressionKind(name, &kind))
    return ZtStr("");
  return ZtStr(".") + kind;
}

/// The first characters of name, at most room bytes, not cutting a UTF-8
/// sequence.
ZtStr leadingPart(const ZtStr &name, long room) {
  if (name.length() <= room)
    return name;
  long n = room > 0 ? room : 0;
  const char *s = name.cStr();
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
    --n;
  return ZtStr(s, static_cast<int>(n));
}

/// The pattern of the hidden file beside file: "." + name + ".XXXXXX" +
/// the compression suffix, the name shortened to fit the limit.
ZtStr hiddenPattern(const ZtStr &file, const ZtStr &suffix) {
  const ZtStr directory = directoryOf(file);
  long nameMax = ::pathconf(directory.cStr(), _PC_NAME_MAX);
  if (nameMax <= 0)
    nameMax = NAME_MAX;
  const long room = nameMax - 1 - 7 - suffix.length();
  const ZtStr name = leadingPart(baseName(file.cStr()), room);
  return joinPath(directory, ZtStr(".") + name + ".XXXXXX" + suffix);
}

} // namespace

ZtTargetFile::ZtTargetFile(const char *path)
    : target_(path != nullptr ? path : "") {}

ZtTargetFile::~ZtTargetFile() { discard(); }

bool ZtTargetFile::prepare() {
  discard();
  const Resolved r = resolve(target_);
  // A dangling link is checked where the new file will be made.
  const bool newThroughLink = r.kind == Resolved::Missing && r.throughLink;
  if (!checkWritableFile(newThroughLink ? r.file.cStr() : target_.cStr()))
    return false;
  switch (r.kind) {
  case Resolved::InPlace:
    inPlace_ = true;
    return true;
  case Resolved::Failed:
    pushErrorText(r.error);
    ztError("File \"%s\" is unwritable.", target_.cStr());
    return false;
  case Resolved::Regular: {
    struct stat st;
    mode_ = ::stat(r.file.cStr(), &st) == 0 ? unsigned(st.st_mode) & 07777u
                                            : newFileMode();
    break;
  }
  case Resolved::Missing:
    mode_ = newFileMode();
    break;
  }
  return createBeside(r.file);
}

bool ZtTargetFile::createBeside(const ZtStr &file) {
  const ZtStr suffix = compressionSuffix(file);
  char *name = hiddenPattern(file, suffix).dup();
  const int fd = registration_.createFile(name, suffix.length());
  if (fd < 0) {
    const int err = errno;
    delete[] name;
    pushErrorText(err);
    ztError("Unable to create a new file beside \"%s\".", target_.cStr());
    return false;
  }
  ::close(fd);
  temporary_ = name;
  delete[] name;
  replaced_ = file;
  return true;
}

bool ZtTargetFile::commit() {
  if (inPlace_)
    return true;
  if (temporary_.isNull())
    return false;
  if (::chmod(temporary_.cStr(), mode_t(mode_)) != 0 ||
      ::rename(temporary_.cStr(), replaced_.cStr()) != 0) {
    pushErrorText(errno);
    discard();
    return false;
  }
  // Renamed first, forgotten then: a signal in between finds no file.
  registration_.forget();
  temporary_.release();
  return true;
}

void ZtTargetFile::discard() {
  inPlace_ = false;
  if (temporary_.isNull())
    return;
  ::unlink(temporary_.cStr());
  registration_.forget();
  temporary_.release();
}
