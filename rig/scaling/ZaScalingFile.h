//===- rig/scaling/ZaScalingFile.h - Scaling file helpers -------*- C++ -*-===//
//
// The parts of the scaling file that stand outside a scaling set: its title,
// the check of the title and version lines, and the writing of one line of
// three numbers in the file's field layout. The set reads and writes whole
// files (ZaBodyScalingSet::read, write, load, save in
// rig/scaling/ZaBodyScaling.h).
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_SCALING_ZASCALINGFILE_H
#define LW_RIG_SCALING_ZASCALINGFILE_H

#include "toolkit/text/ZtStr.h"

#include <iosfwd>

/// "Kel Graphic Scaling File".
extern const ZtStr scalingFileTitle;

/// Reads the title line (at most 79 characters, its first 24 the title)
/// and the "v" line, whose number must be 1.0; the rest of that line is
/// skipped. True with the version in *version (when given); false after
/// pushing the reason.
bool readScalingHeader(std::istream &in, float *version);

/// readScalingHeader on the file at path; "Unable to open file \"%s\"."
/// when it does not open.
bool readScalingHeaderOfFile(const char *path, float *version);

/// Writes the three values, each right-aligned in a field of 15 characters
/// in the stream's current float format, with nothing between them; a value
/// that fills its field gets a blank before it, so neighbours never touch.
/// A value that is not finite writes nothing and fails the stream. The
/// stream's flags are left as they were.
void writeScalingVector(std::ostream &out, float x, float y, float z);

#endif // LW_RIG_SCALING_ZASCALINGFILE_H
