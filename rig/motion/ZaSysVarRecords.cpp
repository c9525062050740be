//===- rig/motion/ZaSysVarRecords.cpp - Binary motion records -------------===//
//
//   record        := BE32 length, length bytes
//   counts        := record (BE32 frame count, BE32 variable count, ...)
//   layout        := record (u8 hasTimecode, BE32 frameSize, ...)
//   frame-record  := BE32 id [u8 present [u8 h m s f rate]]
//                    { BE32 value } BE16 L tag-block padding
//   tag-block     := u8 n { name NUL value NUL }              (n times)
//
// A frame record is read whole and then taken apart field by field; a
// field that does not fit in what is left gives its message, and the rest
// of the record is not looked at. A tag block longer than the bytes left
// is no error: the frame then has no tags.
//
//===----------------------------------------------------------------------===//

#include "rig/motion/ZaSysVarRecords.h"

#include "rig/motion/ZaFrame.h"
#include "rig/motion/ZaMotion.h"
#include "rig/motion/ZaSysVarKeywords.h"
#include "toolkit/text/ZtStatus.h"

#include <cstring>
#include <istream>
#include <ostream>

namespace {

/// Bytes are read at most this many at a time, so that a length from a
/// file sizes nothing beyond what the file holds.
constexpr std::size_t kReadChunk = 1 << 16;

} // namespace

// Appends to buffer in steps and returns true only when exactly n bytes arrived. For n = 0 the
// loop never runs, so the call succeeds with an empty buffer whatever the stream's state; a
// negative n goes straight to the error.
bool readBytes(std::istream &is, ZaByteBuffer &buffer, int n) {
  buffer.clear();
  if (n >= 0) {
    std::size_t have = 0;
    const std::size_t want = std::size_t(n);
    while (have < want && is.good()) {
      const std::size_t step =
          want - have < kReadChunk ? want - have : kReadChunk;
      // Grows by one chunk only after the previous one was filled. For n = 150000 the steps are
      // 65536, 65536 and 18928 bytes, so a huge length over a short file costs at most one spare
      // chunk.
      buffer.resize(have + step);
      is.read(reinterpret_cast<char *>(buffer.data() + have),
              std::streamsize(step));
      // A short read sets the stream's fail and end bits, which ends the loop; gcount still tells
      // how many bytes of the last step are real.
      have += std::size_t(is.gcount());
    }
    // Cuts off the unfilled tail of the last step, so after a failure buffer holds just the bytes
    // that were delivered.
    buffer.resize(have);
    if (have == want)
      return true;
  }
  ztError("Error reading %d bytes.", n);
  return false;
}

bool readRecord(std::istream &is, ZaByteBuffer &buffer) {
  std::uint8_t length[4];
  if (!is.read(reinterpret_cast<char *>(length), 4))
    return false;
  const int n = zarig::readBE32(length);
  // A zero length is a valid, empty record. The callers' size checks then report which field is
  // absent.
  if (n == 0) {
    buffer.clear();
    return true;
  }
  // A length with its top bit set is negative here and fails in readBytes, with a message, unlike
  // a length that cannot be read.
  return readBytes(is, buffer, n);
}

bool readBinaryCounts(std::istream &is, int *frameCount, int *varCount) {
  ZaByteBuffer record;
  if (!readRecord(is, record)) {
    ztError("Unexpected end of file.");
    return false;
  }
  // The sizes are tested in field order, so the message names the first field that does not fit.
  // Bytes after the eighth are ignored, and the outputs are set only on success.
  if (record.size() < 4) {
    ztError("Unable to read number of frames.");
    return false;
  }
  if (record.size() < 8) {
    ztError("Unable to read number of system variables.");
    return false;
  }
  *frameCount = zarig::readBE32(record.data());
  *varCount = zarig::readBE32(record.data() + 4);
  return true;
}

bool readBinaryFrameLayout(std::istream &is, int *hasTimecode, int *frameSize) {
  ZaByteBuffer record;
  if (!readRecord(is, record)) {
    ztError("Unexpected end of file.");
    return false;
  }
  if (record.empty()) {
    ztError("Unable to read existence of timecode.");
    return false;
  }
  if (record.size() < 5) {
    ztError("Unable to read frame size.");
    return false;
  }
  *hasTimecode = record[0];
  *frameSize = zarig::readBE32(record.data() + 1);
  return true;
}

// Consumes the full record even though only its first four bytes matter, which leaves the stream
// at the start of the next one. The error result 0 lies below kFirstFrameId.
int readBinaryFrameId(std::istream &is, int frameSize) {
  ZaByteBuffer record;
  if (!readBytes(is, record, frameSize))
    return 0;
  if (record.size() < 4) {
    ztError("Unable to read frame id.");
    return 0;
  }
  return zarig::readBE32(record.data());
}

//===--- Frame records ----------------------------------------------------===//

namespace zarig {

std::int64_t tagContentBytes(const ZaFrame &frame) {
  std::int64_t bytes = 0;
  if (frame.tags)
    for (ZtListIter<ZaFrameTag> it(*frame.tags); !it.atEnd(); it.next())
      bytes += it.data()->name.length() + 1 + it.data()->value.length() + 1;
  return bytes;
}

int tagCount(const ZaFrame &frame) {
  return frame.tags ? frame.tags->count() : 0;
}

// Example: 3 variables, timecodes and a largest tag content of 5 give 12 + 5 + 6 + 8 = 31 bytes.
// encodeFrameRecord needs 4 + 1 + 5 + 12 + 2 + 6 = 30 of them, and the last stays zero.
std::int64_t frameRecordSize(std::int64_t numSysVars, bool hasTimecode,
                             std::int64_t largestTags) {
  return 4 * numSysVars + 5 + (hasTimecode ? 6 : 0) +
         (largestTags == 0 ? 2 : largestTags + 3);
}

std::int64_t frameRecordSize(const ZaMotion &motion) {
  std::int64_t largest = 0;
  // All records share one size, so the frame with the most tag bytes decides it for the whole
  // motion.
  for (const ZaFrame *frame : motion.frames) {
    const std::int64_t bytes = tagContentBytes(*frame);
    largest = bytes > largest ? bytes : largest;
  }
  return frameRecordSize(motion.numSysVars,
                         motion.hasTimecode(zarig::kMasterTimecode), largest);
}

bool encodeFrameRecord(const ZaFrame &frame, std::uint8_t *buffer,
                       int frameSize, bool hasTimecode) {
  const bool present = hasTimecode && !frame.masterTimecode.isNull();
  // The block counts its own tag count byte, so its length is at least 1 even without tags. A
  // content of 299 bytes gives 300, stored as the bytes 1 and 44.
  const std::int64_t block = 1 + tagContentBytes(frame);
  const std::int64_t needed = 4 + (hasTimecode ? 1 : 0) + (present ? 5 : 0) +
                              4 * std::int64_t(frame.count()) + 2 + block;
  // Everything is checked before the first byte is written. The tag count has one byte and the
  // block length two, so larger numbers would be cut: 256 tags would be stored as 0.
  if (needed > frameSize || tagCount(frame) > kMaxRecordTags ||
      block > kMaxTagBlock)
    return false;
  std::uint8_t *p = buffer;
  writeBE32(p, std::uint32_t(frame.frameId));
  p += 4;
  if (hasTimecode) {
    *p++ = present ? 1 : 0;
    // Without a timecode the five parts are left out, not zeroed. The values move up and the
    // unused bytes become padding at the end.
    if (present) {
      ZtTimecodeParts parts;
      unpackTimecode(frame.masterTimecode.value(), parts);
      for (int i = 0; i < 5; ++i)
        *p++ = std::uint8_t(parts[i]);
    }
  }
  for (const ZaVar &value : frame) {
    const float f = value;
    std::uint32_t bits;
    // Copies the bit pattern, so the value survives exactly, with no numeric conversion.
    std::memcpy(&bits, &f, 4);
    writeBE32(p, bits);
    p += 4;
  }
  *p++ = std::uint8_t(block >> 8);
  *p++ = std::uint8_t(block);
  *p++ = std::uint8_t(tagCount(frame));
  if (frame.tags)
    for (ZtListIter<ZaFrameTag> it(*frame.tags); !it.atEnd(); it.next())
      for (const ZtStr *text : {&it.data()->name, &it.data()->value}) {
        std::memcpy(p, text->cStr(), std::size_t(text->length()));
        p += text->length() + 1; // the zero byte is the buffer's
      }
  return true;
}

namespace {

/// The master timecode: the present byte and the five parts.
bool decodeTimecode(ZaFrame &frame, const std::uint8_t *&p,
                    const std::uint8_t *end) {
  static const char *const missing[5] = {
      "Unable to read timecode (hour).", "Unable to read timecode (minute).",
      "Unable to read timecode (second).", "Unable to read timecode (frame).",
      "Unable to read timecode (frame_rate)."};
  if (p == end) {
    ztError("Unable to read existence of timecode.");
    return false;
  }
  if (*p++ == 0)
    return true;
  ZtTimecodeParts parts;
  for (int i = 0; i < 5; ++i) {
    if (p == end) {
      ztError("%s", missing[i]);
      return false;
    }
    parts[i] = *p++;
  }
  // Checked before packing, so masterTimecode is set only from valid parts.
  if (parts.rate() > 30 || !timecodePartsValid(parts)) {
    ztError("Invalid timecode %02d:%02d:%02d:%02d at rate %d.", parts.hour(),
            parts.minute(), parts.second(), parts.frame(), parts.rate());
    return false;
  }
  ZtTimecode timecode = 0;
  packTimecode(parts, &timecode);
  frame.masterTimecode.set(timecode);
  return true;
}

/// The tags of a tag block of L bytes.
bool decodeTags(ZaFrame &frame, const std::uint8_t *p, int length) {
  // Even a block without tags holds its count byte, so a length of 0 is an error, unlike a length
  // field that is absent.
  if (length == 0) {
    ztError("Unable to read the number of user tag values.");
    return false;
  }
  const std::uint8_t *end = p + length;
  const int n = *p++;
  for (int t = 0; t < n; ++t) {
    ZtStr texts[2];
    for (int k = 0; k < 2; ++k) {
      // The search stops at the block's end, so a text without its zero byte cannot run on into
      // the padding. For "ab" the size is 2 and p moves 3; an empty text moves it 1.
      const void *zero = std::memchr(p, 0, std::size_t(end - p));
      if (!zero) {
        ztError(k == 0 ? "Unable to read the user tag."
                       : "Unable to read the user value.");
        return false;
      }
      const int size = int(static_cast<const std::uint8_t *>(zero) - p);
      texts[k] = ZtStr(reinterpret_cast<const char *>(p), size);
      p += size + 1;
    }
    frame.setTag(texts[0], texts[1]);
  }
  return true;
}

} // namespace

bool decodeFrameRecord(ZaFrame &frame, const std::uint8_t *record, int size,
                       int n, bool hasTimecode) {
  const std::uint8_t *p = record, *end = record + size;
  if (size < 4) {
    ztError("Unable to read frame id.");
    return false;
  }
  const int id = readBE32(p);
  p += 4;
  if (id < kFirstFrameId || id > kLastFrameId) {
    ztError("Invalid frame id %d.", id);
    frame.clear();
    return false;
  }
  frame.frameId = id;
  if (hasTimecode && !decodeTimecode(frame, p, end)) {
    frame.clear();
    return false;
  }
  // Whether the values fit is known before any is stored.
  if (n > 0 && end - p < 4 * std::int64_t(n)) {
    ztError("Unable to read sys var value.");
    frame.clear();
    return false;
  }
  frame.setSize(n > 0 ? n : 0);
  for (ZaVar &value : frame) {
    const std::uint32_t bits = std::uint32_t(readBE32(p));
    float f;
    std::memcpy(&f, &bits, 4);
    new (&value) ZaVar(f);
    p += 4;
  }
  // A record that ends after its values is accepted as a frame without tags.
  if (end - p < 2)
    return true;
  const int length = readBE16(p);
  p += 2;
  if (end - p < length)
    return true;
  if (!decodeTags(frame, p, length)) {
    frame.clear();
    return false;
  }
  return true;
}

} // namespace zarig

bool ZaFrame::readBinary(std::istream &is, int n, bool hasTimecode,
                         int frameSize) {
  clear();
  ZaByteBuffer record;
  if (!readBytes(is, record, frameSize))
    return false;
  return zarig::decodeFrameRecord(*this, record.data(), int(record.size()), n,
                                  hasTimecode);
}

void ZaFrame::writeBinary(std::ostream &os, int frameSize,
                          bool hasTimecode) const {
  // Failure is reported through the stream's state alone. The test also comes before the size is
  // converted to unsigned, where a negative one would become enormous.
  if (frameSize <= 0) {
    os.setstate(std::ios_base::failbit);
    return;
  }
  ZaByteBuffer record(std::size_t(frameSize), 0);
  // The record is built in memory first, so a frame that does not fit writes nothing.
  if (!zarig::encodeFrameRecord(*this, record.data(), frameSize, hasTimecode)) {
    os.setstate(std::ios_base::failbit);
    return;
  }
  os.write(reinterpret_cast<const char *>(record.data()), frameSize);
}
