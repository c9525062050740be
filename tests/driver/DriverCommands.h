//===- tests/driver/DriverCommands.h - The driver's commands ----*- C++ -*-===//
//
// The handlers of lw-driver's commands, one group per command file. Each
// reads its files with the library's readFile, writes with writeFile, and
// prints its results as ResultLines; the library's messages stay on the
// message list for main to report.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TESTS_DRIVER_DRIVERCOMMANDS_H
#define LW_TESTS_DRIVER_DRIVERCOMMANDS_H

#include "DriverSupport.h"

#endif // LW_TESTS_DRIVER_DRIVERCOMMANDS_H
