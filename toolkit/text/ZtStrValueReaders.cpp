//===- toolkit/text/ZtStrValueReaders.cpp - Values from a string's front --===//
//
// The parse methods with which a value line is taken apart from left to
// right: each reads one value at the front of the string and erases what it
// used (a front erase usually only moves the string's offset).
//
//===----------------------------------------------------------------------===//

#include "toolkit/text/ZtStr.h"

#include "toolkit/containers/ZtDoubleLinkedList.h"
#include "toolkit/math/ZtPoint.h"
#include "toolkit/text/ZtChunkBuffer.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtTimecode.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace {

// The cast is needed because the <cctype> functions are undefined for negative values other than
// EOF, which a plain char above 127 can be.
bool isAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)); }
bool isAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)); }

/// An integer read by strtol-like parse from text: the value and the
/// number of characters used (0 when there was no number).
template <typename T> struct Parsed {
  T value;
  int used;
};

Parsed<long> parseLong(const char *text) {
  char *end = nullptr;
  // Base 10 is fixed, so "010" is 10 here, while parseUnsigned takes the base from the prefix.
  const long value = std::strtol(text, &end, 10);
  return {value, int(end - text)};
}

Parsed<unsigned long long> parseUnsigned(const char *text) {
  char *end = nullptr;
  // Base 0 lets the prefix choose: "0x1F" is 31 and "010" is octal 8.
  const unsigned long long value = std::strtoull(text, &end, 0);
  return {value, int(end - text)};
}

/// Whether v is a value of T.
template <typename T, typename Wide> bool fitsIn(Wide v) {
  // The limits of T are converted to Wide, so Wide must be able to hold them. The readers below
  // keep to this by pairing int and long with long, and the unsigned types with unsigned long
  // long.
  if constexpr (std::is_signed_v<Wide>)
    if (v < Wide(std::numeric_limits<T>::min()))
      return false;
  return v <= Wide(std::numeric_limits<T>::max());
}

/// Reads an integer after leading whitespace; a value outside the range of
/// T fails like a missing number. *value is written only on success.
template <typename T, typename Wide>
bool readInteger(ZtStr &s, Parsed<Wide> (*parse)(const char *), T *value) {
  // The leading whitespace is gone even when the read fails, but the characters of a refused
  // number stay in the string.
  s.trimLeft();
  const Parsed<Wide> parsed = parse(s.cStr());
  if (parsed.used == 0 || !fitsIn<T>(parsed.value)) {
    ztError("Invalid integer value.");
    return false;
  }
  *value = T(parsed.value);
  // Reading stops at the first character that is not part of the number: readInt on " 42mm" stores
  // 42 and leaves "mm".
  s.erase(0, parsed.used);
  return true;
}

} // namespace

//===--- Delimited text ---------------------------------------------------===//

bool ZtStr::readUntil(char c, ZtStr &out) {
  int at = 0;
  if (!findChar(c, &at)) {
    ztError("'%c' expected.", c);
    return false;
  }
  // The delimiter itself stays at the front of the string, so the caller has to consume it before
  // reading on. When it is missing, neither out nor the string changes.
  out = left(at);
  erase(0, at);
  return true;
}

bool ZtStr::expect(const char *literal) {
  trimLeft();
  if (comparePrefix(literal) != 0) {
    ztError("'%s' expected.", literal);
    return false;
  }
  erase(0, int(std::strlen(literal)));
  return true;
}

bool ZtStr::readQuoted(char q, ZtStr &out) {
  const char quote[2] = {q, '\0'};
  if (!expect(quote))
    return false;
  const char *text = cStr();
  const int len = length();
  int close = 0;
  // A backslash takes the next character with it, so an escaped quote does not close the text. A
  // backslash at the very end carries close to len + 1, which is why the test below is >= and not
  // ==.
  while (close < len && text[close] != q)
    close += text[close] == '\\' ? 2 : 1;
  if (close >= len) {
    ztError("No closing '%c' found.", q);
    return false;
  }
  const char escapedQuote[3] = {'\\', q, '\0'};
  // The opening quote has already been erased by expect, so close is also the length of the text.
  // Only an escaped quote and a doubled backslash are reduced; a pair such as \n keeps both
  // characters.
  out = left(close);
  out.replaceAll(escapedQuote, quote);
  out.replaceAll("\\\\", "\\");
  erase(0, close + 1);
  return true;
}

bool ZtStr::readSingleQuoted(ZtStr &out) { return readQuoted('\'', out); }

bool ZtStr::readDoubleQuoted(ZtStr &out) { return readQuoted('"', out); }

bool ZtStr::readToken(const char *delims, ZtStr &out) {
  ZtStr token = takeToken(delims);
  // A null token means that there was nothing to take. Unlike the other text readers here, this
  // one also overwrites out on failure, with an empty string.
  if (token.isNull()) {
    ztError("Expecting token.");
    out = "";
    return false;
  }
  out = token;
  return true;
}

int ZtStr::identifierLength() const {
  const char *text = cStr();
  // The NUL of an empty string is neither a letter nor an underscore, so it gives 0 as well. A
  // digit counts from the second character on: "x_1+y" gives 3.
  if (!isAlpha(text[0]) && text[0] != '_')
    return 0;
  int n = 1;
  while (isAlnum(text[n]) || text[n] == '_')
    ++n;
  return n;
}

ZtStr ZtStr::readIdentifier() {
  trimLeft();
  // identifierLength would return 0 here too; the separate test just picks the message. Both
  // failures return a default-constructed string, which is how the caller notices them.
  if (length() == 0) {
    ztError("Expecting identifier.");
    return ZtStr();
  }
  const int n = identifierLength();
  if (n == 0) {
    ztError("Invalid identifier.");
    return ZtStr();
  }
  ZtStr identifier = left(n);
  erase(0, n);
  return identifier;
}

//===--- Numbers ----------------------------------------------------------===//

bool ZtStr::readDouble(double *value, bool report) {
  trimLeft();
  const char *text = cStr();
  if (text[0] == '\0') {
    if (report)
      ztError("No value given.");
    return false;
  }
  char *end = nullptr;
  // A leading letter is refused before strtod sees it, because strtod would accept words such as
  // "inf" and "nan". end then stays null and the next test reports the failure.
  const double number = isAlpha(text[0]) ? 0.0 : std::strtod(text, &end);
  if (!end || end == text) {
    if (report)
      ztError("Invalid floating point value.");
    return false;
  }
  *value = number;
  erase(0, int(end - text));
  return true;
}

bool ZtStr::readFloat(float *value) {
  double number = 0;
  if (!readDouble(&number, true))
    return false;
  *value = float(number);
  return true;
}

bool ZtStr::readLong(long *value) {
  if (readInteger(*this, parseLong, value))
    return true;
  *value = 0; // what strtol gives when there is no number
  return false;
}

bool ZtStr::readInt(int *value) { return readInteger(*this, parseLong, value); }

bool ZtStr::readULong(unsigned long *value) {
  return readInteger(*this, parseUnsigned, value);
}

bool ZtStr::readUInt(unsigned *value) {
  return readInteger(*this, parseUnsigned, value);
}

bool ZtStr::readUInt(std::uint64_t *value) {
  return readInteger(*this, parseUnsigned, value);
}

bool ZtStr::readPoint(ZtPoint *point) {
  static const char *const invalid[3] = {
      "Invalid X component", "Invalid Y component", "Invalid Z component"};
  // The components are gathered here first, so *point is unchanged when one of them fails,
  // although those already read are gone from the string. Just whitespace may separate them:
  // "1,2,3" fails at Y.
  float xyz[3];
  for (int i = 0; i < 3; ++i) {
    if (!readFloat(&xyz[i])) {
      // readFloat has already pushed its own error; this one adds which component it was.
      ztError("%s", invalid[i]);
      return false;
    }
  }
  point->x = xyz[0];
  point->y = xyz[1];
  point->z = xyz[2];
  return true;
}

bool ZtStr::readPointList(ZtDoubleLinkedList &list) {
  trimLeft();
  while (length() > 0) {
    ZtPoint point;
    // On failure the points appended so far stay in the list, so a caller that gives up must deal
    // with a partly filled list. Empty text appends nothing and succeeds.
    if (!readPoint(&point))
      return false;
    list.append(new ZtPoint(point));
    trimLeft();
  }
  return true;
}

//===--- Words ------------------------------------------------------------===//

bool ZtStr::readBool(int *value) {
  trimLeft();
  const char *text = cStr();
  int n = 0;
  // The word ends at the first character that is not a letter or digit, so a comma after it stays
  // in the string for the next reader.
  while (isAlnum(text[n]))
    ++n;
  bool flag = false;
  if (!left(n).toBool(&flag)) {
    ztError("Invalid boolean value.");
    return false;
  }
  *value = flag ? 1 : 0;
  erase(0, n);
  return true;
}

bool ZtStr::readTimecodeRate(int *code) {
  trimLeft();
  // "29.97df" is tried before "29.97", which is its prefix.
  static const int order[] = {
      ZtTimecodeRate23_976,         ZtTimecodeRate24,    ZtTimecodeRate25,
      ZtTimecodeRate29_97DropFrame, ZtTimecodeRate29_97, ZtTimecodeRate30};
  for (int candidate : order) {
    // The spellings come from the same table that writes them, so the two cannot drift apart. This
    // is a prefix match: "30 x" matches "30" and leaves " x".
    const ZtStr name = timecodeRateName(candidate);
    if (comparePrefix(name.cStr()) == 0) {
      erase(0, name.length());
      *code = candidate;
      return true;
    }
  }
  ztError("Unsupported timecode rate.");
  return false;
}

//===--- Lines and comments -----------------------------------------------===//

ZtStr &ZtStr::dropFirstLine() {
  int at = 0;
  // The line feed goes with its line, hence at + 1. A last line without one is erased whole, which
  // also ends the loop in skipComments.
  return erase(0, findChar('\n', &at) ? at + 1 : length());
}

ZtStr &ZtStr::skipComments(bool dropComments, bool stopAtLineEnd) {
  trimLeft(stopAtLineEnd);
  while (dropComments && cStr()[0] == '#') {
    dropFirstLine();
    trimLeft(stopAtLineEnd);
  }
  return *this;
}

bool ZtStr::isDashedWord() const {
  float number = 0;
  // A leading dash alone is not enough, since a negative number such as -5 starts with one too.
  return !isNull() && cStr()[0] == '-' && !toFloat(&number);
}

//===--- Collected text ---------------------------------------------------===//

ZtStr &ZtStr::insertChunks(int pos, const ZtChunkBuffer &buffer) {
  const std::int64_t n = buffer.size();
  // The combined length must fit an int. A buffer that is empty or too long inserts nothing and
  // pushes no error, so a caller that must notice has to check buffer.size() itself.
  if (n <= 0 || n > std::numeric_limits<int>::max() - std::int64_t(length())) {
    makeWritable();
    return *this;
  }
  if (length() == 0 && buffer.singleBlock())
    return assign(buffer.singleBlock(), int(n)); // one allocation, exact size
  // openGap makes room for n characters and copyTo must fill them all, so both have to work from
  // the same size.
  buffer.copyTo(openGap(pos, int(n)));
  return *this;
}
