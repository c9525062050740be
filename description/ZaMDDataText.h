//===- description/ZaMDDataText.h - Data lines of a description -*- C++ -*-===//
//
// ZaMDDataText reads the data blocks of a model description (COORDINATES,
// WEIGHTS, VECTORS, TEXTURE_COORDINATES, BONES and the index lines) straight
// from the block's text in one pass, without a stream: numbers separated by
// white space (line ends included), read as formatted stream extraction
// reads them. A read that finds nothing but white space before the end of
// the text answers End, which is how a data block ends; any other read that
// fails answers Bad.
//
// Floating-point values are read as double and narrowed to float; "inf",
// "nan", a value outside the range of a float and a double overflow are Bad.
// Integers are decimal with an optional sign; a value outside the range of
// an int is Bad.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDDATATEXT_H
#define LW_DESCRIPTION_ZAMDDATATEXT_H

#include "toolkit/math/ZtPoint.h"

class ZtStr;

class ZaMDDataText {
public:
  enum Result { Read, End, Bad };

  /// The text from begin up to (not including) end.
  ZaMDDataText(const char *begin, const char *end) : at_(begin), end_(end) {}
  /// The whole text of a string; a null string is an empty text.
  explicit ZaMDDataText(const ZtStr &text);

  Result readFloat(float &value);
  Result readInt(int &value);
  /// Three floats. When one does not read, its result (End when the data
  /// ended before it) is returned and its position (0 for x, 1 for y, 2 for
  /// z) stored in *component.
  Result readPoint(ZtPoint &point, int *component = nullptr);
  /// The next character that is not white space.
  Result readChar(char &c);

  /// True when nothing but white space is left.
  bool atEnd();

  /// The text not read yet, as a string of its own.
  ZtStr rest() const;

  /// The next line, without its line feed and a carriage return before it,
  /// as a text of its own; false when no character is left. A last line
  /// without a line feed is a line too.
  bool nextLine(ZaMDDataText &line);

private:
  void skipSpace();

  const char *at_;
  const char *end_;
};

#endif // LW_DESCRIPTION_ZAMDDATATEXT_H
