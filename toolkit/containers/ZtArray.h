//===- toolkit/containers/ZtArray.h - Owned contiguous array ----*- C++ -*-===//
//
// ZtArray<T> is the owned, contiguous array of the system: the model's bodies
// and elements, a polygon's vertices, index lists and frame values are all
// instances. Its count is exactly the number of elements it holds; owners
// change the count with setSize (new slots left raw) or resize (new slots
// default-constructed) and then write the elements they need. Storage grows
// geometrically behind the count, so growing one element at a time costs
// amortised constant time. When storage cannot be obtained the array writes
// its fixed out-of-memory text to standard error and aborts the process.
//
// ZtDArray<T> is the same array with a virtual table of its own; most owned
// element arrays of the model are declared in this form.
//
// A derived array may keep room for a few elements inside itself
// (setSizeInBuffer): while its count fits, the array uses that buffer and
// no heap block; growing past it moves the elements to the heap. Such an
// array moves by moving its elements, not by handing over its storage.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_CONTAINERS_ZTARRAY_H
#define LW_TOOLKIT_CONTAINERS_ZTARRAY_H

#include "toolkit/containers/ZtQuickSort.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

/// Writes the array out-of-memory text for a request of \p count elements
/// totalling \p bytes bytes to standard error and aborts the process.
[[noreturn]] void ztArrayAllocationFailure(std::int64_t count,
                                           std::int64_t bytes);

/// Pushes "Memory allocation error." onto the message list (defined with the
/// message list, in toolkit/text/ZtStatus.cpp).
void ztReportArrayAllocationError();

template <typename T> class ZtArray {
public:
  /// Comparison of two elements for sort(): negative, 0 or positive.
  using CompareFn = int (*)(const T *, const T *);

  ZtArray() = default;

  /// Copy-constructs every element of \p other into new storage.
  ZtArray(const ZtArray &other) {
    setSize(other.count_);
    for (int i = 0; i < count_; ++i)
      new (data_ + i) T(other.data_[i]);
  }

  /// Takes over the storage of \p other (its elements when they are in a
  /// buffer of its own), which is left empty.
  ZtArray(ZtArray &&other) noexcept { takeOver(other); }

  /// An array of \p n copies of \p value.
  ZtArray(int n, const T &value) {
    setSize(n);
    for (int i = 0; i < count_; ++i)
      new (data_ + i) T(value);
  }

  virtual ~ZtArray() { clear(); }

  /// Makes this array an element-wise copy of \p other: equal counts assign
  /// every element; a longer array drops its surplus and assigns the rest; a
  /// shorter one releases everything and copy-constructs in new storage.
  void operator=(const ZtArray &other) {
    if (this == &other)
      return;
    if (count_ < other.count_) {
      setSize(0);
      setSize(other.count_);
      for (int i = 0; i < count_; ++i)
        new (data_ + i) T(other.data_[i]);
      return;
    }
    setSize(other.count_);
    for (int i = 0; i < count_; ++i)
      data_[i] = other.data_[i];
  }

  /// Destroys the own elements, then takes over the storage of \p other
  /// (its elements when they are in a buffer of its own), which is left
  /// empty.
  void operator=(ZtArray &&other) noexcept {
    if (this == &other)
      return;
    clear();
    takeOver(other);
  }

  /// Destroys every element and releases the storage.
  void clear() {
    if (!data_)
      return;
    destroyRange(0, count_);
    if (capacity_ > 0)
      std::free(data_);
    data_ = nullptr;
    count_ = capacity_ = 0;
  }

  /// Sets the count to \p n. Dropped elements are destroyed, added slots are
  /// left raw for the caller to construct. A negative count is fatal.
  void setSize(int n) {
    if (n == count_)
      return;
    if (n == 0) {
      clear();
      return;
    }
    int old = count_;
    count_ = n;
    if (n < 0)
      ztArrayAllocationFailure(n, std::int64_t(n) * std::int64_t(sizeof(T)));
    if (n < old)
      destroyRange(n, old);
    if (n > room())
      reserveFor(n, old);
    else if (capacity_ > 0 && n <= capacity_ / 4)
      reallocate(n, n);
  }

  /// setSize(\p n), then default-constructs every added element.
  void resize(int n) {
    int old = count_;
    setSize(n);
    for (int i = old; i < count_; ++i)
      new (data_ + i) T();
  }

  /// Sorts the elements \p first to \p last in place by \p compare: ascending
  /// for \p direction 0, descending for 1. Positions outside the array are
  /// clipped to it; nothing happens when \p last is below 0 or \p first is not
  /// below the count. The sort is not stable.
  void sort(CompareFn compare, int direction, int first, int last) {
    if (last < 0 || first >= count_ || (direction != 0 && direction != 1))
      return;
    if (first < 0)
      first = 0;
    if (last >= count_)
      last = count_ - 1;
    T *d = data_;
    auto before = [=](int i, int pivot) {
      int c = compare(d + i, d + pivot);
      return direction == 0 ? c < 0 : c > 0;
    };
    auto exchange = [d](int i, int j) {
      using std::swap;
      swap(d[i], d[j]);
    };
    ztQuickSort(first, last, before, exchange);
  }

  int count() const { return count_; }
  T *data() { return data_; }
  const T *data() const { return data_; }
  T &operator[](int i) { return data_[i]; }
  const T &operator[](int i) const { return data_[i]; }
  T *begin() { return data_; }
  T *end() { return data_ + count_; }
  const T *begin() const { return data_; }
  const T *end() const { return data_ + count_; }

protected:
  /// For an empty array: the count becomes \p n (at most \p room), in the
  /// \p buffer of \p room elements that the derived array keeps inside
  /// itself; the slots are raw. Any other array takes setSize(\p n). The
  /// buffer is never freed; growing past it moves the elements to the heap.
  void setSizeInBuffer(int n, T *buffer, int room) {
    if (data_ || n <= 0 || n > room) {
      setSize(n);
      return;
    }
    data_ = buffer;
    count_ = n;
    capacity_ = -room;
  }
  /// True while the elements are in a buffer of the derived array's.
  bool inBuffer() const { return capacity_ < 0; }

private:
  /// The number of elements the storage has room for.
  int room() const { return capacity_ < 0 ? -capacity_ : capacity_; }

  /// For an empty array: the storage of \p other, or its elements moved to
  /// storage of this array's own when they are in a buffer; \p other is
  /// left empty.
  void takeOver(ZtArray &other) noexcept {
    if (other.capacity_ >= 0) {
      std::swap(data_, other.data_);
      std::swap(count_, other.count_);
      std::swap(capacity_, other.capacity_);
      return;
    }
    setSize(other.count_);
    for (int i = 0; i < count_; ++i)
      new (data_ + i) T(std::move(other.data_[i]));
    other.clear();
  }

  void destroyRange(int from, int to) {
    if (!std::is_trivially_destructible<T>::value)
      for (int i = from; i < to; ++i)
        data_[i].~T();
  }

  /// Grows the storage for \p n elements, at least doubling the capacity;
  /// the first \p live elements are constructed and kept.
  void reserveFor(int n, int live) {
    std::int64_t doubled = std::int64_t(room()) * 2;
    int wanted =
        doubled > n ? (doubled > INT32_MAX ? INT32_MAX : int(doubled)) : n;
    if (!reallocate(wanted, live) && (wanted == n || !reallocate(n, live)))
      ztArrayAllocationFailure(n, std::int64_t(n) * std::int64_t(sizeof(T)));
  }

  /// Moves the first \p keep elements into storage for \p capacity elements.
  /// Trivially copyable elements move with realloc, all others (and those in
  /// a buffer) by move construction. Returns false (and changes nothing)
  /// when the heap refuses.
  bool reallocate(int capacity, int keep) {
    static_assert(alignof(T) <= alignof(std::max_align_t),
                  "array storage comes from malloc");
    std::size_t bytes = std::size_t(capacity) * sizeof(T);
    T *fresh;
    if (std::is_trivially_copyable<T>::value && capacity_ >= 0) {
      fresh = static_cast<T *>(std::realloc(static_cast<void *>(data_), bytes));
      if (!fresh)
        return false;
    } else {
      fresh = static_cast<T *>(std::malloc(bytes));
      if (!fresh)
        return false;
      for (int i = 0; i < keep; ++i) {
        new (fresh + i) T(std::move(data_[i]));
        data_[i].~T();
      }
      if (capacity_ > 0)
        std::free(static_cast<void *>(data_));
    }
    data_ = fresh;
    capacity_ = capacity;
    return true;
  }

  T *data_ = nullptr;
  int count_ = 0;
  int capacity_ = 0;
};

/// The array with a virtual table of its own; adds nothing to ZtArray<T>.
template <typename T> class ZtDArray : public ZtArray<T> {
public:
  ZtDArray() = default;
  ZtDArray(const ZtDArray &) = default;
  ZtDArray(ZtDArray &&) noexcept = default;
  ZtDArray(int n, const T &value) : ZtArray<T>(n, value) {}
  ZtDArray &operator=(const ZtDArray &) = default;
  ZtDArray &operator=(ZtDArray &&) noexcept = default;
  ~ZtDArray() override {}
};

/// True when \p array has no elements or has storage; otherwise pushes
/// "Memory allocation error." and returns false.
template <typename T> bool checkArrayAllocation(const ZtArray<T> &array) {
  if (array.count() == 0 || array.data())
    return true;
  ztReportArrayAllocationError();
  return false;
}

#endif // LW_TOOLKIT_CONTAINERS_ZTARRAY_H
