//===- description/ZaMDStoredPath.cpp - Paths as the writer stores them ---===//

#include "description/ZaMDStoredPath.h"

#include "toolkit/system/ZtDirectories.h"

namespace zamd {

ZtStr writtenPath(const ZtStr &path) {
  ZtStr folded = path;
  folded.unexpandVariable(dataDirVariableName());
  return folded;
}

} // namespace zamd
