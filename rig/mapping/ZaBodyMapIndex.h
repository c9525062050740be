//===- rig/mapping/ZaBodyMapIndex.h - Body maps by body id ------*- C++ -*-===//
//
// The index of a mapping's body maps by body id. Body ids are usually the
// dense ids of a model's bodies, but a file may name any id, so the index
// never sizes itself by an id: ids below a bound that grows with the number
// of entries stand in a table, any other id in a hash. Its memory stays
// linear in the entries; a look-up costs a table access or a hash look-up.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_MAPPING_ZABODYMAPINDEX_H
#define LW_RIG_MAPPING_ZABODYMAPINDEX_H

#include <cstddef>
#include <unordered_map>
#include <vector>

class ZaUnlockedBodyMap;

namespace zarig {

class BodyMapIndex {
public:
  /// The entry of id, or null.
  ZaUnlockedBodyMap *find(int id) const {
    if (id >= 0 && id < int(table_.size()))
      return table_[std::size_t(id)];
    if (hashed_.empty())
      return nullptr;
    const auto found = hashed_.find(id);
    return found == hashed_.end() ? nullptr : found->second;
  }

  /// The entry of id (0 or greater) becomes bodyMap.
  void set(int id, ZaUnlockedBodyMap *bodyMap);
  /// Forgets the entry of id.
  void erase(int id);
  void clear();

private:
  std::vector<ZaUnlockedBodyMap *> table_;
  std::unordered_map<int, ZaUnlockedBodyMap *> hashed_;
  /// The entries that are set.
  int entries_ = 0;
};

} // namespace zarig

#endif // LW_RIG_MAPPING_ZABODYMAPINDEX_H
