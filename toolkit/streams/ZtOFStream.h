//===- toolkit/streams/ZtOFStream.h - Plain output file stream --*- C++ -*-===//
//
// The plain output file stream of the writers that never compress (the
// scaling, mapping and combined-file writers), and the base of
// ZtCompOFStream. It is the standard output file stream; a failed open sets
// the fail state.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_STREAMS_ZTOFSTREAM_H
#define LW_TOOLKIT_STREAMS_ZTOFSTREAM_H

#include "toolkit/text/ZtStr.h"

#include <fstream>

class ZtOFStream : public std::ofstream {
public:
  /// A stream that is not open.
  ZtOFStream() = default;
  /// Opens path with mode plus the output mode (truncating by default).
  explicit ZtOFStream(const ZtStr &path,
                      std::ios_base::openmode mode = std::ios_base::out |
                                                     std::ios_base::trunc)
      : std::ofstream(path.cStr(), mode | std::ios_base::out) {}
  ~ZtOFStream() override = default;
};

#endif // LW_TOOLKIT_STREAMS_ZTOFSTREAM_H
