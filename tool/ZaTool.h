//===- tool/ZaTool.h - The limbwright command line --------------*- C++ -*-===//
//
// The whole program as a user sees it:
//
//   limbwright [-e|-ez] <kel file> <new kel file> <bone material name>
//
// reads a model file, finds the bone material, creates the bones, writes
// the model as a model description and ends with exit status 0 or 1.
// Progress texts and reports go to standard error; standard output carries
// only the usage, version and notice texts when they are asked for. main
// calls zatool::limbwrightMain, so that tests can drive the same code.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOL_ZATOOL_H
#define LW_TOOL_ZATOOL_H

#include "toolkit/text/ZtStr.h"

#include <iosfwd>

/// Set by "-e" and "-ez": end bodies get a bone too. Nothing clears it.
extern bool endBodyBones;
/// Set by "-ez": that bone has zero length. Nothing clears it.
extern bool zeroLengthEndBones;

/// The argument unchanged when it holds a "/" anywhere, else the directory
/// followed by the argument.
ZtStr resolveModelPath(const char *argument, const ZtStr &directory);

/// The usage text.
void printUsage(std::ostream &out);
/// The version text, on standard output.
void printVersion();
/// The notice text, on standard output; it ends with an empty line.
void printNotice();

namespace zatool {

/// One run of the tool with the program's arguments (argv[0] is the
/// program's name); returns the exit status.
int limbwrightMain(int argc, const char *const *argv);

} // namespace zatool

#endif // LW_TOOL_ZATOOL_H
