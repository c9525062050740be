//===- toolkit/streams/ZtSStreamBuf.cpp - In-memory stream buffer ---------===//

#include "toolkit/streams/ZtSStreamBuf.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

[[noreturn]] void abortWith(const char *text) {
  std::cerr << text;
  std::cerr.flush();
  std::abort();
}

} // namespace

ZtSStreamBuf::ZtSStreamBuf(int32_t initialSize) {
  buffer = static_cast<char *>(std::malloc(static_cast<size_t>(initialSize)));
  // Buffer stays null and size 0, so the first character written goes to overflow, which handles
  // the missing storage.
  if (!buffer)
    return;
  size = initialSize;
  setp(buffer, buffer + size);
}

ZtSStreamBuf::ZtSStreamBuf(const char *text) { readFrom(text); }

void ZtSStreamBuf::readFrom(const char *text) {
  // The get area is only ever read: putting back a character that differs
  // from the one before goes to pbackfail, which refuses.
  char *begin = const_cast<char *>(text);
  // The text must not be null, as strlen reads it. An empty text gives an empty get area, and the
  // first read reports end of file.
  setg(begin, begin, begin + std::strlen(text));
}

ZtSStreamBuf::~ZtSStreamBuf() { std::free(buffer); }

int ZtSStreamBuf::sync() { return 0; }

ZtSStreamBuf::int_type ZtSStreamBuf::underflow() {
  // The get area already holds the whole input.
  return traits_type::eof();
}

ZtSStreamBuf::int_type ZtSStreamBuf::overflow(int_type c) {
  if (!buffer) {
    if (abortOnFailure)
      abortWith("\nUnable to allocate stream buffer, aborting.\n");
    return traits_type::eof();
  }
  // When the area is full, grow stores c itself, so it is not stored again here. not_eof keeps a
  // successful call with end of file from looking like a failure.
  if (pptr() == epptr())
    return grow(c) ? traits_type::not_eof(c) : traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

bool ZtSStreamBuf::grow(int_type c) {
  // Doubling keeps a long run of output linear in its length.
  const int64_t used = pptr() - pbase();
  // Computed in 64 bits because doubling 1073741824 exceeds the 32-bit range. The result is capped
  // at INT32_MAX; at that size newSize is no longer greater than size, and growing fails.
  int64_t newSize = size < 1024 ? 1024 : int64_t(size) * 2;
  if (newSize > INT32_MAX)
    newSize = INT32_MAX;
  char *grown = newSize > size
                    ? static_cast<char *>(std::realloc(buffer, size_t(newSize)))
                    : nullptr;
  // A failed realloc leaves the old block in place, and buffer still owns it with its characters.
  if (!grown) {
    if (abortOnFailure)
      abortWith("\nUnable to increase stream buffer size, aborting.\n");
    return false;
  }
  buffer = grown;
  size = int32_t(newSize);
  setp(buffer, buffer + size);
  // setp has moved the put position back to the start; this steps over the characters already
  // written. After 1024 bytes fill the first 1024, writing goes on at offset 1024 of 2048.
  pbump(int(used));
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return true;
}

char *ZtSStreamBuf::terminatedText() {
  // A full buffer needs one more byte for the NUL; passing end of file grows it without storing a
  // character. The put position does not move, so the NUL is not part of the output.
  if (pptr() == epptr() && !grow(traits_type::eof()))
    return nullptr;
  *pptr() = '\0';
  return buffer;
}

void ZtSStreamBuf::dump() const {
  std::cerr << "Buffer is '";
  // A reading buffer has no storage of its own, so nothing appears between the quotes.
  if (buffer)
    std::cerr.write(buffer, pptr() - buffer);
  std::cerr << "'\n";
}
