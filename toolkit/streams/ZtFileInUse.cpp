//===- toolkit/streams/ZtFileInUse.cpp - Files being read -----------------===//

#include "toolkit/streams/ZtFileInUse.h"

#include "toolkit/streams/ZtCompressionNames.h"
#include "toolkit/text/ZtStatus.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using FileId = std::pair<dev_t, ino_t>;

/// The files being read, outermost first.
std::vector<FileId> filesInUse;

} // namespace

ZtFileInUse::~ZtFileInUse() {
  // Takes off the last entry, whichever it is, so guards must end in the reverse order of their
  // enter calls, as nested reads do. A guard that was refused or left unmarked removes nothing.
  if (entered_)
    filesInUse.pop_back();
}

ZtFileInUse::Refusal ZtFileInUse::enter(const ZtStr &path, bool included) {
  // A name with a compression suffix is taken as it stands; another is resolved, so that "a" and
  // "a.gz" give the same identity when only "a.gz" exists.
  const ZtStr name = compressionKind(path) ? path : resolveCompressedName(path);
  struct stat st;
  if (name.isNull() || ::stat(name.cStr(), &st) != 0)
    return Accepted;
  if (included && !S_ISREG(st.st_mode))
    return NotRegular;
  const FileId id(st.st_dev, st.st_ino);
  // Comparing device and inode also catches the same file reached through a link or another
  // spelling of its path.
  if (std::find(filesInUse.begin(), filesInUse.end(), id) != filesInUse.end())
    return IncludesItself;
  // The first file counts as an entry too: 32 entries still admit one more, the 32nd included
  // level, and 33 entries refuse.
  if (int(filesInUse.size()) > kMaxIncludeDepth)
    return TooDeep;
  filesInUse.push_back(id);
  entered_ = true;
  return Accepted;
}

namespace zt {

bool enterFile(ZtFileInUse &inUse, const char *path, bool included,
               const FileInUseMessages &messages) {
  switch (inUse.enter(path, included)) {
  case ZtFileInUse::Accepted:
    return true;
  case ZtFileInUse::IncludesItself:
    ztError("%s%s%s", messages.includesItself.before, path,
            messages.includesItself.after);
    return false;
  case ZtFileInUse::TooDeep:
    ztError("%s%d%s", messages.tooDeep.before, ZtFileInUse::kMaxIncludeDepth,
            messages.tooDeep.after);
    return false;
  case ZtFileInUse::NotRegular:
    ztError("%s%s%s", messages.notRegular.before, path,
            messages.notRegular.after);
    return false;
  }
  return false;
}

} // namespace zt
