//===- toolkit/text/ZtCharReader.cpp - Characters of a stream -------------===//

#include "toolkit/text/ZtCharReader.h"

bool ZtCharReader::refill() {
  if (!stream.good())
    return false;
  stream.getline(buffer, PieceSize);
  std::streamsize n = stream.gcount();
  if (stream.eof()) {
    // The last line, without a line feed.
  } else if (stream.fail()) {
    // The piece filled up before the line ended: go on with it next time.
    stream.clear();
  } else {
    // A whole line: its line feed was taken out of the stream.
    buffer[n - 1] = '\n';
  }
  cursor = buffer;
  pieceEnd = buffer + n;
  return n > 0;
}
