#include "model/ZaElementWalk.h"

#include "model/ZaBone.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// Elements that the test owns, the material id telling them apart; the
/// body lists them without owning them.
struct Elements {
  ZaBone bones[1];
  ZaPolygon polygons[2];
  ZaTexturedPolygon texturedPolygons[1];
  ZaFlexiblePolygon flexiblePolygons[1];
  ZaTMesh tMeshes[1];
  ZaTexturedTMesh texturedTMeshes[1];

  Elements() {
    int id = 0;
    auto number = [&id](auto &elements) {
      for (auto &e : elements)
        e.materialId = id++;
    };
    number(bones), number(polygons), number(texturedPolygons);
    number(flexiblePolygons), number(tMeshes), number(texturedTMeshes);
  }

  /// Lists the elements in \p body, kinds and elements in the reverse of
  /// the walk's order, with null entries among them.
  void listIn(ZaBody &body) {
    body.addTexturedTMesh(&texturedTMeshes[0]);
    body.addTMesh(&tMeshes[0]);
    body.addFlexiblePolygon(&flexiblePolygons[0]);
    body.addTexturedPolygon(nullptr);
    body.addTexturedPolygon(&texturedPolygons[0]);
    body.addPolygon(&polygons[1]);
    body.addPolygon(nullptr);
    body.addPolygon(&polygons[0]);
    body.addBone(&bones[0]);
  }
};

/// The kind letter and material id of every element visited: the visitor
/// takes each kind by its own type.
struct Log {
  std::string text;
  void note(char kind, int id) { text += kind + std::to_string(id) + " "; }
  auto visitor() {
    return za::Overloaded{
        [this](ZaBone &e) { note('B', e.materialId); },
        [this](ZaPolygon &e) { note('P', e.materialId); },
        [this](ZaTexturedPolygon &e) { note('T', e.materialId); },
        [this](ZaFlexiblePolygon &e) { note('F', e.materialId); },
        [this](ZaTMesh &e) { note('M', e.materialId); },
        [this](ZaTexturedTMesh &e) { note('X', e.materialId); },
    };
  }
};

template <unsigned Kinds> std::string walk(const ZaBody &body) {
  Log log;
  za::forEachElement<Kinds>(body, log.visitor());
  return log.text;
}

TEST(ZaElementWalkTest, KindsInOneOrderElementsInArrayOrder) {
  Elements elements;
  ZaBody body;
  elements.listIn(body);
  EXPECT_EQ(walk<za::AllElements>(body), "B0 P2 P1 T3 F4 M5 X6 ");
  EXPECT_EQ(walk<za::VertexElements>(body), "P2 P1 T3 M5 X6 ");
  EXPECT_EQ(walk<za::Bones | za::TexturedTMeshes>(body), "B0 X6 ");

  // A visitor of the base kinds takes the textured ones too.
  int polygons = 0, meshes = 0;
  za::forEachElement(body, za::Overloaded{[&](ZaPolygon &) { ++polygons; },
                                          [&](ZaTMesh &) { ++meshes; },
                                          [](ZaBone &) {},
                                          [](ZaFlexiblePolygon &) {}});
  EXPECT_EQ(polygons, 3);
  EXPECT_EQ(meshes, 2);
}

TEST(ZaElementWalkTest, ABodyIsWalkedUpToItsUsedCounts) {
  Elements elements;
  ZaBody body;
  elements.listIn(body);
  body.polygonsUsed = 1; // the second polygon is no longer the body's
  body.tMeshesUsed = 0;
  body.texturedTMeshesUsed = 1000; // beyond the array: read what it holds
  EXPECT_EQ(walk<za::AllElements>(body), "B0 P2 T3 F4 X6 ");
}

TEST(ZaElementWalkTest, TheModelIsWalkedOverItsWholeArrays) {
  Elements elements;
  ZaModel model;
  model.bones.resize(2); // null entries
  model.bones[1] = &elements.bones[0];
  model.polygons.resize(2);
  model.polygons[0] = &elements.polygons[1];
  model.polygons[1] = &elements.polygons[0];
  model.texturedTMeshes.resize(1);
  model.texturedTMeshes[0] = &elements.texturedTMeshes[0];
  Log log;
  za::forEachElement(model, log.visitor());
  EXPECT_EQ(log.text, "B0 P2 P1 X6 ");
  Log vertexElements;
  za::forEachElement<za::VertexElements>(model, vertexElements.visitor());
  EXPECT_EQ(vertexElements.text, "P2 P1 X6 ");
  // The model owns what its arrays hold: give the test's elements back.
  model.bones.setSize(0);
  model.polygons.setSize(0);
  model.texturedTMeshes.setSize(0);
}

} // namespace
