//===- toolkit/text/ZtCharReader.cpp - Characters of a stream -------------===//

#include "toolkit/text/ZtCharReader.h"

int ZtCharReader::ended() {
  // Later reads of the stream see its end.
  stream.setstate(std::ios::eofbit);
  buffer = nullptr;
  return End;
}
