//===- toolkit/text/ZtStr.cpp - Lifetime, access, comparison, search ------===//

#include "toolkit/text/ZtStr.h"
#include "toolkit/text/ZtStrRep.h"

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// Implements a string handle made of a counted, shared text and the offset where this handle's
// view of it begins. Copies raise the count, release() lowers it and deletes the text with the
// last reference, and detach() gives a handle its own text before setChar() writes, so other
// handles never see the change. Comparison and search read through cStr(), which turns a null
// string into an empty one, while operator== still tells the two apart.
const char *orEmpty(const char *text) { return text ? text : ""; }

// Brings a 64-bit count into the range of a non-negative int: -5 gives 0 and 3000000000 gives
// 2147483647.
int clampCount(std::int64_t n) {
  return n < 0 ? 0 : n > INT32_MAX ? INT32_MAX : int(n);
}

} // namespace

//===--- Lifetime and assignment ------------------------------------------===//

ZtStr::ZtStr(const char *text) : rep_(nullptr), offset_(0) {
  if (text) {
    rep_ = new ZtStrRep(text, std::int64_t(std::strlen(text)));
    rep_->addRef();
  }
}

ZtStr::ZtStr(const char *chars, int n) : rep_(nullptr), offset_(0) {
  if (chars) {
    rep_ = new ZtStrRep(chars, n);
    rep_->addRef();
  }
}

ZtStr::ZtStr(const ZtStr &other) : rep_(other.rep_), offset_(other.offset_) {
  if (rep_)
    rep_->addRef();
}

ZtStr::ZtStr(ZtStr &&other) noexcept
    : rep_(other.rep_), offset_(other.offset_) {
  // The reference is handed over without being counted again, so the source must forget it.
  // Otherwise its destructor would drop a reference that now belongs to this string.
  other.rep_ = nullptr;
  other.offset_ = 0;
}

ZtStr::~ZtStr() { release(); }

ZtStr &ZtStr::operator=(const ZtStr &other) {
  if (this != &other)
    share(other);
  return *this;
}

ZtStr &ZtStr::operator=(ZtStr &&other) noexcept {
  if (this != &other) {
    release();
    rep_ = other.rep_;
    offset_ = other.offset_;
    other.rep_ = nullptr;
    other.offset_ = 0;
  }
  return *this;
}

ZtStr &ZtStr::operator=(const char *text) {
  return assign(text, text ? clampCount(std::int64_t(std::strlen(text))) : 0);
}

ZtStr &ZtStr::assign(const char *chars, int n) {
  if (!chars) {
    release();
    return *this;
  }
  // A negative count gives an empty text, not the null string.
  if (n < 0)
    n = 0;
  // Recognizes a source that is the tail of the own text. With a size() of 7, a source at position
  // 2 and n = 4 pass, since 4 = 7 - 2 - 1, and only offset_ moves to 2. Other handles on the text
  // keep their own offsets.
  if (rep_ && chars >= rep_->data() && chars <= rep_->data() + rep_->size() &&
      n == rep_->size() - (chars - rep_->data()) - 1) {
    offset_ = chars - rep_->data();
    return *this;
  }
  // The new text is built before the old one is dropped, so a source inside
  // the old text stays valid while it is copied.
  ZtStrRep *rep = new ZtStrRep(chars, n);
  rep->addRef();
  release();
  rep_ = rep;
  offset_ = 0;
  return *this;
}

void ZtStr::release() {
  if (rep_ && rep_->dropRef())
    delete rep_;
  rep_ = nullptr;
  offset_ = 0;
}

void ZtStr::share(const ZtStr &other) {
  // The count goes up before release(), and both fields are saved, because other may be this very
  // string. Releasing first could then delete the text, and would clear the fields still to be
  // read.
  if (other.rep_)
    other.rep_->addRef();
  ZtStrRep *rep = other.rep_;
  std::int64_t offset = other.offset_;
  release();
  rep_ = rep;
  offset_ = offset;
}

void ZtStr::detach() {
  // With a count below 2 no other handle shares the text, so it may be changed in place.
  if (!rep_ || rep_->refCount() < 2)
    return;
  // Only the part this handle sees is copied: offset 2 in a text of 6 characters gives a new text
  // of 4, which is why offset_ returns to 0.
  ZtStrRep *rep =
      new ZtStrRep(rep_->data() + offset_, rep_->textLength() - offset_);
  rep->addRef();
  // The count was at least 2, so this is not the last reference and the result needs no test.
  rep_->dropRef();
  rep_ = rep;
  offset_ = 0;
}

//===--- Access -----------------------------------------------------------===//

int ZtStr::length() const {
  return rep_ ? clampCount(rep_->textLength() - offset_) : 0;
}

const char *ZtStr::cStr() const { return rep_ ? rep_->data() + offset_ : ""; }

void ZtStr::setChar(int i, char c) {
  if (!isValidIndex(i))
    return;
  // detach() can replace rep_ and reset offset_, so both are used only after it. A pointer taken
  // earlier from cStr() may no longer point into this string's text.
  detach();
  // The stored length has to shrink along with the text, since length() is computed from it. At
  // offset 2, cutting at i = 1 sets it to 3 and leaves one visible character.
  if (c == '\0')
    rep_->setTextLength(offset_ + i);
  else
    rep_->data()[offset_ + i] = c;
}

char *ZtStr::dup() const {
  int n = length();
  // The extra byte holds the NUL. A null string gives an array with just that NUL, not a null
  // pointer.
  char *copy = new char[size_t(n) + 1];
  std::memcpy(copy, cStr(), size_t(n) + 1);
  return copy;
}

//===--- Comparison -------------------------------------------------------===//

bool ZtStr::operator==(const ZtStr &other) const {
  // Nulls are settled first because cStr() and length() would make a null string look equal to "".
  if (isNull() || other.isNull())
    return isNull() && other.isNull();
  if (rep_ == other.rep_ && offset_ == other.offset_)
    return true;
  return length() == other.length() &&
         std::memcmp(cStr(), other.cStr(), size_t(length())) == 0;
}

bool ZtStr::operator==(const char *text) const {
  if (isNull() || !text)
    return isNull() && !text;
  return std::strcmp(cStr(), text) == 0;
}

bool ZtStr::operator<(const ZtStr &other) const {
  // Ordering goes through cStr(), so a null string and "" are neither less nor greater than each
  // other, although operator== calls them different.
  return compare(other.cStr()) < 0;
}
bool ZtStr::operator<=(const ZtStr &other) const {
  return compare(other.cStr()) <= 0;
}
bool ZtStr::operator>(const ZtStr &other) const {
  return compare(other.cStr()) > 0;
}
bool ZtStr::operator>=(const ZtStr &other) const {
  return compare(other.cStr()) >= 0;
}
bool ZtStr::operator<(const char *text) const { return compare(text) < 0; }
bool ZtStr::operator<=(const char *text) const { return compare(text) <= 0; }
bool ZtStr::operator>(const char *text) const { return compare(text) > 0; }
bool ZtStr::operator>=(const char *text) const { return compare(text) >= 0; }

bool operator==(const char *text, const ZtStr &s) { return s == text; }
bool operator!=(const char *text, const ZtStr &s) { return s != text; }
// The operands are swapped, so the test is mirrored: text < s holds when s compares greater than
// text.
bool operator<(const char *text, const ZtStr &s) { return s.compare(text) > 0; }
bool operator<=(const char *text, const ZtStr &s) {
  return s.compare(text) >= 0;
}
bool operator>(const char *text, const ZtStr &s) { return s.compare(text) < 0; }
bool operator>=(const char *text, const ZtStr &s) {
  return s.compare(text) <= 0;
}

int ZtStr::compare(const char *text) const {
  return std::strcmp(cStr(), orEmpty(text));
}

int ZtStr::compareN(const char *text, int n) const {
  return n > 0 ? std::strncmp(cStr(), orEmpty(text), size_t(n)) : 0;
}

int ZtStr::comparePrefix(const char *text) const {
  text = orEmpty(text);
  // The bound is the length of text, so a null or empty text matches every string.
  return std::strncmp(cStr(), text, std::strlen(text));
}

namespace {

// Upper-case folding as the keyword comparisons do it: a lower-case letter
// has 32 subtracted; the result compares as a signed character, so bytes
// above 127 sort before ASCII.
signed char foldUpper(char c) {
  // std::islower takes values of the unsigned char range, while a plain char above 127 may be
  // negative.
  unsigned char u = static_cast<unsigned char>(c);
  // ASCII is answered without the locale: keywords are compared by the
  // million.
  if (u < 0x80 ? (u >= 'a' && u <= 'z') : std::islower(u) != 0)
    u = static_cast<unsigned char>(u - 32);
  return static_cast<signed char>(u);
}

} // namespace

int ZtStr::compareNoCaseN(const char *text, int n) const {
  const char *own = cStr();
  text = orEmpty(text);
  for (int i = 0; i < n; ++i) {
    if (own[i] == text[i]) {
      if (own[i] == '\0')
        return 0;
      continue;
    }
    // The bytes differ here, so at most one of them is the NUL, and the text that ends first sorts
    // first. This must come before folding: a byte 0xE9 can fold to -23, which would sort below
    // the NUL.
    if (own[i] == '\0')
      return -1;
    if (text[i] == '\0')
      return 1;
    signed char a = foldUpper(own[i]);
    signed char b = foldUpper(text[i]);
    if (a != b)
      return a > b ? 1 : -1;
  }
  return 0;
}

int ZtStr::compareNoCase(const char *text) const {
  // Both texts end in a NUL, which ends the comparison: no bound is needed.
  return compareNoCaseN(text, INT32_MAX);
}

int ZtStr::compareNoCasePrefix(const char *text) const {
  return compareNoCaseN(text,
                        clampCount(std::int64_t(std::strlen(orEmpty(text)))));
}

namespace {

bool collationLocaleReady = false;

// Sets the locale of every category to "POSIX" once, when LANG names one;
// without LANG a note is written to standard error, once.
void initCollationLocale() {
  if (collationLocaleReady)
    return;
  const char *lang = std::getenv("LANG");
  if (!lang) {
    std::cerr << "LANG environment variable is not defined!\n";
  } else {
    char name[32];
    std::strncpy(name, lang, sizeof name - 1);
    // strncpy writes no NUL when LANG fills the space it is given, so the last byte is set by
    // hand.
    name[sizeof name - 1] = '\0';
    // The name is cut at the dot, "en_US.UTF-8" to "en_US", and then only tested for being empty;
    // it does not choose the locale.
    if (char *dot = std::strchr(name, '.'))
      *dot = '\0';
    if (name[0] != '\0')
      std::setlocale(LC_ALL, "POSIX");
  }
  collationLocaleReady = true;
}

} // namespace

int ZtStr::collate(const char *text) const {
  initCollationLocale();
  return std::strcoll(cStr(), orEmpty(text));
}

bool ZtStr::endsWith(const ZtStr &other) const {
  int n = other.length();
  // Without this test the start of the comparison would lie before the text. An empty or null
  // other passes with n = 0 and counts as a match.
  if (n > length())
    return false;
  return std::memcmp(cStr() + length() - n, other.cStr(), size_t(n)) == 0;
}

//===--- Search -----------------------------------------------------------===//

bool ZtStr::find(const char *pattern, int *index) const {
  if (!pattern)
    return false;
  // An empty pattern is found at index 0. The index counts from this handle's offset, not from the
  // start of the shared text.
  const char *hit = std::strstr(cStr(), pattern);
  if (!hit)
    return false;
  if (index)
    *index = int(hit - cStr());
  return true;
}

bool ZtStr::findChar(char c, int *index) const {
  const char *hit = std::strchr(cStr(), c);
  if (!hit)
    return false;
  if (index)
    *index = int(hit - cStr());
  return true;
}

bool ZtStr::findLastChar(char c, int *index) const {
  const char *text = cStr();
  // The scan starts at the last character, so unlike findChar() it never finds the terminating
  // NUL.
  for (int i = length() - 1; i >= 0; --i) {
    if (text[i] == c) {
      if (index)
        *index = i;
      return true;
    }
  }
  return false;
}

bool ZtStr::findNthChar(char c, int n, int *index) const {
  if (n < 1)
    return false;
  const char *text = cStr();
  int len = length();
  for (int i = 0; i < len; ++i) {
    // n is lowered only on a match. For '/' and n = 2 in "a/b/c", index 1 lowers it to 1 and index
    // 3 to 0, so 3 is the answer.
    if (text[i] == c && --n == 0) {
      if (index)
        *index = i;
      return true;
    }
  }
  return false;
}

int ZtStr::countChar(char c) const {
  const char *text = cStr();
  int len = length();
  int count = 0;
  for (int i = 0; i < len; ++i)
    count += text[i] == c;
  return count;
}

bool ZtStr::findTokenSpan(const char *delims, int *start, int *end) const {
  const char *text = cStr();
  delims = orEmpty(delims);
  // For "  ab,c" with blank and comma as delimiters, first is 2 and last is 4. Null or empty
  // delims skip nothing, so the whole text is one token; an empty text returns false and writes
  // neither position.
  size_t first = std::strspn(text, delims);
  if (text[first] == '\0')
    return false;
  size_t last = first + std::strcspn(text + first, delims);
  if (start)
    *start = int(first);
  if (end)
    *end = int(last);
  return true;
}
