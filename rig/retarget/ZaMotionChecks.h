//===- rig/retarget/ZaMotionChecks.h - Entry checks -------------*- C++ -*-===//
//
// The checks every motion operation makes before it changes anything: the
// body maps it walks use only variables the frames they act on hold, and
// the frames it makes fit the motion that takes them. Each check pushes its
// error and answers false; the operation then pushes its own, more general
// error and returns with nothing changed. Each costs one pass over the
// transforms checked.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_RETARGET_ZAMOTIONCHECKS_H
#define LW_RIG_RETARGET_ZAMOTIONCHECKS_H

class ZaGenericBody;
class ZaMotion;
class ZaUnlockedBodyMap;
class ZaUnlockedMapping;

namespace zarig {

/// The most values a frame made by a motion operation may hold: a mapping
/// naming a huge variable id must not make every new frame huge.
inline constexpr int kMaxNewFrameWidth = 100000;

/// Whether new frames of count values are allowed (0 to kMaxNewFrameWidth);
/// else pushes "New frames of %d system variables would exceed the limit of
/// %d." and answers false.
bool checkNewFrameWidth(int count);
/// Whether the body map's transforms use only variables 1 to count; else
/// pushes "Body %d is driven by system variable %d, but the frames hold %d
/// variables." and answers false.
bool checkSysVarsWithin(const ZaUnlockedBodyMap &bodyMap, int count);
/// The same for every body map of the mapping.
bool checkSysVarsWithin(const ZaUnlockedMapping &mapping, int count);
/// The same for the body maps of the body and, with recurse, of every body
/// below it.
bool checkSubtreeSysVarsWithin(const ZaGenericBody &body,
                               const ZaUnlockedMapping &mapping, bool recurse,
                               int count);
/// Whether frames of count values may join the motion: it has no frames or
/// holds frames of count values. Else pushes "Frames of %d system variables
/// cannot join a motion of %d variables." and answers false.
bool checkFrameWidth(const ZaMotion &motion, int count);

} // namespace zarig

#endif // LW_RIG_RETARGET_ZAMOTIONCHECKS_H
