//===- rig/motion/ZaSysVarTextWriter.cpp - Text motion writer -------------===//
//
//   frame-count LF var-count LF
//   " Results for frame " id(4) [ " " hh:mm:ss:ff ] LF
//   tags (":" name " " quoted-value, two blanks apart) | column header  LF
//   "    " value(9, 8 significant digits) " " var-id(3) LF    per variable
//
// The header leaves the stream in fixed notation with left adjustment, so
// the fields with a width are padded on the right; printFrames pads on the
// side of whatever adjustment the stream has. Each line goes to the stream
// in one piece; a line that leaves the stream failed gives the message of
// its last field and ends the writing.
//
//===----------------------------------------------------------------------===//

#include "rig/motion/ZaMotion.h"
#include "rig/motion/ZaSysVarFile.h"
#include "rig/motion/ZaSysVarKeywords.h"
#include "toolkit/streams/ZtTextOut.h"
#include "toolkit/text/ZtStatus.h"

#include <charconv>
#include <ostream>

namespace {

/// n characters at text in a field of width, filled with the stream's fill
/// character on the side its adjustment gives.
void field(ZtTextOut &out, const char *text, int n, int width) {
  const int pad = width - n;
  if (pad <= 0) {
    out.text(text, n);
    return;
  }
  std::ostream &os = out.stream();
  const std::ios_base::fmtflags adjust =
      os.flags() & std::ios_base::adjustfield;
  const char fill = os.fill();
  int head = pad; // fill characters before the text
  int sign = 0;   // characters of the text before the fill
  if (adjust == std::ios_base::left)
    head = 0;
  else if (adjust == std::ios_base::internal && (*text == '-' || *text == '+'))
    sign = 1;
  out.text(text, sign);
  for (int i = 0; i < head; ++i)
    out.character(fill);
  out.text(text + sign, n - sign);
  for (int i = head; i < pad; ++i)
    out.character(fill);
}

void intField(ZtTextOut &out, int value, int width) {
  char digits[16];
  const std::to_chars_result r =
      std::to_chars(digits, digits + sizeof digits, value);
  field(out, digits, int(r.ptr - digits), width);
}

/// ":", the name, a blank and the value in double quotes, every backslash
/// doubled and every double quote after a backslash.
void tagText(ZtTextOut &out, const ZaFrameTag &tag) {
  out.character(zarig::kTagMark).text(tag.name).character(' ').character('"');
  const char *s = tag.value.cStr();
  for (const char *run = s;; ++s) {
    if (*s != '\\' && *s != '"' && *s != '\0')
      continue;
    out.text(run, int(s - run));
    if (*s == '\0')
      break;
    out.character('\\').character(*s);
    run = s + 1;
  }
  out.character('"');
}

/// One value line; false (after its message) when it leaves the stream
/// failed.
bool valueLine(ZtTextOut &out, float value, int id) {
  char digits[32];
  const std::to_chars_result r =
      std::to_chars(digits, digits + sizeof digits, double(value),
                    std::chars_format::general, zarig::kValueDigits);
  out.text(zarig::kValueIndent);
  field(out, digits, int(r.ptr - digits), zarig::kValueWidth);
  out.character(' ');
  intField(out, id, zarig::kVarIdWidth);
  out.character('\n');
  if (!out.failed())
    return true;
  ztError("Unable to write system variable id.");
  return false;
}

} // namespace

void ZaVar::writeLine(ZaVar value, std::ostream &os, int id) {
  ZtTextOut out(os);
  valueLine(out, value, id);
}

void ZaFrame::writeTag(std::ostream &os, const ZaFrameTag &tag) {
  ZtTextOut out(os);
  tagText(out, tag);
}

void ZaFrame::writeText(std::ostream &os) const {
  ZtTextOut out(os);
  out.text(zarig::kFrameLineStart);
  intField(out, frameId, zarig::kFrameIdWidth);
  if (out.failed()) {
    ztError("Unable to write frame number.");
    return;
  }
  if (!masterTimecode.isNull()) {
    out.character(' ').text(timecodeToPlainText(masterTimecode.value(), false));
    if (out.failed()) {
      ztError("Unable to write timecode.");
      return;
    }
  }
  out.character('\n');
  if (tags) {
    bool first = true;
    for (ZtListIter<ZaFrameTag> it(*tags); !it.atEnd(); it.next()) {
      if (!first)
        out.text(zarig::kTagSeparator);
      tagText(out, *it.data());
      first = false;
    }
  } else {
    out.text(zarig::kColumnHeader);
  }
  out.character('\n');
  if (out.failed()) {
    ztError("Unable to write system variable header.");
    return;
  }
  for (int k = 0; k < count(); ++k)
    if (!valueLine(out, (*this)[k], k + 1)) {
      ztError("Unable to write system variable.");
      return;
    }
}

void ZaMotion::writeText(std::ostream &os) const {
  if (!zarig::checkWritableMotion(*this, zarig::kTextKind))
    return;
  ZtTextOut out(os);
  out.number(frames.count()).character('\n');
  if (out.failed()) {
    ztError("Unable to write number of frames.");
    return;
  }
  out.number(numSysVars).character('\n');
  if (out.failed()) {
    ztError("Unable to write number of system variables.");
    return;
  }
  for (const ZaFrame *frame : frames) {
    frame->writeText(os);
    if (os.fail()) {
      ztError("Unable to write frame.");
      return;
    }
  }
}

std::ostream &ZaMotion::printFrames(std::ostream &os) const {
  for (const ZaFrame *frame : frames) {
    frame->writeText(os);
    os << '\n';
  }
  return os;
}
