//===- rig/scaling/ZaScalingReader.cpp - Reading scaling files ------------===//
//
//   file        := title-line version-line [records corrections] includes
//   title-line  := "Kel Graphic Scaling File" text LF   (79 characters at most)
//   version     := "v" number rest-of-line
//   records     := record { record }
//   record      := int int body-id LF weighted-body-id row row row factors
//                  child-count { child-id } rest-of-line
//   corrections := int body-id LF vector { int body-id vector }
//   includes    := { "INCLUDE" "{" { FILE_NAME: path
//                                   | BODY_ID_OFFSET: int } "}" }
//   row, factors, vector := number number number
//
// A digit after the version line starts the records; a header line of two
// integers instead of three ends them. There is one correction vector per
// record, each naming a body that has one. Reading stops at the first
// failure, the message of its field below the more general ones.
//
//===----------------------------------------------------------------------===//

#include "rig/scaling/ZaBodyScaling.h"

#include "model/ZaRecordFields.h"
#include "rig/scaling/ZaScalingFile.h"
#include "rig/scaling/ZaScalingKeywords.h"
#include "toolkit/streams/ZtItemLoop.h"
#include "toolkit/streams/ZtStreamNumbers.h"
#include "toolkit/streams/ZtTextOut.h"
#include "toolkit/text/ZtPathVariables.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>

using namespace zarig::scaling;

namespace {

/// Counts the integers at the start of line, as scanning "%d" after "%d"
/// would, storing at most max of them (saturated to 64 bits).
int leadingIntegers(const char *line, std::int64_t *values, int max) {
  int count = 0;
  const char *p = line;
  while (count < max) {
    while (std::isspace(static_cast<unsigned char>(*p)))
      ++p;
    const bool negative = *p == '-';
    const char *digits = *p == '-' || *p == '+' ? p + 1 : p;
    if (!std::isdigit(static_cast<unsigned char>(*digits)))
      break;
    std::int64_t value = 0;
    for (p = digits; std::isdigit(static_cast<unsigned char>(*p)); ++p)
      value =
          value > (INT64_MAX - 9) / 10 ? INT64_MAX : value * 10 + (*p - '0');
    values[count++] = negative ? -value : value;
  }
  return count;
}

bool endsInBackslash(const ZtStr &text) {
  return text.length() > 0 && text.cStr()[text.length() - 1] == '\\';
}

/// Pushes "Invalid value for" the key as written; false.
bool invalidValue(const ZtTaggedItem &item) {
  ztError(ZtStr("Invalid value for ") + item.key + ".");
  return false;
}

const char *const rowNames[3] = {"first", "second", "third"};

} // namespace

namespace zarig {

/// The sections of one scaling file, read into a cleared set.
class ScalingReader {
public:
  ScalingReader(ZaBodyScalingSet &set, std::istream &in) : set_(set), in_(in) {}

  /// The record and correction sections, when a digit starts them. False
  /// when reading ends with an error.
  bool readRecords();
  /// The INCLUDE blocks up to the end of the input.
  bool readIncludes() {
    return zt::forEachItem(
        in_, [this](const ZtTaggedItem &item) { return readInclude(item); });
  }

private:
  enum class HeaderLine { End, Record, Corrections, Failed };

  /// Reads a record header line into id (the record's body id, or for
  /// Corrections the body id of the first vector).
  HeaderLine readHeaderLine(std::int64_t &id);
  bool readRecord(std::int64_t id);
  bool readRow(ZaBodyScaling &s, int row);
  bool readFactors(ZaBodyScaling &s);
  bool readChildren(ZaBodyScaling &s);
  bool readCorrections(std::int64_t id);
  bool readInclude(const ZtTaggedItem &item);

  /// Three numbers, each read as double and kept as float.
  bool readThree(float *v) {
    for (int i = 0; i < 3; ++i)
      za::readFloat(in_, v[i]);
    return bool(in_);
  }

  ZaBodyScalingSet &set_;
  std::istream &in_;
  int records_ = 0;
};

bool ScalingReader::readRecords() {
  set_.scalingCount = 0;
  in_ >> std::ws;
  if (!std::isdigit(in_.peek()))
    return true;
  for (;;) {
    std::int64_t id = 0;
    switch (readHeaderLine(id)) {
    case HeaderLine::End:
      if (records_ == 0)
        return true;
      set_.clear();
      ztError("Unexpected end of file.");
      return false;
    case HeaderLine::Failed:
      return false;
    case HeaderLine::Corrections:
      // The slots end at the highest body id already.
      set_.scalingCount = records_;
      return readCorrections(id);
    case HeaderLine::Record:
      if (!readRecord(id))
        return false;
      ++records_;
    }
  }
}

ScalingReader::HeaderLine ScalingReader::readHeaderLine(std::int64_t &id) {
  char line[kMaxLineLength + 1];
  in_.getline(line, sizeof line);
  if (in_.eof()) // a line cut off by the end counts as the end
    return HeaderLine::End;
  if (in_.fail()) {
    ztError("Scaling record header line is longer than %d characters.",
            kMaxLineLength);
    return HeaderLine::Failed;
  }
  std::int64_t values[4];
  const int count = leadingIntegers(line, values, 4);
  if (count == 2 || count == 3) {
    id = values[count - 1];
    return count == 2 ? HeaderLine::Corrections : HeaderLine::Record;
  }
  ztError("Expected two or three integers at the start of a scaling record, "
          "found %d.",
          count);
  return HeaderLine::Failed;
}

bool ScalingReader::readRecord(std::int64_t id) {
  int weighted = 0;
  if (!zt::extractNumber(in_, weighted)) {
    ztError("Error reading file.");
    ztError("Could not read other body id.");
    return false;
  }
  if (id < 1 || id > ZaBodyScalingSet::kMaxBodyId) {
    set_.clear();
    ztError("Invalid body id %lld or number of bodies does not match number "
            "in mapping.",
            (long long)id);
    return false;
  }
  auto s = std::make_unique<ZaBodyScaling>();
  s->bodyId = int(id);
  s->weightedBodyId = weighted;
  for (int row = 0; row < 3; ++row)
    if (!readRow(*s, row))
      return false;
  if (!readFactors(*s))
    return false;
  ZaBodyScaling &stored = *s;
  set_.store(s.release());
  if (!readChildren(stored))
    return false;
  in_.ignore(kRestOfLine, '\n');
  return true;
}

bool ScalingReader::readRow(ZaBodyScaling &s, int row) {
  float v[3];
  if (!readThree(v)) {
    ztError("Unable to read the %s row of the rotation matrix for body %d",
            rowNames[row], s.bodyId);
    return false;
  }
  const double sum =
      double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2];
  const float length = std::sqrt(float(sum));
  if (std::fabs(length - 1.0f) >= kRowTolerance) {
    ztWarning("The scaling rotation matrix for body %d was not normalized in "
              "the scaling file.",
              s.bodyId);
    if (sum == 0.0) {
      ztError("Unable to normalize the %s row of the rotation matrix for "
              "body %d.",
              rowNames[row], s.bodyId);
      return false;
    }
    // A length beyond a float's range, or below it, is taken in double.
    const bool single = length > 0.0f && std::isfinite(length);
    for (float &e : v)
      e = single ? e / length : float(e / std::sqrt(sum));
  }
  for (int c = 0; c < 3; ++c)
    s.rotation(row, c) = v[c];
  return true;
}

bool ScalingReader::readFactors(ZaBodyScaling &s) {
  float v[3];
  if (!readThree(v)) {
    ztError("Unable to read scaling vector for body %d.", s.bodyId);
    return false;
  }
  for (float &f : v)
    if (std::fabs(f) < kSmallestFactor)
      f = kSmallestFactor;
  s.scaling = ZtPoint(v[0], v[1], v[2]);
  return true;
}

bool ScalingReader::readChildren(ZaBodyScaling &s) {
  int count = 0;
  if (!zt::extractNumber(in_, count)) {
    ztError("Unable to read number of child bodies for body %d.", s.bodyId);
    return false;
  }
  if (count <= 0)
    return true;
  // One id at a time: the count read does not size anything.
  ZtArray<int> ids;
  for (int i = 0; i < count; ++i) {
    int child = 0;
    if (!zt::extractNumber(in_, child)) {
      ztError("Unable to read child body id for scaling of body %d.", s.bodyId);
      return false;
    }
    ids.setSize(i + 1);
    ids[i] = child;
  }
  if (!s.childBodyIds)
    s.childBodyIds = new ZtArray<int>();
  *s.childBodyIds = ids;
  return true;
}

bool ScalingReader::readCorrections(std::int64_t id) {
  for (int vectors = 0;;) {
    ZaBodyScaling *s = id >= 0 && id < set_.scalings.count()
                           ? set_.scalings[int(id)]
                           : nullptr;
    if (!s) {
      set_.clear();
      ztError("Unable to locate body id %lld for origin to origin correction "
              "vector.",
              (long long)id);
      return false;
    }
    float v[3];
    if (!readThree(v)) {
      ztError("Unable to read origin to origin correction vector.");
      return false;
    }
    s->originCorrection = ZtPoint(v[0], v[1], v[2]);
    if (++vectors == records_)
      return true;
    int unused = 0, next = 0;
    if (!zt::extractNumber(in_, unused) || !zt::extractNumber(in_, next) ||
        in_.eof()) {
      ztError("Expected %d origin to origin correction vectors but there are "
              "only %d.",
              records_, vectors);
      ztError("Unexpected end of file.");
      return false;
    }
    id = next;
  }
}

bool ScalingReader::readInclude(const ZtTaggedItem &item) {
  if (item.simple || !item.is(kInclude)) {
    ztError(ZtStr("Unexpected key word ") + item.key + ".");
    return false;
  }
  ZtStatusMark mark;
  ZtStr fileName;
  int offset = 0;
  const bool ended = zt::forEachItem(item.value, [&](const ZtTaggedItem &key) {
    if (key.is(kFileName)) {
      // No file name holds a control character, nor ends in the backslash
      // that only a value continued by an empty line can end in (and that
      // could not be written again).
      if (zt::holdsControl(key.value) || endsInBackslash(key.value))
        return invalidValue(key);
      fileName = expandVariables(key.value);
      return true;
    }
    if (key.is(kBodyIdOffset)) {
      ZtStr text = key.value;
      return text.readInt(&offset) || invalidValue(key);
    }
    ztError(ZtStr("Unexpected key word \"") + key.key + "\".");
    return false;
  });
  if (ended && fileName.isNull())
    ztError("No FILE_NAME specified.");
  if (mark.errorSince()) {
    ztError(ZtStr("Unable to read ") + item.key + " section.");
    return false;
  }
  set_.addInclude(fileName, offset);
  return true;
}

} // namespace zarig

void ZaBodyScalingSet::read(std::istream &in, bool resolve) {
  if (!readScalingHeader(in, nullptr)) {
    ztError("Unable to validate datafile header.");
    ztError("Invalid datafile.");
    return;
  }
  clear();
  zarig::ScalingReader reader(*this, in);
  if (reader.readRecords() && reader.readIncludes() && resolve)
    resolveIncludes();
}
