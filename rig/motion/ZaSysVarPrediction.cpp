//===- rig/motion/ZaSysVarPrediction.cpp - The prediction file ------------===//
//
//   file  := title-line "v" version frame
//   frame := 19 characters, id, rest-of-line LF   (the frame line)
//            any line LF
//            { value-line }                        (up to the end)
//
// The title line only has to begin with the prediction title. The number
// of value lines gives the variable count. The end of the input ends the
// values as expected; text that does not read as a value line ends them
// too (files from other programs may carry such trailing text), with a
// warning naming the line, so a frame cut short is never silent. Timecode
// and tags are not read.
//
//===----------------------------------------------------------------------===//

#include "rig/motion/ZaMotion.h"
#include "rig/motion/ZaSysVarFile.h"
#include "rig/motion/ZaSysVarKeywords.h"
#include "rig/motion/ZaSysVarTextLines.h"
#include "toolkit/text/ZtStatus.h"

#include <climits>
#include <istream>
#include <vector>

namespace {

/// The file line of value line k: after the title, the version, the frame
/// line and the second line.
constexpr int kLinesBeforeValues = 4;

} // namespace

bool ZaFrame::readPrediction(std::istream &is) {
  clear();
  int id = 0;
  if (!zarig::readFrameIdField(is, &id)) {
    ztError("Error reading file.");
    return false;
  }
  if (id < zarig::kFirstFrameId || id > zarig::kLastFrameId) {
    ztError("Invalid frame id %d.", id);
    return false;
  }
  frameId = id;
  for (int i = 0; i < 2; ++i)
    if (!zarig::skipLine(is)) {
      ztError("Unexpected end of file encountered.");
      return false;
    }
  std::vector<float> values;
  for (int k = 1; k < INT_MAX; ++k) {
    float value = 0.0f;
    const zarig::ValueLine read = zarig::readValueLine(is, k, &value);
    if (read == zarig::ValueLine::Read) {
      values.push_back(value);
      continue;
    }
    if (read == zarig::ValueLine::Unreadable)
      ztWarning("The values of the prediction end at line %lld, before the "
                "end of the file.",
                k + (long long)kLinesBeforeValues);
    if (read == zarig::ValueLine::Refused) {
      zarig::pushValueLineFailure(k);
      clear();
      return false;
    }
    break;
  }
  zarig::setFrameValues(*this, values);
  return true;
}

void ZaMotion::readPredictionFrame(std::istream &is) {
  clear();
  ZaFrame *frame = new ZaFrame();
  if (!frame->readPrediction(is)) {
    ztError("Unable to read frame.");
    delete frame;
    return;
  }
  numSysVars = frame->count();
  insertAt(0, frame);
}

void ZaMotion::readPrediction(std::istream &is) {
  if (!readPredictionHeader(is, nullptr)) {
    ztError("Unable to validate datafile header.");
    ztError("Not a valid Kel System Variable Prediction File.");
    return;
  }
  readPredictionFrame(is);
}
