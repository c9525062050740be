//===- rig/transform/ZaLockedTransform.h - Transforms and locks -*- C++ -*-===//
//
// The variables a transform uses, with and without the variables its
// mapping's lock set holds fixed. ZaLockedTransform pairs a transform with
// that lock set (null locks nothing); callers build it on the stack, it
// owns nothing. Each query costs one pass over the transform's variables
// with a set look-up for each.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_TRANSFORM_ZALOCKEDTRANSFORM_H
#define LW_RIG_TRANSFORM_ZALOCKEDTRANSFORM_H

#include "rig/transform/ZaLockSet.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/text/ZtStr.h"

class ZaUnlockedTransform;

struct ZaLockedTransform {
  const ZaUnlockedTransform *transform;
  const ZaLockSet *locks;
};

/// A simple transform's variable when it is above 0, every term id of a
/// combination in term order (repeats kept).
ZtDArray<int> transformSysVarIds(const ZaUnlockedTransform &transform);
/// The ids of transformSysVarIds that are not locked, order and repeats
/// kept.
ZtDArray<int> unlockedSysVarIds(const ZaLockedTransform &locked);
/// Whether transformSysVarIds holds the id (never for an unmapped simple
/// transform).
bool usesSysVar(const ZaUnlockedTransform &transform, int id);
/// Whether unlockedSysVarIds holds the id.
bool usesFreeSysVar(const ZaLockedTransform &locked, int id);
/// For a simple transform whose variable is above 0 and not locked: true,
/// with the variable written out. Otherwise false, nothing written.
bool freeSysVar(const ZaLockedTransform &locked, int *id);
/// The effective type of the transform under the lock set: a simple
/// transform whose variable is above 0 and locked counts as the combined
/// kind of the same motion (type 0 as 1, type 2 as 3), since with its
/// variable fixed it has no free variable of its own; every other transform
/// keeps its type.
int effectiveType(const ZaLockedTransform &locked);
/// transformTypeName of the effective type.
ZtStr lockedTypeName(const ZaLockedTransform &locked, bool shortForm);

#endif // LW_RIG_TRANSFORM_ZALOCKEDTRANSFORM_H
