//===- tests/rig/scaling/ScalingTestSupport.h - Scaling helpers -*- C++ -*-===//
//
// Scalings to compare, scaling texts read and written, and the message
// list, for the scaling tests.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TESTS_RIG_SCALING_SCALINGTESTSUPPORT_H
#define LW_TESTS_RIG_SCALING_SCALINGTESTSUPPORT_H

#include "rig/scaling/ZaBodyScaling.h"
#include "toolkit/text/ZtStatus.h"

#include <climits>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace scalingtest {

/// The title and version lines of a scaling file.
inline const std::string kHeader = "Kel Graphic Scaling File\nv1.00\n";

/// The fixture directory of the scaling tests.
inline std::string fixtureDir() {
  return std::string(LW_TEST_DATA_DIR) + "/rig/scaling";
}

/// The messages of the process-wide list, newest first, warnings with "W: "
/// in front; the list is cleared.
inline std::vector<std::string> takeMessages() {
  std::vector<std::string> out;
  for (ZtStatusMessage *m = ztStatus.head(); m; m = m->next())
    out.push_back((m->isWarning() ? "W: " : "") +
                  std::string(m->text().isNull() ? "" : m->text().cStr()));
  ztStatus.clear();
  return out;
}

/// A scaling of body id with the given factors, rotated about Z by a
/// quarter turn when turned is set.
inline ZaBodyScaling scaling(int id, float x, float y, float z,
                             bool turned = false) {
  ZaBodyScaling s;
  s.bodyId = id;
  s.weightedBodyId = id < INT_MAX ? id + 1 : 0;
  s.scaling = ZtPoint(x, y, z);
  s.originCorrection = ZtPoint(0.5f * id, -1.0f, 0.25f);
  if (turned) {
    ZtMatrix3 r(1.0f);
    r(0, 0) = r(1, 1) = 0.0f;
    r(0, 1) = 1.0f;
    r(1, 0) = -1.0f;
    s.setRotation(r);
  }
  return s;
}

/// The set read from text (without the INCLUDE resolution unless asked).
inline void readText(ZaBodyScalingSet &set, const std::string &text,
                     bool resolve = false) {
  std::istringstream in(text);
  set.read(in, resolve);
}

/// The file text the set writes.
inline std::string writtenText(const ZaBodyScalingSet &set) {
  std::ostringstream out;
  set.write(out);
  return out.str();
}

inline std::string fileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const std::string &path, const std::string &text) {
  std::ofstream(path, std::ios::binary) << text;
}

} // namespace scalingtest

#endif // LW_TESTS_RIG_SCALING_SCALINGTESTSUPPORT_H
