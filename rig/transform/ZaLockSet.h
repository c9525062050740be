//===- rig/transform/ZaLockSet.h - Variables held fixed ---------*- C++ -*-===//
//
// A lock set names the system variables that stay fixed while values are
// written back into a frame. It belongs to a locked mapping; transforms and
// body maps only point to it, and a null pointer locks nothing.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_TRANSFORM_ZALOCKSET_H
#define LW_RIG_TRANSFORM_ZALOCKSET_H

#include <set>

struct ZaLockSet {
  bool active = false;
  std::set<int> ids;
};

namespace zarig {

/// A lock set is given, active and holds the variable.
inline bool isLocked(const ZaLockSet *locks, int sysVarId) {
  return locks && locks->active && locks->ids.count(sysVarId) != 0;
}

} // namespace zarig

#endif // LW_RIG_TRANSFORM_ZALOCKSET_H
