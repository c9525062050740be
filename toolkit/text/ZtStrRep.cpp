//===- toolkit/text/ZtStrRep.cpp - The shared text of ZtStr ---------------===//

#include "toolkit/text/ZtStrRep.h"

#include "toolkit/containers/ZtSmallBlockPool.h"

#include <cstring>

namespace {

// Buffers are sized in multiples of 4 bytes.
std::int64_t roundUp4(std::int64_t n) { return (n + 3) & ~std::int64_t(3); }

/// Whether a text buffer of \p capacity bytes comes from the pools.
bool pooled(std::int64_t capacity) {
  // newText and freeText both ask this about the same capacity, so a buffer goes back to where it
  // came from. Freeing with another capacity could hand pool storage to delete[].
  return capacity <= std::int64_t(zt::kLargestSmallBlock);
}

char *newText(std::int64_t capacity) {
  if (pooled(capacity))
    return static_cast<char *>(zt::newSmallObject(std::size_t(capacity)));
  return new char[std::size_t(capacity)];
}

void freeText(char *text, std::int64_t capacity) {
  if (pooled(capacity))
    zt::deleteSmallObject(text, std::size_t(capacity));
  else
    delete[] text;
}

} // namespace

void *ZtStrRep::operator new(std::size_t bytes) {
  return zt::newSmallObject(bytes);
}

void ZtStrRep::operator delete(void *storage, std::size_t bytes) noexcept {
  zt::deleteSmallObject(storage, bytes);
}

ZtStrRep::ZtStrRep(const char *chars, std::int64_t n) : refCount_(0) {
  if (n < 0 || chars == nullptr)
    n = 0;
  // n is an upper bound, since an earlier NUL ends the text: "abc" with n 10 gives n 3, size_ 4
  // and capacity_ 4.
  n = static_cast<std::int64_t>(strnlen(chars ? chars : "", size_t(n)));
  size_ = n + 1;
  capacity_ = roundUp4(size_);
  data_ = newText(capacity_);
  if (n > 0)
    std::memcpy(data_, chars, size_t(n));
  data_[n] = '\0';
}

ZtStrRep::~ZtStrRep() { freeText(data_, capacity_); }

bool ZtStrRep::contains(const char *p) const {
  return p >= data_ && p < data_ + capacity_;
}

// Doubles the buffer unless the request is larger: capacity_ 8 becomes 16 for minSize 9, but 24
// for minSize 21. Pointers into the old buffer are dead afterwards.
void ZtStrRep::grow(std::int64_t minSize) {
  std::int64_t capacity = capacity_ * 2;
  if (capacity < minSize)
    capacity = minSize;
  capacity = roundUp4(capacity);
  char *data = newText(capacity);
  std::memcpy(data, data_, size_t(size_));
  // capacity_ must still hold the old value here, because freeText picks the deallocator by it.
  freeText(data_, capacity_);
  data_ = data;
  capacity_ = capacity;
}

void ZtStrRep::setTextLength(std::int64_t n) {
  if (n < 0)
    n = 0;
  if (n + 1 > capacity_)
    grow(n + 1);
  size_ = n + 1;
  data_[n] = '\0';
}

void ZtStrRep::dropFront(std::int64_t from) {
  if (from <= 0)
    return;
  if (from > textLength())
    from = textLength();
  // The two ranges can overlap, hence memmove. The count includes the NUL: dropping 2 from
  // "abcdef" moves 5 bytes.
  std::memmove(data_, data_ + from, size_t(size_ - from));
  size_ -= from;
}
