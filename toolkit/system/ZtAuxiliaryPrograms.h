//===- toolkit/system/ZtAuxiliaryPrograms.h - Auxiliary programs *- C++ -*-===//
//
// The lookup and launching of auxiliary programs installed beside the
// system: in the "bin" directory of the base directory or in the running
// program's own directory.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_SYSTEM_ZTAUXILIARYPROGRAMS_H
#define LW_TOOLKIT_SYSTEM_ZTAUXILIARYPROGRAMS_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/text/ZtStr.h"

/// The base directory followed by "bin/".
ZtStr binDirectory();
/// The base directory's "tcllib" with a trailing '/'.
ZtStr tcllibDirectory();
/// The base directory's "lib/tcl" when that is a directory, else "lib/tcl"
/// two levels above the running program; with a trailing '/'.
ZtStr libTclDirectory();

/// The directory that holds the named program: binDirectory, else the
/// running program's directory; the null string (after
/// "Couldn't find application <name>\n" on standard error) when neither
/// holds it.
ZtStr findApplication(const ZtStr &name);
/// The program's full path, or the null string when it is not found.
ZtStr applicationPath(const ZtStr &name);
/// binDirectory, then the running program's directory.
ZtDArray<ZtStr> applicationDirectories();

/// Runs the command line in the background through the system shell, its
/// first word taken as an auxiliary program found by findApplication.
/// Returns as soon as the shell has started it; a shell that cannot run or
/// fails writes "Couldn't execute <command line>\n" to standard error.
void launchApplication(const ZtStr &commandLine);

#endif // LW_TOOLKIT_SYSTEM_ZTAUXILIARYPROGRAMS_H
