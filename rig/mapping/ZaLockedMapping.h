//===- rig/mapping/ZaLockedMapping.h - A mapping with locks -----*- C++ -*-===//
//
// A locked mapping is a mapping with a lock set: the variables held fixed
// while values are written back into a frame. Motion conversion takes a
// mapping in this form. Every operation of ZaUnlockedMapping serves it
// alike; the three queries here also look at the locks.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_MAPPING_ZALOCKEDMAPPING_H
#define LW_RIG_MAPPING_ZALOCKEDMAPPING_H

#include "rig/mapping/ZaUnlockedMapping.h"
#include "rig/transform/ZaLockSet.h"

class ZaLockedMapping : public ZaUnlockedMapping {
public:
  /// An empty mapping with an inactive, empty lock set.
  ZaLockedMapping() = default;
  /// A copy of the mapping (as operator= makes it) with the lock set.
  ZaLockedMapping(const ZaUnlockedMapping &mapping, const ZaLockSet &lockSet)
      : locks(lockSet) {
    ZaUnlockedMapping::operator=(mapping);
  }

  /// The locked variables of the body's transforms, transform by transform
  /// (repeats kept); empty unless the locks are active and the body has a
  /// body map.
  ZtDArray<int> lockedSysVars(int bodyId) const;
  /// The DOF codes, in list order, of the body's transforms that use a
  /// variable and whose variables are all locked; empty as above.
  ZtDArray<int> lockedDofCodes(int bodyId) const;
  /// bodiesUsingSysVar, except that a locked variable gives no body.
  void bodiesUsingFreeSysVar(ZtArray<int> &out, int sysVarId) const;

  ZaLockSet locks;
};

#endif // LW_RIG_MAPPING_ZALOCKEDMAPPING_H
