//===- description/ZaMDPositionIndex.cpp - Exact positions to indices -----===//

#include "description/ZaMDPositionIndex.h"

#include <cmath>
#include <cstring>

namespace {

/// The bits of a float with every zero made +0 and every NaN one NaN, so
/// that equal bits mean equal floats (or two NaNs).
std::uint32_t canonicalBits(float f) {
  if (f == 0.0f)
    return 0;
  if (std::isnan(f))
    return 0x7fc00000u;
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// Spreads every input bit towards the low bits, the ones probe uses to pick a slot.
std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

} // namespace

ZaMDPositionIndex::Key ZaMDPositionIndex::keyOf(const ZtPoint &p) {
  return Key{canonicalBits(p.x), canonicalBits(p.y), canonicalBits(p.z)};
}

std::uint64_t ZaMDPositionIndex::hashOf(const Key &k) {
  // z is mixed on its own first; a bare XOR would make positions collide whenever y ^ z agreed.
  return mix((std::uint64_t(k.x) << 32 | k.y) ^ mix(k.z));
}

std::size_t ZaMDPositionIndex::probe(const Key &k, std::uint64_t hash) const {
  // The mask replaces a modulo because grow keeps the size a power of two. The table must not be
  // empty, and the loop ends because insert leaves at least half the slots free.
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
    const Slot &s = slots_[i];
    if (s.index < 0 || (s.x == k.x && s.y == k.y && s.z == k.z))
      return i;
  }
}

int ZaMDPositionIndex::find(const ZtPoint &p) const {
  if (slots_.empty())
    return -1;
  Key k = keyOf(p);
  return slots_[probe(k, hashOf(k))].index;
}

int ZaMDPositionIndex::insert(const ZtPoint &p, int index) {
  if (slots_.empty())
    grow();
  const Key k = keyOf(p);
  const std::uint64_t hash = hashOf(k);
  std::size_t at = probe(k, hash);
  // The first index stored for a position wins. A new index must not be negative, since that marks
  // a free slot.
  if (slots_[at].index >= 0)
    return slots_[at].index;
  // With 64 slots the 33rd position triggers growth (66 > 64). Growing moves the entries, so the
  // slot must be probed again.
  if (std::size_t(used_ + 1) * 2 > slots_.size()) {
    grow();
    at = probe(k, hash);
  }
  Slot &s = slots_[at];
  s.x = k.x;
  s.y = k.y;
  s.z = k.z;
  s.index = index;
  ++used_;
  return index;
}

void ZaMDPositionIndex::grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot());
  for (const Slot &s : old) {
    if (s.index < 0)
      continue;
    Key k{s.x, s.y, s.z};
    slots_[probe(k, hashOf(k))] = s;
  }
}
