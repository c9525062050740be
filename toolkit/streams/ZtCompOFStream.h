//===- toolkit/streams/ZtCompOFStream.h - Compressing output ----*- C++ -*-===//
//
// The output file stream of the data files. A name ending in ".Z", ".gz" or
// ".jpeg" is written through an external compressor ("compress", "gzip -9",
// "cjpeg -gsi", found on PATH) that reads the plain data from a pipe and
// writes the file; any other name is written plainly. Callers construct the
// stream, open it, test its state and write as usual.
//
// Closing (or destroying) a compressing stream waits for its compressor; a
// compressor that failed pushes "Unable to compress file." and sets the
// fail state, so a half-written file is never taken for success. Every
// failure to open leaves the fail state set, with the reasons on the
// process-wide message list.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_STREAMS_ZTCOMPOFSTREAM_H
#define LW_TOOLKIT_STREAMS_ZTCOMPOFSTREAM_H

#include "toolkit/streams/ZtCompFileStream.h"
#include "toolkit/streams/ZtOFStream.h"
#include "toolkit/text/ZtStr.h"

class ZtCompOFStream : public ZtCompFileStream<ZtOFStream> {
public:
  /// A stream that is not open, with the next instance number of its class.
  ZtCompOFStream();
  ~ZtCompOFStream() override;

  /// Opens path for writing with mode plus the output mode, through the
  /// compressor of its suffix when it has one. A compressed open fails
  /// without a message of its own while an error is pending on the
  /// process-wide message list. A compressor still running from an earlier
  /// open is closed and waited for first. Messages that name the file give
  /// it as shownName when that is not null (the target of a ZtTargetFile
  /// whose new file is written).
  void open(const ZtStr &path,
            std::ios_base::openmode mode = std::ios_base::out,
            const ZtStr &shownName = ZtStr());
};

#endif // LW_TOOLKIT_STREAMS_ZTCOMPOFSTREAM_H
