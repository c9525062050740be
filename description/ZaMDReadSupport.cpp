//===- description/ZaMDReadSupport.cpp - Shared pieces of the readers -----===//

#include "description/ZaMDReadSupport.h"

#include "toolkit/text/ZtStatus.h"

#include <cmath>

namespace {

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

bool holdsBlankOrControl(const ZtStr &text) {
  return holdsCharacter(
      text, [](unsigned char c) { return c == ' ' || isControl(c); });
}

bool holdsControl(const ZtStr &text) { return holdsCharacter(text, isControl); }

bool readName(const ZaMDItem &item, const char *invalid, const char *spaces,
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
  out = item.value;
  return true;
}

bool readFiniteFloat(ZtStr &text, float *value) {
  float number = 0.0f;
  if (!text.readFloat(&number))
    return false;
  if (!std::isfinite(number)) {
    ztError("Invalid floating point value.");
    return false;
  }
  *value = number;
  return true;
}

bool readFinitePoint(ZtStr &text, ZtPoint *point) {
  static const char *const invalid[3] = {
      "Invalid X component", "Invalid Y component", "Invalid Z component"};
  float xyz[3];
  for (int i = 0; i < 3; ++i) {
    if (!readFiniteFloat(text, &xyz[i])) {
      ztError("%s", invalid[i]);
      return false;
    }
  }
  *point = ZtPoint(xyz[0], xyz[1], xyz[2]);
  return true;
}

bool readFiniteColor(ZtStr &text, ZtFColor *color) {
  ZtPoint p;
  if (!readFinitePoint(text, &p))
    return false;
  *color = ZtFColor(p.x, p.y, p.z);
  return true;
}

void pushUnrecognizedKey(const ZtStr &key, const char *tail) {
  ztError(ZtStr("Unrecognized key word \"") + key + tail);
}
