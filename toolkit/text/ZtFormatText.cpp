//===- toolkit/text/ZtFormatText.cpp - Bounded printf-style text ----------===//

#include "toolkit/text/ZtFormatText.h"

#include <cstdio>

// Formats into a stack buffer and copies the result out; a null format or a formatting error gives
// empty text.
ZtStr ztFormatText(const char *fmt, va_list args) {
  if (!fmt)
    return ZtStr("");
  char buffer[1024];
  int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
  if (n < 0)
    n = 0;
  // vsnprintf returns the uncut length, so 3000 becomes 1023 here.
  if (n > int(sizeof buffer) - 1)
    n = int(sizeof buffer) - 1;
  return ZtStr(buffer, n);
}
