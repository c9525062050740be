//===- toolkit/streams/ZtTargetFile.h - Replace on success ------*- C++ -*-===//
//
// ZtTargetFile lets a writer produce a file without ever harming the file
// already at the target path: the text goes to a new file beside the target
// (in the same directory, with the same compression suffix), which is
// renamed over the target only after everything was written and closed. A
// write that fails or is interrupted leaves the old file as it was; the new
// file is removed when the object goes without commit().
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_STREAMS_ZTTARGETFILE_H
#define LW_TOOLKIT_STREAMS_ZTTARGETFILE_H

#include "toolkit/text/ZtStr.h"

class ZtTargetFile {
public:
  explicit ZtTargetFile(const char *path);
  ZtTargetFile(const ZtTargetFile &) = delete;
  ZtTargetFile &operator=(const ZtTargetFile &) = delete;
  /// Removes the new file unless it was committed.
  ~ZtTargetFile();

  /// Checks that the target can be written and creates the new file beside
  /// it. False after pushing the reasons.
  bool prepare();

  /// The path to write to once prepared.
  const ZtStr &writePath() const { return temporary_; }

  /// Gives the new file the mode of the file it replaces (or of a newly
  /// created file) and renames it over the target. False after pushing the
  /// system's reason.
  bool commit();

private:
  void discard();

  ZtStr target_;
  ZtStr temporary_;
  unsigned mode_ = 0;
};

#endif // LW_TOOLKIT_STREAMS_ZTTARGETFILE_H
