//===- toolkit/text/ZtWordWrap.cpp - Greedy word wrapping -----------------===//

#include "toolkit/text/ZtWordWrap.h"

#include <string>

namespace {

bool isBreak(char c) { return c == ' ' || c == '\t' || c == '\n'; }

} // namespace

// Scans the text counting columns; brk is the last blank, tab or line feed of
// the current output line. At a line feed, or when the columns exceed width,
// the line is cut at brk (unless brk is still the line's start, in which case
// scanning goes on), and the next line starts after the blanks and tabs at
// brk and one line feed that follows them.
ZtStr wordWrap(const ZtStr &text, int width, int tabWidth) {
  if (text.isNull())
    return ZtStr();
  if (tabWidth <= 0)
    tabWidth = 8;
  const char *s = text.cStr();
  const int n = text.length();
  std::string out;
  int start = 0, brk = 0, col = 0;
  for (int i = 0; i < n;) {
    char c = s[i];
    if (isBreak(c))
      brk = i;
    col = c == '\t' ? (col / tabWidth + 1) * tabWidth : col + 1;
    if ((c == '\n' || col > width) && brk != start) {
      out.append(s + start, size_t(brk - start));
      out.push_back('\n');
      i = brk;
      while (i < n && (s[i] == ' ' || s[i] == '\t'))
        ++i;
      if (i < n && s[i] == '\n')
        ++i;
      start = brk = i;
      col = 0;
      continue;
    }
    ++i;
  }
  out.append(s + start, size_t(n - start));
  return ZtStr(out.data(), int(out.size()));
}
