//===- toolkit/streams/ZtTextOut.h - Line output of writers -----*- C++ -*-===//
//
// ZtTextOut builds the lines of a written keyword file (a description, a
// mapping, a scaling) and hands each finished line to the output stream in
// one piece: indentation, keywords, names and numbers go into a small line
// buffer, numbers formatted without the stream's locale machinery. Floats
// are written as doubles in the general notation with 6 significant digits
// (as %g gives them: 1 for 1.0, 1e+08 for one hundred million, -0 for
// negative zero); integers in decimal.
//
// Like the stream operators it stands in for, it writes nothing once the
// stream has failed, and a short write sets the stream's bad state; the
// section writers test the stream at their check points through failed().
//
// Costs one small fixed buffer; no allocation per line or number.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_STREAMS_ZTTEXTOUT_H
#define LW_TOOLKIT_STREAMS_ZTTEXTOUT_H

#include "toolkit/text/ZtStr.h"

#include <ostream>

class ZtTextOut {
public:
  explicit ZtTextOut(std::ostream &out) : out_(out) {}
  ZtTextOut(const ZtTextOut &) = delete;
  ZtTextOut &operator=(const ZtTextOut &) = delete;
  /// Hands an unfinished line to the stream.
  ~ZtTextOut() { flush(); }

  /// Two blanks per nesting level.
  ZtTextOut &indent(int level);
  ZtTextOut &text(const char *s);
  ZtTextOut &text(const char *s, int n);
  /// The characters of the string; nothing for a null string.
  ZtTextOut &text(const ZtStr &s);
  ZtTextOut &character(char c);
  /// The float widened to double, 6 significant digits.
  ZtTextOut &number(float value);
  ZtTextOut &number(int value);
  /// A blank, then the number.
  ZtTextOut &spaced(float value) { return character(' ').number(value); }
  ZtTextOut &spaced(int value) { return character(' ').number(value); }
  /// Ends the line and hands it to the stream.
  ZtTextOut &endLine();

  /// A whole line: the indentation and the text.
  ZtTextOut &line(int level, const char *s) {
    return indent(level).text(s).endLine();
  }
  /// The opening line of a block: the indentation, the keyword and " {".
  ZtTextOut &open(int level, const char *keyword) {
    return indent(level).text(keyword).text(" {").endLine();
  }
  /// The closing line of a block.
  ZtTextOut &close(int level) { return indent(level).text("}").endLine(); }
  /// The start of a key line: the indentation, the keyword and ": ".
  ZtTextOut &key(int level, const char *keyword) {
    return indent(level).text(keyword).text(": ");
  }

  /// Hands what is pending to the stream, then tells whether the stream
  /// has failed.
  bool failed();

  std::ostream &stream() { return out_; }

private:
  void flush();

  static constexpr int kCapacity = 256;
  std::ostream &out_;
  int used_ = 0;
  char line_[kCapacity];
};

namespace zt {

/// True when the text holds a line feed or a carriage return. A written
/// value must not: it would end its line early and the rest would be read
/// as items of their own.
bool holdsLineBreak(const ZtStr &text);

/// True when the text holds a control character: a byte below 0x20 (line
/// breaks and tabs among them) or 0x7f.
bool holdsControl(const ZtStr &text);

/// What a written value may not hold: a line break, or (for a file name
/// that its reader refuses with any control character) a control character.
enum class ValueRule { NoLineBreak, NoControl };

/// Tests a value before it is written: for a value that holds a line break
/// pushes "Value of <key> holds a line break.", under NoControl for one that
/// holds another control character "Value of <key> holds a control
/// character.", and answers false.
bool checkWritableValue(const char *key, const ZtStr &value,
                        ValueRule rule = ValueRule::NoLineBreak);

/// checkWritableValue for the value of a one-line keyword item ("KEY:
/// value"), which the tokenizer also continues on the next line when it
/// ends in a backslash: for such a value pushes "Value of <key> ends in a
/// backslash." and answers false.
bool checkWritableItemValue(const char *key, const ZtStr &value,
                            ValueRule rule = ValueRule::NoLineBreak);

} // namespace zt

#endif // LW_TOOLKIT_STREAMS_ZTTEXTOUT_H
