// Helpers of the motion-operation tests: six-DOF characters (a model, its
// mapping and a smooth motion), frames of a motion by id, Euler systems and
// the message list.

#ifndef LW_TESTS_RIG_RETARGET_RETARGETTESTSUPPORT_H
#define LW_TESTS_RIG_RETARGET_RETARGETTESTSUPPORT_H

#include "rig/motion/ZaMotion.h"
#include "rig/pose/PoseTestSupport.h"
#include "toolkit/math/ZtEuler.h"
#include "toolkit/text/ZtStatus.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace retarget {

using namespace pose;

/// The record of body id with its six DOFs applied as tx ty tz rz ry rx
/// (rotation order Z, Y, X), tx to rz driven by first to first + 5.
inline std::string sixDofRecord(int id, int first) {
  std::string text = std::to_string(id) + " 1 2 3 6 5 4";
  for (int k = 0; k < 6; ++k)
    text += " " + std::to_string(first + k);
  return text;
}

/// The mapping of bodies 1 to n, body b driven by 6 (b - 1) + 1 to 6 b.
inline std::unique_ptr<ZaLockedMapping> sixDofMapping(int n,
                                                      ZaLockSet locks = {}) {
  std::vector<std::string> records;
  for (int b = 1; b <= n; ++b)
    records.push_back(sixDofRecord(b, 6 * (b - 1) + 1));
  return mappingOf(records, locks);
}

/// A model of bodies 1 to n: body 1 under the root, each further body under
/// the one before, except that every third body branches from the body two
/// before it; each placed 2 units up (and a little aside) from its parent.
inline void chainModel(ZaModel &model, int n) {
  std::vector<BodyOf> bodies;
  for (int b = 1; b <= n; ++b) {
    const int parent = b == 1 ? 0 : b % 3 == 0 ? b - 2 : b - 1;
    bodies.push_back({b, parent, translation(0.25f * float(b % 2), 2, 0.1f)});
  }
  buildModel(model, translation(0, 0, 0), bodies);
}

/// A smooth motion of frames 1 to frames: angles within about a radian,
/// translations within a few units.
inline void smoothMotion(ZaMotion &motion, int numSysVars, int frames) {
  for (int i = 1; i <= frames; ++i) {
    ZaFrame f(i, numSysVars);
    for (int k = 0; k < numSysVars; ++k) {
      const bool rotation = k % 6 >= 3;
      f[k] = (rotation ? 0.8f : 1.5f) *
             std::sin(0.05f * float(i) + 0.7f * float(k));
    }
    motion.appendFrame(f);
  }
}

/// The system of the Euler angles (by axis, order Z, Y, X) and translation.
inline ZtCoordSystem eulerSystem(float ax, float ay, float az,
                                 const ZtPoint &t) {
  const float angles[3] = {ax, ay, az};
  const int order[3] = {3, 2, 1};
  ZtMatrix3 r;
  eulerToMatrix(r, angles, order);
  return ZtCoordSystem(r, t);
}

/// The values of the motion's frame with that id.
inline std::vector<float> valuesOf(const ZaMotion &motion, int id) {
  const ZaFrame *f = motion.findFrame(id);
  return f ? std::vector<float>(f->begin(), f->end()) : std::vector<float>();
}

inline std::vector<int> idsOf(const ZaMotion &motion) {
  std::vector<int> ids;
  for (const ZaFrame *f : motion.frames)
    ids.push_back(f->frameId);
  return ids;
}

/// The messages of the list, newest first, each with "E: " or "W: ".
inline std::vector<std::string> statusLines() {
  std::vector<std::string> lines;
  for (const ZtStatusMessage *m = ztStatus.head(); m; m = m->next())
    lines.push_back(std::string(m->isError() ? "E: " : "W: ") +
                    m->text().cStr());
  return lines;
}

inline void expectValuesNear(const std::vector<float> &actual,
                             const std::vector<float> &expected,
                             float tolerance = 1e-5f) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], tolerance) << "variable " << i + 1;
}

/// Clears the message list around each test.
class StatusTest : public ::testing::Test {
protected:
  void SetUp() override { ztStatus.clear(); }
  void TearDown() override { ztStatus.clear(); }
};

} // namespace retarget

#endif // LW_TESTS_RIG_RETARGET_RETARGETTESTSUPPORT_H
