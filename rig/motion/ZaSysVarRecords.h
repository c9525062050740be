//===- rig/motion/ZaSysVarRecords.h - Binary motion records -----*- C++ -*-===//
//
// The binary system-variable file stores a motion after its header lines
// as big-endian records (integers most significant byte first, floats as
// their IEEE single-precision bits):
//
//   counts record   BE32 8, BE32 frame count, BE32 numSysVars
//   layout record   BE32 5, u8 hasTimecode, BE32 frameSize
//   frame records   frameSize bytes each, no length prefix:
//     BE32 id | [u8 present | 5 x u8 h m s f rate] | numSysVars x BE32 |
//     BE16 L | u8 tag count, (name NUL value NUL)... | zero padding
//
// The timecode fields are there only when hasTimecode (the five parts only
// when present is not 0). frameSize = 4 n + 5 + (6 with timecodes) + (2
// without tags, else M + 3), M being the largest tag content of a frame
// (the names and values with their zero bytes). A record holds at most
// 255 tags and a tag block of at most 65,535 bytes.
//
// Every record has the same size, so the frame-id scans read one record
// per frame without building frames. Lengths read from a file never size
// a buffer before the data arrives: bytes are read in bounded chunks.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_MOTION_ZASYSVARRECORDS_H
#define LW_RIG_MOTION_ZASYSVARRECORDS_H

#include <cstdint>
#include <iosfwd>
#include <vector>

class ZaFrame;
class ZaMotion;

/// The bytes of a record.
using ZaByteBuffer = std::vector<std::uint8_t>;

/// Reads n bytes into buffer; "Error reading %d bytes." when the stream
/// cannot deliver them (or n is negative).
bool readBytes(std::istream &is, ZaByteBuffer &buffer, int n);
/// Reads one length-prefixed record; false without a message when the
/// length does not read.
bool readRecord(std::istream &is, ZaByteBuffer &buffer);
/// The counts record.
bool readBinaryCounts(std::istream &is, int *frameCount, int *varCount);
/// The layout record: the hasTimecode byte and the frame size.
bool readBinaryFrameLayout(std::istream &is, int *hasTimecode, int *frameSize);
/// Reads the next frame record whole and gives its id; 0 after an error.
int readBinaryFrameId(std::istream &is, int frameSize);

namespace zarig {

/// The most significant byte first.
inline std::int32_t readBE32(const std::uint8_t *p) {
  return std::int32_t(std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 |
                      std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]));
}
inline int readBE16(const std::uint8_t *p) { return p[0] << 8 | p[1]; }
inline void writeBE32(std::uint8_t *p, std::uint32_t v) {
  p[0] = std::uint8_t(v >> 24);
  p[1] = std::uint8_t(v >> 16);
  p[2] = std::uint8_t(v >> 8);
  p[3] = std::uint8_t(v);
}

/// The largest number of tags a record holds, and of tag block bytes.
inline constexpr int kMaxRecordTags = 255;
inline constexpr int kMaxTagBlock = 65535;

/// The frame's tag content: the names and values with a zero byte each.
std::int64_t tagContentBytes(const ZaFrame &frame);
/// The number of tags of the frame.
int tagCount(const ZaFrame &frame);
/// The record size of the rule above, for the largest tag content M.
std::int64_t frameRecordSize(std::int64_t numSysVars, bool hasTimecode,
                             std::int64_t largestTags);
/// The record size of the motion's frames.
std::int64_t frameRecordSize(const ZaMotion &motion);

/// Fills the zeroed buffer of frameSize bytes with the frame's record;
/// false when the frame does not fit.
bool encodeFrameRecord(const ZaFrame &frame, std::uint8_t *buffer,
                       int frameSize, bool hasTimecode);
/// Fills the frame from the record's size bytes; false after pushing the
/// error of the field at fault.
bool decodeFrameRecord(ZaFrame &frame, const std::uint8_t *record, int size,
                       int n, bool hasTimecode);

} // namespace zarig

#endif // LW_RIG_MOTION_ZASYSVARRECORDS_H
