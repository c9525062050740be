//===- toolkit/streams/ZtTextOut.cpp - Line output of writers -------------===//

#include "toolkit/streams/ZtTextOut.h"

#include "toolkit/text/ZtStatus.h"

#include <charconv>
#include <cstring>

// Gathers output in a fixed line buffer and passes it to the stream buffer in pieces. Strings and
// numbers reach the buffer through the counted text(), while character() stores its byte directly;
// both flush first when room runs out, so order is kept. Errors appear only in the stream's state,
// which failed() reads after flushing. The zt checks are separate: they test a value before a
// writer emits it.
ZtTextOut &ZtTextOut::indent(int level) {
  static const char blanks[] = "                ";
  int n = 2 * level;
  while (n > 0) {
    // sizeof counts the terminating null, hence the minus one; deeper indents take several passes.
    int step = n < int(sizeof blanks) - 1 ? n : int(sizeof blanks) - 1;
    text(blanks, step);
    n -= step;
  }
  return *this;
}

ZtTextOut &ZtTextOut::text(const char *s) {
  return text(s, int(std::strlen(s)));
}

ZtTextOut &ZtTextOut::text(const char *s, int n) {
  // With 250 bytes pending and n = 10, only 6 fit, so the pending bytes go out first and the 10
  // start an empty buffer. A piece over 256 bytes bypasses the buffer, still in order because of
  // that flush.
  if (n > kCapacity - used_) {
    flush();
    if (n > kCapacity) {
      if (out_.good() && out_.rdbuf()->sputn(s, n) != n)
        out_.setstate(std::ios_base::badbit);
      return *this;
    }
  }
  std::memcpy(line_ + used_, s, std::size_t(n));
  used_ += n;
  return *this;
}

ZtTextOut &ZtTextOut::text(const ZtStr &s) {
  if (!s.isNull())
    text(s.cStr(), s.length());
  return *this;
}

ZtTextOut &ZtTextOut::character(char c) {
  if (used_ == kCapacity)
    flush();
  line_[used_++] = c;
  return *this;
}

ZtTextOut &ZtTextOut::number(float value) {
  char digits[32];
  // The result code needs no test: six significant digits with sign and exponent, as in
  // -1.17549e-38, stay well below 32 characters.
  std::to_chars_result r =
      std::to_chars(digits, digits + sizeof digits, double(value),
                    std::chars_format::general, 6);
  return text(digits, int(r.ptr - digits));
}

ZtTextOut &ZtTextOut::number(int value) {
  char digits[16];
  std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
  return text(digits, int(r.ptr - digits));
}

ZtTextOut &ZtTextOut::endLine() {
  character('\n');
  flush();
  return *this;
}

bool ZtTextOut::failed() {
  flush();
  return out_.fail();
}

void ZtTextOut::flush() {
  if (used_ == 0)
    return;
  if (out_.good() && out_.rdbuf()->sputn(line_, used_) != used_)
    out_.setstate(std::ios_base::badbit);
  // Emptied even when the stream has failed: the text is dropped, and callers can count on a whole
  // free buffer.
  used_ = 0;
}

namespace zt {

bool holdsLineBreak(const ZtStr &text) {
  if (text.isNull())
    return false;
  const char *s = text.cStr();
  return std::strpbrk(s, "\n\r") != nullptr;
}

bool holdsControl(const ZtStr &text) {
  if (text.isNull())
    return false;
  // The cast keeps bytes from 0x80 up, such as UTF-8 sequences, from comparing as negative where
  // char is signed.
  for (const char *s = text.cStr(); *s; ++s)
    if (static_cast<unsigned char>(*s) < 0x20 || *s == 0x7f)
      return true;
  return false;
}

bool checkWritableValue(const char *key, const ZtStr &value, ValueRule rule) {
  if (holdsLineBreak(value)) {
    ztError("Value of %s holds a line break.", key);
    return false;
  }
  if (rule == ValueRule::NoControl && holdsControl(value)) {
    ztError("Value of %s holds a control character.", key);
    return false;
  }
  return true;
}

bool checkWritableItemValue(const char *key, const ZtStr &value,
                            ValueRule rule) {
  if (!checkWritableValue(key, value, rule))
    return false;
  if (value.length() == 0 || value.cStr()[value.length() - 1] != '\\')
    return true;
  ztError("Value of %s ends in a backslash.", key);
  return false;
}

} // namespace zt
