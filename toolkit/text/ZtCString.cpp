//===- toolkit/text/ZtCString.cpp - C-string helpers ----------------------===//

#include "toolkit/text/ZtCString.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Helpers on NUL-terminated character arrays: comparison without case, in-place trimming, bounded
// formatting and copying, and growth on the heap. Both public comparisons run through one loop,
// and appending within a size finds the end of the destination and hands the remaining space to
// the bounded copy. The trims and sized copies work in the caller's array and return it, while the
// last two functions return malloc'd memory that the caller must free.
int upper(unsigned char c) { return std::toupper(c); }

/// The comparison of strcmpNoCase over at most limit characters (no limit
/// when limit is negative).
int compareNoCase(const char *a, const char *b, long limit) {
  // With a negative limit only a NUL or a difference ends the loop, so both strings must be
  // terminated.
  for (long i = 0; limit < 0 || i < limit; ++i) {
    unsigned char ca = static_cast<unsigned char>(a[i]);
    unsigned char cb = static_cast<unsigned char>(b[i]);
    if (ca == 0 && cb == 0)
      return 0;
    if (ca == 0)
      return cb;
    if (cb == 0)
      return -ca;
    // Case is ignored only for equality; the result subtracts the raw characters, b minus a, the
    // reverse of strcmp: "a" against "b" gives 98 - 97 = 1.
    if (upper(ca) != upper(cb))
      return cb - ca;
  }
  return 0;
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)); }

} // namespace

int strcmpNoCase(const char *a, const char *b) {
  return compareNoCase(a, b, -1);
}

int strncmpNoCase(const char *a, const char *b, int n) {
  // Must come before the call, because compareNoCase takes a negative limit as no limit.
  if (n < 0)
    return static_cast<unsigned char>(b[0]) - static_cast<unsigned char>(a[0]);
  return compareNoCase(a, b, n);
}

char *findLastCharC(char *s, char c) {
  return const_cast<char *>(findLastCharC(static_cast<const char *>(s), c));
}

const char *findLastCharC(const char *s, char c) {
  // strrchr would return the terminator's position for NUL.
  if (c == '\0')
    return nullptr;
  return std::strrchr(s, c);
}

char *trimRightC(char *s) {
  size_t n = std::strlen(s);
  while (n > 0 && isSpace(s[n - 1]))
    --n;
  s[n] = '\0';
  return s;
}

char *trimLeftC(char *s) {
  size_t skip = 0;
  while (s[skip] != '\0' && isSpace(s[skip]))
    ++skip;
  // The ranges overlap, hence memmove; the extra byte moves the terminator too.
  if (skip > 0)
    std::memmove(s, s + skip, std::strlen(s + skip) + 1);
  return s;
}

char *trimC(char *s) { return trimRightC(trimLeftC(s)); }

int formatVa(char *buf, size_t size, const char *fmt, va_list args) {
  return std::vsnprintf(buf, size, fmt, args);
}

int formatTo(char *buf, size_t size, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  int n = std::vsnprintf(buf, size, fmt, args);
  va_end(args);
  return n;
}

char *strcatSized(char *dst, size_t size, const char *src) {
  // The bounded length keeps an unterminated dst from being read past size; used then equals size
  // and dst stays unchanged.
  size_t used = ::strnlen(dst, size);
  if (used < size)
    strcpySized(dst + used, size - used, src);
  return dst;
}

char *strcpySized(char *dst, size_t size, const char *src) {
  if (size == 0)
    return dst;
  size_t n = ::strnlen(src, size - 1);
  std::memcpy(dst, src, n);
  dst[n] = '\0';
  return dst;
}

char *strncpySized(char *dst, size_t size, const char *src, size_t n) {
  if (size == 0)
    return dst;
  size_t room = size - 1;
  size_t fill = n < room ? n : room;
  size_t copied = ::strnlen(src, fill);
  std::memcpy(dst, src, copied);
  // The extra byte is the terminator at dst[fill]. With size 8, n 5 and "ab", fill is 5 and copied
  // 2, so four NULs go to dst[2] through dst[5].
  std::memset(dst + copied, 0, fill - copied + 1);
  return dst;
}

char *appendRealloc(char *s, const char *t) {
  size_t had = s != nullptr ? std::strlen(s) : 0;
  size_t add = t != nullptr ? std::strlen(t) : 0;
  // A null s makes realloc act as malloc. The old block may move, so t must not point into s.
  char *grown = static_cast<char *>(std::realloc(s, had + add + 1));
  if (grown == nullptr)
    return nullptr;
  std::memcpy(grown + had, t != nullptr ? t : "", add + 1);
  return grown;
}

char *copyString(const char *s) { return s != nullptr ? ::strdup(s) : nullptr; }
