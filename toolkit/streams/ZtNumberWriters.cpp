//===- toolkit/streams/ZtNumberWriters.cpp - Fixed-precision numbers ------===//

#include "toolkit/streams/ZtNumberWriters.h"

namespace {

/// Writes \p value with \p precision; \p fixed selects fixed notation,
/// otherwise only the fixed flag is cleared. Precision and flags are
/// restored afterwards.
void writeWith(std::ostream &os, double value, int precision, bool fixed) {
  const std::streamsize oldPrecision = os.precision();
  const std::ios::fmtflags oldFlags = os.flags();
  if (fixed)
    os.setf(std::ios::fixed, std::ios::floatfield);
  else
    os.unsetf(std::ios::fixed);
  os.precision(precision);
  os << value;
  os.flags(oldFlags);
  os.precision(oldPrecision);
}

} // namespace

void writeDouble(std::ostream &os, double value) {
  writeWith(os, value, 16, false);
}

void writeDoubleFixed(std::ostream &os, int decimals, double value) {
  writeWith(os, value, decimals, true);
}

void writeFloat(std::ostream &os, float value) {
  writeWith(os, double(value), 9, false);
}

void writeFloatFixed(std::ostream &os, int decimals, float value) {
  writeWith(os, double(value), decimals, true);
}
