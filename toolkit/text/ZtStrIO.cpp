//===- toolkit/text/ZtStrIO.cpp - Stream input and output of ZtStr --------===//

#include "toolkit/text/ZtStr.h"

#include <cctype>
#include <iostream>
#include <string>
#include <vector>

std::ostream &operator<<(std::ostream &out, const ZtStr &s) {
  return out << s.cStr();
}

std::istream &operator>>(std::istream &in, ZtStr &s) {
  s.readWord(in);
  return in;
}

//===--- Lines ------------------------------------------------------------===//
//
// A line is read in chunks of at most 255 characters, each ending at a line
// feed (left in the stream), at the end of the input or when full:
//
//   line   := chunk* end
//   chunk  := up to 255 characters, one CR at its end dropped
//   end    := LF | CR LF? | end of input
//
// The chunks are collected in one growable buffer and assigned once. The end
// of the input before any character (or a bad stream) gives the null string.

bool ZtStr::readLine(std::istream &in) {
  std::string line;
  bool haveText = false;
  char chunk[256];
  for (;;) {
    in.get(chunk, sizeof chunk, '\n');
    std::streamsize n = in.gcount();
    if (in.bad())
      break;
    haveText = haveText || n > 0;
    if (n > 0 && chunk[n - 1] == '\r')
      --n;
    line.append(chunk, size_t(n));
    if (in.eof())
      break;
    if (in.fail())
      in.clear();
    int next = in.peek();
    if (next == std::char_traits<char>::eof())
      break;
    if (next == '\n' || next == '\r') {
      in.get();
      if (next == '\r' && in.peek() == '\n')
        in.get();
      haveText = true;
      break;
    }
  }
  if (!haveText || in.bad()) {
    release();
    return false;
  }
  // A last line without a line feed comes back like any other line: the
  // end-of-file state shows only with the null string of the next call.
  if (in.eof())
    in.clear();
  assign(line.data(), int(line.size()));
  return true;
}

//===--- Words and counted characters -------------------------------------===//

bool ZtStr::readWord(std::istream &in) {
  in >> std::ws;
  if (in.fail() || in.bad())
    return false;
  std::string word;
  for (;;) {
    int c = in.get();
    if (c == std::char_traits<char>::eof())
      break;
    if (std::isspace(c)) {
      in.unget();
      break;
    }
    word.push_back(char(c));
  }
  if (!word.empty() && !in.bad())
    in.clear();
  assign(word.data(), int(word.size()));
  return !word.empty();
}

void ZtStr::readChars(std::istream &in, int n, char delim) {
  std::string text;
  int wanted = n - 1;
  while (wanted > 0) {
    int c = in.peek();
    if (c == std::char_traits<char>::eof() || char(c) == delim)
      break;
    text.push_back(char(in.get()));
    --wanted;
  }
  assign(text.data(), int(text.size()));
}

//===--- Dedent -----------------------------------------------------------===//

namespace {

// The first whitespace character that begins a non-empty line; 0 when none.
char indentChar(const std::vector<ZtStr> &lines) {
  for (const ZtStr &line : lines) {
    unsigned char c = static_cast<unsigned char>(line.cStr()[0]);
    if (c != '\0' && std::isspace(c))
      return char(c);
  }
  return '\0';
}

// The smallest count of leading c over the non-empty lines.
int commonIndent(const std::vector<ZtStr> &lines, char c) {
  int smallest = -1;
  for (const ZtStr &line : lines) {
    if (line.length() == 0)
      continue;
    const char *text = line.cStr();
    int count = 0;
    while (text[count] == c)
      ++count;
    if (smallest < 0 || count < smallest)
      smallest = count;
  }
  return smallest < 0 ? 0 : smallest;
}

} // namespace

ZtStr &ZtStr::dedent() {
  if (isNull())
    return *this;
  std::vector<ZtStr> lines;
  for (ZtStr rest(*this); !rest.isNull();)
    lines.push_back(rest.takeLine());
  // One pass per indentation character: a tab pass, then a blank pass.
  for (;;) {
    char c = indentChar(lines);
    int count = c ? commonIndent(lines, c) : 0;
    if (count == 0)
      break;
    for (ZtStr &line : lines)
      if (line.length() > 0)
        line.erase(0, count);
  }
  ZtStr result("");
  for (const ZtStr &line : lines) {
    if (result.length() > 0)
      result.append("\n");
    result.append(line.cStr());
  }
  return *this = result;
}
