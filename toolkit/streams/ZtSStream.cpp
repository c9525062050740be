//===- toolkit/streams/ZtSStream.cpp - In-memory streams ------------------===//

#include "toolkit/streams/ZtSStream.h"

namespace {
constexpr int32_t InitialOutputSize = 1024;
} // namespace

ZtSStreamBase::~ZtSStreamBase() = default;

// ZtSStreamBase comes first among the direct bases, so buf is constructed before the ostream base
// attaches to it.
ZtOSStream::ZtOSStream()
    : ZtSStreamBase(InitialOutputSize), std::basic_ostream<char>(&buf) {}

ZtOSStream::~ZtOSStream() = default;

const char *ZtOSStream::text() { return buf.terminatedText(); }

ZtISStream::ZtISStream(const char *text)
    : ZtSStreamBase(text), std::basic_istream<char>(&buf) {}

ZtISStream::~ZtISStream() = default;

void ZtISStream::restart(const char *text) {
  buf.readFrom(text);
  clear();
  // Replaces the whole flag set, so a setting such as hex left by the previous text does not
  // affect this one.
  flags(std::ios_base::skipws | std::ios_base::dec);
  width(0);
  precision(6);
  fill(widen(' '));
}
