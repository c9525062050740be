//===- toolkit/text/ZtStrConvert.cpp - Formatting and number conversion ---===//

#include "toolkit/text/ZtFormatText.h"
#include "toolkit/text/ZtStr.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

ZtStr &ZtStr::format(const char *fmt, ...) {
  ZT_FORMAT_VARARGS(text, fmt);
  *this = text;
  return *this;
}

ZtStr &ZtStr::appendFormat(const char *fmt, ...) {
  ZT_FORMAT_VARARGS(text, fmt);
  return append(text.cStr());
}

namespace {

// strtol over the whole text: *value is always written; true when at least
// one character was used, nothing follows and the value did not overflow.
bool parseLong(const char *text, int base, long *value) {
  char *end;
  errno = 0;
  long result = std::strtol(text, &end, base);
  bool overflow = errno == ERANGE;
  if (value)
    *value = result;
  return end != text && *end == '\0' && !overflow;
}

// parseLong() narrowed to 32 bits: a value outside the range is refused
// and not written.
bool parseInt(const char *text, int base, int *value) {
  long result;
  bool ok = parseLong(text, base, &result);
  if (result < INT_MIN || result > INT_MAX)
    return false;
  if (value)
    *value = int(result);
  return ok;
}

// strtod over the whole text; *wrote tells whether *value was written (not
// for an empty text or one beginning with a letter, so nan and inf are
// refused).
bool parseDouble(const char *text, double *value, bool *wrote) {
  *wrote = false;
  if (text[0] == '\0' || std::isalpha(static_cast<unsigned char>(text[0])))
    return false;
  char *end;
  double result = std::strtod(text, &end);
  *wrote = true;
  if (value)
    *value = result;
  return end != text && *end == '\0';
}

} // namespace

bool ZtStr::toLong(long *value) const { return parseLong(cStr(), 10, value); }

bool ZtStr::toInt(int *value) const { return parseInt(cStr(), 10, value); }

bool ZtStr::toHexInt(int *value) const { return parseInt(cStr(), 16, value); }

bool ZtStr::toDouble(double *value) const {
  bool wrote;
  return parseDouble(cStr(), value, &wrote);
}

bool ZtStr::toFloat(float *value) const {
  double result;
  bool wrote;
  bool ok = parseDouble(cStr(), &result, &wrote);
  if (wrote && value)
    *value = float(result);
  return ok;
}

bool ZtStr::toBool(bool *value) const {
  bool result;
  if (*this == "1" || compareNoCase("TRUE") == 0 || compareNoCase("ON") == 0 ||
      compareNoCase("YES") == 0)
    result = true;
  else if (*this == "0" || compareNoCase("FALSE") == 0 ||
           compareNoCase("OFF") == 0 || compareNoCase("NO") == 0)
    result = false;
  else
    return false;
  if (value)
    *value = result;
  return true;
}
