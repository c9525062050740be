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

//===--- MappingCommands.cpp ----------------------------------------------===//

DriverStatus mappingCopy(const DriverArgs &args);
DriverStatus mappingMerge(const DriverArgs &args);
DriverStatus mappingCompact(const DriverArgs &args);
DriverStatus mappingCompare(const DriverArgs &args);
DriverStatus mappingLocks(const DriverArgs &args);

//===--- MotionCommands.cpp -----------------------------------------------===//

DriverStatus motionCopy(const DriverArgs &args);
DriverStatus predictionRead(const DriverArgs &args);
DriverStatus motionInfo(const DriverArgs &args);
DriverStatus motionHas(const DriverArgs &args);
DriverStatus motionDump(const DriverArgs &args);
DriverStatus motionQuery(const DriverArgs &args);
DriverStatus motionEdit(const DriverArgs &args);

//===--- PoseCommands.cpp -------------------------------------------------===//

DriverStatus vertices(const DriverArgs &args);
DriverStatus centerRadius(const DriverArgs &args);
DriverStatus localize(const DriverArgs &args);
DriverStatus dominant(const DriverArgs &args);
DriverStatus flexClose(const DriverArgs &args);
DriverStatus flex(const DriverArgs &args);
DriverStatus pose(const DriverArgs &args);
DriverStatus masses(const DriverArgs &args);
DriverStatus bodyPose(const DriverArgs &args);
DriverStatus worldTables(const DriverArgs &args);
DriverStatus setPose(const DriverArgs &args);

//===--- ModelRigCommands.cpp ---------------------------------------------===//

DriverStatus scalingCopy(const DriverArgs &args);
DriverStatus scalingInfo(const DriverArgs &args);
DriverStatus combinedWrite(const DriverArgs &args);
DriverStatus combinedSplit(const DriverArgs &args);
DriverStatus bake(const DriverArgs &args);
DriverStatus match(const DriverArgs &args);
DriverStatus mappedTops(const DriverArgs &args);
DriverStatus descEdit(const DriverArgs &args);

#endif // LW_TESTS_DRIVER_DRIVERCOMMANDS_H
