// Helpers of the motion tests: motions built from id lists, their ids and
// values as plain vectors, and the motion files read from and written to
// strings; the message list as texts comes from rig/RigTestSupport.h.

#ifndef LW_TESTS_RIG_MOTION_MOTIONTESTSUPPORT_H
#define LW_TESTS_RIG_MOTION_MOTIONTESTSUPPORT_H

#include "rig/RigTestSupport.h"
#include "rig/motion/ZaMotion.h"
#include "toolkit/containers/ZtIntArray.h"
#include "toolkit/text/ZtStatus.h"

#include <sstream>
#include <string>
#include <vector>

namespace motiontest {

using Ids = std::vector<int>;
using Texts = std::vector<std::string>;

/// A frame with that id whose values are id * 10 + k for k = 1 .. n.
inline ZaFrame frameWithId(int id, int n) {
  ZaFrame f(id, n);
  for (int k = 0; k < n; ++k)
    f[k] = float(double(id) * 10 + k + 1);
  return f;
}

/// Frames with the ids given, in that order, with n values each.
inline ZaMotion motionOf(const Ids &ids, int n = 2) {
  ZaMotion m;
  for (int id : ids)
    m.appendFrame(frameWithId(id, n));
  m.numSysVars = n;
  return m;
}

inline Ids idsOf(const ZaMotion &m) {
  Ids ids;
  for (const ZaFrame *f : m.frames)
    ids.push_back(f->frameId);
  return ids;
}

inline std::vector<float> valuesOf(const ZaFrame &f) {
  std::vector<float> v;
  for (const ZaVar &x : f)
    v.push_back(x);
  return v;
}

/// The first value of every frame: which frame came from where.
inline std::vector<float> firstValues(const ZaMotion &m) {
  std::vector<float> v;
  for (const ZaFrame *f : m.frames)
    v.push_back(f->count() ? float((*f)[0]) : 0.0f);
  return v;
}

inline ZtIntArray intArray(const Ids &ids) {
  ZtIntArray a;
  a.setSize(int(ids.size()));
  for (int i = 0; i < int(ids.size()); ++i)
    a[i] = ids[std::size_t(i)];
  return a;
}

/// The motion written with write() into a string.
inline std::string written(const ZaMotion &m) {
  std::ostringstream out;
  m.write(out);
  return out.str();
}

/// read() from a string.
inline void readFrom(ZaMotion &m, const std::string &text) {
  std::istringstream in(text);
  m.read(in);
}

/// The tags of a frame as "name=value" in list order.
inline std::string tagsOf(const ZaFrame &f) {
  std::string s;
  if (f.tags)
    for (ZtListIter<ZaFrameTag> it(*f.tags); !it.atEnd(); it.next())
      s += std::string(s.empty() ? "" : " ") + it.data()->name.cStr() + "=" +
           it.data()->value.cStr();
  return s;
}

inline ZtTimecode timecode(int h, int m, int s, int f, int rate = 0) {
  return packTimecodeValues(h, m, s, f, rate);
}

} // namespace motiontest

#endif // LW_TESTS_RIG_MOTION_MOTIONTESTSUPPORT_H
