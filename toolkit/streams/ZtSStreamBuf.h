//===- toolkit/streams/ZtSStreamBuf.h - In-memory stream buffer -*- C++ -*-===//
//
// The stream buffer under ZtOSStream and ZtISStream: a growing buffer for
// writing, or a caller-owned text read in place.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_STREAMS_ZTSSTREAMBUF_H
#define LW_TOOLKIT_STREAMS_ZTSSTREAMBUF_H

#include <cstdint>
#include <streambuf>

/// Character storage of an in-memory stream. A writing buffer owns its
/// storage (allocated with the C allocator) and grows it as output arrives;
/// a reading buffer owns nothing and gets its characters from a text that
/// the caller keeps alive.
class ZtSStreamBuf : public std::basic_streambuf<char> {
public:
  /// A writing buffer with an empty put area of \p initialSize bytes. When
  /// the allocation fails there is no put area and no storage.
  explicit ZtSStreamBuf(int32_t initialSize);

  /// A reading buffer whose get area is \p text without its NUL.
  explicit ZtSStreamBuf(const char *text);
  /// A reading buffer's get area becomes \p text without its NUL.
  void readFrom(const char *text);

  ZtSStreamBuf(const ZtSStreamBuf &) = delete;
  ZtSStreamBuf &operator=(const ZtSStreamBuf &) = delete;

  ~ZtSStreamBuf() override;

  /// Grows the storage and makes the new room the put area; \p c, when it
  /// is not end of file, is stored first. False when storage cannot grow
  /// (only possible without abortOnFailure: with it the process aborts).
  bool grow(int_type c);

  /// The characters written so far, NUL-terminated; the NUL is written at
  /// the put position and is overwritten by the next output.
  char *terminatedText();

  /// Writes "Buffer is '", the characters written so far and "'\n" to the
  /// standard error stream.
  void dump() const;

  /// The capacity of the storage in bytes.
  int32_t capacity() const { return size; }

  void setAbortOnFailure(bool abort) { abortOnFailure = abort; }

protected:
  int sync() override;
  int_type underflow() override;
  int_type overflow(int_type c) override;

private:
  char *buffer = nullptr;
  int32_t size = 0;
  bool abortOnFailure = true;
};

#endif // LW_TOOLKIT_STREAMS_ZTSSTREAMBUF_H
