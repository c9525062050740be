//===- description/ZaMDStoredPath.h - Stored paths --------------*- C++ -*-===//
//
// A path written into a description (a texture NAME, an INCLUDE FILE_NAME)
// names the data directory through its variable, so the file moves with its
// data directory: a leading data directory becomes "$", the variable's name
// and "/". The reader expands such references again.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDSTOREDPATH_H
#define LW_DESCRIPTION_ZAMDSTOREDPATH_H

#include "toolkit/text/ZtStr.h"

namespace zamd {

/// The written form of a stored path: the data directory, where it stands
/// at the front as whole path components, folded into its variable (the
/// one dataDirVariableName names); the path unchanged otherwise.
ZtStr writtenPath(const ZtStr &path);

} // namespace zamd

#endif // LW_DESCRIPTION_ZAMDSTOREDPATH_H
