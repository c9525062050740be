//===- toolkit/text/ZtStrEdit.cpp - Changing strings in place -------------===//

#include "toolkit/text/ZtStr.h"
#include "toolkit/text/ZtStrRep.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

// Edits a string's text in its buffer, which other strings may share, so detach() has to come
// before bytes are written. Insertions and padding reach openGap() through insertBytes() or
// insertFill(), and openGap() makes the buffer writable first. Removals go through erase(), which
// can drop leading characters by moving offset_ alone. Positions outside the text are clamped to
// its ends.
int clampTo(int value, int low, int high) {
  return value < low ? low : value > high ? high : value;
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)); }

} // namespace

void ZtStr::makeWritable() {
  if (!rep_) {
    rep_ = new ZtStrRep("", 0);
    rep_->addRef();
    offset_ = 0;
  }
  detach();
}

ZtStr &ZtStr::insert(int pos, const char *chars, int n) {
  return insertBytes(pos, chars, n);
}

ZtStr &ZtStr::insert(int pos, const char *text) {
  return insertBytes(pos, text, text ? int(std::strlen(text)) : 0);
}

char *ZtStr::openGap(int pos, int n) {
  makeWritable();
  std::int64_t at = offset_ + clampTo(pos, 0, length());
  // The old size is taken before the buffer grows, so that memmove() shifts only bytes that were
  // already there; data() is fetched afterwards because growing may move the buffer.
  std::int64_t oldSize = rep_->size();
  rep_->setTextLength(rep_->textLength() + n);
  char *data = rep_->data();
  std::memmove(data + at + n, data + at, size_t(oldSize - at));
  return data + at;
}

ZtStr &ZtStr::insertBytes(int pos, const char *bytes, int n) {
  if (!bytes || n <= 0)
    return *this;
  // A NUL within the n bytes ends the insertion early, so the gap opened is exactly as wide as the
  // bytes copied.
  n = int(strnlen(bytes, size_t(n)));
  if (n == 0)
    return *this;
  if (rep_ && rep_->contains(bytes)) {
    // The source lies in the own buffer, which growing may move.
    ZtStr copy(bytes, n);
    return insertBytes(pos, copy.cStr(), n);
  }
  std::memcpy(openGap(pos, n), bytes, size_t(n));
  return *this;
}

ZtStr &ZtStr::insertFill(int pos, int n, char c) {
  if (n <= 0)
    return *this;
  if (c == '\0') {
    // A NUL ends the text where it stands.
    makeWritable();
    rep_->setTextLength(offset_ + clampTo(pos, 0, length()));
    return *this;
  }
  std::memset(openGap(pos, n), c, size_t(n));
  return *this;
}

ZtStr &ZtStr::append(const char *text) { return insert(length(), text); }

// Adds exactly n characters when n is positive: "ab" with n = 5 adds "ab" and three blanks, and a
// longer text is cut to n.
ZtStr &ZtStr::appendPadded(const char *text, int n) {
  if (n <= 0)
    return *this;
  int used = text ? int(strnlen(text, size_t(n))) : 0;
  insertBytes(length(), text, used);
  return padRight(n - used, ' ');
}

ZtStr &ZtStr::padRight(int n, char c) { return insertFill(length(), n, c); }

ZtStr &ZtStr::padLeft(int n, char c) { return insertFill(0, n, c); }

ZtStr &ZtStr::erase(int pos, int n) {
  int len = length();
  pos = clampTo(pos, 0, len);
  // A null or empty string always ends up with n = 0 here, so rep_ is not touched below.
  n = clampTo(n, 0, len - pos);
  if (n == 0)
    return *this;
  if (pos == 0) {
    std::int64_t newOffset = offset_ + n;
    // Moving offset_ writes no bytes, so a shared buffer needs no detach(). With a size() of 11
    // the limit is 5: an unshared buffer keeps its front at newOffset 4 and drops it at 5.
    if (rep_->refCount() > 1 || newOffset < (rep_->size() - 1) / 2) {
      offset_ = newOffset;
    } else {
      // The dead front reached half of the buffer: move the live text to the
      // buffer's start.
      rep_->dropFront(newOffset);
      offset_ = 0;
    }
    return *this;
  }
  detach();
  char *text = rep_->data() + offset_;
  // The extra byte carries the closing NUL along: erase(2, 3) on "abcdef" moves "f" and the NUL,
  // leaving "abf".
  std::memmove(text + pos, text + pos + n, size_t(len - pos - n) + 1);
  rep_->setTextLength(rep_->textLength() - n);
  return *this;
}

ZtStr &ZtStr::eraseChar(int pos) { return erase(pos, 1); }

ZtStr &ZtStr::replace(int pos, int n, const char *text) {
  // A text inside the own buffer is copied first, since erase() could shift or drop its bytes
  // before insert() reads them.
  if (text && rep_ && rep_->contains(text)) {
    ZtStr copy(text);
    return replace(pos, n, copy.cStr());
  }
  erase(pos, n);
  return insert(pos, text);
}

ZtStr &ZtStr::replaceFirst(const char *pattern, const char *text) {
  int at;
  if (!pattern || !*pattern || !find(pattern, &at))
    return *this;
  return replace(at, int(std::strlen(pattern)), text);
}

ZtStr &ZtStr::replaceAll(const char *pattern, const char *text) {
  if (!pattern || !*pattern || !find(pattern))
    return *this;
  // One pass over the text; the inserted text is never searched again.
  if (!text)
    text = "";
  size_t patternLength = std::strlen(pattern);
  // The result grows apart from the string, so rest, and a text lying in the own buffer, stay
  // valid until assign(). Replacing "aa" by "b" in "aaa" gives "ba".
  std::string result;
  const char *rest = cStr();
  while (const char *hit = std::strstr(rest, pattern)) {
    result.append(rest, size_t(hit - rest));
    result.append(text);
    rest = hit + patternLength;
  }
  result.append(rest);
  return assign(result.c_str(), int(result.size()));
}

ZtStr &ZtStr::removeFirst(const char *text) {
  int at;
  if (text && find(text, &at))
    erase(at, int(std::strlen(text)));
  return *this;
}

ZtStr &ZtStr::removeWhitespace() {
  if (isNull())
    return *this;
  detach();
  char *text = rep_->data() + offset_;
  int kept = 0;
  // kept never passes i, so characters are packed forward without overwriting any still to be
  // read.
  for (int i = 0, len = length(); i < len; ++i)
    if (!isSpace(text[i]))
      text[kept++] = text[i];
  rep_->setTextLength(offset_ + kept);
  return *this;
}

ZtStr &ZtStr::trimLeft(bool stopAtLineEnd) {
  const char *text = cStr();
  int n = 0;
  // The closing NUL is no whitespace, so the loop stops at the end of an all-blank text.
  while (isSpace(text[n]) &&
         !(stopAtLineEnd && (text[n] == '\r' || text[n] == '\n')))
    ++n;
  return erase(0, n);
}

ZtStr &ZtStr::trimRight() {
  const char *text = cStr();
  int len = length();
  int n = 0;
  // The test of n against len comes first and keeps an all-blank text from being read before its
  // start.
  while (n < len && isSpace(text[len - 1 - n]))
    ++n;
  return erase(len - n, n);
}

namespace {

// Adds delta to every character for which test holds.
void shiftCase(char *text, int len, int (*test)(int), int delta) {
  // The cast keeps bytes above 127 from reaching test as negative values, which the character
  // functions do not accept.
  for (int i = 0; i < len; ++i)
    if (test(static_cast<unsigned char>(text[i])))
      text[i] = char(text[i] + delta);
}

} // namespace

// Adding 32 turns 'A' (65) into 'a' (97); detach() first keeps strings that share the buffer
// unchanged.
ZtStr &ZtStr::toLower() {
  if (!isNull()) {
    detach();
    shiftCase(
        rep_->data() + offset_, length(), [](int c) { return std::isupper(c); },
        32);
  }
  return *this;
}

ZtStr &ZtStr::toUpper() {
  if (!isNull()) {
    detach();
    shiftCase(
        rep_->data() + offset_, length(), [](int c) { return std::islower(c); },
        -32);
  }
  return *this;
}

ZtStr operator+(const ZtStr &a, const ZtStr &b) { return a + b.cStr(); }

// Starts from a copy of a's characters, so append() leaves both operands as they were.
ZtStr operator+(const ZtStr &a, const char *b) {
  ZtStr result(a.cStr(), a.length());
  return result.append(b);
}

ZtStr operator+(const char *a, const ZtStr &b) {
  ZtStr result(a ? a : "");
  return result.append(b.cStr());
}
