//===- toolkit/streams/ZtCompIFStream.h - Decompressing input ---*- C++ -*-===//
//
// The input file stream of the data files. A name ending in ".Z", ".gz" or
// ".jpeg" is read through an external decompressor ("uncompress -c",
// "gunzip -c", "djpeg -gsi", found on PATH) that writes the plain data into
// a pipe; any other name is read plainly, and a name without a suffix that
// does not exist is tried again with ".gz" and then ".Z" appended. Callers
// construct the stream, open it, test its state and read as usual.
//
// Closing (or destroying) a decompressing stream waits for its
// decompressor; one that failed pushes "Unable to decompress file." and sets
// the fail state. A reader that stops before the end of the data may close
// early: the decompressor then ends by SIGPIPE, which is no failure. Every
// failure to open leaves the fail state set, with the reasons on the
// process-wide message list.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_STREAMS_ZTCOMPIFSTREAM_H
#define LW_TOOLKIT_STREAMS_ZTCOMPIFSTREAM_H

#include "toolkit/streams/ZtCompFileStream.h"
#include "toolkit/text/ZtStr.h"

#include <fstream>

class ZtCompIFStream : public ZtCompFileStream<std::ifstream> {
public:
  /// A stream that is not open, with the next instance number of its class.
  ZtCompIFStream();
  ~ZtCompIFStream() override;

  /// Opens path for reading with mode plus the input mode (see above). A
  /// compressed open fails without a message of its own while an error is
  /// pending on the process-wide message list. A decompressor still running
  /// from an earlier open is closed and waited for first.
  void open(const ZtStr &path,
            std::ios_base::openmode mode = std::ios_base::in);

  /// Whether the name finally opened selects an external program (set by
  /// open, also when the open then fails).
  bool compressed() const { return compressed_; }

private:
  bool compressed_ = false;
};

#endif // LW_TOOLKIT_STREAMS_ZTCOMPIFSTREAM_H
