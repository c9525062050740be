//===- toolkit/text/ZtStatusReport.cpp - The printed message report -------===//
//
// The report of a chain whose newest message is H:
//
//   LF LF ("ERROR: " | "WARNING: ") text(H) LF (indent text(older) LF)* LF
//
// The indent is 7 blanks when H is an error and 9 when it is a warning, for
// every line; each text is wrapped at 70 columns and every line feed in it is
// followed by the indent.
//
//===----------------------------------------------------------------------===//

#include "toolkit/text/ZtFormatText.h"
#include "toolkit/text/ZtStatus.h"

#include <iostream>
#include <sstream>

namespace {

const char ErrorIndent[] = "       ";
const char WarningIndent[] = "         ";

void writeWrapped(std::ostream &out, const ZtStr &text, const char *indent) {
  ZtStr wrapped = wordWrap(text, 70, 8);
  const char *s = wrapped.cStr();
  for (int i = 0, n = wrapped.length(); i < n; ++i) {
    out.put(s[i]);
    if (s[i] == '\n')
      out << indent;
  }
}

} // namespace

std::ostream &operator<<(std::ostream &out, const ZtStatusMessage *first) {
  if (!first)
    return out;
  const char *indent = first->isError() ? ErrorIndent : WarningIndent;
  out << '\n' << std::flush;
  out << '\n' << std::flush;
  out << (first->isError() ? "ERROR: " : "WARNING: ");
  writeWrapped(out, first->text(), indent);
  out << '\n';
  for (const ZtStatusMessage *m = first->next(); m; m = m->next()) {
    out << indent;
    writeWrapped(out, m->text(), indent);
    out << '\n';
  }
  out << '\n' << std::flush;
  return out;
}

void ztStatusText(ZtStr &out, const ZtStatusMessage *first) {
  std::ostringstream text;
  text << first;
  const std::string &s = text.str();
  out.assign(s.data(), int(s.size()));
}

bool ztReportStatus() {
  if (!ztStatus.hasMessages())
    return false;
  bool error = ztStatus.hasError();
  std::cerr << ztStatus.head();
  ztStatus.clear();
  return error;
}

bool ztReportError(const char *fmt, ...) {
  if (ztStatus.hasError()) {
    ZT_FORMAT_VARARGS(text, fmt);
    ztStatus.error(text);
  }
  return ztReportStatus();
}
