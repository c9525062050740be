//===- toolkit/containers/ZtSmallBlockPool.h - Small block pool -*- C++ -*-===//
//
// Storage for many small objects of a few sizes, such as the effects of a
// model's vertices, without one heap block each. Blocks of up to
// zt::kLargestSmallBlock bytes are cut from 64 KiB slabs and kept on one
// free list per size class (multiples of 8 bytes); a freed block is reused
// by the next allocation of its class, last freed first. Slabs are never
// given back to the heap: what a program once held stays ready for reuse.
// Larger requests go to the heap.
//
// Cost: an allocation or a free is a few instructions; no header is kept
// beside a block, so the caller passes the block's size when it frees it
// (class-level sized operator delete does). Every thread has pools of its
// own; a block may be freed on another thread than the one that took it.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_CONTAINERS_ZTSMALLBLOCKPOOL_H
#define LW_TOOLKIT_CONTAINERS_ZTSMALLBLOCKPOOL_H

#include <cstddef>

namespace zt {

/// The largest block the pools keep; larger ones come from the heap.
constexpr std::size_t kLargestSmallBlock = 64;
/// The alignment of every pooled block.
constexpr std::size_t kSmallBlockAlignment = 8;

/// A block of at least \p bytes bytes, aligned to kSmallBlockAlignment (or as
/// ::operator new aligns for a request above kLargestSmallBlock).
void *allocateSmallBlock(std::size_t bytes);
/// Gives back \p block, taken by allocateSmallBlock with the same \p bytes.
/// A null block is ignored.
void freeSmallBlock(void *block, std::size_t bytes) noexcept;

/// The storage of a class's own operator new and sized operator delete:
/// pooled blocks, or the heap in builds under AddressSanitizer, whose
/// checker then sees every object.
void *newSmallObject(std::size_t bytes);
void deleteSmallObject(void *object, std::size_t bytes) noexcept;

} // namespace zt

#endif // LW_TOOLKIT_CONTAINERS_ZTSMALLBLOCKPOOL_H
