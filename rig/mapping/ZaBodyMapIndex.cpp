//===- rig/mapping/ZaBodyMapIndex.cpp - Body maps by body id --------------===//

#include "rig/mapping/ZaBodyMapIndex.h"

#include <algorithm>

using zarig::BodyMapIndex;

// Keeps body maps by id in a table for low ids and a hash for the others. An id below the table's
// size must stand only in the table, since find does not try the hash for it.
void BodyMapIndex::set(int id, ZaUnlockedBodyMap *bodyMap) {
  if (id < 0)
    return;
  if (!bodyMap) {
    erase(id);
    return;
  }
  // The table reaches as far as twice the entries (and a little more), so
  // that a huge id sizes nothing.
  const long long bound = 2LL * (entries_ + 1) + 64;
  // With no entries the bound is 66: id 65 grows the table, while id 66 goes to the hash.
  if (id >= int(table_.size()) && id < bound) {
    const size_t grown = std::min<size_t>(
        size_t(bound), std::max<size_t>(size_t(id) + 1, 2 * table_.size()));
    table_.resize(grown, nullptr);
    // Hashed ids the grown table now covers move into it, or find would miss them.
    for (auto it = hashed_.begin(); it != hashed_.end();) {
      if (it->first < int(grown)) {
        table_[size_t(it->first)] = it->second;
        it = hashed_.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (id < int(table_.size())) {
    // Replacing an entry leaves the count unchanged.
    entries_ += table_[size_t(id)] ? 0 : 1;
    table_[size_t(id)] = bodyMap;
    return;
  }
  auto inserted = hashed_.emplace(id, bodyMap);
  if (inserted.second)
    ++entries_;
  else
    inserted.first->second = bodyMap;
}

void BodyMapIndex::erase(int id) {
  if (id >= 0 && id < int(table_.size())) {
    entries_ -= table_[size_t(id)] ? 1 : 0;
    table_[size_t(id)] = nullptr;
    return;
  }
  entries_ -= int(hashed_.erase(id));
}

void BodyMapIndex::clear() {
  std::fill(table_.begin(), table_.end(), nullptr);
  hashed_.clear();
  entries_ = 0;
}
