//===- tests/driver/MappingCommands.cpp - Mapping commands ----------------===//
//
//   mapping-copy IN OUT [--keep-includes]
//   mapping-merge A B BODY_OFFSET VAR_OFFSET OUT
//   mapping-compact IN OUT
//   mapping-compare A B [MODEL]
//   mapping-locks IN ACTIVE IDS BODY VAR
//
// Mappings are read with readFile, their includes resolved unless
// --keep-includes is given, and written with writeFile. A command whose
// read fails stops there: it prints nothing and writes no file.
//
//===----------------------------------------------------------------------===//

#include "DriverCommands.h"

#include "model/ZaModel.h"
#include "rig/mapping/ZaLockedMapping.h"
#include "toolkit/text/ZtStatus.h"

#include <cstring>

namespace {

/// Writes the mapping unless an error stands from before.
void writeMapping(const ZaUnlockedMapping &mapping, const char *path) {
  if (!ztStatus.hasError())
    mapping.writeFile(path);
}

} // namespace

DriverStatus mappingCopy(const DriverArgs &args) {
  const bool keep =
      args.count() == 3 && std::strcmp(args[2], "--keep-includes") == 0;
  if (args.count() != 2 && !keep)
    return DriverStatus::Usage;
  ZaUnlockedMapping mapping;
  if (readMapping(mapping, args[0], !keep))
    writeMapping(mapping, args[1]);
  return DriverStatus::Done;
}

DriverStatus mappingMerge(const DriverArgs &args) {
  int bodyOffset = 0, sysVarOffset = 0;
  if (args.count() != 5 || !args.integer(2, &bodyOffset) ||
      !args.integer(3, &sysVarOffset))
    return DriverStatus::Usage;
  ZaUnlockedMapping a, b, merged;
  if (!readMapping(a, args[0]) || !readMapping(b, args[1]))
    return DriverStatus::Done;
  merged.merge(a, b, bodyOffset, sysVarOffset);
  writeMapping(merged, args[4]);
  return DriverStatus::Done;
}

DriverStatus mappingCompact(const DriverArgs &args) {
  if (args.count() != 2)
    return DriverStatus::Usage;
  ZaUnlockedMapping mapping;
  if (!readMapping(mapping, args[0]))
    return DriverStatus::Done;
  ResultLine("old-ids") << mapping.compactSysVars();
  writeMapping(mapping, args[1]);
  return DriverStatus::Done;
}

DriverStatus mappingCompare(const DriverArgs &args) {
  if (args.count() != 2 && args.count() != 3)
    return DriverStatus::Usage;
  ZaUnlockedMapping a, b;
  if (!readMapping(a, args[0]) || !readMapping(b, args[1]))
    return DriverStatus::Done;
  ZaModel model;
  if (args.count() == 3) {
    model.readFile(args[2]);
    if (ztStatus.hasError())
      return DriverStatus::Done;
  }
  ResultLine("equal") << int(a == b);
  ResultLine("match") << int(
      a.transformsMatch(b, args.count() == 3 ? &model : nullptr));
  return DriverStatus::Done;
}

DriverStatus mappingLocks(const DriverArgs &args) {
  int active = 0, bodyId = 0, sysVarId = 0;
  ZtArray<int> ids;
  if (args.count() != 5 || !args.integer(1, &active) ||
      (active != 0 && active != 1) || !args.integers(2, &ids) ||
      !args.integer(3, &bodyId) || !args.integer(4, &sysVarId))
    return DriverStatus::Usage;
  ZaUnlockedMapping mapping;
  if (!readMapping(mapping, args[0]))
    return DriverStatus::Done;
  ZaLockSet locks;
  locks.active = active == 1;
  locks.ids.insert(ids.begin(), ids.end());
  const ZaLockedMapping locked(mapping, locks);
  ResultLine("locked-vars") << locked.lockedSysVars(bodyId);
  ResultLine("locked-dofs") << locked.lockedDofCodes(bodyId);
  ZtArray<int> bodies;
  locked.bodiesUsingSysVar(bodies, sysVarId);
  ResultLine("bodies-using") << bodies;
  locked.bodiesUsingFreeSysVar(bodies, sysVarId);
  ResultLine("bodies-free") << bodies;
  return DriverStatus::Done;
}
