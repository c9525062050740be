/*
 * Checks triangle meshes, textured meshes and flexible polygons for deep copies and for consistent
 * body ids and texture coordinates. A shared template fills a mesh with numbered vertices,
 * alternating swap flags and flex2 effects toward a chosen body. The tests then change ids, copies
 * or coordinates and look at what followed. In meshes, unlike polygons, setting the body id also
 * redirects flex2 effects that pointed at the old body.
 */
#include "model/ZaTMesh.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaTexturedTMesh.h"

#include "StatusTestSupport.h"

#include <gtest/gtest.h>

namespace {

/// A mesh of body \p body with \p n vertices at x = 0, 1, ..., each with a
/// flex2 effect toward body \p toward.
template <typename Mesh> void fill(Mesh &mesh, int body, int n, int toward) {
  mesh.bodyId = body;
  mesh.materialId = 4;
  mesh.vertices.resize(n);
  // The flags need one entry per vertex before the loop writes to them; three vertices get 0, 1,
  // 0.
  mesh.swapFlags.setSize(n);
  for (int i = 0; i < n; ++i) {
    mesh.vertices[i].setPosition(ZtPoint(float(i), 0, 0));
    mesh.vertices[i].addEffect(new ZaVertexFlex2Effect(0.5f, toward));
    mesh.swapFlags[i] = i % 2;
  }
}

int flex2Body(const ZaVertex &v) {
  return static_cast<ZaVertexFlex2Effect *>(v.effects[0])->bodyId;
}

} // namespace

TEST(ZaTMeshTest, SetBodyIdCarriesFlex2EffectsAlong) {
  ZaTMesh mesh;
  fill(mesh, 3, 3, 3);
  // One effect is pointed at a different body, to show that only effects toward the mesh's old
  // body follow the change from 3 to 5.
  static_cast<ZaVertexFlex2Effect *>(mesh.vertices[1].effects[0])->bodyId = 9;
  mesh.setBodyId(5);
  EXPECT_EQ(5, mesh.bodyId);
  EXPECT_EQ(5, flex2Body(mesh.vertices[0]));
  EXPECT_EQ(9, flex2Body(mesh.vertices[1]));

  mesh.replaceBodyId(9, 2);
  EXPECT_EQ(5, mesh.bodyId);
  EXPECT_EQ(2, flex2Body(mesh.vertices[1]));
  // The mesh itself belongs to body 5, yet its own id stays: this call touches only the effects.
  mesh.replaceFlex2BodyIds(5, 6);
  EXPECT_EQ(5, mesh.bodyId);
  EXPECT_EQ(6, flex2Body(mesh.vertices[2]));
}

TEST(ZaTMeshTest, CopiesAreDeep) {
  ZaTMesh mesh;
  fill(mesh, 3, 3, 1);
  ZaTMesh copy(mesh);
  EXPECT_EQ(4, copy.materialId);
  ASSERT_EQ(3, copy.swapFlags.count());
  EXPECT_EQ(1, copy.swapFlags[1]);
  EXPECT_NE(mesh.vertices[0].effects[0], copy.vertices[0].effects[0]);
  copy.setBodyId(1);
  EXPECT_EQ(1, flex2Body(mesh.vertices[0]));
}

TEST(ZaTMeshTest, TexturedMeshCoordinates) {
  ZaTexturedTMesh mesh;
  fill(mesh, 2, 3, 1);
  EXPECT_FALSE(mesh.hasTextureCoords());
  // Having no coordinates is a valid state, and copying must keep it instead of creating an
  // empty-valued set.
  ZaTexturedTMesh bare(mesh);
  EXPECT_FALSE(bare.hasTextureCoords());

  ZtDArray<ZaTextureCoords> coords;
  coords.resize(4);
  for (int i = 0; i < 4; ++i)
    coords[i] = ZaTextureCoords(float(i), 0.5f);
  // Four coordinates for three vertices are accepted, and the surplus fourth is dropped.
  ASSERT_TRUE(mesh.setTextureCoords(coords));
  ASSERT_EQ(3, mesh.textureCoords.count());
  EXPECT_EQ(2.0f, mesh.textureCoords[2].u);

  ZaTexturedTMesh copy(mesh);
  ASSERT_EQ(3, copy.textureCoords.count());
  EXPECT_EQ(1.0f, copy.textureCoords[1].u);
  EXPECT_NE(mesh.vertices[0].effects[0], copy.vertices[0].effects[0]);

  // The target had no coordinates until now, so the assignment has to create them.
  bare = copy;
  EXPECT_EQ(3, bare.textureCoords.count());

  coords.setSize(2);
  // Two coordinates are too few for three vertices. The call fails as a whole, and the earlier
  // three keep their values.
  EXPECT_FALSE(mesh.setTextureCoords(coords));
  EXPECT_TRUE(ztStatus.hasError());
  EXPECT_EQ(3, mesh.textureCoords.count());
  EXPECT_EQ(2.0f, mesh.textureCoords[2].u);
}

TEST(ZaTMeshTest, FlexiblePolygonCopies) {
  ZaFlexiblePolygon p;
  p.bodyId = 1;
  p.otherBodyId = 2;
  p.materialId = 3;
  p.vertices.resize(2);
  p.vertices[1].mode = 7;
  p.vertices[1].addEffect(new ZaVertexFlexEffect(0.5f));
  ZaFlexiblePolygon copy(p);
  EXPECT_EQ(2, copy.otherBodyId);
  EXPECT_EQ(3, copy.materialId);
  ASSERT_EQ(2, copy.vertices.count());
  EXPECT_EQ(7, copy.vertices[1].mode);
  // The flexible vertices have to copy their effects as well as their mode; equal pointers would
  // mean sharing.
  EXPECT_NE(p.vertices[1].effects[0], copy.vertices[1].effects[0]);
  ZaFlexiblePolygon assigned;
  assigned = p;
  EXPECT_EQ(1, assigned.bodyId);
  EXPECT_EQ(1, assigned.vertices[1].effects.count());
}
