//===- rig/mapping/ZaIdTable.h - Values by body id --------------*- C++ -*-===//
//
// A table of values by body id, for the index of a mapping's body maps and
// for matching body maps by id. Body ids are usually the dense ids of a
// model's bodies, but a file may name any id, so the table never sizes
// itself by an id: ids below a bound that grows with the number of entries
// stand in an array, any other id in a hash. Its memory stays linear in the
// entries; a look-up costs an array access or a hash look-up.
//
// A value-initialised T (null, 0) stands for "no entry".
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_MAPPING_ZAIDTABLE_H
#define LW_RIG_MAPPING_ZAIDTABLE_H

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace zarig {

template <typename T> class IdTable {
public:
  /// The entry of id, or T() when it has none.
  T find(int id) const {
    if (id >= 0 && id < int(array_.size()))
      return array_[std::size_t(id)];
    if (hashed_.empty())
      return T();
    const auto found = hashed_.find(id);
    return found == hashed_.end() ? T() : found->second;
  }

  /// The entry of id (0 or greater; others are ignored) becomes value;
  /// T() erases it.
  void set(int id, T value) {
    if (id < 0)
      return;
    if (value == T()) {
      erase(id);
      return;
    }
    // The array reaches as far as twice the entries (and a little more),
    // so that a huge id sizes nothing.
    const long long bound = 2LL * (entries_ + 1) + 64;
    if (id >= int(array_.size()) && id < bound)
      grow(std::min<std::size_t>(
          std::size_t(bound),
          std::max<std::size_t>(std::size_t(id) + 1, 2 * array_.size())));
    if (id < int(array_.size())) {
      T &slot = array_[std::size_t(id)];
      entries_ += slot == T() ? 1 : 0;
      slot = value;
      return;
    }
    auto inserted = hashed_.emplace(id, value);
    if (inserted.second)
      ++entries_;
    else
      inserted.first->second = value;
  }

  void erase(int id) {
    if (id >= 0 && id < int(array_.size())) {
      T &slot = array_[std::size_t(id)];
      entries_ -= slot == T() ? 0 : 1;
      slot = T();
      return;
    }
    entries_ -= int(hashed_.erase(id));
  }

  void clear() {
    std::fill(array_.begin(), array_.end(), T());
    hashed_.clear();
    entries_ = 0;
  }

private:
  /// Grows the array to size, moving the hashed entries it now covers.
  void grow(std::size_t size) {
    array_.resize(size, T());
    for (auto it = hashed_.begin(); it != hashed_.end();) {
      if (it->first < int(size)) {
        array_[std::size_t(it->first)] = it->second;
        it = hashed_.erase(it);
      } else {
        ++it;
      }
    }
  }

  std::vector<T> array_;
  std::unordered_map<int, T> hashed_;
  int entries_ = 0;
};

} // namespace zarig

#endif // LW_RIG_MAPPING_ZAIDTABLE_H
