// The round trip through a file: a description written from a graphic
// model and read again gives the same description again, over generated
// models with every element kind and vertex effect the format carries.

#include "ReaderTestSupport.h"

#include "model/ZaBone.h"
#include "model/ZaMaterial.h"
#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "toolkit/math/ZtEuler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

namespace {

class ModelGenerator {
public:
  explicit ModelGenerator(unsigned seed) : rng(seed) {}

  void fill(ZaModel &model);

private:
  float number(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  }
  int integer(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
  }

  ZaVertex vertex(const ZaModel &model, const ZaBody &body);
  template <typename Element>
  void fillCorners(Element &e, const ZaModel &m, const ZaBody &body, int n);
  void addElements(ZaModel &model, const ZaBody &body);

  std::mt19937 rng;
  std::vector<std::string> sliders = {"smile", "blink", "frown"};
  int materialCount = 0;

public:
  /// With a material per body, the elements of a body keep their order
  /// through the file; otherwise the reader groups them by material.
  bool oneMaterialPerBody = false;

private:
  int bodyMaterial = 0;
};

ZaVertex ModelGenerator::vertex(const ZaModel &model, const ZaBody &body) {
  ZaVertex v(ZtPoint(number(-10, 10), number(-10, 10), number(-10, 10)));
  const int effects = integer(0, 3);
  for (int i = 0; i < effects; ++i) {
    switch (integer(0, 2)) {
    case 0:
      if (body.parentId() >= 0)
        v.addEffect(new ZaVertexFlexEffect(number(0, 1)));
      break;
    case 1: {
      const int target = integer(0, model.bodies.count() - 1);
      if (target != body.parentId())
        v.addEffect(new ZaVertexFlex2Effect(number(0, 1), target));
      break;
    }
    default:
      v.addEffect(new ZaVertexBlendEffect(
          ZtPoint(number(-1, 1), number(-1, 1), number(-1, 1)), ZtStr("face"),
          ZtStr(sliders[std::size_t(integer(0, 2))].c_str())));
    }
  }
  return v;
}

template <typename Element>
void ModelGenerator::fillCorners(Element &e, const ZaModel &m,
                                 const ZaBody &body, int n) {
  e.bodyId = body.id();
  e.materialId = bodyMaterial ? bodyMaterial : integer(1, materialCount);
  e.vertices.setSize(n);
  for (int i = 0; i < n; ++i)
    new (&e.vertices[i]) ZaVertex(vertex(m, body));
}

void ModelGenerator::addElements(ZaModel &model, const ZaBody &body) {
  const int id = body.id();
  bodyMaterial = oneMaterialPerBody ? integer(1, materialCount) : 0;
  ZaVertex shared = vertex(model, body);
  for (int i = integer(0, 3); i > 0; --i) {
    ZaPolygon p;
    fillCorners(p, model, body, integer(3, 6));
    // Corners of one body at one position share a vertex of the set.
    if (i == 1)
      p.vertices[0] = shared;
    p.vertexCount = p.vertices.count();
    model.addPolygon(id, p);
  }
  for (int i = integer(0, 2); i > 0; --i) {
    ZaTexturedPolygon p;
    fillCorners(p, model, body, integer(3, 5));
    p.vertices[0] = shared;
    p.vertexCount = p.vertices.count();
    p.textureCoords.setSize(p.vertexCount);
    for (ZaTextureCoords &t : p.textureCoords)
      new (&t)
          ZaTextureCoords(float(integer(0, 4)) / 4, float(integer(0, 4)) / 4);
    model.addTexturedPolygon(id, p);
  }
  for (int i = integer(0, 1); i > 0; --i) {
    ZaTMesh mesh;
    fillCorners(mesh, model, body, integer(3, 6));
    mesh.swapFlags.resize(mesh.vertices.count());
    model.addTMesh(id, mesh);
  }
  for (int i = integer(0, 1); i > 0; --i) {
    ZaTexturedTMesh mesh;
    fillCorners(mesh, model, body, integer(3, 5));
    mesh.swapFlags.resize(mesh.vertices.count());
    mesh.textureCoords.setSize(mesh.vertices.count());
    for (ZaTextureCoords &t : mesh.textureCoords)
      new (&t) ZaTextureCoords(number(0, 1), number(0, 1));
    model.addTexturedTMesh(id, mesh);
  }
  for (int i = integer(0, 2); i > 0; --i) {
    ZaBone bone;
    bone.bodyId = id;
    bone.materialId = integer(1, materialCount);
    bone.second = ZtPoint(number(-5, 5), number(-5, 5), number(-5, 5));
    model.addBone(bone);
  }
}

void ModelGenerator::fill(ZaModel &model) {
  model.combineVertexNormals = integer(0, 1) == 1;
  materialCount = integer(1, 4);
  for (int i = 1; i <= materialCount; ++i) {
    ZaMaterial m;
    m.id = i;
    m.name = ("material_" + std::to_string(i)).c_str();
    m.addAttribute(ZaMatDiffuseAttr(number(0, 1), number(0, 1), number(0, 1)));
    if (integer(0, 1))
      m.addAttribute(ZaMatAlphaAttr(number(0, 1)));
    if (integer(0, 1)) {
      m.textures.resize(1);
      m.textures[0].type = integer(0, 2);
      m.textures[0].fileName =
          ("/textures/t" + std::to_string(i) + ".rgb").c_str();
    }
    model.addMaterial(m);
  }
  ZaSliderGroup group;
  group.name = "face";
  ZtList<ZaSliderGroup *> groups;
  group.sliderNames.resize(3);
  group.sliderIndex.resize(3);
  for (int i = 0; i < 3; ++i)
    group.sliderNames[i] = sliders[std::size_t(i)].c_str();
  groups.append(&group);
  model.setSliderGroups(groups);

  model.createRootBody();
  const int bodies = integer(1, 8);
  for (int id = 1; id <= bodies; ++id) {
    ZtMatrix3 r;
    const float angles[3] = {number(-3, 3), number(-1.5f, 1.5f), number(-3, 3)};
    const int order[3] = {3, 2, 1};
    eulerToMatrix(r, angles, order);
    ZtCoordSystem cs;
    cs.setScalar(1.0f);
    cs.setRotation(r);
    cs.setTranslation(
        ZtPoint(number(-20, 20), number(-20, 20), number(-20, 20)));
    model.createBody(id, integer(0, id - 1),
                     ("body" + std::to_string(id)).c_str(), cs);
  }
  for (int id = 0; id <= bodies; ++id)
    addElements(model, *model.bodyById(id));
}

/// The text written for the description of the model.
std::string exported(const ZaModel &model) {
  ZaMDModel md;
  md.fromModel(model, true);
  return writtenText(md);
}

/// The lines of two texts agree: ROTATION angles within a rounding step of
/// their 6 significant digits (the angles go through a matrix and back),
/// every other line exactly.
void expectSameDescription(const std::string &a, const std::string &b) {
  std::istringstream sa(a), sb(b);
  std::string la, lb;
  int line = 0;
  while (std::getline(sa, la)) {
    ++line;
    ASSERT_TRUE(std::getline(sb, lb)) << "line " << line;
    if (la.find("ROTATION:") == std::string::npos) {
      ASSERT_EQ(la, lb) << "line " << line;
      continue;
    }
    std::istringstream ra(la.substr(la.find(':') + 1)),
        rb(lb.substr(lb.find(':') + 1));
    for (int i = 0; i < 3; ++i) {
      double x = 0, y = 0;
      ra >> x;
      rb >> y;
      EXPECT_NEAR(x, y, 2e-5) << "line " << line;
    }
    std::string wa, wb;
    std::getline(ra, wa);
    std::getline(rb, wb);
    EXPECT_EQ(wa, wb) << "line " << line;
  }
  EXPECT_FALSE(std::getline(sb, lb)) << "extra line " << lb;
}

/// The model read back from a written text.
void readBack(const std::string &text, ZaModel &model) {
  ZaMDModel read;
  readText(read, text);
  ASSERT_FALSE(ztStatus.hasMessages()) << takeMessages().front();
  read.toModel(model);
  ASSERT_FALSE(ztStatus.hasMessages()) << takeMessages().front();
}

/// Over many seeds: text, the text written again after reading it back,
/// compared by expectSameDescription. With passes 2 the comparison is of the
/// second and third texts.
void checkRoundTrips(bool oneMaterialPerBody, int passes) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ZaModel model;
    ModelGenerator generator(seed);
    generator.oneMaterialPerBody = oneMaterialPerBody;
    generator.fill(model);
    ASSERT_FALSE(ztStatus.hasMessages()) << takeMessages().front();
    std::string before = exported(model);
    std::string after;
    for (int pass = 0; pass < passes; ++pass) {
      if (pass > 0)
        before = after;
      ZaModel again;
      readBack(before, again);
      after = exported(again);
    }
    expectSameDescription(before, after);
    if (::testing::Test::HasFailure())
      return;
  }
}

TEST(ZaMDRoundTrip, WrittenDescriptionsReadBackTheSame) {
  checkRoundTrips(true, 1);
}

// The reader builds a body's elements material group by material group, so
// a model whose elements alternate between materials comes back grouped:
// its first text lists the vertices in the model's order, every later text
// in the grouped order, which then stays.
TEST(ZaMDRoundTrip, MixedMaterialsSettleAfterOneRead) {
  checkRoundTrips(false, 2);
}

} // namespace
