//===- description/ZaMDPositionIndex.h - Positions to indices ---*- C++ -*-===//
//
// ZaMDPositionIndex maps exact vertex positions to the index of their entry
// in a vertex set, so that corners at one position can share an entry. Two
// positions are the same key when their components are equal as floats:
// 0.0 and -0.0 are one position. A NaN component equals a NaN component, so
// the index stays consistent for such positions too. Look-ups and inserts
// cost constant time on average (an open-addressing hash table).
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDPOSITIONINDEX_H
#define LW_DESCRIPTION_ZAMDPOSITIONINDEX_H

#include "toolkit/math/ZtPoint.h"

#include <cstdint>
#include <vector>

class ZaMDPositionIndex {
public:
  ZaMDPositionIndex() = default;

  /// The index stored for exactly that position; -1 when there is none.
  int find(const ZtPoint &p) const;
  /// Stores index for the position unless the position is already a key;
  /// answers the index stored for it.
  int insert(const ZtPoint &p, int index);
  /// The number of positions stored.
  int count() const { return used_; }

private:
  struct Slot {
    std::uint32_t x = 0, y = 0, z = 0;
    int index = -1; ///< -1 marks an empty slot
  };
  struct Key {
    std::uint32_t x, y, z;
  };

  static Key keyOf(const ZtPoint &p);
  static std::uint64_t hashOf(const Key &k);
  /// The slot holding the key, or the empty slot where it would go.
  std::size_t probe(const Key &k, std::uint64_t hash) const;
  void grow();

  std::vector<Slot> slots_;
  int used_ = 0;
};

#endif // LW_DESCRIPTION_ZAMDPOSITIONINDEX_H
