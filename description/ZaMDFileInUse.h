//===- description/ZaMDFileInUse.h - Files being read -----------*- C++ -*-===//
//
// While a model file is read, the files it includes are read inside that
// read, one level per INCLUDE. ZaMDFileInUse marks a file as being read for
// as long as the guard lives, by the device and inode of the name that is
// opened (after the retry with ".gz" and ".Z"), so that a description that
// includes itself, directly or through other files, is refused instead of
// being read without end, and the nesting stays within 32 levels.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDFILEINUSE_H
#define LW_DESCRIPTION_ZAMDFILEINUSE_H

#include "toolkit/text/ZtStr.h"

class ZaMDFileInUse {
public:
  /// The deepest nesting of included files below the file named on the
  /// command line.
  static constexpr int kMaxIncludeDepth = 32;

  ZaMDFileInUse() = default;
  ZaMDFileInUse(const ZaMDFileInUse &) = delete;
  ZaMDFileInUse &operator=(const ZaMDFileInUse &) = delete;
  /// Ends the mark.
  ~ZaMDFileInUse();

  /// Marks the file at path as being read. A name that does not exist is
  /// not marked (its open reports it). An included file must be a regular
  /// file: a pipe or device could block the read for good. False after
  /// pushing the reason when the file is already being read, the nesting
  /// is too deep, or an included file is no regular file.
  bool enter(const ZtStr &path, bool included);

private:
  bool entered_ = false;
};

#endif // LW_DESCRIPTION_ZAMDFILEINUSE_H
