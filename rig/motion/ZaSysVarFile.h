//===- rig/motion/ZaSysVarFile.h - System-variable files --------*- C++ -*-===//
//
// A motion is stored in a system-variable file: the text format (readable
// and editable by hand), the binary format (fixed-size big-endian frame
// records, see ZaSysVarRecords.h) or, for reading only, the prediction
// file (one frame in the text layout). Every file starts with a title line
// and the version line "v1.00"; any version from 1.00 up to below 2.00 is
// read the same way. Files are opened through the compression-aware
// streams, so any of them may be stored compressed.
//
// The functions by path open their own stream and close it before they
// return. Failures are pushed on the process-wide message list, the most
// general message newest ("Unable to read file '...'." above its cause).
// A failed read leaves the motion empty; saving never leaves a partial
// file, and an existing file stays as it was when a save fails.
//
// Costs: loading and saving are linear in the file; the frame-id scans
// read a few short lines or one fixed-size record per frame without
// building frames.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_MOTION_ZASYSVARFILE_H
#define LW_RIG_MOTION_ZASYSVARFILE_H

#include <iosfwd>

class ZaMotion;
class ZtIntArray;

//===--- Headers and counts on streams ------------------------------------===//

/// Reads and checks the header of a text or binary motion file; gives the
/// version and the kind (1 text, 2 binary). *kind is set to 0 first.
bool readSysVarHeader(std::istream &is, float *version, int *kind);
/// The same for a prediction file, whose title line only has to begin with
/// the title.
bool readPredictionHeader(std::istream &is, float *version);
/// The two count lines of a text body; false after pushing an error.
bool readTextCounts(std::istream &is, int *frameCount, int *varCount);
/// readTextCounts for kind 1, readBinaryCounts for kind 2.
bool readCounts(std::istream &is, int *frameCount, int *varCount, int kind);
/// The id of the next text frame, skipping the rest of it (its lines may be
/// of any length); 0 after an error.
int readTextFrameId(std::istream &is, int varCount);

//===--- By path ----------------------------------------------------------===//

/// Writes the motion in its fileKind through a new file beside the target,
/// which replaces the target only after the whole write, flush and close
/// succeeded.
void saveMotion(const ZaMotion &motion, const char *path);
/// Reads a text or binary motion file into the motion.
void loadMotion(ZaMotion &motion, const char *path);
/// Reads a prediction file into the motion.
void loadPrediction(ZaMotion &motion, const char *path);
/// The two counts of a text or binary file, without reading its frames.
void inspectSysVarFile(const char *path, int *frameCount, int *varCount);
/// The header check alone; the outputs mean something only on true.
bool readSysVarFileHeader(const char *path, float *version, int *kind);
/// Whether the file has a valid prediction header (its messages stay
/// pending when not).
bool isPredictionFile(const char *path);
/// The frame ids of a text or binary file in file order; after an error
/// the entries not read are 0, up to the frame count but at most
/// 10,000,000 entries.
void sysVarFileFrameIds(const char *path, ZtIntArray &out);
/// Whether the file has a frame with that id; the scan stops at the first
/// greater id.
bool sysVarFileHasFrame(const char *path, int id);

namespace zarig {

/// Whether the motion can be written in kind so that it reads back; pushes
/// an error naming the frame at fault when not.
bool checkWritableMotion(const ZaMotion &motion, int kind);

} // namespace zarig

#endif // LW_RIG_MOTION_ZASYSVARFILE_H
