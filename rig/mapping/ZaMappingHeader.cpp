//===- rig/mapping/ZaMappingHeader.cpp - The mapping file header ----------===//
//
//   header := title-line version-line
//   title-line   := the 24 characters of the title, then any text
//   version-line := one character (normally "v"), then a number whose
//                   integer part is 1
//
// Two checks: one over a stream, which reads the mapping on from there,
// and one over a C file, which only tells whether a file is a mapping.
//
//===----------------------------------------------------------------------===//

#include "rig/mapping/ZaUnlockedMapping.h"

#include "rig/mapping/ZaMappingKeywords.h"
#include "toolkit/streams/ZtStreamNumbers.h"
#include "toolkit/system/ZtFileServices.h"
#include "toolkit/text/ZtStatus.h"

#include <cmath>
#include <cstring>
#include <istream>

using namespace zarig;

const ZtStr mappingFileTitle(kMappingTitle);

namespace {

/// The longest title line the stream check reads.
constexpr int kTitleLineLimit = 80;
/// The buffer of the C file check's first line.
constexpr int kFileTitleLimit = 30;

/// Reads one line of at most limit characters without its line feed; false
/// for a longer line or a line without a line feed.
bool readBoundedLine(std::istream &in, int limit, char *line) {
  int n = 0;
  for (;;) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof())
      return false;
    if (c == '\n')
      break;
    if (n == limit)
      return false;
    line[n++] = char(c);
  }
  line[n] = '\0';
  return true;
}

bool titleMatches(const char *line) {
  return std::strncmp(line, kMappingTitle, kMappingTitleLength) == 0;
}

bool versionSupported(double version) {
  if (std::floor(version) == 1.0)
    return true;
  ztError("Unsupported datafile version %.2f.  Application uses version %.2f.",
          version, kMappingVersion);
  return false;
}

} // namespace

bool ZaUnlockedMapping::checkHeader(std::istream &in) {
  char line[kTitleLineLimit + 1];
  if (!readBoundedLine(in, kTitleLineLimit, line)) {
    ztError("Error reading file.");
    return false;
  }
  if (!titleMatches(line)) {
    ztError("Invalid datafile header id.");
    return false;
  }
  in.get();
  double version = 0.0;
  if (!zt::extractNumber(in, version)) {
    ztError("Unable to read datafile version number.");
    return false;
  }
  return versionSupported(version);
}

bool ZaUnlockedMapping::checkHeaderOfFile(std::FILE *file) {
  char line[kFileTitleLimit];
  if (!file || !std::fgets(line, kFileTitleLimit, file) || std::ferror(file)) {
    ztError("Unable to read file.");
    return false;
  }
  if (!titleMatches(line)) {
    ztError("Invalid datafile header id.");
    return false;
  }
  // The version is on the next line, also after a long title line.
  if (!std::strchr(line, '\n'))
    for (int c = std::fgetc(file); c != EOF && c != '\n';)
      c = std::fgetc(file);
  float version = 0.0f;
  if (std::fscanf(file, "%*c%f", &version) < 1 || std::ferror(file)) {
    ztError("Unable to read datafile version number.");
    return false;
  }
  return versionSupported(version);
}

bool ZaUnlockedMapping::checkHeaderOfFile(const char *path) {
  std::FILE *file = openCFile(path ? path : "", "r");
  if (!file) {
    ztError("Unable to open file '%s'.", path ? path : "");
    return false;
  }
  const bool ok = checkHeaderOfFile(file);
  std::fclose(file);
  if (!ok) {
    ztError("Unable to validate datafile header.");
    ztError("Invalid datafile.");
  }
  return ok;
}
