//===- model/ZaModelHeader.cpp - The model file header --------------------===//
//
//   header := title-line "v" number
//
//===----------------------------------------------------------------------===//

#include "model/ZaModelFile.h"

#include "model/ZaModel.h"
#include "toolkit/streams/ZtCompIFStream.h"
#include "toolkit/streams/ZtStreamNumbers.h"
#include "toolkit/text/ZtStatus.h"

#include <istream>
#include <limits>

namespace {
// Checks that a stream opens with the model file title and a version from 1.0 to 2.0, and hands
// that version to the caller. readModelHeaderOfFile opens a path and passes the stream to
// readModelHeader, which gets the raw number from readModelTitleAndVersion and then applies the
// range check; the two ZaModel methods forward to these functions. A failure is reported through
// ztError and returned as false.
constexpr double oldestVersion = 1.0;
constexpr double newestVersion = 2.0;
} // namespace

namespace za {

const char *const modelFileTitle = "Kel Graphic Model File";

bool readModelTitleAndVersion(std::istream &is, double *number) {
  // Room for 79 characters and the terminating null; a longer first line makes getline fail, as
  // does an empty stream.
  char line[80];
  if (!is.getline(line, sizeof line, '\n')) {
    ztError("Unable to read from file.");
    return false;
  }
  if (ZtStr(modelFileTitle).comparePrefix(line) != 0) {
    ztError("Invalid datafile type.");
    return false;
  }
  char v = 0;
  if (!(is >> v)) {
    ztError("Unable to read version identifier.");
    return false;
  }
  if (v != 'v') {
    ztError("Version identifier not found.");
    return false;
  }
  if (!zt::extractNumber(is, *number)) {
    ztError("Unable to read datafile version number.");
    return false;
  }
  return true;
}

} // namespace za

bool readModelHeader(std::istream &is, float *version) {
  double number = 0.0;
  if (!za::readModelTitleAndVersion(is, &number))
    return false;
  // Both limits are accepted. The test runs on the double, before narrowing: 2.00000001 is refused
  // although it would round to 2.0 as a float.
  if (number > newestVersion || number < oldestVersion) {
    ztError("Unsupported datafile version %.2f. Application supports "
            "versions %.2f through %.2f.",
            number, oldestVersion, newestVersion);
    return false;
  }
  // Written on success alone; a caller that just wants the check passes null.
  if (version)
    *version = float(number);
  return true;
}

bool readModelHeaderOfFile(const char *path, float *version) {
  ZtCompIFStream is;
  if (path)
    is.open(ZtStr(path));
  if (!path || !is) {
    ztError("Unable to open '%s'.", path ? path : "");
    return false;
  }
  bool accepted = readModelHeader(is, version);
  if (is.compressed()) // let the decompressor finish before closing
    is.ignore(std::numeric_limits<std::streamsize>::max());
  return accepted;
}

bool ZaModel::readHeaderVersion(std::istream &is, float *version) {
  return readModelHeader(is, version);
}

bool ZaModel::readHeaderVersionOfFile(const char *path, float *version) {
  return readModelHeaderOfFile(path, version);
}
