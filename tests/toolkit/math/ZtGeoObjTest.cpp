/*
 * Checks that placing a triangle through its coordinate system moves the points but leaves the
 * indices and the object's own meshes alone, and that copied mesh data shares no storage with its
 * source. The small triangle class holds two equal meshes, so the first test covers each entry of
 * the returned array.
 */
#include "toolkit/math/ZtGeoObj.h"

#include <gtest/gtest.h>

namespace {

class Triangle : public Zt_GeoObj {
public:
  Triangle() {
    ZtTMeshData mesh;
    // The first point is not assigned: the test expects it at the origin, so it relies on resize
    // giving zeroed points.
    mesh.points.resize(3);
    mesh.points[1] = ZtPoint(1, 0, 0);
    mesh.points[2] = ZtPoint(0, 1, 0);
    mesh.indices.setSize(3);
    // Gives the indices 2, 1, 0, so a result that merely renumbered them 0, 1, 2 would fail.
    for (int i = 0; i < 3; ++i)
      mesh.indices[i] = 2 - i;
    meshes_.setSize(0);
    meshes_.resize(2);
    meshes_[0] = mesh;
    meshes_[1] = mesh;
  }
  const ZtArray<ZtTMeshData> &meshes() const override { return meshes_; }

private:
  ZtArray<ZtTMeshData> meshes_;
};

TEST(ZtGeoObjTest, TransformedMeshesMovesPointsKeepsIndices) {
  Triangle t;
  EXPECT_TRUE(t.coordSystem == coordSystemIdentity);
  t.coordSystem.setTranslation(ZtPoint(1, 2, 3));
  ZtArray<ZtTMeshData> placed = t.transformedMeshes();
  ASSERT_EQ(placed.count(), 2);
  for (const ZtTMeshData &m : placed) {
    ASSERT_EQ(m.points.count(), 3);
    EXPECT_TRUE(m.points[0] == ZtPoint(1, 2, 3));
    EXPECT_TRUE(m.points[1] == ZtPoint(2, 2, 3));
    EXPECT_TRUE(m.points[2] == ZtPoint(1, 3, 3));
    ASSERT_EQ(m.indices.count(), 3);
    EXPECT_EQ(m.indices[0], 2);
    EXPECT_EQ(m.indices[2], 0);
  }
  EXPECT_TRUE(t.meshes()[0].points[1] == ZtPoint(1, 0, 0)); // own copy kept
}

TEST(ZtGeoObjTest, MeshDataCopiesAreDeep) {
  ZtTMeshData a;
  a.points.resize(2);
  a.indices.setSize(1);
  a.indices[0] = 4;
  ZtTMeshData b(a), c;
  c = a;
  // Writing to the source after both copies exist shows up shared storage: b or c would then read
  // 9 or 5.
  a.points[0] = ZtPoint(9, 9, 9);
  a.indices[0] = 5;
  EXPECT_EQ(b.points[0].x, 0.0f);
  EXPECT_EQ(c.points[0].x, 0.0f);
  EXPECT_EQ(b.indices[0], 4);
  EXPECT_EQ(c.indices[0], 4);
  c = ZtTMeshData();
  EXPECT_EQ(c.points.count(), 0);
  EXPECT_EQ(c.indices.count(), 0);
}

} // namespace
