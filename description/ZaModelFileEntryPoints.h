//===- description/ZaModelFileEntryPoints.h - Model files -------*- C++ -*-===//
//
// The one door through which a graphic model is read from a file: one
// header check and one version dispatch read a version-1 model file or a
// "v2.00" model description alike (ZaModel::readFile, ZaModel::readStream),
// and ZaModel::writeFile always writes a description. The functions here
// reuse the reading path for a file's version and for the bodies alone.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMODELFILEENTRYPOINTS_H
#define LW_DESCRIPTION_ZAMODELFILEENTRYPOINTS_H

#include "toolkit/text/ZtStr.h"

#include <functional>
#include <iosfwd>
#include <memory>

class ZaBodyObjList;
class ZaMDModel;
class ZaModel;

namespace zamd {

/// Opens the model file at path through the decompressing stream and hands
/// it to read with its base directory; closes it and pushes "Unable to read
/// '<path>'." above an error the read left. A file that cannot be opened
/// leaves the open's messages, or "Unable to open '<path>'.". An included
/// file must be a regular file that is not being read already.
void readModelFile(
    const char *path, bool included,
    const std::function<void(std::istream &, const ZtStr &)> &read);

/// ZaModel::writeFile of \p model to \p path, the description the model was
/// converted into handed back instead of freed (null when the conversion
/// failed): a program about to end may leave it to the end of the process.
std::unique_ptr<ZaMDModel> writeModelFile(const ZaModel &model,
                                          const char *path);

/// The directory against which the texture names of the file at path are
/// completed: the path's directory, "." when it has none.
ZtStr readBaseDirectory(const char *path);

} // namespace zamd

/// True when the file at path opens and begins with the header of a model
/// description (version 2.0), the version then in *version.
bool readFileVersion(const char *path, float *version);

/// Fills list with copies of the bodies of the model in the file at path,
/// or in the stream (texture names relative to the model directory).
void readBodyObjects(ZaBodyObjList &list, const char *path);
void readBodyObjects(ZaBodyObjList &list, std::istream &in);

#endif // LW_DESCRIPTION_ZAMODELFILEENTRYPOINTS_H
