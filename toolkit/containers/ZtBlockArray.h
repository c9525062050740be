//===- toolkit/containers/ZtBlockArray.h - Doubling array -------*- C++ -*-===//
//
// ZtBlockArray<T> is a growable array of element objects with spare capacity,
// used for the vertex sets that the model-to-description export builds. The
// first storage holds 1024 elements and every growth at least doubles it, so
// appending one element at a time costs amortised constant time. Growing
// move-constructs the elements into the new storage and destroys the
// moved-from ones (a vertex takes its effects along instead of cloning
// them): pointers to elements are stale after a growth.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_CONTAINERS_ZTBLOCKARRAY_H
#define LW_TOOLKIT_CONTAINERS_ZTBLOCKARRAY_H

#include "toolkit/containers/ZtArray.h"

#include <cstdint>
#include <functional>
#include <new>
#include <utility>

template <typename T> class ZtBlockArray {
public:
  ZtBlockArray() = default;
  ZtBlockArray(const ZtBlockArray &) = delete;
  ZtBlockArray &operator=(const ZtBlockArray &) = delete;
  ~ZtBlockArray() { clear(); }

  /// Destroys the elements from the last to the first, releases the storage.
  void clear() {
    for (int i = count_ - 1; i >= 0; --i)
      data_[i].~T();
    count_ = 0;
    release();
  }

  /// Sets the count to \p n: new elements are copies of \p fill, dropped ones
  /// are destroyed. A count of 0 (or below) releases the storage.
  void resize(int n, const T &fill) {
    if (n > count_) {
      fillTo(n, fill);
      return;
    }
    pop(count_ - (n < 0 ? 0 : n));
    if (count_ == 0)
      release();
  }

  /// Appends \p n copies of \p value.
  void appendCopies(int n, const T &value) {
    if (n > 0)
      fillTo(std::int64_t(count_) + n, value);
  }

  /// Appends \p value, moved into place. The value may be one of the
  /// elements.
  void append(T &&value) {
    T *source = &value;
    if (count_ == capacity_)
      source = growKeeping(std::int64_t(count_) + 1, source);
    new (data_ + count_) T(std::move(*source));
    ++count_;
  }

  /// Destroys the last \p n elements, the last first; releases the storage
  /// when none remain.
  void pop(int n) {
    if (n > count_)
      n = count_;
    for (int i = 0; i < n; ++i)
      data_[--count_].~T();
    if (n > 0 && count_ == 0)
      release();
  }

  int count() const { return count_; }
  int capacity() const { return capacity_; }
  T *data() { return data_; }
  const T *data() const { return data_; }
  T &operator[](int i) { return data_[i]; }
  const T &operator[](int i) const { return data_[i]; }

private:
  /// Grows for \p needed elements; answers where \p value is then: its new
  /// place when it was one of the elements, else \p value itself.
  template <typename P> P *growKeeping(std::int64_t needed, P *value) {
    std::less<const T *> before;
    const bool held =
        count_ > 0 && !before(value, data_) && before(value, data_ + count_);
    const std::int64_t at = held ? value - data_ : -1;
    grow(needed);
    return held ? data_ + at : value;
  }

  /// Copy-constructs \p value into the positions count .. n - 1. The value
  /// may be one of the elements: it is found again after the storage moves.
  void fillTo(std::int64_t n, const T &value) {
    const T *source = &value;
    if (n > capacity_)
      source = growKeeping(n, source);
    while (count_ < n) {
      new (data_ + count_) T(*source);
      ++count_;
    }
  }

  /// Storage for at least \p needed elements: 1024 first, then doubling.
  void grow(std::int64_t needed) {
    if (needed > INT32_MAX)
      ztArrayAllocationFailure(needed, needed * std::int64_t(sizeof(T)));
    std::int64_t capacity = capacity_ == 0 ? 1024 : capacity_;
    if (capacity_ != 0 || capacity < needed)
      do
        capacity *= 2;
      while (capacity < needed);
    if (capacity > INT32_MAX)
      capacity = INT32_MAX;
    std::int64_t bytes = capacity * std::int64_t(sizeof(T));
    T *fresh =
        static_cast<T *>(::operator new[](std::size_t(bytes), std::nothrow));
    if (!fresh)
      ztArrayAllocationFailure(capacity, bytes);
    for (int i = 0; i < count_; ++i) {
      new (fresh + i) T(std::move(data_[i]));
      data_[i].~T();
    }
    ::operator delete[](data_);
    data_ = fresh;
    capacity_ = int(capacity);
  }

  void release() {
    ::operator delete[](data_);
    data_ = nullptr;
    capacity_ = 0;
  }

  T *data_ = nullptr;
  int capacity_ = 0;
  int count_ = 0;
};

#endif // LW_TOOLKIT_CONTAINERS_ZTBLOCKARRAY_H
