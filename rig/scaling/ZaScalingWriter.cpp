//===- rig/scaling/ZaScalingWriter.cpp - Writing scaling files ------------===//
//
//   Kel Graphic Scaling File
//   v1.00
//   then per scaling, in ascending body id, numbers right-aligned in
//   fields of 15 characters, decimals fixed with 6 digits:
//                 0              0         <body id>
//        <weighted body id>
//        <rotation row 0>                              (three per line)
//        <rotation row 1>
//        <rotation row 2>
//        <scale factors>
//                 0                                    (child ids: none)
//   then per scaling:
//                 0         <body id>
//        <origin correction>
//   then per INCLUDE entry:
//   INCLUDE {
//     FILE_NAME: <path, the data directory folded into its variable>
//     BODY_ID_OFFSET: <offset>
//   }
//
// The numbers are formatted here, not by the stream, so whatever format a
// stream carries (a motion written before on the same stream leaves fixed
// notation and left adjustment on) the file is the same, and the stream's
// flags stay as they were.
//
//===----------------------------------------------------------------------===//

#include "rig/scaling/ZaBodyScaling.h"

#include "rig/scaling/ZaScalingFile.h"
#include "rig/scaling/ZaScalingKeywords.h"
#include "toolkit/streams/ZtOFStream.h"
#include "toolkit/streams/ZtTargetFile.h"
#include "toolkit/streams/ZtTextOut.h"
#include "toolkit/system/ZtDirectories.h"
#include "toolkit/system/ZtFileChecks.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>

using namespace zarig::scaling;

namespace {

/// The n characters of a number, right-aligned in its field; a number
/// that fills the field gets a blank before it.
void field(ZtTextOut &o, const char *text, int n) {
  static const char blanks[kFieldWidth + 1] = "               ";
  o.text(blanks, n < kFieldWidth ? kFieldWidth - n : 1);
  o.text(text, n);
}

void intField(ZtTextOut &o, int value) {
  char digits[16];
  std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
  field(o, digits, int(r.ptr - digits));
}

/// False, after failing the stream, when a value is not finite: no file
/// can carry it.
bool finite(ZtTextOut &o, float x, float y, float z) {
  if (std::isfinite(x) && std::isfinite(y) && std::isfinite(z))
    return true;
  o.stream().setstate(std::ios_base::failbit);
  return false;
}

/// A line of three decimals in the file's fixed notation.
bool vectorLine(ZtTextOut &o, float x, float y, float z) {
  if (!finite(o, x, y, z))
    return false;
  for (float value : {x, y, z}) {
    char digits[64]; // the widest float has 39 digits before the point
    std::to_chars_result r =
        std::to_chars(digits, digits + sizeof digits, double(value),
                      std::chars_format::fixed, kDecimals);
    field(o, digits, int(r.ptr - digits));
  }
  o.endLine();
  return true;
}

bool writeRecord(ZtTextOut &o, const ZaBodyScaling &s) {
  intField(o, 0);
  intField(o, 0);
  intField(o, s.bodyId);
  o.endLine();
  intField(o, s.weightedBodyId);
  o.endLine();
  for (int row = 0; row < 3; ++row)
    if (!vectorLine(o, s.rotation(row, 0), s.rotation(row, 1),
                    s.rotation(row, 2)))
      return false;
  if (!vectorLine(o, s.scaling.x, s.scaling.y, s.scaling.z))
    return false;
  intField(o, 0);
  o.endLine();
  return true;
}

bool writeCorrection(ZtTextOut &o, const ZaBodyScaling &s) {
  intField(o, 0);
  intField(o, s.bodyId);
  o.endLine();
  const ZtPoint &v = s.originCorrection;
  return vectorLine(o, v.x, v.y, v.z);
}

bool writeInclude(ZtTextOut &o, const ZaBodyScalingSet::Include &entry) {
  ZtStr path = entry.fileName;
  if (!path.isNull())
    path.unexpandVariable(dataDirVariableName());
  if (!zt::checkWritableItemValue(kFileName, path, zt::ValueRule::NoControl)) {
    o.stream().setstate(std::ios_base::failbit);
    return false;
  }
  o.open(0, kInclude);
  o.key(1, kFileName).text(path).endLine();
  o.key(1, kBodyIdOffset).number(entry.bodyIdOffset).endLine();
  o.close(0);
  return true;
}

} // namespace

void writeScalingVector(std::ostream &out, float x, float y, float z) {
  ZtTextOut o(out);
  if (!finite(o, x, y, z))
    return;
  for (float value : {x, y, z}) {
    std::ostringstream text;
    text.copyfmt(out);
    text.width(0);
    text << value;
    const std::string digits = text.str();
    field(o, digits.data(), int(digits.size()));
  }
}

void ZaBodyScalingSet::write(std::ostream &out) const {
  {
    ZtTextOut o(out);
    o.text(scalingFileTitle).endLine();
    o.text(kVersionLine).endLine();
  }
  out.flush();
  ZtTextOut o(out);
  for (const ZaBodyScaling *s : scalings)
    if (s && !writeRecord(o, *s))
      return;
  for (const ZaBodyScaling *s : scalings)
    if (s && !writeCorrection(o, *s))
      return;
  for (ZtListIter<Include *> it(includes); !it.atEnd(); it.next())
    if (!writeInclude(o, **it.data()))
      return;
}

void ZaBodyScalingSet::save(const char *path) const {
  if (path == nullptr)
    path = "";
  if (!checkWritableFile(path))
    return;
  ZtTargetFile target(path);
  if (!target.prepare()) {
    ztError("Unable to open \"%s\".", path);
    return;
  }
  ZtOFStream out(target.writePath());
  if (!out) {
    ztError("Unable to open \"%s\".", path);
    return;
  }
  ZtStatusMark mark;
  write(out);
  out.flush();
  const bool failed = mark.errorSince() || !out;
  out.close();
  if (failed || !out || !target.commit())
    ztError("Unable to save \"%s\".", path);
}
