//===- toolkit/text/ZtStrCut.cpp - Cutting strings into pieces ------------===//

#include "toolkit/text/ZtStr.h"
#include "toolkit/text/ZtStrRep.h"

// Cuts pieces out of a string, as new strings or by taking them off its front. right() shares the
// buffer and moves only offset_, while left() copies characters and pads with blanks up to the
// width asked for. The take methods shorten the string itself, which turns null once no separator
// follows the piece taken.
ZtStr ZtStr::left(int n) const {
  if (n <= 0)
    return ZtStr("");
  int len = length();
  ZtStr result(cStr(), n < len ? n : len);
  return result.padRight(n - len, ' ');
}

ZtStr ZtStr::right(int n) const {
  if (isNull())
    return ZtStr();
  int len = length();
  if (n < 0)
    n = 0;
  if (n > len)
    n = len;
  ZtStr result(*this);
  result.offset_ += len - n;
  return result;
}

ZtStr ZtStr::dropLeft(int n) const { return right(length() - (n < 0 ? 0 : n)); }

ZtStr ZtStr::dropRight(int n) const { return left(length() - n); }

// With n at 0 or below the whole string comes back, whatever pos is. Past the end left() pads:
// substr(4, 3) of "abcdef" gives "ef ".
ZtStr ZtStr::substr(int pos, int n) const {
  if (n <= 0)
    return *this;
  return dropLeft(pos).left(n);
}

ZtStr ZtStr::token(const char *delims) const {
  int start, end;
  if (isNull() || !findTokenSpan(delims, &start, &end))
    return ZtStr();
  return ZtStr(cStr() + start, end - start);
}

ZtStr ZtStr::takeToken(const char *delims) {
  int start, end;
  if (isNull() || !findTokenSpan(delims, &start, &end)) {
    release();
    return ZtStr();
  }
  ZtStr result(cStr() + start, end - start);
  if (end == length())
    release();
  else
    erase(0, end + 1);
  return result;
}

// An empty rest is not yet null: "a\n" yields "a", then "", and only then the null string.
ZtStr ZtStr::takeLine() {
  if (isNull())
    return ZtStr();
  int end;
  if (!findChar('\n', &end)) {
    ZtStr result(*this);
    release();
    return result;
  }
  ZtStr result(cStr(), end);
  erase(0, end + 1);
  return result;
}

ZtStr ZtStr::erased(int pos, int n) const {
  ZtStr result(*this);
  return result.erase(pos, n);
}

void ZtStr::setLength(int n) {
  if (n < 0)
    n = 0;
  int len = length();
  if (n > len) {
    padRight(n - len, ' ');
  } else if (n < len) {
    // Other strings may share the buffer, and cutting it would shorten them too.
    detach();
    rep_->setTextLength(offset_ + n);
  }
}
