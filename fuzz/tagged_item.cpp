// Fuzz target for the keyword tokenizer and the value readers: every item
// of the input is read with readTaggedItem, block values are read again
// through a ZtISStream, and simple values are taken apart with the value
// readers and the timecode parser. The input is also tokenized through a
// stream buffer of a few characters, which must give the same items.

#include "toolkit/containers/ZtDoubleLinkedList.h"
#include "toolkit/math/ZtPoint.h"
#include "toolkit/streams/ZtSStream.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStr.h"
#include "toolkit/text/ZtTaggedItem.h"
#include "toolkit/text/ZtTimecode.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

/// Takes values from the front of value until it is used up or a reader
/// fails, choosing the reader by a counter.
void readValues(ZtStr value) {
  for (int step = 0; step < 64 && !value.isNull() && value.length() > 0;
       ++step) {
    bool ok = true;
    switch (step % 12) {
    case 0: {
      int i;
      ok = value.readInt(&i);
      break;
    }
    case 1: {
      float f;
      ok = value.readFloat(&f);
      break;
    }
    case 2: {
      ZtPoint p;
      ok = value.readPoint(&p);
      break;
    }
    case 3: {
      int b;
      ok = value.readBool(&b);
      break;
    }
    case 4:
      ok = !value.readIdentifier().isNull();
      break;
    case 5: {
      ZtStr text;
      ok = value.readDoubleQuoted(text);
      break;
    }
    case 6: {
      unsigned long u;
      ok = value.readULong(&u);
      break;
    }
    case 7: {
      int rate;
      ok = value.readTimecodeRate(&rate);
      break;
    }
    case 8: {
      ZtStr text;
      ok = value.readUntil(',', text) && value.expect(",");
      break;
    }
    case 9:
      value.skipComments(true, step % 2 == 0);
      break;
    case 10: {
      ZtStr token;
      ok = value.readToken(" \t,", token);
      break;
    }
    default: {
      ZtDoubleLinkedList points;
      ok = value.readPointList(points);
      for (int i = 0; i < points.count(); ++i)
        delete static_cast<ZtPoint *>(points[i]);
      break;
    }
    }
    if (!ok)
      return;
  }
}

void readTimecode(const ZtStr &value) {
  ZtTimecode timecode = 0;
  float fraction = 0;
  bool dropFrame = false;
  if (parseTimecodeWithFraction(value, &timecode, &fraction, &dropFrame,
                                true)) {
    (void)timecodeToText(&timecode, dropFrame, true, fraction);
    (void)addFramesToTimecode(&timecode, -1);
  }
}

/// A stream buffer that hands out its text in get areas of a few
/// characters, so that lines cross the ends of the buffered text.
class ChunkedBuf : public std::streambuf {
public:
  ChunkedBuf(const std::string &text, size_t areaSize)
      : text(text), areaSize(areaSize) {}

protected:
  int_type underflow() override {
    if (pos >= text.size())
      return traits_type::eof();
    char *begin = &text[pos];
    const size_t n = std::min(areaSize, text.size() - pos);
    pos += n;
    setg(begin, begin, begin + n);
    return traits_type::to_int_type(*begin);
  }

private:
  std::string text;
  size_t areaSize;
  size_t pos = 0;
};

/// The items of a stream as one text: tags, values, kinds and the error
/// that ended the reading.
std::string itemsText(std::istream &in) {
  std::string out;
  for (int items = 0; items < 100000; ++items) {
    ZtStr tag, value;
    bool simple = false;
    if (!readTaggedItem(in, tag, value, &simple)) {
      out += "error: ";
      out += ztStatus.head() ? ztStatus.head()->text().cStr() : "";
      break;
    }
    if (in.eof())
      break;
    out += tag.cStr();
    out += simple ? '\x01' : '\x02';
    out += value.cStr();
    out += '\x03';
  }
  ztStatus.clear();
  return out;
}

void readItems(std::istream &in, int depth) {
  for (int items = 0; items < 100000; ++items) {
    ZtStr tag, value;
    bool simple = false;
    if (!readTaggedItem(in, tag, value, &simple) || in.eof())
      return;
    if (simple) {
      readTimecode(value);
      readValues(value);
    } else if (depth < 8) {
      ZtISStream inner(value.cStr());
      readItems(inner, depth + 1);
    }
    ztStatus.clear();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  std::istringstream in(text);
  readItems(in, 0);
  ztStatus.clear();

  std::istringstream whole(text);
  ChunkedBuf chunks(text, 1 + (size ? data[0] % 16 : 0));
  std::istream chunked(&chunks);
  if (itemsText(whole) != itemsText(chunked))
    __builtin_trap();
  return 0;
}
