//===- tests/description/ZaMDExportGoldenTest.cpp - Exported bytes --------===//
//
// Small models exported and written, compared with the files under
// tests/data/description.
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDModel.h"
#include "model/ZaSliderGroup.h"
#include "tests/description/DescriptionTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace mdtest;

namespace {

class ZaMDExportGoldenTest : public ::testing::Test {
protected:
  void SetUp() override { ztStatus.clear(); }
};

/// A triangle on body `id` with material `materialId`, its corners at the
/// given points.
void addTriangle(ZaModel &model, int id, int materialId, const ZtPoint &a,
                 const ZtPoint &b, const ZtPoint &c) {
  model.addPolygon(id, polygon(id, materialId,
                               {vertex(a.x, a.y, a.z), vertex(b.x, b.y, b.z),
                                vertex(c.x, c.y, c.z)}));
}

/// A coordinate system turned about Z by the angle, then moved by t.
ZtCoordSystem turnedAboutZ(float angle, const ZtPoint &t) {
  ZtCoordSystem m;
  m.setScalar(1.0f);
  m.preRotateZ(angle);
  m.setTranslation(t);
  return m;
}

ZaModel oneBody() {
  ZaModel model;
  addRoot(model);
  model.createBody(1, 0, "Torso",
                   turnedAboutZ(1.5707964f, ZtPoint(0, 10.5f, 0)));
  model.addMaterial(material(1, "skin", 1, 0.8f, 0.6f));
  addTriangle(model, 1, 1, ZtPoint(0, 0, 0), ZtPoint(1, 0, 0),
              ZtPoint(0, 1, 0));
  return model;
}

ZaModel chainWithBranch() {
  ZaModel model;
  addRoot(model);
  addBody(model, 1, 0, "Hip", ZtPoint(0, 40, 0));
  addBody(model, 2, 1, "Spine", ZtPoint(0, 5, 0));
  addBody(model, 3, 1, "Left Leg", ZtPoint(-4, -2, 0));
  addBody(model, 4, 3, "Left Foot", ZtPoint(0, -36, 2));
  addBody(model, 5, 2, "Neck", ZtPoint(0, 20, 0.25f));
  addBody(model, 6, 0, "Prop", ZtPoint(30, 0, 0));
  return model;
}

ZaModel materialsWithBones() {
  ZaModel model;
  addRoot(model);
  addBody(model, 1, 0, "Arm");
  addBody(model, 2, 1, "Hand", ZtPoint(0, -12, 0));
  ZaMaterial skin = material(3, "skin", 0.9f, 0.7f, 0.5f);
  skin.addAttribute(ZaMatEmissionAttr(0, 0, 0.1f));
  skin.addAttribute(ZaMatAmbientAttr(0.2f, 0.2f, 0.2f));
  skin.addAttribute(ZaMatDiffuseAttr(1, 0.75f, 0.5f)); // the later one counts
  skin.addAttribute(ZaMatSpecularAttr(1, 1, 1));
  skin.addAttribute(ZaMatShininessAttr(30));
  skin.addAttribute(ZaMatAlphaAttr(0.5f));
  model.addMaterial(skin);
  model.addMaterial(material(7, "bone_material", 1, 1, 0));
  model.addBone(bone(1, 7, ZtPoint(), ZtPoint(0, -12, 0)));
  model.addBone(bone(2, 7, ZtPoint(), ZtPoint(0, -3.5f, 0)));
  model.addBone(bone(1, 3, ZtPoint(0.5f, 0, 0), ZtPoint(0.5f, -6, 0)));
  // Two quads sharing an edge, then a strip and a strip too short to draw.
  model.addPolygon(1, polygon(1, 3,
                              {vertex(0, 0, 0), vertex(1, 0, 0),
                               vertex(1, -6, 0), vertex(0, -6, 0)}));
  model.addPolygon(1, polygon(1, 7,
                              {vertex(1, 0, 0), vertex(1, 0, 1),
                               vertex(1, -6, 1), vertex(1, -6, 0)}));
  model.addTMesh(1, strip(1, 3,
                          {vertex(0, -6, 0), vertex(1, -6, 0),
                           vertex(0, -12, 0), vertex(1, -12, 0)}));
  model.addTMesh(1, strip(1, 7, {vertex(5, 5, 5), vertex(6, 6, 6)}));
  return model;
}

ZaModel texturesWithFoldedPaths() {
  ZaModel model;
  addRoot(model);
  addBody(model, 1, 0, "Head");
  ZaMaterial face = material(1, "face", 1, 1, 1);
  ZaTexture decal;
  decal.fileName = "/data/ws/textures/skin.rgb";
  ZaTexture env;
  env.fileName = "/data/wsx/chrome.rgb";
  env.type = 1;
  ZaTexture cube;
  cube.fileName = "/data/ws";
  cube.type = 2;
  for (ZaTexture *t : {&decal, &env, &cube}) {
    int n = face.textures.count();
    face.textures.resize(n + 1);
    face.textures[n] = *t;
  }
  model.addMaterial(face);
  ZtDArray<ZaTextureCoords> uv;
  uv.resize(3);
  uv[0] = ZaTextureCoords(0, 0);
  uv[1] = ZaTextureCoords(1, 0);
  uv[2] = ZaTextureCoords(0.5f, 1);
  ZaPolygon p =
      polygon(1, 1, {vertex(0, 0, 0), vertex(1, 0, 0), vertex(0.5f, 1, 0)});
  model.addTexturedPolygon(1, ZaTexturedPolygon(p, uv));
  ZaTexturedTMesh mesh;
  static_cast<ZaTMesh &>(mesh) =
      strip(1, 1, {vertex(1, 0, 0), vertex(0.5f, 1, 0), vertex(2, 1, 0)});
  ZtDArray<ZaTextureCoords> meshUv;
  meshUv.resize(3);
  meshUv[0] = ZaTextureCoords(1, 0);
  meshUv[1] = ZaTextureCoords(0.5f, 1);
  meshUv[2] = ZaTextureCoords(1, 1);
  mesh.setTextureCoords(meshUv);
  model.addTexturedTMesh(1, mesh);
  return model;
}

ZaModel flexAndBlendEffects() {
  ZaModel model;
  addRoot(model);
  addBody(model, 1, 0, "Chest");
  addBody(model, 2, 1, "Upper Arm", ZtPoint(6, 0, 0));
  addBody(model, 3, 1, "Neck", ZtPoint(0, 8, 0));
  model.addMaterial(material(1, "skin", 1, 1, 1));
  model.sliderGroups.append(faceSliderGroup());

  ZaVertex a = vertex(0, 0, 0);
  a.addEffect(new ZaVertexFlex2Effect(0.25f, 3)); // toward Neck
  a.addEffect(new ZaVertexFlexEffect(0.75f));     // toward the parent, Chest
  ZaVertex b = vertex(1, 0, 0);
  b.addEffect(new ZaVertexBlendEffect(ZtPoint(0, 0.5f, 0), ZtStr("Face"),
                                      ZtStr("smile")));
  b.addEffect(new ZaVertexBlendEffect(ZtPoint(0, 0, -0.5f), ZtStr("Face"),
                                      ZtStr("blink")));
  b.addEffect(new ZaVertexFlex2Effect(0.5f, 1)); // the parent, by name
  ZaVertex c = vertex(0, 1, 0);
  c.addEffect(new ZaVertexFlex2Effect(0.125f, 9)); // no such body: dropped
  ZaVertex again = vertex(1, 0, 0); // same position as b: b's effects win
  again.addEffect(new ZaVertexFlexEffect(1.0f));
  model.addPolygon(2, polygon(2, 1, {a, b, c}));
  model.addPolygon(2, polygon(2, 1, {again, vertex(1, 1, 0), c}));
  return model;
}

/// A corner of body `id` at grid point (i, j) with a mix of effects that
/// depends on the three: flex toward the parent, flex2 toward bodies that
/// exist (the parent and the body itself among them) and toward ids that do
/// not, blend, and the morph and bulge effects that the export leaves out.
ZaVertex gridCorner(int id, int i, int j) {
  const float z = id % 2 ? 1e-7f * float(i) : (j % 2 ? -0.0f : 12345678.0f);
  ZaVertex v(
      ZtPoint(0.731f * float(i) + 0.1f * float(id), -0.37f * float(j), z));
  const int k = id + 3 * i + 5 * j;
  if (k % 3 != 0)
    v.addEffect(new ZaVertexFlexEffect(0.01f * float(k % 100)));
  if (k % 4 == 1)
    v.addEffect(new ZaVertexFlex2Effect(0.5f, k % 45));
  if (k % 9 == 2)
    v.addEffect(new ZaVertexBlendEffect(ZtPoint(0.1f * float(i), 0, -0.2f),
                                        ZtStr("Face"),
                                        ZtStr(k % 2 ? "smile" : "blink")));
  if (k % 13 == 5)
    v.addEffect(new ZaVertexMorphL1V2Effect);
  if (k % 17 == 6)
    v.addEffect(new ZaVertexBulgeEffect);
  return v;
}

ZtDArray<ZaVertex> gridRow(int id, int j, int width) {
  ZtDArray<ZaVertex> row;
  row.resize(2 * (width + 1));
  for (int i = 0; i <= width; ++i) {
    row[2 * i] = gridCorner(id, i, j);
    row[2 * i + 1] = gridCorner(id, i, j + 1);
  }
  return row;
}

ZtDArray<ZaTextureCoords> gridPairs(int count, int j) {
  ZtDArray<ZaTextureCoords> uv;
  uv.resize(count);
  for (int c = 0; c < count; ++c)
    uv[c] = ZaTextureCoords(0.125f * float(c % 5), 0.25f * float((c + j) % 3));
  return uv;
}

/// The elements of body `id`: by id, bones only, quads of shared corners
/// (a grid of width x height), textured quads, strips with swap flags,
/// textured strips, or a triangle with bones; every eleventh body has none.
void addBodyElements(ZaModel &model, int id, int width, int height) {
  if (id % 11 == 0)
    return;
  const int kind = id % 6;
  if (kind == 0 || kind == 5) {
    model.addBone(bone(id, 3, ZtPoint(), ZtPoint(0, -2.5f * float(id), 0)));
    model.addBone(bone(id, 1, ZtPoint(0.5f, 0, 0), ZtPoint(0.5f, 0, 0)));
  }
  if (kind == 0)
    return;
  if (kind == 5) {
    model.addPolygon(id, polygon(id, 2,
                                 {gridCorner(id, 0, 0), gridCorner(id, 1, 0),
                                  gridCorner(id, 0, 1)}));
    return;
  }
  for (int j = 0; j < height; ++j) {
    const int materialId = j % 3 == 2 ? 2 : 1;
    if (kind == 1 || kind == 2) {
      for (int i = 0; i < width; ++i) {
        ZaPolygon quad =
            polygon(id, materialId,
                    {gridCorner(id, i, j), gridCorner(id, i + 1, j),
                     gridCorner(id, i + 1, j + 1), gridCorner(id, i, j + 1)});
        if (kind == 1)
          model.addPolygon(id, quad);
        else
          model.addTexturedPolygon(
              id, ZaTexturedPolygon(quad, gridPairs(4, i + j)));
      }
      continue;
    }
    ZaTMesh mesh;
    mesh.bodyId = id;
    mesh.materialId = materialId;
    mesh.vertices = gridRow(id, j, width);
    mesh.swapFlags.resize(mesh.vertices.count());
    for (int c = 0; c < mesh.swapFlags.count(); ++c)
      mesh.swapFlags[c] = (c + j) % 5 == 3 ? 1 : 0;
    if (kind == 3) {
      model.addTMesh(id, mesh);
    } else {
      ZaTexturedTMesh textured;
      static_cast<ZaTMesh &>(textured) = mesh;
      textured.setTextureCoords(gridPairs(mesh.vertices.count(), j));
      model.addTexturedTMesh(id, textured);
    }
  }
  model.addTMesh(id, strip(id, 1, {gridCorner(id, 0, 0), vertex(9, 9, 9)}));
}

/// A tree of 36 bodies (body i below body (i - 1) / 3, some turned, some
/// named with blanks) with every kind of element and effect the export
/// writes, and a triangle on the root. With bigGrid, body 1 holds a grid
/// of more corners than the 1024 a vertex set first makes room for.
ZaModel manyBodies(bool bigGrid) {
  ZaModel model;
  addRoot(model);
  model.addMaterial(material(1, "skin", 0.9f, 0.7f, 0.6f));
  model.addMaterial(material(2, "cloth", 0.1f, 0.2f, 0.8f));
  model.addMaterial(material(3, "bone_material", 1, 1, 0));
  model.sliderGroups.append(faceSliderGroup());
  for (int id = 1; id <= 36; ++id) {
    const std::string name =
        (id % 4 == 1 ? "Limb " : "Body") + std::to_string(id);
    const ZtPoint t(0.5f * float(id), -1.25f, float(id % 3));
    model.createBody(id, (id - 1) / 3, name.c_str(),
                     id % 5 == 0 ? turnedAboutZ(0.3f * float(id), t)
                                 : translation(t.x, t.y, t.z));
  }
  model.addPolygon(
      0, polygon(0, 1, {vertex(0, 0, 0), vertex(0, 1, 0), vertex(0, 0, 1)}));
  for (int id = 1; id <= 36; ++id) {
    const bool big = bigGrid && id == 1;
    addBodyElements(model, id, big ? 33 : 3, big ? 32 : 2);
  }
  return model;
}

struct GoldenCase {
  const char *file;
  ZaModel (*build)();
};

const GoldenCase kGoldenCases[] = {
    {"one_body.kel", oneBody},
    {"chain_with_branch.kel", chainWithBranch},
    {"materials_with_bones.kel", materialsWithBones},
    {"textures_folded.kel", texturesWithFoldedPaths},
    {"flex_and_blend.kel", flexAndBlendEffects},
};

} // namespace

TEST_F(ZaMDExportGoldenTest, ExportedModelsMatchTheirFiles) {
  ::setenv("KEL_DATA_DIR", "/data/ws", 1);
  for (const GoldenCase &c : kGoldenCases) {
    ZaModel model = c.build();
    EXPECT_EQ(exported(model), golden(c.file)) << c.file;
    EXPECT_TRUE(messages().empty()) << c.file;
  }
}

TEST_F(ZaMDExportGoldenTest, ManyBodiesMatchTheirFiles) {
  struct Case {
    const char *file;
    bool bigGrid;
    bool merge;
  } cases[] = {
      {"many_bodies.kel", true, true},
      {"many_bodies_unmerged.kel", false, false},
  };
  for (const Case &c : cases) {
    ZaModel model = manyBodies(c.bigGrid);
    EXPECT_EQ(exported(model, c.merge), golden(c.file)) << c.file;
    EXPECT_TRUE(messages().empty()) << c.file;
  }
}

TEST_F(ZaMDExportGoldenTest, CompressedFileHoldsTheSameText) {
  char dir[] = "/tmp/lw-mdgolden-XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  std::string path = std::string(dir) + "/effects.kel.gz";
  ZaModel model = flexAndBlendEffects();
  ZaMDModel description;
  description.fromModel(model, true);
  description.writeFile(path.c_str());
  ASSERT_TRUE(messages().empty());
  std::string text = decompressedText(path);
  ::unlink(path.c_str());
  ::rmdir(dir);
  EXPECT_EQ(text, golden("flex_and_blend.kel"));
}
