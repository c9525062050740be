//===- toolkit/text/ZtStrRep.h - The shared text of ZtStr -------*- C++ -*-===//
//
// The reference-counted text behind ZtStr; used only by ZtStr's own sources.
// The buffer holds size bytes of text and its NUL from the buffer's start
// (a string may begin at an offset into it) and has spare capacity, so
// appending one character at a time and compacting after front erases are
// amortised O(1).
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTSTRREP_H
#define LW_TOOLKIT_TEXT_ZTSTRREP_H

#include <cstddef>
#include <cstdint>

class ZtStrRep {
public:
  /// A text of the first n characters of chars, up to a NUL among them.
  /// The reference count starts at 0.
  ZtStrRep(const char *chars, std::int64_t n);
  ~ZtStrRep();
  ZtStrRep(const ZtStrRep &) = delete;
  /// A rep and a short text (up to zt::kLargestSmallBlock bytes) take their
  /// storage from the small block pools: a model's names and a reader's
  /// items make millions of them.
  static void *operator new(std::size_t bytes);
  static void operator delete(void *storage, std::size_t bytes) noexcept;
  ZtStrRep &operator=(const ZtStrRep &) = delete;

  char *data() { return data_; }
  const char *data() const { return data_; }
  /// The characters up to the NUL, plus one.
  std::int64_t size() const { return size_; }
  std::int64_t textLength() const { return size_ - 1; }
  /// Whether p points into the allocated buffer.
  bool contains(const char *p) const;

  std::int32_t refCount() const { return refCount_; }
  void addRef() { ++refCount_; }
  /// Drops one reference; true when it was the last.
  bool dropRef() { return --refCount_ <= 0; }

  /// Makes the text n characters long and writes the NUL at n. Characters
  /// below the old length are kept; new ones must be written by the caller.
  void setTextLength(std::int64_t n);
  /// Moves the text from position from on to the buffer's start.
  void dropFront(std::int64_t from);

private:
  void grow(std::int64_t minSize);

  char *data_;
  std::int64_t size_;
  std::int64_t capacity_;
  std::int32_t refCount_;
};

#endif // LW_TOOLKIT_TEXT_ZTSTRREP_H
