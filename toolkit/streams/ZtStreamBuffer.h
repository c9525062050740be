//===- toolkit/streams/ZtStreamBuffer.h - Stream buffer size ----*- C++ -*-===//
//
// The buffer size of the data-file streams: large enough that reading and
// writing run at the speed of the external compressors.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_STREAMS_ZTSTREAMBUFFER_H
#define LW_TOOLKIT_STREAMS_ZTSTREAMBUFFER_H

#include <cstddef>

constexpr std::size_t ztStreamBufferSize = 256 * 1024;

#endif // LW_TOOLKIT_STREAMS_ZTSTREAMBUFFER_H
