//===- toolkit/text/ZtCharReader.h - Characters of a stream -----*- C++ -*-===//
//
// The character source of the keyword tokenizer's block reader: reads a
// stream line by line in pieces and hands out one character at a time.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTCHARREADER_H
#define LW_TOOLKIT_TEXT_ZTCHARREADER_H

#include <istream>

class ZtCharReader {
public:
  /// The mark next() returns when the input has ended.
  static constexpr int End = -1;

  explicit ZtCharReader(std::istream &in) : stream(in) {}
  ZtCharReader(const ZtCharReader &) = delete;
  ZtCharReader &operator=(const ZtCharReader &) = delete;

  /// The next character (as an unsigned char value), or End. A piece is
  /// walked by its byte count; NUL bytes are passed over, so they can
  /// neither end a piece early nor cut the text collected from it.
  int next() {
    for (;;) {
      while (cursor < pieceEnd) {
        const unsigned char c = static_cast<unsigned char>(*cursor++);
        if (c != '\0')
          return c;
      }
      if (!refill())
        return End;
    }
  }

private:
  /// Reads the next piece of a line: at most 79 characters, with the line
  /// feed put back at its end when the whole line fit. False when nothing
  /// is left.
  bool refill();

  static constexpr int PieceSize = 80;

  std::istream &stream;
  char buffer[PieceSize + 1];
  const char *cursor = buffer;
  const char *pieceEnd = buffer;
};

#endif // LW_TOOLKIT_TEXT_ZTCHARREADER_H
