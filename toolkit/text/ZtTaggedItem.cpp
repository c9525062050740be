//===- toolkit/text/ZtTaggedItem.cpp - Keyword tokenizer ------------------===//
//
//   item    := skipped* ( simple | block )
//   skipped := blank* ( "#" any* )? LF
//   simple  := tag ":" value ( "\" LF line )*   (":" anywhere on the line)
//   block   := tag "{" blank* ( "#" any* )? LF body   (see ZtBlockBody.cpp)
//
//===----------------------------------------------------------------------===//

#include "toolkit/text/ZtTaggedItem.h"

#include "toolkit/text/ZtBlockBody.h"
#include "toolkit/text/ZtChunkBuffer.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStr.h"

#include <cctype>
#include <climits>
#include <utility>

namespace {

/// The text of s before position at, without surrounding whitespace.
ZtStr trimmedLeft(const ZtStr &s, int at) {
  ZtStr text = s.left(at);
  text.trimLeft();
  text.trimRight();
  return text;
}

bool endsInBackslash(const ZtStr &s) {
  return s.length() > 0 && s.cStr()[s.length() - 1] == '\\';
}

/// The text collected in \p buffer as a string, copied once.
ZtStr collected(const ZtChunkBuffer &buffer) {
  ZtStr text;
  text.insertChunks(0, buffer);
  return text;
}

/// A value continued by a backslash at the end of its line: each such
/// backslash becomes a line feed followed by the next line, untrimmed. At
/// the end of the input the value ends without its backslash.
ZtStr continuedValue(std::istream &in, const ZtStr &first) {
  ZtChunkBuffer buffer;
  ZtStr piece = first;
  while (endsInBackslash(piece)) {
    buffer.append(piece.cStr(), piece.length() - 1);
    if (!piece.readLine(in))
      return collected(buffer);
    buffer.append('\n');
  }
  buffer.append(piece.cStr(), piece.length());
  return collected(buffer);
}

bool readSimpleItem(std::istream &in, const ZtStr &line, int colon, ZtStr &tag,
                    ZtStr &value, bool *simple) {
  tag = trimmedLeft(line, colon);
  value = line.dropLeft(colon + 1);
  if (endsInBackslash(value))
    value = continuedValue(in, value);
  if (simple)
    *simple = true;
  value.trimLeft();
  value.trimRight();
  return true;
}

/// Whether text holds nothing but whitespace and a "#" comment.
bool onlyCommentFollows(const char *text) {
  while (std::isspace(static_cast<unsigned char>(*text)))
    ++text;
  return *text == '\0' || *text == '#';
}

bool readBlockItem(std::istream &in, ZtStr &line, int brace, ZtStr &tag,
                   ZtStr &value) {
  const bool opensBlock = onlyCommentFollows(line.cStr() + brace + 1);
  // The line is used up: its own text becomes the tag.
  tag = std::move(line);
  tag.setLength(brace);
  tag.trimRight();
  if (!opensBlock) {
    ztError("Invalid characters trailing '{' for '%s'.", tag.cStr());
    return false;
  }
  ZtChunkBuffer body;
  if (!zt::readBlockBody(in, tag, body))
    return false;
  if (body.size() > INT_MAX - 1) {
    ztError("Block of tag '%s' is too long.", tag.cStr());
    return false;
  }
  value = collected(body);
  return true;
}

/// Reads the first line of the next item, with its leading whitespace
/// removed; false at the end of the input.
bool readItemLine(std::istream &in, ZtStr &line, bool *simple) {
  for (;;) {
    if (!line.readLine(in))
      return false;
    line.trimLeft();
    if (simple)
      *simple = false;
    if (line.length() > 0 && line.cStr()[0] != '#')
      return true;
  }
}

} // namespace

bool readTaggedItem(std::istream &in, ZtStr &tag, ZtStr &value, bool *simple) {
  ZtStr line;
  if (!readItemLine(in, line, simple))
    return true;
  int at = 0;
  bool ok;
  if (line.findChar(':', &at)) {
    ok = readSimpleItem(in, line, at, tag, value, simple);
  } else if (line.findChar('{', &at)) {
    ok = readBlockItem(in, line, at, tag, value);
  } else {
    ztError(ZtStr("No ':' or '{' following tag '") + line + "'.");
    return false;
  }
  // An item that ran into the end of the input (its last line without a
  // line feed) is still an item: the end shows at the next call, so that
  // callers who test end-of-file after each item do not drop it.
  if (ok && in.eof() && !in.bad())
    in.clear();
  return ok;
}
