//===- toolkit/streams/ZtNumberWriters.h - Number writers -------*- C++ -*-===//
//
// Number writers with fixed precisions for any output stream. Each leaves
// the stream's precision and format flags exactly as it found them.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_STREAMS_ZTNUMBERWRITERS_H
#define LW_TOOLKIT_STREAMS_ZTNUMBERWRITERS_H

#include <ostream>

/// Writes \p value with 16 significant digits (fixed notation cleared).
void writeDouble(std::ostream &os, double value);

/// Writes \p value in fixed notation with \p decimals digits after the point.
void writeDoubleFixed(std::ostream &os, int decimals, double value);

/// Writes \p value, widened to double, with 9 significant digits.
void writeFloat(std::ostream &os, float value);

/// Writes \p value, widened to double, in fixed notation with \p decimals
/// digits after the point.
void writeFloatFixed(std::ostream &os, int decimals, float value);

#endif // LW_TOOLKIT_STREAMS_ZTNUMBERWRITERS_H
