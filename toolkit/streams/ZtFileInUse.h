//===- toolkit/streams/ZtFileInUse.h - Files being read ---------*- C++ -*-===//
//
// Formats with INCLUDE items read the files they include inside their own
// read, one level per INCLUDE. ZtFileInUse marks a file as being read for as
// long as the guard lives, by the device and inode of the name that is
// opened (after the retry with ".gz" and ".Z"), so that a file that includes
// itself, directly or through other files, is refused instead of being read
// without end, and the nesting stays within kMaxIncludeDepth levels. Every
// format shares one stack of files being read.
//
// The guard only tells why it refuses; each format has its own message for
// each refusal, which zt::enterFile pushes.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_STREAMS_ZTFILEINUSE_H
#define LW_TOOLKIT_STREAMS_ZTFILEINUSE_H

#include "toolkit/text/ZtStr.h"

class ZtFileInUse {
public:
  /// The deepest nesting of included files below the file that was opened
  /// first.
  static constexpr int kMaxIncludeDepth = 32;

  /// Why a file may not be read now.
  enum Refusal {
    Accepted,       ///< Marked as being read.
    IncludesItself, ///< The file is already being read.
    TooDeep,        ///< More than kMaxIncludeDepth files are being read.
    NotRegular,     ///< An included file that is no regular file.
  };

  ZtFileInUse() = default;
  ZtFileInUse(const ZtFileInUse &) = delete;
  ZtFileInUse &operator=(const ZtFileInUse &) = delete;
  /// Ends the mark.
  ~ZtFileInUse();

  /// Marks the file at path as being read. A name that does not exist is
  /// accepted unmarked (its open reports it). An included file must be a
  /// regular file: a pipe or device could block the read for good. Pushes
  /// nothing.
  Refusal enter(const ZtStr &path, bool included);

private:
  bool entered_ = false;
};

namespace zt {

/// A message as the plain texts before and after the one value it names.
struct TextAround {
  const char *before;
  const char *after;
};

/// A format's messages for the refusals of ZtFileInUse::enter: around the
/// path for IncludesItself and NotRegular, around kMaxIncludeDepth for
/// TooDeep.
struct FileInUseMessages {
  TextAround includesItself;
  TextAround tooDeep;
  TextAround notRegular;
};

/// Marks the file at path as being read with inUse.enter; false after
/// pushing the format's message for why the file may not be read now.
bool enterFile(ZtFileInUse &inUse, const char *path, bool included,
               const FileInUseMessages &messages);

} // namespace zt

#endif // LW_TOOLKIT_STREAMS_ZTFILEINUSE_H
