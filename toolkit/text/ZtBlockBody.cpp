//===- toolkit/text/ZtBlockBody.cpp - Body of a block item ----------------===//
//
// The body is read in one pass, character by character where the grammar
// needs it and a plain line at a time where it does not:
//
//   body      := line* closing
//   line      := blank* ( comment | text ) lineEnd
//   comment   := "#" any*                       (becomes an empty line)
//   text      := ( opener | escape | any )*
//   opener    := "{" blank* ( "#" raw )? lineEnd   (opens a nested block)
//   escape    := "\" lineEnd raw                (the next line copied raw)
//   closing   := blank* "}" blank* ( "#" any* )? ( lineEnd | end )
//
// A "}" that closes a nested block is kept as "}" and its line end.
//
//===----------------------------------------------------------------------===//

#include "toolkit/text/ZtBlockBody.h"

#include "toolkit/text/ZtCharReader.h"
#include "toolkit/text/ZtChunkBuffer.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStr.h"

namespace {

constexpr int End = ZtCharReader::End;

bool isLineEnd(int c) { return c == '\r' || c == '\n'; }
bool isBlank(int c) { return c == ' ' || c == '\t'; }

/// The characters that end a run of ordinary ones.
using StopSet = ZtCharReader::StopSet;
constexpr StopSet LineEnds("\r\n");
constexpr StopSet TextStops("\r\n{\\");
constexpr StopSet RawStops("\r\n\\");

class BlockBodyReader {
public:
  BlockBodyReader(std::istream &in, const ZtStr &tag, ZtChunkBuffer &out)
      : chars(in), tag(tag), out(out) {}

  bool read();

private:
  enum class Closing { Error, Complete, Nested };

  void takePlainLines();
  bool restOfLine(int c);
  int afterOpeningBrace();
  int afterBackslash();
  int rawCopy();
  int skipToLineEnd();
  Closing closingLine();
  void hitEnd();

  void put(int c) { out.append(char(c)); }

  ZtCharReader chars;
  const ZtStr &tag;
  ZtChunkBuffer &out;
  int depth = 1;
};

bool BlockBodyReader::read() {
  for (;;) {
    takePlainLines();
    int c = chars.nextNonBlank();
    if (c == '#') {
      c = skipToLineEnd();
    } else if (c == '}') {
      const Closing closing = closingLine();
      if (closing == Closing::Nested)
        continue;
      return closing == Closing::Complete;
    }
    if (!restOfLine(c))
      return false;
  }
}

/// The common body line, blanks and tabs followed by text without braces,
/// backslashes, comments or CRs up to a LF, needs no interpretation: such
/// lines are copied (without their blanks) straight from the stream's
/// buffer. Anything else, and a line that runs past the buffered
/// characters, is left to the character-wise reading.
void BlockBodyReader::takePlainLines() {
  for (;;) {
    const char *line = chars.buffered();
    const char *end = chars.bufferedEnd();
    const char *text = line;
    while (text < end && isBlank(*text))
      ++text;
    if (text == end || *text == '#' || *text == '}' ||
        TextStops.isStop[static_cast<unsigned char>(*text)])
      return;
    const char *stop = ZtCharReader::findStop(text, end, TextStops);
    if (stop == end || *stop != '\n')
      return;
    out.append(text, stop + 1 - text);
    chars.advance(stop + 1 - line);
  }
}

/// The characters of a body line from c on, up to and including its end.
bool BlockBodyReader::restOfLine(int c) {
  for (;;) {
    if (isLineEnd(c)) {
      put(c);
      return true;
    }
    if (c == End) {
      hitEnd();
      return false;
    }
    if (c == '{') {
      c = afterOpeningBrace();
    } else if (c == '\\') {
      c = afterBackslash();
    } else {
      put(c);
      chars.takeRun(TextStops, out);
      c = chars.next();
    }
  }
}

/// A "{" opens a nested block only when nothing but blanks, tabs and a
/// comment follows it on its line. Returns the character reached.
int BlockBodyReader::afterOpeningBrace() {
  put('{');
  int c = chars.next();
  while (isBlank(c)) {
    put(c);
    c = chars.next();
  }
  if (c == '#') {
    put(c);
    c = rawCopy();
  }
  if (isLineEnd(c))
    ++depth;
  return c;
}

/// A backslash escapes only a line end: the following line is then copied
/// raw. Returns the character reached.
int BlockBodyReader::afterBackslash() {
  put('\\');
  int c = chars.next();
  if (isLineEnd(c)) {
    put(c);
    c = rawCopy();
  }
  return c;
}

/// Copies characters unchanged up to the next line end or the end of input,
/// which is returned, not copied. A backslash before a line end carries the
/// copy on to the following line.
int BlockBodyReader::rawCopy() {
  int c = chars.next();
  for (;;) {
    if (isLineEnd(c) || c == End)
      return c;
    put(c);
    if (c != '\\') {
      chars.takeRun(RawStops, out);
      c = chars.next();
      continue;
    }
    c = chars.next();
    if (isLineEnd(c)) {
      put(c);
      c = chars.next();
    }
  }
}

int BlockBodyReader::skipToLineEnd() {
  ZtCharReader::Discard discard;
  int c;
  do {
    chars.takeRun(LineEnds, discard);
    c = chars.next();
  } while (!isLineEnd(c) && c != End);
  return c;
}

/// The rest of a line that begins with "}"; only blanks, tabs and a comment
/// may follow the brace.
BlockBodyReader::Closing BlockBodyReader::closingLine() {
  int c = chars.nextNonBlank();
  if (c == '#')
    c = skipToLineEnd();
  if (!isLineEnd(c) && c != End) {
    ztError("Invalid character ('%c') trailing '%c' for '%s'.", c, '}',
            tag.cStr());
    return Closing::Error;
  }
  if (--depth == 0) {
    // The closing line is used up, a CR LF pair included.
    if (c == '\r')
      chars.takeLineFeed();
    return Closing::Complete;
  }
  put('}');
  if (c == End) {
    hitEnd();
    return Closing::Error;
  }
  put(c);
  return Closing::Nested;
}

void BlockBodyReader::hitEnd() {
  ztError(ZtStr("Hit end of file without reading '}' for tag ") + tag);
}

} // namespace

namespace zt {

bool readBlockBody(std::istream &in, const ZtStr &tag, ZtChunkBuffer &out) {
  return BlockBodyReader(in, tag, out).read();
}

} // namespace zt
