//===- rig/scaling/ZaScalingHeader.cpp - The scaling file header ----------===//
//
//   header := title-line "v" number rest-of-line
//
//===----------------------------------------------------------------------===//

#include "rig/scaling/ZaScalingFile.h"

#include "rig/scaling/ZaScalingKeywords.h"
#include "toolkit/streams/ZtStreamNumbers.h"
#include "toolkit/text/ZtStatus.h"

#include <cmath>
#include <cstring>
#include <fstream>

using namespace zarig::scaling;

// Checks the two opening lines of a scaling file, on an open stream or on a path. The title, the
// letter and the number are tested in that order, and the first failure ends the check, so the
// version is handed out only when all have passed. The stream is then left past the version line
// for the caller to read on.
const ZtStr scalingFileTitle(kTitle);

bool readScalingHeader(std::istream &in, float *version) {
  char line[kMaxLineLength + 1];
  // A title line of 80 characters or more fails the stream and is refused here, before its text is
  // compared.
  if (!in.getline(line, sizeof line)) {
    ztError("Unable to read from file.");
    return false;
  }
  if (std::strncmp(line, scalingFileTitle.cStr(), kTitleLength) != 0) {
    ztError("Invalid datafile header id.");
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
  if (!zt::extractNumber(in, number)) {
    ztError("Unable to read datafile version number.");
    return false;
  }
  // Together the tests admit only 1.0: 1.5 fails the first, 0.9 has floor 0 and fails the second,
  // and so does a NaN.
  if (number > kVersion || std::floor(number) != kVersion) {
    ztError("Unsupported datafile version %.2f. Application uses version %.2f.",
            number, kVersion);
    return false;
  }
  if (version)
    *version = float(number);
  in.ignore(kRestOfLine, '\n');
  return true;
}

bool readScalingHeaderOfFile(const char *path, float *version) {
  if (path == nullptr)
    path = "";
  std::ifstream in(path);
  if (!in) {
    ztError("Unable to open file \"%s\".", path);
    return false;
  }
  return readScalingHeader(in, version);
}
