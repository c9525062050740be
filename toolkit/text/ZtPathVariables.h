//===- toolkit/text/ZtPathVariables.h - Stored path variables ---*- C++ -*-===//
//
// Stored paths: a writer that stores a path first folds the data directory
// at its front into "$", the name of the data-directory variable and "/"
// (unexpandVariable), and a reader expands the "$" references of the paths
// it reads (expandVariables), so data files can move with their data
// directory.
//
// Only the directory variables of the system are expanded, so a file cannot
// copy any other environment value into the files the tool writes.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTPATHVARIABLES_H
#define LW_TOOLKIT_TEXT_ZTPATHVARIABLES_H

#include "toolkit/text/ZtStr.h"

namespace zt {

/// True for the names of the directory variables that stored paths may
/// refer to (MORLE_DATA_DIR, KEL_DATA_DIR, OV_DATA_DIR, MORLE_DIR, KEL_DIR,
/// OV_DIR, HOME, M_CONFIG_DIR, M_VOLUME_DIR, MORLE_TESSORA_DIR,
/// KEL_TESSORA_DIR).
bool isPathVariableName(const char *name);

} // namespace zt

/// A copy of text in which every reference, a "$" followed by a variable
/// name that ends at "/", a blank, a tab, a form feed, a line feed or the
/// end, is replaced by the variable's value when the name is a directory
/// variable that is set. Other references stay as written. The text is
/// scanned once: inserted values are not expanded again.
ZtStr expandVariables(const ZtStr &text);

/// When the variable is set to a non-empty value that stands at the front
/// of text as whole path components (followed by "/" or the end), a copy in
/// which that value is replaced by "$", the name and "/", with every "//"
/// then made "/"; otherwise text unchanged. *done (when given) tells which.
ZtStr unexpandVariable(const ZtStr &text, const char *name,
                       bool *done = nullptr);

#endif // LW_TOOLKIT_TEXT_ZTPATHVARIABLES_H
