//===- toolkit/text/ZtCString.h - C-string helpers --------------*- C++ -*-===//
//
// Small functions on NUL-terminated character arrays, used by the toolkit's
// own code. The sized copies never write beyond the destination's size and
// always leave it terminated (a size of 0 writes nothing).
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTCSTRING_H
#define LW_TOOLKIT_TEXT_ZTCSTRING_H

#include <cstdarg>
#include <cstddef>

/// Compares ignoring case. 0 when equal; otherwise b's differing character
/// minus a's, as they stand; when a ends first, b's next character; when b
/// ends first, minus a's next character.
int strcmpNoCase(const char *a, const char *b);
/// The same over at most n characters; n of 0 gives 0, a negative n gives
/// b's first character minus a's.
int strncmpNoCase(const char *a, const char *b, int n);

/// The last occurrence of c in s (the terminating NUL is not found), or null.
char *findLastCharC(char *s, char c);
const char *findLastCharC(const char *s, char c);

/// Removes trailing whitespace in place; returns s.
char *trimRightC(char *s);
/// Removes leading whitespace in place by moving the rest to the front;
/// returns s.
char *trimLeftC(char *s);
/// trimLeftC, then trimRightC.
char *trimC(char *s);

/// vsnprintf into buf of size bytes; returns vsnprintf's result.
int formatVa(char *buf, size_t size, const char *fmt, va_list args)
    __attribute__((format(printf, 3, 0)));
/// snprintf into buf of size bytes; returns snprintf's result.
int formatTo(char *buf, size_t size, const char *fmt, ...)
    __attribute__((format(printf, 3, 4)));

/// Appends src to dst, cut so that dst stays within size bytes.
char *strcatSized(char *dst, size_t size, const char *src);
/// Copies src to dst, cut to size - 1 characters.
char *strcpySized(char *dst, size_t size, const char *src);
/// Copies at most n characters of src and fills the rest of the first n
/// bytes with NULs, within size bytes and always terminated.
char *strncpySized(char *dst, size_t size, const char *src, size_t n);

/// Grows the malloc'd string s to hold t as well and appends t. Returns the
/// new pointer, or null when the memory cannot be had (s is then unchanged
/// and still the caller's).
char *appendRealloc(char *s, const char *t);
/// A malloc'd copy of s (null for null); the caller frees it.
char *copyString(const char *s);

#endif // LW_TOOLKIT_TEXT_ZTCSTRING_H
