//===- toolkit/streams/ZtStreamNumbers.cpp - Numbers at buffer speed ------===//
//
// The direct paths read and write the buffer's get and put areas. Input
// takes a number only when the character after it is already buffered and
// cannot belong to it, so the stream's operator would stop at the same
// place; every other case is left to that operator from where the direct
// path stood (after the white space it passed over, which the operator
// would have skipped the same way).
//
//===----------------------------------------------------------------------===//

#include "toolkit/streams/ZtStreamNumbers.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <locale>
#include <streambuf>

namespace {

/// The get and put areas of any stream buffer, reached through pointers to
/// its protected members.
struct Areas : std::streambuf {
  static char *getCurrent(std::streambuf *b) { return (b->*&Areas::gptr)(); }
  static char *getEnd(std::streambuf *b) { return (b->*&Areas::egptr)(); }
  static void take(std::streambuf *b, const char *to) {
    (b->*&Areas::gbump)(int(to - getCurrent(b)));
  }
  static char *putCurrent(std::streambuf *b) { return (b->*&Areas::pptr)(); }
  static char *putEnd(std::streambuf *b) { return (b->*&Areas::epptr)(); }
  static void put(std::streambuf *b, int n) { (b->*&Areas::pbump)(n); }
};

//===--- The classic locale, remembered per stream ------------------------===//

int localeSlot() {
  static const int slot = std::ios_base::xalloc();
  return slot;
}

/// Forgets what was remembered when the stream gets another locale or the
/// format of another stream.
void forgetLocale(std::ios_base::event event, std::ios_base &s, int slot) {
  if (event != std::ios_base::erase_event)
    s.iword(slot) = 0;
}

/// Whether the stream uses the classic locale: 1 or -1 in the stream's word
/// once known.
bool hasClassicLocale(std::ios_base &s) {
  const int slot = localeSlot();
  long known = s.iword(slot);
  if (known == 0) {
    known = s.getloc() == std::locale::classic() ? 1 : -1;
    s.register_callback(forgetLocale, slot);
    s.iword(slot) = known;
  }
  return known > 0;
}

//===--- Input ------------------------------------------------------------===//

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// The buffer of a stream whose extraction may take the direct path, or
/// null.
std::streambuf *plainInput(std::istream &is, bool integer) {
  constexpr auto needed = std::ios_base::skipws;
  const std::ios_base::fmtflags flags = is.flags();
  if (is.rdstate() != std::ios_base::goodbit ||
      is.exceptions() != std::ios_base::goodbit || is.tie() ||
      (flags & needed) != needed)
    return nullptr;
  if (integer && (flags & std::ios_base::basefield) != std::ios_base::dec)
    return nullptr;
  return hasClassicLocale(is) ? is.rdbuf() : nullptr;
}

/// Passes over buffered white space; the first other character, or null
/// when the white space runs to the end of the buffered characters.
const char *skipBlanks(std::streambuf *b) {
  const char *p = Areas::getCurrent(b);
  const char *end = Areas::getEnd(b);
  while (p < end && isBlank(*p))
    ++p;
  if (p)
    Areas::take(b, p);
  return p < end ? p : nullptr;
}

const char *skipDigits(const char *p, const char *end) {
  while (p < end && isDigit(*p))
    ++p;
  return p;
}

/// The end of the decimal number at \p p in the stream's grammar
/// ([-] digits [. digits] [e [sign] digits], some mantissa digit), or null
/// when the direct path cannot decide: a "+" sign, a malformed number, or
/// one that reaches the end of the buffered characters or runs on into
/// characters the stream's operator would still look at.
const char *floatEnd(const char *p, const char *end) {
  if (p < end && *p == '-')
    ++p;
  const char *mantissa = p;
  p = skipDigits(p, end);
  int digits = int(p - mantissa);
  if (p < end && *p == '.') {
    const char *fraction = p + 1;
    p = skipDigits(fraction, end);
    digits += int(p - fraction);
  }
  if (digits == 0)
    return nullptr;
  if (p < end && (*p == 'e' || *p == 'E')) {
    const char *q = p + 1;
    if (q < end && (*q == '+' || *q == '-'))
      ++q;
    const char *exponent = q;
    p = skipDigits(q, end);
    if (p == exponent)
      return nullptr;
  }
  if (p >= end || *p == '.' || *p == 'e' || *p == 'E' || *p == '+' || *p == '-')
    return nullptr;
  return p;
}

/// The end of the decimal integer at \p p ([-] digits), or null as for
/// floatEnd.
const char *integerEnd(const char *p, const char *end) {
  if (p < end && *p == '-')
    ++p;
  const char *digits = p;
  p = skipDigits(p, end);
  return p > digits && p < end ? p : nullptr;
}

/// Converts the number [first, last) with the stream buffer \p b standing at
/// \p first; takes it and returns true when it converts exactly.
template <typename T>
bool takeNumber(std::streambuf *b, const char *first, const char *last,
                T &value) {
  T parsed;
  std::from_chars_result r = std::from_chars(first, last, parsed);
  if (r.ec != std::errc() || r.ptr != last)
    return false; // out of range: the operator decides what is stored
  value = parsed;
  Areas::take(b, last);
  return true;
}

template <typename T>
std::istream &extract(std::istream &is, T &value,
                      const char *(*numberEnd)(const char *, const char *)) {
  if (std::streambuf *b = plainInput(is, std::is_integral<T>::value))
    if (const char *first = skipBlanks(b))
      if (const char *last = numberEnd(first, Areas::getEnd(b)))
        if (takeNumber(b, first, last, value))
          return is;
  return is >> value;
}

//===--- Output -----------------------------------------------------------===//

/// The buffer of a stream whose insertions may take the direct path, or
/// null.
std::streambuf *plainOutput(std::ostream &os) {
  if (os.rdstate() != std::ios_base::goodbit || os.tie() || os.width() != 0 ||
      (os.flags() & std::ios_base::unitbuf))
    return nullptr;
  return hasClassicLocale(os) ? os.rdbuf() : nullptr;
}

/// Writes the \p n characters at \p text into \p b; a buffer that takes
/// fewer sets the bad state, as the stream's operators do.
void putChars(std::ostream &os, std::streambuf *b, const char *text, int n) {
  char *p = Areas::putCurrent(b);
  if (p && Areas::putEnd(b) - p >= n) {
    std::memcpy(p, text, std::size_t(n));
    Areas::put(b, n);
    return;
  }
  if (b->sputn(text, n) != n)
    os.setstate(std::ios_base::badbit);
}

/// The characters of \p value as the stream's float format writes them, or
/// null when the direct path does not cover the format.
char *formatFloat(const std::ostream &os, double value, char *first,
                  char *last) {
  constexpr auto forcing = std::ios_base::showpos | std::ios_base::showpoint |
                           std::ios_base::uppercase;
  const std::ios_base::fmtflags flags = os.flags();
  const std::ios_base::fmtflags field = flags & std::ios_base::floatfield;
  const std::streamsize precision = os.precision();
  if ((flags & forcing) || precision < 0 || precision > 60 ||
      !std::isfinite(value))
    return nullptr;
  std::to_chars_result r;
  if (field == std::ios_base::fixed)
    r = std::to_chars(first, last, value, std::chars_format::fixed,
                      int(precision));
  else if (field == std::ios_base::fmtflags())
    r = std::to_chars(first, last, value, std::chars_format::general,
                      int(precision));
  else
    return nullptr;
  return r.ec == std::errc() ? r.ptr : nullptr;
}

} // namespace

namespace zt {

std::istream &extractNumber(std::istream &is, double &value) {
  return extract(is, value, floatEnd);
}

std::istream &extractNumber(std::istream &is, int &value) {
  return extract(is, value, integerEnd);
}

std::ostream &insertNumber(std::ostream &os, double value) {
  if (std::streambuf *b = plainOutput(os)) {
    char text[400]; // the widest fixed double of precision 60
    if (char *end = formatFloat(os, value, text, text + sizeof text)) {
      putChars(os, b, text, int(end - text));
      return os;
    }
  }
  return os << value;
}

std::ostream &insertNumber(std::ostream &os, int value) {
  const std::ios_base::fmtflags base = os.flags() & std::ios_base::basefield;
  if (std::streambuf *b = plainOutput(os))
    if (!(os.flags() & std::ios_base::showpos) && base != std::ios_base::oct &&
        base != std::ios_base::hex) {
      char text[16];
      std::to_chars_result r = std::to_chars(text, text + sizeof text, value);
      putChars(os, b, text, int(r.ptr - text));
      return os;
    }
  return os << value;
}

std::ostream &insertText(std::ostream &os, const char *text) {
  if (std::streambuf *b = plainOutput(os)) {
    putChars(os, b, text, int(std::strlen(text)));
    return os;
  }
  return os << text;
}

std::ostream &insertChar(std::ostream &os, char c) {
  if (std::streambuf *b = plainOutput(os)) {
    putChars(os, b, &c, 1);
    return os;
  }
  return os << c;
}

} // namespace zt
