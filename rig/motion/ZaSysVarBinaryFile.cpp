//===- rig/motion/ZaSysVarBinaryFile.cpp - Binary motion bodies -----------===//
//
//   body := counts-record layout-record { frame-record }   (frame count)
//
// The records are those of ZaSysVarRecords.h. The counts and the frame
// size read from a file size nothing: frames are appended as they read,
// and each record is read in bounded chunks.
//
//===----------------------------------------------------------------------===//

#include "rig/motion/ZaMotion.h"
#include "rig/motion/ZaSysVarFile.h"
#include "rig/motion/ZaSysVarKeywords.h"
#include "rig/motion/ZaSysVarRecords.h"
#include "toolkit/text/ZtStatus.h"

#include <climits>
#include <ostream>

namespace {

constexpr int kMostVariables = (INT_MAX - 7) / 4;

} // namespace

void ZaMotion::readBinary(std::istream &is) {
  clear();
  int count = 0, n = 0, hasTimecode = 0, frameSize = 0;
  bool read = readBinaryCounts(is, &count, &n);
  // A record holds at most 2^31 - 1 bytes, so no more variables than fit.
  if (read && (count < 0 || n < 0 || n > kMostVariables)) {
    ztError(count < 0 ? "Invalid frame count" : "Invalid variable count");
    read = false;
  }
  if (read) {
    numSysVars = n;
    read = readBinaryFrameLayout(is, &hasTimecode, &frameSize);
  }
  if (!read) {
    ztError("Unable to read stats.");
    clear();
    return;
  }
  readFrames(is, zarig::kBinaryKind, count, hasTimecode != 0, frameSize);
}

bool readCounts(std::istream &is, int *frameCount, int *varCount, int kind) {
  if (kind == zarig::kTextKind)
    return readTextCounts(is, frameCount, varCount);
  if (kind == zarig::kBinaryKind)
    return readBinaryCounts(is, frameCount, varCount);
  ztError("Invalid system variable file kind %d.", kind);
  return false;
}

namespace {

void writeCountsRecords(std::ostream &os, int frameCount, int numSysVars,
                        bool hasTimecode, int frameSize) {
  std::uint8_t records[4 * 3 + 4 + 5];
  std::uint8_t *p = records;
  zarig::writeBE32(p, 8);
  zarig::writeBE32(p + 4, std::uint32_t(frameCount));
  zarig::writeBE32(p + 8, std::uint32_t(numSysVars));
  p += 12;
  zarig::writeBE32(p, 5);
  p[4] = hasTimecode ? 1 : 0;
  zarig::writeBE32(p + 5, std::uint32_t(frameSize));
  os.write(reinterpret_cast<const char *>(records), sizeof records);
}

} // namespace

void ZaMotion::writeBinary(std::ostream &os) const {
  if (!zarig::checkWritableMotion(*this, zarig::kBinaryKind))
    return;
  const bool hasTimecode = this->hasTimecode(zarig::kMasterTimecode);
  const int frameSize = int(zarig::frameRecordSize(*this));
  writeCountsRecords(os, frames.count(), numSysVars, hasTimecode, frameSize);
  // The buffer only with frames: a motion without any may count more
  // variables than memory holds.
  ZaByteBuffer record;
  for (const ZaFrame *frame : frames) {
    record.assign(std::size_t(frameSize), 0);
    if (zarig::encodeFrameRecord(*frame, record.data(), frameSize, hasTimecode))
      os.write(reinterpret_cast<const char *>(record.data()), frameSize);
    else
      os.setstate(std::ios_base::failbit);
    if (os.fail()) {
      ztError("Unable to write frame %d.", frame->frameId);
      return;
    }
  }
}
