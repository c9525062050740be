//===- toolkit/text/ZtTimecode.h - Packed timecodes -------------*- C++ -*-===//
//
// Timecodes of motion data: a time of day in hours, minutes, seconds and
// frames with the frame rate they count at, packed into one 32-bit value.
// Free functions pack and unpack, convert between parts, frame numbers and
// seconds (with 29.97 drop-frame arithmetic), step by one frame, and write
// and parse the text form "hh:mm:ss:ff[.ffff][/rate]".
//
// Wherever a rate of 0 ("not given") would be divided by, or would bound the
// frames, the functions count at 30 frames per second.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTTIMECODE_H
#define LW_TOOLKIT_TEXT_ZTTIMECODE_H

#include "toolkit/text/ZtStr.h"

#include <cstdint>

/// A packed timecode: (hour * 108000 + minute * 1800 + second * 30 + frame)
/// * 31 + rate. The multipliers count 30 frames per second whatever the
/// rate; the rate (0 to 30, 0 meaning not given) is the remainder modulo 31.
using ZtTimecode = std::uint32_t;

/// The number of a timecode part; part p is stored at index p - 1 of
/// ZtTimecodeParts.
enum ZtTimecodePart : int {
  ZtTimecodeHour = 1,
  ZtTimecodeMinute = 2,
  ZtTimecodeSecond = 3,
  ZtTimecodeFrame = 4,
};

/// An unpacked timecode: hour, minute, second, frame and rate, in this order.
struct ZtTimecodeParts {
  std::int32_t value[5] = {0, 0, 0, 0, 0};

  /// The part at index i (0 hour ... 3 frame, 4 rate).
  std::int32_t &operator[](int i) { return value[i]; }
  std::int32_t operator[](int i) const { return value[i]; }

  std::int32_t &hour() { return value[0]; }
  std::int32_t &minute() { return value[1]; }
  std::int32_t &second() { return value[2]; }
  std::int32_t &frame() { return value[3]; }
  std::int32_t &rate() { return value[4]; }
  std::int32_t hour() const { return value[0]; }
  std::int32_t minute() const { return value[1]; }
  std::int32_t second() const { return value[2]; }
  std::int32_t frame() const { return value[3]; }
  std::int32_t rate() const { return value[4]; }
};

/// The standard rate codes (see timecodeRateName, timecodeRateFps).
enum ZtTimecodeRate : int {
  ZtTimecodeRate23_976 = 0,
  ZtTimecodeRate24 = 1,
  ZtTimecodeRate25 = 2,
  ZtTimecodeRate29_97 = 3,
  ZtTimecodeRate29_97DropFrame = 4,
  ZtTimecodeRate30 = 5,
};

//===--- Packing and parts ------------------------------------------------===//

ZtTimecode packTimecodeValues(int hour, int minute, int second, int frame,
                              int rate);
void packTimecode(const ZtTimecodeParts &parts, ZtTimecode *out);
void unpackTimecode(const ZtTimecode *timecode, ZtTimecodeParts &parts);
/// The stored rate (the value modulo 31).
int timecodeRate(const ZtTimecode *timecode);

/// The part number 1 to 4 for a loop index 0 to 3; anything else aborts.
int timecodePartAt(int i);
/// The index 0 to 3 of part 1 to 4; anything else aborts.
int timecodePartIndex(int part);
/// 23, 59, 59 or rate - 1 (29 for rate 0); 0 for numbers above 4. Part 0
/// (or below) is a programming error and aborts.
int timecodePartMaximum(int part, int rate);
/// "hour", "minute", "second" or "frame"; "" above 4; aborts like
/// timecodePartMaximum.
const char *timecodePartName(int part);
bool timecodePartValid(const ZtTimecodeParts &parts, int part);
bool timecodePartsValid(const ZtTimecodeParts &parts);

//===--- Conversions ------------------------------------------------------===//

/// The parts of frame number n (a negative n counts back from one day);
/// the rate is stored in the parts.
void framesToTimecodeParts(ZtTimecodeParts &parts, int n, int rate,
                           bool dropFrame);
/// The frame number of the parts.
int timecodePartsToFrames(const ZtTimecodeParts &parts, int rate,
                          bool dropFrame);
double timecodePartsToSeconds(const ZtTimecodeParts &parts, int rate);
/// Seconds from b to a, each at its own stored rate, folded into +-12 hours.
double timecodeDifference(ZtTimecode a, ZtTimecode b);
/// Seconds from b to a, both at rate, folded into +-12 hours.
double timecodeDifferenceAtRate(ZtTimecode a, ZtTimecode b, int rate);
/// The timecode n frames later (n may be negative), at its own rate.
ZtTimecode addFramesToTimecode(const ZtTimecode *timecode, int n);
void secondsToTimecodeParts(ZtTimecodeParts &parts, int rate, double seconds);
/// One frame later, with carries; the hour wraps after 23.
void incrementTimecode(ZtTimecodeParts &parts, int rate);
/// One frame earlier, with borrows; the hour wraps below 0.
void decrementTimecode(ZtTimecodeParts &parts, int rate);
/// Carries parts that exceed their range once into the next larger part;
/// the hour wraps.
void normalizeTimecodeParts(ZtTimecodeParts &parts, int rate);
/// Mixes the positions (a, fractionA) and (b, fractionB), b being the frame
/// after a when they differ, with weight t.
void blendFramePosition(ZtTimecode *outFrame, float *outFraction, ZtTimecode a,
                        ZtTimecode b, float fractionA, float fractionB,
                        float t);

//===--- Text -------------------------------------------------------------===//

/// "hh:mm:ss:ff" (";" before the frames with dropFrame), then the fraction
/// to four decimals unless it is -1, then "/rate" with withRate and a rate
/// above 0.
ZtStr timecodePartsToText(const ZtTimecodeParts &parts, bool dropFrame,
                          bool withRate, float fraction);
ZtStr timecodePartsToPlainText(const ZtTimecodeParts &parts, bool withRate);
ZtStr timecodeToText(const ZtTimecode *timecode, bool dropFrame, bool withRate,
                     float fraction);
ZtStr timecodeToPlainText(const ZtTimecode *timecode, bool withRate);
void timecodeToText(ZtStr &out, ZtTimecode timecode, bool dropFrame,
                    bool withRate, float fraction);
void timecodeToPlainText(ZtStr &out, ZtTimecode timecode, bool withRate);

/// Parses a timecode text into parts; *fraction is -1 without a fraction.
/// Messages are pushed on the process-wide list only when report is set.
/// On failure the parts read so far are filled.
bool parseTimecodePartsWithFraction(const ZtStr &text, ZtTimecodeParts &parts,
                                    float *fraction, bool *dropFrame,
                                    bool report);
bool parseTimecodeWithFraction(const ZtStr &text, ZtTimecode *out,
                               float *fraction, bool *dropFrame, bool report);
bool parseTimecodeParts(const ZtStr &text, ZtTimecodeParts &parts, bool report);
bool parseTimecode(const ZtStr &text, ZtTimecode *out, bool report);

//===--- Rate codes -------------------------------------------------------===//

/// The frames per second of a rate code; 0 for unknown codes.
float timecodeRateFps(int code);
/// The name of a rate code ("23.976" ... "30"); null for unknown codes.
ZtStr timecodeRateName(int code);

#endif // LW_TOOLKIT_TEXT_ZTTIMECODE_H
