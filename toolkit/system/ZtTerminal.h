//===- toolkit/system/ZtTerminal.h - Terminal window runner -----*- C++ -*-===//
//
// Shows the run of a shell command in a new terminal window ("rxvt") that
// stays open until the user presses Enter.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_SYSTEM_ZTTERMINAL_H
#define LW_TOOLKIT_SYSTEM_ZTTERMINAL_H

#include "toolkit/text/ZtStr.h"

/// Starts "rxvt" in the background with the window title and icon name
/// (when not null) and "-e sh -c" running the command, then
/// echo "Command COMPLETE" and a read. Does not wait for the window. Pushes
/// an error when "rxvt" is not on the search path or cannot be started.
void runInTerminal(const ZtStr &command, const ZtStr &title = ZtStr(),
                   const ZtStr &iconName = ZtStr());

#endif // LW_TOOLKIT_SYSTEM_ZTTERMINAL_H
