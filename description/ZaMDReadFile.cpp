//===- description/ZaMDReadFile.cpp - Reading a description file ----------===//
//
//   header := title LF space* "v" number
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDModel.h"

#include "description/ZaMDKeywords.h"
#include "description/ZaModelFileEntryPoints.h"
#include "model/ZaModelFile.h"
#include "toolkit/text/ZtStatus.h"

#include <cmath>
#include <istream>

// Brings a description from a file or stream into the model: readFile hands the stream and base
// directory to readStream, which lets parse run only once the title and version have been
// accepted.
bool readVersionLine(std::istream &in, float *version) {
  double number = 0.0;
  if (!za::readModelTitleAndVersion(in, &number))
    return false;
  // Together the tests pass only kVersion itself: if that is 2.0, 2.5 fails the first and 1.5,
  // with floor 1, the second.
  if (number > zamd::kVersion || std::floor(number) != zamd::kVersion) {
    ztError("Unsupported datafile version %.2f. Application supports version "
            "%.2f.",
            number, zamd::kVersion);
    return false;
  }
  if (version)
    *version = float(number);
  return true;
}

void ZaMDModel::readStream(std::istream &in, const ZtStr &baseDirectory,
                           bool resolve) {
  if (!readVersionLine(in)) {
    // Follows any more specific message already pushed by readVersionLine.
    ztError("File is not a valid %s.", zamd::kTitle);
    return;
  }
  parse(in, baseDirectory, resolve);
}

void ZaMDModel::readFile(const char *path, bool resolve) {
  zamd::readModelFile(path, true, [&](std::istream &in, const ZtStr &base) {
    readStream(in, base, resolve);
  });
}
