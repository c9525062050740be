//===- description/ZaMDReadFile.cpp - Reading a description file ----------===//
//
//   header := title LF space* "v" number
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDModel.h"

#include "description/ZaMDKeywords.h"
#include "description/ZaModelFileEntryPoints.h"
#include "toolkit/text/ZtStatus.h"

#include <cmath>
#include <istream>

namespace {

/// The longest first line that can be read, its line feed included.
constexpr int kTitleLineLimit = 80;

} // namespace

bool readVersionLine(std::istream &in, float *version) {
  char line[kTitleLineLimit];
  if (!in.getline(line, kTitleLineLimit)) {
    ztError("Unable to read from file.");
    return false;
  }
  if (ZtStr(zaMD::kTitle).comparePrefix(line) != 0) {
    ztError("Invalid datafile type.");
    return false;
  }
  char v = 0;
  if (!(in >> v)) {
    ztError("Unable to read version identifier.");
    return false;
  }
  if (v != 'v') {
    ztError("Version identifier not found.");
    return false;
  }
  double number = 0.0;
  if (!(in >> number)) {
    ztError("Unable to read datafile version number.");
    return false;
  }
  if (number > zaMD::kVersion || std::floor(number) != zaMD::kVersion) {
    ztError("Unsupported datafile version %.2f. Application supports version "
            "%.2f.",
            number, zaMD::kVersion);
    return false;
  }
  if (version)
    *version = float(number);
  return true;
}

void ZaMDModel::readStream(std::istream &in, const ZtStr &baseDirectory,
                           bool resolve) {
  if (!readVersionLine(in)) {
    ztError("File is not a valid %s.", zaMD::kTitle);
    return;
  }
  parse(in, baseDirectory, resolve);
}

void ZaMDModel::readFile(const char *path, bool resolve) {
  readModelFile(path, true, [&](std::istream &in, const ZtStr &base) {
    readStream(in, base, resolve);
  });
}
