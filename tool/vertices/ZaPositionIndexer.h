//===- tool/vertices/ZaPositionIndexer.h - Element positions ----*- C++ -*-===//
//
// PositionIndexer is an element indexer for batches of removals over a
// large model array: the position of each element in a flat open-addressing
// table keyed by the element's address, sized once for the array. A look-up,
// an insertion and a removal each cost one probe sequence in that table,
// without a heap node per element; the table takes 32 bytes or less per
// element.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOL_VERTICES_ZAPOSITIONINDEXER_H
#define LW_TOOL_VERTICES_ZAPOSITIONINDEXER_H

#include "model/ZaElementIndexer.h"
#include "toolkit/containers/ZtArray.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zatool {

template <typename T> class PositionIndexer : public ZaElementIndexer<T> {
public:
  /// Holds the position of every element of \p array, with room for
  /// \p spare more elements at a time.
  PositionIndexer(const ZtArray<T *> &array, int spare) {
    std::size_t size = 16;
    while (size < 2 * (std::size_t(array.count()) + std::size_t(spare) + 1))
      size *= 2;
    slots_.assign(size, Slot{nullptr, -1});
    mask_ = size - 1;
    for (std::size_t s = size; s > 1; s /= 2)
      --shift_;
    for (int i = 0; i < array.count(); ++i)
      moved(array[i], i);
  }

  int indexOf(const T *element) const override {
    for (std::size_t h = home(element);; h = (h + 1) & mask_) {
      const Slot &s = slots_[h];
      if (s.element == element || !s.element)
        return s.element ? s.position : -1;
    }
  }

  /// Forgets the element; the entries after it in its probe run move up,
  /// so that no run is broken.
  void removed(const T *element) override {
    std::size_t hole = home(element);
    while (slots_[hole].element != element) {
      if (!slots_[hole].element)
        return;
      hole = (hole + 1) & mask_;
    }
    for (std::size_t next = (hole + 1) & mask_; slots_[next].element;
         next = (next + 1) & mask_) {
      std::size_t want = home(slots_[next].element);
      // The entry may fill the hole when its home does not lie in the
      // cyclic range (hole, next].
      if (((next - want) & mask_) >= ((next - hole) & mask_)) {
        slots_[hole] = slots_[next];
        hole = next;
      }
    }
    slots_[hole] = Slot{nullptr, -1};
  }

  void moved(const T *element, int position) override {
    if (!element)
      return;
    std::size_t h = home(element);
    while (slots_[h].element && slots_[h].element != element)
      h = (h + 1) & mask_;
    slots_[h] = Slot{element, position};
  }

private:
  struct Slot {
    const T *element;
    int position;
  };

  std::size_t home(const T *element) const {
    std::uint64_t key =
        std::uint64_t(reinterpret_cast<std::uintptr_t>(element));
    key ^= key >> 29;
    key *= 0x9E3779B97F4A7C15ull;
    return std::size_t(key >> shift_);
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  int shift_ = 64; // leaves the top bits of a key, as many as the table has
};

} // namespace zatool

#endif // LW_TOOL_VERTICES_ZAPOSITIONINDEXER_H
