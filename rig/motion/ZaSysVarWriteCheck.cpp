//===- rig/motion/ZaSysVarWriteCheck.cpp - What a file can hold -----------===//
//
// A motion is written only when the file reads back into the same motion:
// the readers refuse frame ids outside 1 to 10,000,000, repeated ids and
// master timecodes whose parts are out of range, and read every frame with
// numSysVars values. The text format also needs tag names of one token,
// tag values on one line and finite values; a binary record holds at most
// 255 tags, a tag block of 65,535 bytes and 2^31 - 1 bytes in all. The
// check runs before the first byte is written and names the frame at
// fault.
//
//===----------------------------------------------------------------------===//

#include "rig/motion/ZaFrameIdSet.h"
#include "rig/motion/ZaMotion.h"
#include "rig/motion/ZaSysVarFile.h"
#include "rig/motion/ZaSysVarKeywords.h"
#include "rig/motion/ZaSysVarRecords.h"
#include "toolkit/streams/ZtTextOut.h"
#include "toolkit/text/ZtStatus.h"

#include <climits>
#include <cmath>
#include <string>

namespace {

bool checkMasterTimecode(const ZaFrame &frame) {
  if (frame.masterTimecode.isNull())
    return true;
  ZtTimecodeParts parts;
  unpackTimecode(frame.masterTimecode.value(), parts);
  if (timecodePartsValid(parts))
    return true;
  ztError("Frame %d has an invalid master timecode.", frame.frameId);
  return false;
}

/// The text format's rules for one frame's values and tags.
bool checkTextFrame(const ZaFrame &frame) {
  for (int k = 0; k < frame.count(); ++k)
    if (!std::isfinite(float(frame[k]))) {
      ztError("Frame %d holds a value that is not finite (system variable "
              "%d).",
              frame.frameId, k + 1);
      return false;
    }
  if (!frame.tags)
    return true;
  for (ZtListIter<ZaFrameTag> it(*frame.tags); !it.atEnd(); it.next()) {
    const ZaFrameTag &tag = *it.data();
    const std::string id = std::to_string(frame.frameId);
    if (!isSingleToken(tag.name)) {
      ztError(ZtStr("The tag name \"") + tag.name + "\" of frame " +
              id.c_str() + " is not one token.");
      return false;
    }
    if (zt::holdsLineBreak(tag.value)) {
      ztError(ZtStr("The value of tag \"") + tag.name + "\" of frame " +
              id.c_str() + " holds a line break.");
      return false;
    }
  }
  return true;
}

/// The binary record's limits for one frame.
bool checkBinaryFrame(const ZaFrame &frame) {
  const int tags = zarig::tagCount(frame);
  if (tags > zarig::kMaxRecordTags) {
    ztError("Frame %d has %d tags; a binary frame holds at most %d.",
            frame.frameId, tags, zarig::kMaxRecordTags);
    return false;
  }
  const long long block = 1 + zarig::tagContentBytes(frame);
  if (block > zarig::kMaxTagBlock) {
    ztError("The tags of frame %d take %lld bytes; a binary frame holds at "
            "most %d.",
            frame.frameId, block, zarig::kMaxTagBlock);
    return false;
  }
  return true;
}

bool checkFrames(const ZaMotion &motion, int kind) {
  zarig::FrameIdSet ids;
  for (int i = 0; i < motion.frames.count(); ++i) {
    const ZaFrame &frame = *motion.frames[i];
    if (frame.frameId < zarig::kFirstFrameId ||
        frame.frameId > zarig::kLastFrameId) {
      ztError("Frame id %d lies outside %d to %d.", frame.frameId,
              zarig::kFirstFrameId, zarig::kLastFrameId);
      return false;
    }
    if (!ids.insert(frame.frameId, motion.frames, i)) {
      ztError("Duplicate frame #%d in motion.", frame.frameId);
      return false;
    }
    if (frame.count() != motion.numSysVars) {
      ztError("Frame %d holds %d values, but the motion has %d system "
              "variables.",
              frame.frameId, frame.count(), motion.numSysVars);
      return false;
    }
    if (!checkMasterTimecode(frame))
      return false;
    if (kind == zarig::kTextKind ? !checkTextFrame(frame)
                                 : !checkBinaryFrame(frame))
      return false;
  }
  return true;
}

} // namespace

namespace zarig {

bool checkWritableMotion(const ZaMotion &motion, int kind) {
  bool writable = kind == kTextKind || kind == kBinaryKind;
  if (!writable)
    ztError("Unable to write a motion of file kind %d (1 text, 2 binary).",
            kind);
  else if (motion.numSysVars < 0)
    ztError("Invalid number of system variables (%d).", motion.numSysVars);
  writable = writable && motion.numSysVars >= 0 && checkFrames(motion, kind);
  if (writable && kind == kBinaryKind &&
      frameRecordSize(motion) > std::int64_t(INT_MAX)) {
    ztError("The frames of the motion take %lld bytes each; a binary frame "
            "holds at most %d.",
            (long long)frameRecordSize(motion), INT_MAX);
    writable = false;
  }
  if (!writable)
    ztError("Unable to write motion.");
  return writable;
}

} // namespace zarig
