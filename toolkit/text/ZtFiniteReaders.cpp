//===- toolkit/text/ZtFiniteReaders.cpp - Finite number readers -----------===//

#include "toolkit/text/ZtFiniteReaders.h"

#include "toolkit/text/ZtStatus.h"

#include <cmath>

namespace zt {

// Each reader builds on the one before: a colour is read as a point, and a point as three checked
// floats. Results go through locals, so the caller's value stays untouched on failure.
bool readFiniteFloat(ZtStr &text, float *value) {
  float number = 0.0f;
  if (!text.readFloat(&number))
    return false;
  // strtof turns an overflowing number such as 1e99 into infinity, so a successful parse is not
  // enough.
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
      // Pushed after the number's own message.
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

} // namespace zt
