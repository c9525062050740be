//===- toolkit/system/ZtProcess.h - Process and machine facts ---*- C++ -*-===//
//
// Thin services about the process and the machine: the temporary directory,
// the text of a system error, whether a process is alive, the boot id, the
// processor count, the clock-tick rate with a sleep in ticks, and the user's
// names.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_SYSTEM_ZTPROCESS_H
#define LW_TOOLKIT_SYSTEM_ZTPROCESS_H

#include "toolkit/text/ZtStr.h"

/// The directory for temporary files: "/var/tmp".
const char *temporaryDirectory();

/// A copy of the system's description of an error number (at most 1023
/// characters); the caller frees it with free().
char *errorText(int errorNumber);
/// The system's description of an error number as a string.
ZtStr systemErrorText(int errorNumber);
/// Pushes the system's description of an error number as an error.
void pushErrorText(int errorNumber);

/// True when a signal could be sent to the process; false for a pid of 0 or
/// below.
bool processAlive(int pid);

/// Reads the first line of "/proc/sys/kernel/random/boot_id" (at most
/// size - 2 characters, a line end included) into buffer and returns the
/// number of characters read; 0 when nothing can be read.
int readBootId(char *buffer, int size);

/// The number of processors configured in the machine.
int processorCount();
/// The constant 64.
int fixedLimit();
/// The system's clock-tick rate.
long ticksPerSecond();
/// Sleeps n clock ticks; the system's result (0 on success).
int sleepTicks(long n);

/// False when the effective user has no entry in the user database;
/// otherwise writes the login name and the full-name field to the outputs
/// that are given and answers true.
bool currentUser(ZtStr *loginName = nullptr, ZtStr *fullName = nullptr);

#endif // LW_TOOLKIT_SYSTEM_ZTPROCESS_H
