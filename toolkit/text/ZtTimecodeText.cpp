//===- toolkit/text/ZtTimecodeText.cpp - Timecode text form ---------------===//
//
// Writing "hh:mm:ss:ff[.ffff][/rate]" and parsing it with precise messages.
//
//===----------------------------------------------------------------------===//

#include "toolkit/text/ZtTimecode.h"

#include "toolkit/text/ZtStatus.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

//===--- Writing ----------------------------------------------------------===//

namespace {

/// Appends ".dddd": the fraction truncated to four decimals. The fraction
/// is first rounded to six decimals, which removes the noise of its float
/// representation (0.7f stays .7000), and the result never reaches the
/// next frame (0.99999 gives .9999).
void appendFraction(ZtStr &text, float fraction) {
  double value = fraction;
  // The negated comparison is also true for NaN, so NaN and negative fractions both print as
  // .0000.
  if (!(value >= 0.0))
    value = 0.0;
  char digits[64];
  // Capping at 1.0 keeps the output at eight characters however large the fraction is, which the
  // fixed cut below relies on.
  std::snprintf(digits, sizeof digits, "%.6f", value < 1.0 ? value : 1.0);
  // A leading 1 means the fraction was at least 1 or rounded up to it: 0.9999997 prints as
  // "1.000000". Cutting that would give .0000, a jump backwards within the frame, so .9999 is
  // written instead.
  if (digits[0] != '0') {
    text.append(".9999");
    return;
  }
  digits[6] = '\0'; // "0." and four decimals
  text.append(digits + 1);
}

} // namespace

ZtStr timecodePartsToText(const ZtTimecodeParts &parts, bool dropFrame,
                          bool withRate, float fraction) {
  ZtStr text;
  // The widths are minimums, so parts 1, 2, 3, 4 give "01:02:03:04" while an hour of 100 keeps its
  // three digits. Nothing is range-checked here.
  text.format("%02d:%02d:%02d%c%02d", parts.hour(), parts.minute(),
              parts.second(), dropFrame ? ';' : ':', parts.frame());
  // Only exactly -1 means "no fraction"; another negative value such as -0.5 still prints .0000.
  if (fraction != -1.0f)
    appendFraction(text, fraction);
  if (withRate && parts.rate() > 0)
    text.appendFormat("/%d", parts.rate());
  return text;
}

ZtStr timecodePartsToPlainText(const ZtTimecodeParts &parts, bool withRate) {
  return timecodePartsToText(parts, false, withRate, -1.0f);
}

ZtStr timecodeToText(const ZtTimecode *timecode, bool dropFrame, bool withRate,
                     float fraction) {
  ZtTimecodeParts parts;
  unpackTimecode(timecode, parts);
  return timecodePartsToText(parts, dropFrame, withRate, fraction);
}

ZtStr timecodeToPlainText(const ZtTimecode *timecode, bool withRate) {
  return timecodeToText(timecode, false, withRate, -1.0f);
}

void timecodeToText(ZtStr &out, ZtTimecode timecode, bool dropFrame,
                    bool withRate, float fraction) {
  // The address selects the overload that takes a pointer and returns the text; it points to this
  // function's own copy of the timecode.
  out = timecodeToText(&timecode, dropFrame, withRate, fraction);
}

void timecodeToPlainText(ZtStr &out, ZtTimecode timecode, bool withRate) {
  out = timecodeToPlainText(&timecode, withRate);
}

//===--- Parsing ----------------------------------------------------------===//

namespace {

/// Parses one timecode text; messages go to the process-wide list only when
/// report is set.
class TimecodeParser {
public:
  TimecodeParser(const ZtStr &text, ZtTimecodeParts &parts, bool report)
      : parts(parts), report(report) {
    // A null text is parsed like an empty one and so fails with the message for a missing hour.
    whole = text.isNull() ? ZtStr("") : text;
  }

  bool parse(float *fraction, bool *dropFrame);

private:
  bool splitRate();
  bool readPart(int part);
  bool readSeparator(int part, bool *dropFrame);
  bool readFraction(float *fraction);

  void fail(const ZtStr &message) {
    if (report)
      ztError(message);
  }

  ZtTimecodeParts &parts;
  bool report;
  ZtStr whole;
  // Points into timecodeText, so that string must stay unchanged once splitRate has set both.
  const char *rest = nullptr; // what is left of the timecode before "/"
  ZtStr timecodeText;         // owns the text rest points into
  // Stays 0 when the text has no "/rate"; frames are then limited to 0-29.
  int rate = 0;
};

bool TimecodeParser::parse(float *fraction, bool *dropFrame) {
  *dropFrame = false;
  *fraction = -1.0f;
  // The rate stands last in the text but is read first, because it bounds the frames: in
  // "01:02:03:24/24" frame 24 is rejected, the maximum being 23.
  if (!splitRate())
    return false;
  for (int i = 0; i < 4; ++i) {
    const int part = timecodePartAt(i);
    if (!readPart(part))
      return false;
    if (part != ZtTimecodeFrame && !readSeparator(part, dropFrame))
      return false;
  }
  if (*rest == '.' && !readFraction(fraction))
    return false;
  if (*rest) {
    fail(ZtStr().format("Unexpected extra characters \"%s\" in timecode.",
                        rest));
    return false;
  }
  // Stored only on success; after a failure the caller's rate is still the old one, though other
  // parts may have changed.
  parts.rate() = rate;
  return true;
}

bool TimecodeParser::splitRate() {
  int slash = 0;
  if (!whole.findChar('/', &slash)) {
    timecodeText = whole;
    rest = timecodeText.cStr();
    return true;
  }
  timecodeText = whole.left(slash);
  rest = timecodeText.cStr();
  const ZtStr rateText = whole.dropLeft(slash + 1);
  if (rateText.length() == 0) {
    fail("No value given for timecode frame rate.");
    return false;
  }
  long value = 0;
  // An explicit "/0" is refused; a rate that is not given is expressed by leaving out the slash.
  if (!rateText.toLong(&value) || value <= 0) {
    fail(ZtStr().format("Invalid value \"%s\" given for timecode frame rate.",
                        rateText.cStr()));
    return false;
  }
  // A packed timecode keeps the rate as the remainder modulo 31, so a rate of 31 would read back
  // as 0 with the frame one higher.
  if (value > 30) {
    fail(ZtStr().format("The timecode frame rate cannot be greater than %d.",
                        30));
    return false;
  }
  rate = int(value);
  return true;
}

bool TimecodeParser::readPart(int part) {
  const char *name = timecodePartName(part);
  if (*rest == '\0') {
    fail(ZtStr().format("No value given for %s.", name));
    return false;
  }
  // strtol would skip leading white space by itself and accept "01: 2:03:04"; this test rejects it
  // first.
  if (std::isspace(static_cast<unsigned char>(*rest))) {
    fail("Invalid character ' ' in timecode.");
    return false;
  }
  char *end = nullptr;
  errno = 0;
  const long value = std::strtol(rest, &end, 10);
  if (end == rest) {
    // The message quotes the text up to the next colon: "xx:10" reports "xx", while ":10" counts
    // as a missing value.
    const size_t word = std::strcspn(rest, ":");
    if (word == 0)
      fail(ZtStr().format("No value given for %s.", name));
    else
      fail(ZtStr().format("Invalid value (%.*s) for %s.", int(word), rest,
                          name));
    return false;
  }
  rest = end;
  // Range-checked before it is narrowed to the part's 32 bits.
  if (value >= INT32_MIN && value <= INT32_MAX)
    parts[timecodePartIndex(part)] = std::int32_t(value);
  // The part is already stored at this point, so a minute of 75 fails but stays in the caller's
  // parts. A number too large for long is clamped by strtol and fails here too.
  const int maximum = timecodePartMaximum(part, rate);
  if (value < 0 || value > maximum) {
    fail(ZtStr().format(
        "Invalid value (%ld) for %s.  Valid range of value is 0-%d.", value,
        name, maximum));
    return false;
  }
  return true;
}

bool TimecodeParser::readSeparator(int part, bool *dropFrame) {
  // A semicolon is accepted only between seconds and frames, where it marks drop-frame;
  // "01;02:03:04" fails after the hour.
  if (*rest == ':' || (*rest == ';' && part == ZtTimecodeSecond)) {
    if (*rest == ';')
      *dropFrame = true;
    ++rest;
    return true;
  }
  if (*rest == '\0')
    fail(ZtStr().format("No value given for %s.", timecodePartName(part + 1)));
  else
    fail(ZtStr().format("Expecting separator character '%c' after %s.", *rest,
                        timecodePartName(part)));
  return false;
}

bool TimecodeParser::readFraction(float *fraction) {
  // rest begins with the point, so ".25" is converted as "0.25".
  const ZtStr number = ZtStr("0") + rest;
  float value = 0;
  if (!number.toFloat(&value)) {
    fail(ZtStr().format("Invalid value \"%s\" for timecode percentage.", rest));
    return false;
  }
  *fraction = value;
  // The conversion was given everything up to the end, so all of it is consumed and parse finds no
  // extra characters.
  rest += std::strlen(rest);
  return true;
}

} // namespace

bool parseTimecodePartsWithFraction(const ZtStr &text, ZtTimecodeParts &parts,
                                    float *fraction, bool *dropFrame,
                                    bool report) {
  // The parser writes both results unconditionally; these locals receive them when the caller
  // passes null.
  float ownFraction;
  bool ownDropFrame;
  TimecodeParser parser(text, parts, report);
  return parser.parse(fraction ? fraction : &ownFraction,
                      dropFrame ? dropFrame : &ownDropFrame);
}

bool parseTimecodeWithFraction(const ZtStr &text, ZtTimecode *out,
                               float *fraction, bool *dropFrame, bool report) {
  // Parsing into local parts leaves *out untouched on failure.
  ZtTimecodeParts parts;
  if (!parseTimecodePartsWithFraction(text, parts, fraction, dropFrame, report))
    return false;
  packTimecode(parts, out);
  return true;
}

bool parseTimecodeParts(const ZtStr &text, ZtTimecodeParts &parts,
                        bool report) {
  // A semicolon is still accepted here, but the caller does not learn of it, nor of a fraction.
  return parseTimecodePartsWithFraction(text, parts, nullptr, nullptr, report);
}

bool parseTimecode(const ZtStr &text, ZtTimecode *out, bool report) {
  return parseTimecodeWithFraction(text, out, nullptr, nullptr, report);
}
