//===- toolkit/containers/ZtSmallBlockPool.cpp - Small block pool ---------===//

#include "toolkit/containers/ZtSmallBlockPool.h"

#include "toolkit/containers/ZtSanitizers.h"

#include <new>

namespace {

constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::size_t kClasses = zt::kLargestSmallBlock / 8;

/// A free block holds the next free block of its class.
struct FreeBlock {
  FreeBlock *next;
};

/// A slab holds the previous slab, then blocks.
struct Slab {
  Slab *previous;
};

/// The pools of one thread: free lists by size class, and the unused end of
/// the newest slab. The slabs are reachable from the pools while the thread
/// runs; they are never freed.
struct Pools {
  FreeBlock *free[kClasses] = {};
  char *unused = nullptr;
  char *unusedEnd = nullptr;
  Slab *slabs = nullptr;
};

thread_local Pools pools;

std::size_t classOf(std::size_t bytes) { return (bytes + 7) / 8 - 1; }

/// Cuts a block of class \p c from the newest slab, taking a new slab when
/// it has no room; what is left of the old one goes unused.
void *cutBlock(std::size_t c) {
  const std::size_t size = (c + 1) * 8;
  if (std::size_t(pools.unusedEnd - pools.unused) < size) {
    char *fresh = static_cast<char *>(::operator new(kSlabBytes));
    Slab *slab = reinterpret_cast<Slab *>(fresh);
    slab->previous = pools.slabs;
    pools.slabs = slab;
    pools.unused = fresh + sizeof(Slab);
    pools.unusedEnd = fresh + kSlabBytes;
  }
  void *block = pools.unused;
  pools.unused += size;
  return block;
}

} // namespace

namespace zt {

void *allocateSmallBlock(std::size_t bytes) {
  if (bytes > kLargestSmallBlock)
    return ::operator new(bytes);
  if (bytes == 0)
    bytes = 1;
  const std::size_t c = classOf(bytes);
  if (FreeBlock *block = pools.free[c]) {
    pools.free[c] = block->next;
    return block;
  }
  return cutBlock(c);
}

void freeSmallBlock(void *block, std::size_t bytes) noexcept {
  if (!block)
    return;
  if (bytes > kLargestSmallBlock) {
    ::operator delete(block);
    return;
  }
  if (bytes == 0)
    bytes = 1;
  const std::size_t c = classOf(bytes);
  FreeBlock *freed = static_cast<FreeBlock *>(block);
  freed->next = pools.free[c];
  pools.free[c] = freed;
}

void *newSmallObject(std::size_t bytes) {
  if (kAddressSanitized)
    return ::operator new(bytes);
  return allocateSmallBlock(bytes);
}

void deleteSmallObject(void *object, std::size_t bytes) noexcept {
  if (kAddressSanitized)
    ::operator delete(object);
  else
    freeSmallBlock(object, bytes);
}

} // namespace zt
