//===- description/ZaMDReadSupport.cpp - Shared pieces of the readers -----===//

#include "description/ZaMDReadSupport.h"

#include "toolkit/text/ZtStatus.h"

namespace {

// Gives the section readers shared tests for name values and the message for an unknown key;
// failures are pushed as errors and answered with false.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

template <typename Test> bool holdsCharacter(const ZtStr &text, Test test) {
  if (text.isNull())
    return false;
  for (const char *s = text.cStr(); *s; ++s)
    if (test(static_cast<unsigned char>(*s)))
      return true;
  return false;
}

} // namespace

namespace zamd {

bool holdsBlankOrControl(const ZtStr &text) {
  // Bytes from 0x80 up count as neither, whatever the locale, so UTF-8 names pass.
  return holdsCharacter(
      text, [](unsigned char c) { return c == ' ' || isControl(c); });
}

bool readName(const ZtTaggedItem &item, const char *invalid, const char *spaces,
              ZtStr &out) {
  if (!item.simple) {
    ztError("%s", invalid);
    return false;
  }
  if (holdsBlankOrControl(item.value)) {
    ztError("%s", spaces);
    ztError("%s", invalid);
    return false;
  }
  // A null or empty value also gets here, so callers that need a name must test for it. On failure
  // out stays untouched.
  out = item.value;
  return true;
}

void pushUnrecognizedKey(const ZtStr &key, const char *tail) {
  ztError(ZtStr("Unrecognized key word \"") + key + tail);
}

} // namespace zamd
