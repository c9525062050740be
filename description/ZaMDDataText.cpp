//===- description/ZaMDDataText.cpp - Data lines of a description ---------===//
//
//   float := space* [+-]? ( digit+ ( "." digit* )? | "." digit+ ) exponent?
//   int   := space* [+-]? digit+
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDDataText.h"

#include "toolkit/text/ZtStr.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// A leading "+" is skipped, unless a "-" follows it; from_chars itself
/// takes the "-".
const char *afterPlus(const char *p, const char *end) {
  if (p < end && *p == '+' && !(p + 1 < end && p[1] == '-'))
    return p + 1;
  return p;
}

/// A double that from_chars found outside its range: an overflow is
/// refused, an underflow read as strtod reads it (zero or a denormal).
bool outOfRangeDouble(const char *begin, const char *end, double &value) {
  const std::string token(begin, end);
  const double d = std::strtod(token.c_str(), nullptr);
  if (!std::isfinite(d))
    return false;
  value = d;
  return true;
}

} // namespace

ZaMDDataText::ZaMDDataText(const ZtStr &text)
    : at_(text.isNull() ? "" : text.cStr()),
      end_(at_ + (text.isNull() ? 0 : text.length())) {}

void ZaMDDataText::skipSpace() {
  while (at_ < end_ && isSpace(*at_))
    ++at_;
}

bool ZaMDDataText::atEnd() {
  skipSpace();
  return at_ == end_;
}

ZtStr ZaMDDataText::rest() const { return ZtStr(at_, int(end_ - at_)); }

ZaMDDataText::Result ZaMDDataText::readFloat(float &value) {
  if (atEnd())
    return End;
  const char *p = afterPlus(at_, end_);
  const char *digits = p < end_ && *p == '-' ? p + 1 : p;
  // Only a digit or a point may begin the number: "inf" and "nan" are no
  // numbers here.
  if (digits == end_ || !(isDigit(*digits) || *digits == '.'))
    return Bad;
  double d = 0.0;
  const std::from_chars_result r =
      std::from_chars(p, end_, d, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    if (!outOfRangeDouble(p, r.ptr, d))
      return Bad;
  } else if (r.ec != std::errc()) {
    return Bad;
  }
  const float f = float(d);
  if (!std::isfinite(f))
    return Bad;
  value = f;
  at_ = r.ptr;
  return Read;
}

ZaMDDataText::Result ZaMDDataText::readInt(int &value) {
  if (atEnd())
    return End;
  const char *p = afterPlus(at_, end_);
  int n = 0;
  const std::from_chars_result r = std::from_chars(p, end_, n);
  if (r.ec != std::errc())
    return Bad;
  value = n;
  at_ = r.ptr;
  return Read;
}

ZaMDDataText::Result ZaMDDataText::readPoint(ZtPoint &point, int *component) {
  float xyz[3];
  for (int i = 0; i < 3; ++i) {
    const Result r = readFloat(xyz[i]);
    if (r != Read) {
      if (component)
        *component = i;
      return r;
    }
  }
  point = ZtPoint(xyz[0], xyz[1], xyz[2]);
  return Read;
}

ZaMDDataText::Result ZaMDDataText::readChar(char &c) {
  if (atEnd())
    return End;
  c = *at_++;
  return Read;
}

bool ZaMDDataText::nextLine(ZaMDDataText &line) {
  if (at_ == end_)
    return false;
  const void *found = std::memchr(at_, '\n', std::size_t(end_ - at_));
  const char *lineEnd = found ? static_cast<const char *>(found) : end_;
  const char *textEnd = lineEnd;
  if (textEnd > at_ && textEnd[-1] == '\r')
    --textEnd;
  line = ZaMDDataText(at_, textEnd);
  at_ = found ? lineEnd + 1 : end_;
  return true;
}
