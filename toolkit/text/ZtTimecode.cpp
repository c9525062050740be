//===- toolkit/text/ZtTimecode.cpp - Packed timecodes ---------------------===//
//
// Packing, parts, conversions and rate codes. The text form is in
// ZtTimecodeText.cpp.
//
//===----------------------------------------------------------------------===//

#include "toolkit/text/ZtTimecode.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::int64_t SecondsPerDay = 86400;

/// The rate that frames count at: a rate of 0 (not given) counts at 30.
int countingRate(int rate) { return rate >= 1 ? rate : 30; }

/// One day of frames at the counting rate.
std::int64_t framesPerDay(int rate) {
  // SecondsPerDay is 64 bits wide, so the product is computed in 64 bits as well.
  return countingRate(rate) * SecondsPerDay;
}

[[noreturn]] void invalidPart() {
  std::fputs("Invalid timecode part.\n", stderr);
  std::abort();
}

/// The parts of frame number n; n is brought into one day first when it is
/// negative.
void frameNumberToParts(ZtTimecodeParts &parts, std::int64_t n, int rate,
                        bool dropFrame) {
  const int counting = countingRate(rate);
  // % keeps the sign of n, so a negative remainder still needs one day added, while an exact
  // multiple is already 0. At 30, frame -1 becomes 2591999, which is 23:59:59:29.
  if (n < 0) {
    n %= framesPerDay(rate);
    if (n < 0)
      n += framesPerDay(rate);
  }
  // Frame 1799 gets nothing added and stays 0:59;29, while 1800 gets 2 and becomes 1802, or
  // 1:00;02. Frame 17982 gets 18 and becomes 18000, or 10:00;00. The 2 subtracted inside the
  // formula allows for the first minute of each ten, which keeps all 1800 frames.
  if (dropFrame) {
    // 17982 frames make ten minutes of 29.97 drop frame, 1798 one minute
    // after the first of each ten: put back the two frame numbers dropped
    // at the start of every minute except each tenth.
    n += 18 * (n / 17982) + 2 * ((n % 17982 - 2) / 1798);
  }
  const std::int64_t seconds = n / counting;
  parts.hour() = std::int32_t(seconds / 3600);
  parts.minute() = std::int32_t(seconds % 3600 / 60);
  parts.second() = std::int32_t(seconds % 60);
  parts.frame() = std::int32_t(n % counting);
  // The rate is stored as given, not as counted, so a rate of 0 stays "not given" when the parts
  // are packed again.
  parts.rate() = rate;
}

double partsToSeconds(const ZtTimecodeParts &parts, int rate) {
  // The rate is an argument rather than parts.rate(), so that timecodeDifferenceAtRate can
  // override the stored one. The frame is made a double first, as an integer division would lose
  // the fraction.
  return parts.hour() * 3600.0 + parts.minute() * 60.0 + parts.second() +
         double(parts.frame()) / countingRate(rate);
}

// Picks the shorter way round the clock: 23:59:59 minus 00:00:01 is 86398 seconds and becomes -2.
// A difference of exactly half a day keeps its sign.
double foldIntoDay(double seconds) {
  if (seconds > 43200.0)
    return seconds - 86400.0;
  if (seconds < -43200.0)
    return seconds + 86400.0;
  return seconds;
}

} // namespace

//===--- Packing and parts ------------------------------------------------===//

ZtTimecode packTimecodeValues(int hour, int minute, int second, int frame,
                              int rate) {
  // Unsigned arithmetic: out-of-range parts wrap instead of overflowing.
  return (std::uint32_t(hour) * 108000u + std::uint32_t(minute) * 1800u +
          std::uint32_t(second) * 30u + std::uint32_t(frame)) *
             31u +
         std::uint32_t(rate);
}

void packTimecode(const ZtTimecodeParts &parts, ZtTimecode *out) {
  *out = packTimecodeValues(parts.hour(), parts.minute(), parts.second(),
                            parts.frame(), parts.rate());
}

void unpackTimecode(const ZtTimecode *timecode, ZtTimecodeParts &parts) {
  // Undoes packTimecodeValues, where the rate is the lowest digit in base 31 and a second is 30
  // frames at every rate. 01:00:00:00 at 24 is 108000 * 31 + 24 = 3348024, which splits back into
  // 108000 and 24. A rate above 30 or a frame above 29 would carry into the next digit and not
  // come back.
  const std::uint32_t value = *timecode;
  const std::uint32_t frames = value / 31;
  parts.rate() = std::int32_t(value % 31);
  parts.hour() = std::int32_t(frames / 108000);
  parts.minute() = std::int32_t(frames % 108000 / 1800);
  parts.second() = std::int32_t(frames % 1800 / 30);
  parts.frame() = std::int32_t(frames % 30);
}

int timecodeRate(const ZtTimecode *timecode) { return int(*timecode % 31); }

int timecodePartAt(int i) {
  if (i < 0 || i > 3)
    std::abort();
  // Parts are numbered one above their index in ZtTimecodeParts, in the order hour, minute,
  // second, frame; timecodePartIndex is the inverse.
  return i + 1;
}

int timecodePartIndex(int part) {
  if (part < ZtTimecodeHour || part > ZtTimecodeFrame)
    std::abort();
  return part - 1;
}

int timecodePartMaximum(int part, int rate) {
  switch (part) {
  case ZtTimecodeHour:
    return 23;
  case ZtTimecodeMinute:
  case ZtTimecodeSecond:
    return 59;
  case ZtTimecodeFrame:
    return countingRate(rate) - 1;
  default:
    // A part below the hour aborts, while one above the frame gets a maximum of 0.
    // timecodePartName splits the cases the same way.
    if (part < ZtTimecodeHour)
      invalidPart();
    return 0;
  }
}

const char *timecodePartName(int part) {
  switch (part) {
  case ZtTimecodeHour:
    return "hour";
  case ZtTimecodeMinute:
    return "minute";
  case ZtTimecodeSecond:
    return "second";
  case ZtTimecodeFrame:
    return "frame";
  default:
    if (part < ZtTimecodeHour)
      invalidPart();
    return "";
  }
}

bool timecodePartValid(const ZtTimecodeParts &parts, int part) {
  // timecodePartIndex aborts on a part outside hour to frame, so just those four reach the
  // maximum. The limit for the frame comes from the rate stored in the parts.
  const int value = parts[timecodePartIndex(part)];
  return value >= 0 && value <= timecodePartMaximum(part, parts.rate());
}

bool timecodePartsValid(const ZtTimecodeParts &parts) {
  for (int i = 0; i < 4; ++i)
    if (!timecodePartValid(parts, timecodePartAt(i)))
      return false;
  return true;
}

//===--- Conversions ------------------------------------------------------===//

void framesToTimecodeParts(ZtTimecodeParts &parts, int n, int rate,
                           bool dropFrame) {
  frameNumberToParts(parts, n, rate, dropFrame);
}

int timecodePartsToFrames(const ZtTimecodeParts &parts, int rate,
                          bool dropFrame) {
  // Inverse of frameNumberToParts for valid parts. With drop frame, 1:00;02 is 1802 - 2 * (1 - 0)
  // = 1800, and 10:00;00 is 18000 - 2 * (10 - 1) = 17982.
  std::int64_t n = ((std::int64_t(parts.hour()) * 60 + parts.minute()) * 60 +
                    parts.second()) *
                       countingRate(rate) +
                   parts.frame();
  if (dropFrame) {
    // Two frames for every minute that is not a multiple of ten, counting
    // minutes as 1800 frames.
    n -= 2 * (n / 1800 - n / 18000);
  }
  return int(n);
}

double timecodePartsToSeconds(const ZtTimecodeParts &parts, int rate) {
  return partsToSeconds(parts, rate);
}

double timecodeDifference(ZtTimecode a, ZtTimecode b) {
  ZtTimecodeParts pa, pb;
  unpackTimecode(&a, pa);
  unpackTimecode(&b, pb);
  // Each side uses its own stored rate, so timecodes of different rates can be compared.
  return foldIntoDay(partsToSeconds(pa, pa.rate()) -
                     partsToSeconds(pb, pb.rate()));
}

double timecodeDifferenceAtRate(ZtTimecode a, ZtTimecode b, int rate) {
  ZtTimecodeParts pa, pb;
  unpackTimecode(&a, pa);
  unpackTimecode(&b, pb);
  return foldIntoDay(partsToSeconds(pa, rate) - partsToSeconds(pb, rate));
}

ZtTimecode addFramesToTimecode(const ZtTimecode *timecode, int n) {
  ZtTimecodeParts parts;
  unpackTimecode(timecode, parts);
  const int rate = parts.rate();
  // The sum is taken in 64 bits, so a large n cannot overflow it. A negative sum wraps into the
  // day before: 00:00:00:00 at 24 with n -1 ends as 23:59:59:23.
  const std::int64_t frames =
      std::int64_t(timecodePartsToFrames(parts, rate, false)) + n;
  frameNumberToParts(parts, frames, rate, false);
  ZtTimecode result;
  packTimecode(parts, &result);
  return result;
}

void secondsToTimecodeParts(ZtTimecodeParts &parts, int rate, double seconds) {
  // floor moves a negative time to the earlier frame: -0.01 seconds at 30 is -0.3 and becomes
  // frame -1.
  double frames = std::floor(countingRate(rate) * seconds);
  // Bring any finite count into one day before it is made an integer.
  const double day = double(framesPerDay(rate));
  // An infinite or NaN time becomes frame 0. fmod keeps the sign, so a negative count is left for
  // frameNumberToParts to lift into the day.
  if (!std::isfinite(frames))
    frames = 0;
  else if (frames < 0 || frames >= day)
    frames = std::fmod(frames, day);
  frameNumberToParts(parts, std::int64_t(frames), rate, false);
}

void incrementTimecode(ZtTimecodeParts &parts, int rate) {
  // The carry moves up one part at a time and stops at the first that does not overflow; past
  // 23:59:59 plus the last frame it wraps to zero. The parts must be valid on entry.
  if (++parts.frame() < countingRate(rate))
    return;
  parts.frame() = 0;
  if (++parts.second() <= 59)
    return;
  parts.second() = 0;
  if (++parts.minute() <= 59)
    return;
  parts.minute() = 0;
  if (++parts.hour() > 23)
    parts.hour() = 0;
}

void decrementTimecode(ZtTimecodeParts &parts, int rate) {
  if (--parts.frame() >= 0)
    return;
  // Borrowing sets the frame to the last one of the rate, so stepping back from 00:00:00:00 at 25
  // gives 23:59:59:24.
  parts.frame() = countingRate(rate) - 1;
  if (--parts.second() >= 0)
    return;
  parts.second() = 59;
  if (--parts.minute() >= 0)
    return;
  parts.minute() = 59;
  if (--parts.hour() < 0)
    parts.hour() = 23;
}

// Moves at most one unit out of each part, which suits the sum of two valid timecodes: frame 58 at
// 30 becomes 28 with a carry of 1. A second of 125 would still be 65 afterwards, and negative
// parts are not borrowed for.
void normalizeTimecodeParts(ZtTimecodeParts &parts, int rate) {
  // From the frame to the hour; the carry out of the hour is dropped.
  const int maxima[4] = {23, 59, 59, countingRate(rate) - 1};
  int carry = 0;
  for (int i = 3; i >= 0; --i) {
    parts[i] += carry;
    carry = 0;
    if (parts[i] > maxima[i]) {
      parts[i] -= maxima[i] + 1;
      carry = 1;
    }
  }
}

void blendFramePosition(ZtTimecode *outFrame, float *outFraction, ZtTimecode a,
                        ZtTimecode b, float fractionA, float fractionB,
                        float t) {
  // Positions are measured from the start of frame a, and a different b is taken to be the very
  // next frame. With fractions 0.5 and 0.25 and t 0.8, v is 0.2 * 0.5 + 0.8 * 1.25 = 1.1, which
  // gives b with fraction 0.1.
  const float d = a == b ? 0.0f : 1.0f;
  const float v = (1.0f - t) * fractionA + t * (fractionB + d);
  if (v >= 1.0f) {
    *outFrame = b;
    *outFraction = v - 1.0f;
  } else {
    *outFrame = a;
    *outFraction = v;
  }
}

//===--- Rate codes -------------------------------------------------------===//

namespace {

struct RateCode {
  const char *name;
  float fps;
};

// The rate code is the index into this table, so the order must match the ZtTimecodeRate constants
// that readTimecodeRate passes in. Drop frame has the same speed as 29.97, because it changes just
// the numbering of frames.
constexpr RateCode RateCodes[] = {
    {"23.976", 23.976023f}, {"24", 24.0f},           {"25", 25.0f},
    {"29.97", 29.970028f},  {"29.97df", 29.970028f}, {"30", 30.0f},
};

constexpr int RateCodeCount = int(sizeof(RateCodes) / sizeof(RateCodes[0]));

} // namespace

float timecodeRateFps(int code) {
  // An unknown code gives 0, so a caller that divides by the result must check it first.
  return code >= 0 && code < RateCodeCount ? RateCodes[code].fps : 0.0f;
}

ZtStr timecodeRateName(int code) {
  return code >= 0 && code < RateCodeCount ? ZtStr(RateCodes[code].name)
                                           : ZtStr();
}
