//===- toolkit/streams/ZtCompressionPipe.h - Compressor pipe ----*- C++ -*-===//
//
// The external program of one compressed file stream and the anonymous pipe
// between them. The stream opens its own end of the pipe by name
// ("/dev/fd/N"), so it stays a standard file stream; no file is created for
// the pipe. All descriptors are close-on-exec and the program inherits only
// its standard input, output and error, so a second stream's program never
// holds the first one's pipe open. While the program runs SIGPIPE is
// ignored in this process, so a program that ends early makes writes fail
// instead of ending the tool.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_STREAMS_ZTCOMPRESSIONPIPE_H
#define LW_TOOLKIT_STREAMS_ZTCOMPRESSIONPIPE_H

#include "toolkit/system/ZtChildProcess.h"
#include "toolkit/text/ZtStr.h"

class ZtCompressionPipe {
public:
  /// Compress: the stream writes, the program reads the pipe and writes the
  /// file. Decompress: the program reads the file and writes the pipe, the
  /// stream reads.
  enum Direction { Compress, Decompress };

  explicit ZtCompressionPipe(Direction direction) : direction_(direction) {}
  ZtCompressionPipe(const ZtCompressionPipe &) = delete;
  ZtCompressionPipe &operator=(const ZtCompressionPipe &) = delete;
  /// Closes the descriptors and waits for a program still running, without
  /// reporting.
  ~ZtCompressionPipe();

  /// Creates the pipe. On failure pushes the system's error text and
  /// "Unable to create pipe." and answers false.
  bool create();

  /// The name by which the stream opens its end, or null without a pipe.
  const ZtStr &streamEndName() const { return streamEndName_; }

  /// Looks up the program of the compression kind ("Z", "gz" or "jpeg") on
  /// PATH and starts it on file. When it is not on PATH pushes "Cannot find
  /// command '<program>' to compress\n'<file>'.\nThis command needs to be
  /// in your path." (or "to uncompress"; shownName in place of the file
  /// when it is not null) and answers false; otherwise as start.
  bool startProgram(const ZtStr &kind, const ZtStr &file,
                    const ZtStr &shownName = ZtStr());

  /// Starts the program (an absolute path) with argv. Compress: its
  /// standard input is the pipe and its standard output the file, created
  /// or truncated (mode 0666 less the file-creation mask). Decompress: its
  /// standard output is the pipe and its standard input "/dev/null". On
  /// failure pushes the system's error text and the failure text of the
  /// direction and answers false. exitTwoSucceeds marks a program whose exit
  /// status 2 is no failure.
  bool start(const char *program, const char *const *argv, const ZtStr &file,
             bool exitTwoSucceeds);

  /// Opens the stream's end through open(name), which must open
  /// streamEndName() and answer whether it did, then closes the pipe's own
  /// descriptors, so the stream's end is the only one left in this process.
  template <typename Open> bool openStreamEnd(Open open) {
    int expected = lowestFreeDescriptor();
    bool opened = open(streamEndName_);
    if (opened)
      markCloseOnExec(expected);
    closeDescriptors();
    return opened;
  }

  /// True while a started program has not been waited for.
  bool running() const { return child_.running(); }

  /// Waits for the program. When it failed pushes the system's error text
  /// (when there is one) and "Unable to compress file." or "Unable to
  /// decompress file." and answers false. A compressor that exits with 2
  /// (output not smaller) and a decompressor ended by SIGPIPE after the
  /// stream stopped reading have not failed. True without a program.
  bool finish();

  /// Closes the descriptors and forgets the pipe's name.
  void remove();

private:
  static int lowestFreeDescriptor();
  int streamEndFd() const;
  void markCloseOnExec(int fd) const;
  void closeDescriptors();
  void failStart(int err);
  void takeHold();
  void releaseHold();
  const char *failureText() const;
  bool succeeded(int status) const;

  Direction direction_;
  int readFd_ = -1;
  int writeFd_ = -1;
  bool exitTwoSucceeds_ = false;
  bool holdsBrokenPipe_ = false;
  ZtStr streamEndName_;
  ZtChildProcess child_;
};

#endif // LW_TOOLKIT_STREAMS_ZTCOMPRESSIONPIPE_H
