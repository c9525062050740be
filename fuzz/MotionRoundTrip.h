// What the motion fuzz targets check of a motion that was read: written
// in its kind it reads back without an error into the same motion (the
// same ids, tags and master timecodes, the same values in binary and the
// values of their 8-digit text in text), and the motion read back writes
// the same bytes again. A failed read leaves the motion empty with an
// error.

#ifndef LW_FUZZ_MOTIONROUNDTRIP_H
#define LW_FUZZ_MOTIONROUNDTRIP_H

#include "FuzzSupport.h"

#include "rig/motion/ZaMotion.h"
#include "toolkit/text/ZtStatus.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace motionfuzz {

[[noreturn]] inline void fail(const char *what, const std::string &text) {
  lwfuzz::report(what, text);
  if (ztStatus.head())
    std::fprintf(stderr, "newest message: %s\n",
                 ztStatus.head()->text().cStr());
  std::abort();
}

inline std::string written(const ZaMotion &m) {
  std::ostringstream out;
  m.write(out);
  return out.str();
}

/// The value a text file gives back for v.
inline float throughText(float v) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.8g", double(v));
  return float(std::strtod(digits, nullptr));
}

inline bool sameBits(float a, float b) { return std::memcmp(&a, &b, 4) == 0; }

inline std::string tagText(const ZaFrame &f) {
  std::string s;
  if (f.tags)
    for (ZtListIter<ZaFrameTag> it(*f.tags); !it.atEnd(); it.next())
      s += std::string(it.data()->name.cStr()) + '\0' +
           it.data()->value.cStr() + '\0';
  return s;
}

/// The master timecode without its rate with text, which keeps none.
inline long long master(const ZaFrame &f, bool text) {
  if (f.masterTimecode.isNull())
    return -1;
  const ZtTimecode t = *f.masterTimecode.value();
  return text ? t / 31 : t;
}

inline bool sameMotion(const ZaMotion &a, const ZaMotion &b, bool text) {
  if (a.frameCount() != b.frameCount() || a.numSysVars != b.numSysVars)
    return false;
  for (int i = 0; i < a.frameCount(); ++i) {
    const ZaFrame &f = *a.frames[i], &g = *b.frames[i];
    if (f.frameId != g.frameId || f.count() != g.count() ||
        tagText(f) != tagText(g) || master(f, text) != master(g, text))
      return false;
    for (int k = 0; k < f.count(); ++k)
      if (!sameBits(text ? throughText(f[k]) : float(f[k]), g[k]))
        return false;
  }
  return true;
}

/// Reads text into m with read(); false when an error was pushed, after
/// checking that the motion is then empty.
inline bool readMotion(ZaMotion &m, const std::string &text) {
  ztStatus.clear();
  std::istringstream in(text);
  m.read(in);
  if (!ztStatus.hasError())
    return true;
  if (!m.isEmpty() || m.readIdSet)
    fail("a failed read left frames", text);
  return false;
}

/// The round trip of a motion that read, in kind.
inline void checkRoundTrip(const ZaMotion &motion, int kind,
                           const std::string &input) {
  ZaMotion a(motion);
  a.fileKind = kind;
  ztStatus.clear();
  const std::string first = written(a);
  if (ztStatus.hasError())
    fail("a motion that read does not write", input);
  ZaMotion b;
  if (!readMotion(b, first))
    fail("the written motion does not read back", first);
  if (b.fileKind != kind || !sameMotion(a, b, kind == 1))
    fail("the motion read back differs", first);
  ztStatus.clear();
  if (written(b) != first)
    fail("the motion read back writes other bytes", first);
  ztStatus.clear();
}

} // namespace motionfuzz

#endif // LW_FUZZ_MOTIONROUNDTRIP_H
