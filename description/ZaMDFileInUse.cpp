//===- description/ZaMDFileInUse.cpp - Files being read -------------------===//

#include "description/ZaMDFileInUse.h"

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

ZaMDFileInUse::~ZaMDFileInUse() {
  // Guards must end in the reverse order of entering, since the entry popped is the last one,
  // whichever guard pushed it.
  if (entered_)
    filesInUse.pop_back();
}

bool ZaMDFileInUse::enter(const ZtStr &path, bool included) {
  const ZtStr name = compressionKind(path) ? path : resolveCompressedName(path);
  struct stat st;
  // Nothing is pushed here and entered_ stays false, so the destructor leaves the list alone.
  if (name.isNull() || ::stat(name.cStr(), &st) != 0)
    return true;
  if (included && !S_ISREG(st.st_mode)) {
    ztError("Included file '%s' is not a regular file.", path.cStr());
    return false;
  }
  // Device and inode match even when one file is reached through two different paths or links.
  const FileId id(st.st_dev, st.st_ino);
  if (std::find(filesInUse.begin(), filesInUse.end(), id) != filesInUse.end()) {
    ztError("Description '%s' includes itself.", path.cStr());
    return false;
  }
  // The outermost file takes one entry, so 33 entries mean 32 nested includes and the next is
  // refused.
  if (int(filesInUse.size()) > kMaxIncludeDepth) {
    ztError("INCLUDE sections are nested more than %d levels deep.",
            kMaxIncludeDepth);
    return false;
  }
  filesInUse.push_back(id);
  entered_ = true;
  return true;
}
