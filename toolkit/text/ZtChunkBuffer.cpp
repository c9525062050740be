//===- toolkit/text/ZtChunkBuffer.cpp - Growable character buffer ---------===//

#include "toolkit/text/ZtChunkBuffer.h"

#include <cstring>

// Text fills a linked chain of fixed blocks through a write position in the last one, and a new
// block is linked only when that one is full. Every earlier block therefore holds exactly
// BlockSize bytes, which the size and the copy rely on.
ZtChunkBuffer::ZtChunkBuffer() = default;

ZtChunkBuffer::~ZtChunkBuffer() {
  // Starts after first, which is a member and not heap-allocated.
  for (Block *block = first.next; block;) {
    Block *next = block->next;
    delete block;
    block = next;
  }
}

void ZtChunkBuffer::addBlock() {
  last->next = new Block;
  last = last->next;
  ++fullBlocks;
  cur = last->data;
  blockEnd = last->data + BlockSize;
}

void ZtChunkBuffer::appendAcrossBlocks(const char *chars, std::int64_t n) {
  while (n > 0) {
    if (cur == blockEnd)
      addBlock();
    std::int64_t room = blockEnd - cur;
    std::int64_t step = n < room ? n : room;
    std::memcpy(cur, chars, size_t(step));
    cur += step;
    chars += step;
    n -= step;
  }
}

std::int64_t ZtChunkBuffer::size() const {
  // For 2500 bytes: 2 * 1024 + 452.
  return fullBlocks * BlockSize + (cur - last->data);
}

void ZtChunkBuffer::copyTo(char *out) const {
  for (const Block *block = &first; block != last; block = block->next) {
    std::memcpy(out, block->data, BlockSize);
    out += BlockSize;
  }
  std::memcpy(out, last->data, size_t(cur - last->data));
}
