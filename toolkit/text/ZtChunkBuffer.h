//===- toolkit/text/ZtChunkBuffer.h - Growable character buffer -*- C++ -*-===//
//
// A character buffer that grows in blocks of 1024 bytes, so collecting a
// long text never moves what is already written; the text is copied out
// once at the end (ZtStr::insertChunks).
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTCHUNKBUFFER_H
#define LW_TOOLKIT_TEXT_ZTCHUNKBUFFER_H

#include <cstdint>

class ZtChunkBuffer {
public:
  static constexpr int BlockSize = 1024;

  /// Allocates the first block.
  ZtChunkBuffer();
  /// Frees every block.
  ~ZtChunkBuffer();
  ZtChunkBuffer(const ZtChunkBuffer &) = delete;
  ZtChunkBuffer &operator=(const ZtChunkBuffer &) = delete;

  void append(char c) {
    if (cur == blockEnd)
      addBlock();
    *cur++ = c;
  }
  /// Appends n bytes.
  void append(const char *chars, std::int64_t n);

  /// The number of bytes written.
  std::int64_t size() const;
  /// Copies all bytes, block by block, to out (size() bytes).
  void copyTo(char *out) const;

private:
  struct Block;

  /// Appends a new block and continues writing there.
  void addBlock();

  char *cur;
  char *blockEnd;
  Block *first;
  Block *last;
  std::int64_t fullBlocks = 0; // blocks before the last
};

#endif // LW_TOOLKIT_TEXT_ZTCHUNKBUFFER_H
