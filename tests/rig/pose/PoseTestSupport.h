// Helpers of the pose tests: mappings from body-map records, models of
// bodies with given coordinate systems (built with the vertex tests'
// frame), and comparisons of matrices.

#ifndef LW_TESTS_RIG_POSE_POSETESTSUPPORT_H
#define LW_TESTS_RIG_POSE_POSETESTSUPPORT_H

#include "model/ZaModel.h"
#include "rig/mapping/MappingTestSupport.h"
#include "rig/mapping/ZaLockedMapping.h"
#include "tool/vertices/VertexTestSupport.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/math/ZtMatrix3.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pose {

constexpr float kQuarter = 1.57079632679f; // pi / 2

/// A locked mapping holding the body maps of the records, recounted, with
/// the lock set given.
inline std::unique_ptr<ZaLockedMapping>
mappingOf(const std::vector<std::string> &records, ZaLockSet locks = {}) {
  auto mapping = std::make_unique<ZaLockedMapping>();
  for (const std::string &record : records) {
    std::unique_ptr<ZaUnlockedBodyMap> bodyMap = bodyMapOf(record);
    EXPECT_TRUE(bodyMap) << record;
    if (bodyMap)
      mapping->addBodyMap(bodyMap.release());
  }
  mapping->recountSysVars();
  mapping->locks = locks;
  return mapping;
}

inline ZaLockSet lockSet(bool active, std::vector<int> ids) {
  ZaLockSet locks;
  locks.active = active;
  locks.ids.insert(ids.begin(), ids.end());
  return locks;
}

using fixtures::translation;
using vertices::frame;

/// A quarter turn about Z (X towards Y) followed by the translation.
inline ZtCoordSystem quarterZ(float x, float y, float z) {
  return frame({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {x, y, z});
}

struct BodyOf {
  int id;
  int parentId;
  ZtCoordSystem local;
};

/// A model with the root (of the given local system) and the bodies,
/// added in this order.
inline void buildModel(ZaModel &model, const ZtCoordSystem &rootLocal,
                       const std::vector<BodyOf> &bodies) {
  model.createRootBody()->setTransform(rootLocal);
  for (const BodyOf &b : bodies) {
    const std::string name = "body" + std::to_string(b.id);
    EXPECT_TRUE(model.createBody(b.id, b.parentId, name.c_str(), b.local));
  }
}

inline void expectNear(const ZtCoordSystem &actual,
                       const ZtCoordSystem &expected, float tolerance = 1e-5f) {
  for (int i = 0; i < 16; ++i)
    EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

inline void expectNear(const ZtMatrix3 &actual, const ZtMatrix3 &expected,
                       float tolerance = 1e-5f) {
  for (int i = 0; i < 9; ++i)
    EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

inline void expectNear(const ZtPoint &actual, const ZtPoint &expected,
                       float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace pose

#endif // LW_TESTS_RIG_POSE_POSETESTSUPPORT_H
