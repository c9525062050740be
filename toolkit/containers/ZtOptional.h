//===- toolkit/containers/ZtOptional.h - Optional value ---------*- C++ -*-===//
//
// ZtOptional<T> is a value with a 32-bit null flag, used for the optional
// fields of description records and a frame's master timecode. A new one
// holds no value. Reading the value does not look at the flag: callers test
// isNull() first.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_CONTAINERS_ZTOPTIONAL_H
#define LW_TOOLKIT_CONTAINERS_ZTOPTIONAL_H

#include <cstdint>

template <typename T> class ZtOptional {
public:
  ZtOptional() = default;
  ZtOptional(const ZtOptional &other) { *this = other; }
  ~ZtOptional() { setNull(); }

  /// Copies the flag and, when \p other holds one, its value.
  ZtOptional &operator=(const ZtOptional &other) {
    if (this == &other)
      return *this;
    isNull_ = 1;
    if (!other.isNull()) {
      *storage() = *other.value();
      isNull_ = 0;
    }
    return *this;
  }

  /// Stores \p v.
  void set(const T &v) {
    setNull();
    *storage() = v;
    isNull_ = 0;
  }
  ZtOptional &operator=(const T &v) {
    set(v);
    return *this;
  }

  /// Drops the value, resetting its storage.
  void setNull() {
    if (isNull_ != 0)
      return;
    *storage() = T();
    isNull_ = 1;
  }

  bool isNull() const { return isNull_ != 0; }
  /// The value area, for writing it.
  T *storage() { return &value_; }
  /// The stored value, for reading it.
  const T *value() const { return &value_; }

private:
  T value_ = T();
  std::int32_t isNull_ = 1;
};

#endif // LW_TOOLKIT_CONTAINERS_ZTOPTIONAL_H
