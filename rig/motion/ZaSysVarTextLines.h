//===- rig/motion/ZaSysVarTextLines.h - Text frame lines --------*- C++ -*-===//
//
// The line readers that the text motion reader and the prediction reader
// share: the id field of a frame line, the value lines, and skipping the
// rest of a line. They work on the stream buffer's characters where they
// can (a value line costs about two number conversions) and give exactly
// what the stream's own operators give.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_MOTION_ZASYSVARTEXTLINES_H
#define LW_RIG_MOTION_ZASYSVARTEXTLINES_H

#include <iosfwd>
#include <vector>

class ZaFrame;

namespace zarig {

/// Skips the start of a frame line (its first 19 characters, whatever they
/// are) and reads the frame id; false when that fails.
bool readFrameIdField(std::istream &is, int *id);

/// Skips the rest of a line through its line feed, taking at most limit
/// characters; false (the stream failed) at the end of the input or when
/// no line feed comes within limit characters.
bool skipRestOfLine(std::istream &is, int limit);

/// Skips the rest of a line of any length through its line feed; false
/// (the stream failed) at the end of the input.
bool skipLine(std::istream &is);

/// What reading a value line gave.
enum class ValueLine {
  /// The line was read; the value is set.
  Read,
  /// Only white space was left before the end of the input.
  End,
  /// The line does not read as a value and an id with a line end.
  Unreadable,
  /// It read, but its id is not the one expected or its value lies beyond
  /// a float's range: the errors are pushed (the value set after an id
  /// mismatch alone).
  Refused,
};

/// Reads the value line of variable id: a number, an int and the rest of
/// the line (at most 80 characters). Pushes the errors of Refused only.
ValueLine readValueLine(std::istream &is, int id, float *value);

/// Pushes the message above the error of value line id.
void pushValueLineFailure(int id);

/// The frame's values become values.
void setFrameValues(ZaFrame &frame, const std::vector<float> &values);

} // namespace zarig

#endif // LW_RIG_MOTION_ZASYSVARTEXTLINES_H
