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
#include <cstring>

class ZtChunkBuffer {
public:
  static constexpr int BlockSize = 1024;

  /// An empty buffer; its first block is held in the buffer itself, so a
  /// short text costs no allocation.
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
  void append(const char *chars, std::int64_t n) {
    if (n <= blockEnd - cur) {
      std::memcpy(cur, chars, size_t(n));
      cur += n;
    } else {
      appendAcrossBlocks(chars, n);
    }
  }

  /// The number of bytes written.
  std::int64_t size() const;
  /// Copies all bytes, block by block, to out (size() bytes).
  void copyTo(char *out) const;
  /// The bytes written when they all lie in the first block, else null.
  const char *singleBlock() const {
    return last == &first ? first.data : nullptr;
  }

private:
  struct Block {
    char data[BlockSize];
    Block *next = nullptr;
  };

  /// Appends a new block and continues writing there.
  void addBlock();
  void appendAcrossBlocks(const char *chars, std::int64_t n);

  Block first;
  Block *last = &first;
  char *cur = first.data;
  char *blockEnd = first.data + BlockSize;
  std::int64_t fullBlocks = 0; // blocks before the last
};

#endif // LW_TOOLKIT_TEXT_ZTCHUNKBUFFER_H
