//===- toolkit/system/ZtSearchPath.h - The search path ----------*- C++ -*-===//
//
// The search for a program on PATH that runs before any external program is
// started.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_SYSTEM_ZTSEARCHPATH_H
#define LW_TOOLKIT_SYSTEM_ZTSEARCHPATH_H

#include "toolkit/text/ZtStr.h"

/// Walks PATH for a regular, executable file of that name. Only absolute
/// components count (empty and relative ones are skipped). True when found;
/// *path (when given) then receives the full name.
bool findInPath(const char *name, ZtStr *path = nullptr);

/// The first component of PATH, "/" and the name that is a regular file with
/// its owner-execute bit set; the null string when there is none.
ZtStr whichCommand(const char *name);

#endif // LW_TOOLKIT_SYSTEM_ZTSEARCHPATH_H
