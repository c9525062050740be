//===- toolkit/streams/ZtSStream.h - In-memory streams ----------*- C++ -*-===//
//
// ZtOSStream collects formatted output in memory and hands it out as one
// text; ZtISStream parses formatted input from a caller's text in place.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_STREAMS_ZTSSTREAM_H
#define LW_TOOLKIT_STREAMS_ZTSSTREAM_H

#include "toolkit/streams/ZtSStreamBuf.h"

#include <istream>
#include <ostream>

/// The common part of the in-memory streams: the stream buffer that the
/// (virtual) ios base is attached to.
class ZtSStreamBase : public virtual std::basic_ios<char> {
public:
  virtual ~ZtSStreamBase();

  /// The stream's own buffer (its capacity, its dump).
  ZtSStreamBuf &sstreamBuf() { return buf; }

protected:
  explicit ZtSStreamBase(int32_t initialSize) : buf(initialSize) {}
  explicit ZtSStreamBase(const char *text) : buf(text) {}

  ZtSStreamBuf buf;
};

/// An output stream into a growing memory buffer.
class ZtOSStream : public ZtSStreamBase, public std::basic_ostream<char> {
public:
  ZtOSStream();
  ~ZtOSStream() override;

  /// The characters written so far, NUL-terminated. The text belongs to the
  /// stream and stays valid until the stream is written to or destroyed.
  const char *text();
};

/// An input stream over a caller's NUL-terminated text. Nothing is copied:
/// the caller keeps the text alive and unchanged for the stream's lifetime.
class ZtISStream : public ZtSStreamBase, public std::basic_istream<char> {
public:
  explicit ZtISStream(const char *text);
  ~ZtISStream() override;

  /// Reads \p text from its start, as a new stream over it would: the
  /// state is cleared and the formatting flags are the defaults again.
  void restart(const char *text);
};

#endif // LW_TOOLKIT_STREAMS_ZTSSTREAM_H
