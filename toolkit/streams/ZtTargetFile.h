//===- toolkit/streams/ZtTargetFile.h - Replace on success ------*- C++ -*-===//
//
// ZtTargetFile lets a writer produce a file without ever harming the file
// already at the target path. When the target is a regular file or does
// not exist, the text goes to a new hidden file beside it (in the same
// directory, with the same compression suffix), which is renamed over the
// target only after everything was written and closed; a write that fails
// or is interrupted leaves the old file as it was. The new file is removed
// when the object goes without commit(), and also when SIGINT, SIGTERM,
// SIGHUP or SIGXFSZ ends the process during the write (ZtRemoveOnSignal).
//
// Any other existing target (a device such as /dev/null or /dev/full, a
// FIFO, a terminal, a descriptor link such as /dev/stdout) is written in
// place, as a shell redirect writes it: such a node is never replaced.
//
// Symbolic links are followed: the file they lead to is replaced (or, for
// a dangling link, created) and the links stay links. The hidden name is
// shortened to fit the directory's file-name limit, so every name that the
// target may have can be written. Messages name the target, never the
// hidden file. Preparing costs a few system calls and one file creation.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_STREAMS_ZTTARGETFILE_H
#define LW_TOOLKIT_STREAMS_ZTTARGETFILE_H

#include "toolkit/system/ZtRemoveOnSignal.h"
#include "toolkit/text/ZtStr.h"

class ZtTargetFile {
public:
  explicit ZtTargetFile(const char *path);
  ZtTargetFile(const ZtTargetFile &) = delete;
  ZtTargetFile &operator=(const ZtTargetFile &) = delete;
  /// Removes the new file unless it was committed.
  ~ZtTargetFile();

  /// Checks that the target can be written and, unless it is written in
  /// place, creates the new file beside it. False after pushing the
  /// reasons.
  bool prepare();

  /// The path to write to once prepared: the new file, or the target
  /// itself when it is written in place.
  const ZtStr &writePath() const { return inPlace_ ? target_ : temporary_; }

  /// True once prepared when the target is written in place.
  bool inPlace() const { return inPlace_; }

  /// Gives the new file the mode of the file it replaces (or of a newly
  /// created file) and renames it over the target; nothing to do for a
  /// target written in place. False after pushing the system's reason.
  bool commit();

private:
  void discard();
  bool createBeside(const ZtStr &file);

  ZtStr target_;
  ZtStr replaced_;
  ZtStr temporary_;
  ZtRemoveOnSignal registration_;
  unsigned mode_ = 0;
  bool inPlace_ = false;
};

#endif // LW_TOOLKIT_STREAMS_ZTTARGETFILE_H
