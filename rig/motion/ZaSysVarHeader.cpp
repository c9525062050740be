//===- rig/motion/ZaSysVarHeader.cpp - Headers and the frame loop ---------===//
//
//   file   := title-line "v" version [LF] body
//   title  := "Kel System Variable File"          (kind 1, text body)
//           | "Kel System Variable File Binary"   (kind 2, binary body)
//
// The title must match exactly; the prediction title only has to begin
// the line. The character before the version is taken whatever it is, and
// a binary header also takes the one after it (its line feed). Any version
// whose integer part is 1 is read the same way.
//
// The frame loop of both bodies appends each frame as it reads, checks it
// against the ids read before (a repeated id stops the read) and asks for
// cancelling every 20 frames; the fractions are computed after a complete
// read only.
//
//===----------------------------------------------------------------------===//

#include "rig/motion/ZaFrameIdSet.h"
#include "rig/motion/ZaMotion.h"
#include "rig/motion/ZaSysVarFile.h"
#include "rig/motion/ZaSysVarKeywords.h"
#include "toolkit/streams/ZtStreamNumbers.h"
#include "toolkit/text/ZtStatus.h"

#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>

namespace {

constexpr int kCancelPollInterval = 20;

/// The first line, at most 79 characters; false after "Error reading
/// file.".
bool readTitleLine(std::istream &is, char (&line)[zarig::kHeaderLineLimit]) {
  if (is.getline(line, sizeof line, '\n'))
    return true;
  ztError("Error reading file.");
  return false;
}

/// The character before the version, the version, and with lineFeed the
/// character after it; then the check of its integer part against
/// expected.
bool readVersion(std::istream &is, bool lineFeed, float expected,
                 float *version) {
  double number = 0.0;
  char c = 0;
  const bool read = is.get(c) && zt::extractNumber(is, number) &&
                    !std::isinf(float(number)) && (!lineFeed || is.get(c));
  if (!read) {
    ztError("Unable to read datafile version number.");
    return false;
  }
  const float v = float(number);
  if (std::floor(v) != std::floor(expected)) {
    ztError("Unsupported datafile version %.2f.  Application uses version "
            "%.2f.",
            double(v), double(expected));
    return false;
  }
  if (version)
    *version = v;
  return true;
}

} // namespace

bool readSysVarHeader(std::istream &is, float *version, int *kind) {
  if (kind)
    *kind = 0;
  char line[zarig::kHeaderLineLimit];
  if (!readTitleLine(is, line))
    return false;
  int k = 0;
  if (std::strcmp(line, zarig::kSysVarBinaryTitle) == 0)
    k = zarig::kBinaryKind;
  else if (std::strcmp(line, zarig::kSysVarTextTitle) == 0)
    k = zarig::kTextKind;
  if (k == 0) {
    ztError("Invalid datafile header id.");
    return false;
  }
  if (!readVersion(is, k == zarig::kBinaryKind, zarig::kSysVarVersion, version))
    return false;
  if (kind)
    *kind = k;
  return true;
}

bool readPredictionHeader(std::istream &is, float *version) {
  char line[zarig::kHeaderLineLimit];
  if (!readTitleLine(is, line))
    return false;
  const std::size_t n = sizeof zarig::kSysVarPredictionTitle - 1;
  if (std::strncmp(line, zarig::kSysVarPredictionTitle, n) != 0) {
    ztError("Invalid datafile header id.");
    return false;
  }
  return readVersion(is, false, zarig::kSysVarPredictionVersion, version);
}

void ZaMotion::writeHeader(std::ostream &os, int kind) const {
  os << (kind == zarig::kTextKind ? zarig::kSysVarTextTitle
                                  : zarig::kSysVarBinaryTitle)
     << '\n';
  if (os.fail()) {
    ztError("Unable to write data file id.");
    return;
  }
  os.setf(std::ios_base::fixed, std::ios_base::floatfield);
  os.setf(std::ios_base::left, std::ios_base::adjustfield);
  const std::streamsize precision = os.precision(2);
  os << 'v' << zarig::kSysVarVersion << '\n';
  os.precision(precision);
  if (os.fail())
    ztError("Unable to write data file version.");
}

void ZaMotion::writeBody(std::ostream &os, int kind) const {
  if (kind == zarig::kTextKind)
    writeText(os);
  else if (kind == zarig::kBinaryKind)
    writeBinary(os);
}

void ZaMotion::write(std::ostream &os) const {
  if (!zarig::checkWritableMotion(*this, fileKind))
    return;
  writeHeader(os, fileKind);
  writeBody(os, fileKind);
}

void ZaMotion::read(std::istream &is) {
  if (!readSysVarHeader(is, nullptr, &fileKind)) {
    ztError("Unable to validate datafile header.");
    ztError("Not a valid Kel System Variable File.");
    return;
  }
  readBody(is, fileKind);
}

void ZaMotion::readBody(std::istream &is, int kind) {
  if (kind == zarig::kTextKind)
    readText(is);
  else if (kind == zarig::kBinaryKind)
    readBinary(is);
}

//===--- The frame loop ---------------------------------------------------===//

void ZaMotion::readFrame(std::istream &is, int index, bool hasTimecode,
                         int frameSize) {
  if (fileKind != zarig::kTextKind && fileKind != zarig::kBinaryKind) {
    ztError("Invalid system variable file kind %d.", fileKind);
    return;
  }
  readFrameOfKind(is, fileKind, index, hasTimecode, frameSize);
}

bool ZaMotion::readFrameOfKind(std::istream &is, int kind, int index,
                               bool hasTimecode, int frameSize) {
  if (index < 0 || index > frames.count()) {
    ztError("Invalid frame index %d.", index);
    return false;
  }
  ZaFrame *frame = new ZaFrame();
  const bool read =
      kind == zarig::kBinaryKind
          ? frame->readBinary(is, numSysVars, hasTimecode, frameSize)
          : frame->readText(is, numSysVars);
  if (!read) {
    if (index == 0)
      ztError("Unable to read first frame.");
    else
      ztError("Unable to read frame.  Last successfully read frame was %d.",
              frames[index - 1]->frameId);
    delete frame;
    return false;
  }
  if (readIdSet && !readIdSet->insert(frame->frameId, frames, index)) {
    ztError("Duplicate frame #%d in file.", frame->frameId);
    delete frame;
    return false;
  }
  if (index == frames.count()) {
    insertAt(index, frame);
  } else {
    delete frames[index];
    frames[index] = frame;
  }
  return true;
}

void ZaMotion::readFrames(std::istream &is, int kind, int count,
                          bool hasTimecode, int frameSize) {
  readIdSet = new zarig::FrameIdSet();
  for (int i = 0; i < count; ++i) {
    if (!readFrameOfKind(is, kind, i, hasTimecode, frameSize) ||
        ((i + 1) % kCancelPollInterval == 0 && ztCheckCancel())) {
      clear();
      return;
    }
  }
  delete readIdSet;
  readIdSet = nullptr;
  computeTimecodeFractions();
}
