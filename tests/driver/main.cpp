//===- tests/driver/main.cpp - The lw-driver program ----------------------===//
//
//   lw-driver COMMAND ARGUMENTS
//
// Runs one library operation on real files. With no command, an unknown
// one or a wrong argument list it prints the usage text on standard error
// and ends with status 1. Otherwise it runs the command, reports the
// message list (when it holds anything) with ztReportStatus and ends with
// status 1 when any message was an error, else 0.
//
//===----------------------------------------------------------------------===//

#include "DriverCommands.h"

#include "toolkit/text/ZtStatus.h"

#include <cstring>
#include <ios>
#include <iostream>
#include <vector>

// Sets up the standard streams before main runs.
static std::ios_base::Init initMainUnit;

namespace {

/// The commands, one group per command file, in the order of the usage
/// text.
const std::vector<DriverCommand> kCommands = {
    // MappingCommands.cpp
    {"mapping-copy", "IN OUT [--keep-includes]", mappingCopy},
    {"mapping-merge", "A B BODY_OFFSET VAR_OFFSET OUT", mappingMerge},
    {"mapping-compact", "IN OUT", mappingCompact},
    {"mapping-compare", "A B [MODEL]", mappingCompare},
    {"mapping-locks", "IN ACTIVE IDS BODY VAR", mappingLocks},
    // MotionCommands.cpp
    {"motion-copy", "IN OUT [text|binary]", motionCopy},
    {"prediction-read", "IN OUT", predictionRead},
    {"motion-info", "IN", motionInfo},
    {"motion-has", "IN ID", motionHas},
    {"motion-dump", "IN", motionDump},
    {"motion-query", "IN OP ARGS", motionQuery},
    {"motion-edit", "IN OUT OP ARGS", motionEdit},
    // PoseCommands.cpp
    {"vertices", "MODEL", vertices},
    {"center-radius", "MODEL", centerRadius},
    {"localize", "MODEL OUT", localize},
    {"dominant", "MODEL OUT", dominant},
    {"flex-close", "MODEL ROOT_ID TOLERANCE OUT IDS", flexClose},
    {"flex", "MODEL TOLERANCE OUT IDS", flex},
    {"pose", "MODEL MAPPING MOTION FRAME_ID OUT", pose},
    {"masses", "MODEL MAPPING", masses},
    {"body-pose", "MODEL MAPPING MOTION FRAME_ID BODY_ID", bodyPose},
    {"world-tables", "MODEL MAPPING MOTION FRAME_ID", worldTables},
    {"set-pose",
     "MAPPING MOTION FRAME_ID BODY_ID rotation|translation X Y Z IDS", setPose},
    // ModelRigCommands.cpp
    {"scaling-copy", "IN OUT [--keep-includes]", scalingCopy},
    {"scaling-info", "IN [--keep-includes]", scalingInfo},
    {"combined-write", "MODEL MAPPING MOTION OUT [SCALING] [--keep-includes]",
     combinedWrite},
    {"combined-split", "IN PREFIX", combinedSplit},
    {"bake", "SOURCE_MODEL TARGET_MODEL MAPPING MOTION OUT_MAPPING OUT_MOTION",
     bake},
    {"match",
     "MODEL_A MAPPING_A MODEL_B MAPPING_B [--moved] [--lock-a IDS] "
     "[--lock-b IDS]",
     match},
    {"mapped-tops", "MODEL MAPPING", mappedTops},
    {"desc-edit", "IN OUT [OP [ARG...]]", descEdit},
};

int usage() {
  std::cerr << "usage: lw-driver COMMAND ARGUMENTS\n";
  for (const DriverCommand &command : kCommands)
    std::cerr << "  " << command.name << ' ' << command.synopsis << '\n';
  return 1;
}

const DriverCommand *findCommand(const char *name) {
  for (const DriverCommand &command : kCommands)
    if (std::strcmp(command.name, name) == 0)
      return &command;
  return nullptr;
}

bool anyError() {
  for (const ZtStatusMessage *m = ztStatus.head(); m; m = m->next())
    if (m->isError())
      return true;
  return false;
}

} // namespace

int main(int argc, char **argv) {
  const DriverCommand *command = argc > 1 ? findCommand(argv[1]) : nullptr;
  if (!command)
    return usage();
  const DriverArgs args(argc - 2, argv + 2);
  if (command->handler(args) == DriverStatus::Usage)
    return usage();
  std::cout.flush();
  const bool failed = anyError();
  if (ztStatus.hasMessages())
    ztReportStatus();
  return failed ? 1 : 0;
}
