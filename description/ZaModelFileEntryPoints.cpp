//===- description/ZaModelFileEntryPoints.cpp - Reading model files -------===//
//
//   model file := title LF "v" version records
//   version    := 1.00 up to below 2.00 (version-1 records)
//               | 2.00                   (description items)
//
//===----------------------------------------------------------------------===//

#include "description/ZaModelFileEntryPoints.h"

#include "description/ZaMDImport.h"
#include "description/ZaMDKeywords.h"
#include "description/ZaMDModel.h"
#include "model/ZaBodyObjList.h"
#include "model/ZaModel.h"
#include "model/ZaModelFile.h"
#include "toolkit/streams/ZtCompIFStream.h"
#include "toolkit/system/ZtDirectories.h"
#include "toolkit/system/ZtPath.h"
#include "toolkit/text/ZtStatus.h"

// Reads a model by the version in its header and writes it by way of a description. readFile opens
// the file and passes the stream to readStream, which checks the header and picks the reader;
// errors travel through the shared status. The functions for bodies read into a temporary model
// and convert it only when no error is pending, so a failed read adds nothing to the caller's
// list.
void ZaModel::readFile(const char *path) {
  zamd::readModelFile(path, false, [this](std::istream &in, const ZtStr &base) {
    readStream(in, base);
  });
}

void ZaModel::readStream(std::istream &in, const ZtStr &baseDirectory) {
  // Clearing comes before the header check, so a stream with a bad header does not leave the
  // former model in place.
  clear();
  float version = 0.0f;
  if (!readModelHeader(in, &version)) {
    ztError("File is not a valid %s.", zamd::kTitle);
    return;
  }
  fileVersion = version;
  // A 1.50 file goes on to readVersion1 and a 2.00 file is read as a description. The first reader
  // reports by pending status, the second by its result.
  if (version >= float(zamd::kVersion)) {
    if (!zamd::readIntoModel(in, baseDirectory, *this))
      clear();
    return;
  }
  readVersion1(in);
  if (ztStatus.hasError())
    clear();
}

void ZaModel::writeFile(const char *path) const {
  zamd::writeModelFile(*this, path);
}

namespace zamd {

std::unique_ptr<ZaMDModel> writeModelFile(const ZaModel &model,
                                          const char *path) {
  auto description = std::make_unique<ZaMDModel>();
  description->fromModel(model, true);
  if (ztStatus.hasError()) {
    ztError("Unable to convert to kel format v2.0.");
    return nullptr;
  }
  // A failed write shows only in the status; the description is returned all the same.
  description->writeFile(path);
  return description;
}

} // namespace zamd

bool readFileVersion(const char *path, float *version) {
  ZtCompIFStream in;
  in.open(path ? path : "");
  if (in.fail())
    return false;
  const bool valid = readVersionLine(in, version);
  // A decompressor is let run to its end before the stream is closed.
  if (in.compressed()) {
    // The gcount test accepts the last, short chunk: with 1500 bytes left, the reads give 1024,
    // then 476 with the stream failed, then 0, which ends the loop.
    char chunk[1024];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
      continue;
  }
  return valid;
}

void readBodyObjects(ZaBodyObjList &list, const char *path) {
  ZaModel model;
  model.readFile(path);
  if (!ztStatus.hasError())
    model.toBodyObjects(list);
}

void readBodyObjects(ZaBodyObjList &list, std::istream &in) {
  ZaModel model;
  model.readStream(in, modelDirectory());
  if (!ztStatus.hasError())
    model.toBodyObjects(list);
}
