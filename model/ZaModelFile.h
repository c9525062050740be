//===- model/ZaModelFile.h - The model file header --------------*- C++ -*-===//
//
// Every model file begins with the title line "Kel Graphic Model File" and
// a version line, "v" and a number. The header check reads both and accepts
// versions 1.00 to 2.00; the readers of the two model formats take the
// stream from where it stops. ZaModel::readVersion1 and
// ZaModel::writeVersion1 read and write the version-1 records.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAMODELFILE_H
#define LW_MODEL_ZAMODELFILE_H

#include <iosfwd>

namespace za {

/// The title line of every model file.
extern const char *const modelFileTitle;

/// Reads the title line (at most 79 characters; the title must begin with
/// it), the "v" and the version number into \p number, pushing the message
/// of the first step that fails; the range of versions is the caller's to
/// check. True with the stream standing after the number.
bool readModelTitleAndVersion(std::istream &is, double *number);

} // namespace za

/// The header check: readModelTitleAndVersion, then versions 1.00 to 2.00;
/// true with the version stored through \p version when it is not null.
/// A failure pushes its error.
bool readModelHeader(std::istream &is, float *version);

/// The header check on the file at \p path, read through the decompressor
/// its name asks for.
bool readModelHeaderOfFile(const char *path, float *version);

#endif // LW_MODEL_ZAMODELFILE_H
