//===- tests/rig/scaling/ScalingTestSupport.h - Scaling helpers -*- C++ -*-===//
//
// Scalings to compare and scaling texts read and written, for the scaling
// tests; the message list (takeMessages) and temporary files (lwtest) come
// from the description and system test helpers.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TESTS_RIG_SCALING_SCALINGTESTSUPPORT_H
#define LW_TESTS_RIG_SCALING_SCALINGTESTSUPPORT_H

#include "rig/scaling/ZaBodyScaling.h"
#include "tests/description/ReaderTestSupport.h"
#include "tests/toolkit/system/SystemTestSupport.h"
#include "toolkit/text/ZtStatus.h"

#include <climits>
#include <sstream>
#include <string>
#include <vector>

namespace scalingtest {

/// The title and version lines of a scaling file.
inline const std::string kScalingHeader = "Kel Graphic Scaling File\nv1.00\n";

/// The fixture directory of the scaling tests.
inline std::string fixtureDir() {
  return std::string(LW_TEST_DATA_DIR) + "/rig/scaling";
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

} // namespace scalingtest

#endif // LW_TESTS_RIG_SCALING_SCALINGTESTSUPPORT_H
