/*
 * Checks how single elements get into a ZaModel and how whole kinds are removed again. Each
 * geometry add makes a new element from a copy of its argument, or from the moved contents of an
 * rvalue, and puts the same pointer into the model's array and into that of the body named by the
 * id. An id without a body stores nothing and leaves one message in ztStatus. Materials, lights,
 * lighting models and slider groups belong to no body and go into lists of pointers, whose entries
 * are copied as well.
 */
#include "model/ZaModel.h"

#include "ZaModelFixtures.h"
#include "model/ZaBone.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaLight.h"
#include "model/ZaLightingModel.h"
#include "model/ZaMaterial.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using fixtures::messages;

/// A model with the root and body 1.
struct OneBody {
  OneBody() { fixtures::addBodies(model, {{1, 0, "arm"}}); }
  // Looks the body up on each call, so it still works after a test has resized the array of
  // bodies.
  ZaBody &arm() { return *model.bodies[1]; }
  ZaModel model;
};

// Elements are copied down to their vertex effects. The body's arrays are compared by count() and
// not by the used counters, so spare slots left by an add would fail the test.
TEST(ZaModelElementsTest, AddsStoreACopyInTheModelAndTheTrimmedBody) {
  OneBody f;
  ZaModel &m = f.model;
  ZaPolygon polygon = fixtures::polygon(1, 3, 4, 2);
  ZaPolygon *first = m.addPolygon(1, polygon);
  ZaPolygon *second = m.addPolygon(1, polygon);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, &polygon);
  EXPECT_EQ(first->materialId, 3);
  EXPECT_EQ(first->vertices.count(), 4);
  // Different effect pointers show a deep copy: the stored polygon doesn't depend on the effects
  // of the local one.
  EXPECT_NE(first->vertices[0].effects[0], polygon.vertices[0].effects[0]);
  ASSERT_EQ(m.polygons.count(), 2);
  EXPECT_EQ(m.polygons[1], second);
  ASSERT_EQ(f.arm().polygons.count(), 2);
  EXPECT_EQ(f.arm().polygons[1], second);

  ZaTexturedPolygon textured;
  textured.setVertices(polygon.vertices);
  // Four coordinates, one for each corner of the polygon.
  ZtDArray<ZaTextureCoords> uv(4, ZaTextureCoords(0.5f, 0.25f));
  textured.setTextureCoords(uv);
  ZaTexturedPolygon *t = m.addTexturedPolygon(1, textured);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->textureCoords.count(), 4);
  EXPECT_EQ(t->textureCoords[3].v, 0.25f);
  ZaTMesh *mesh = m.addTMesh(1, fixtures::mesh(1, 5, 3, 0));
  // Neither vertices nor a body id are set. An empty mesh is accepted, and the id passed to the
  // call picks the body.
  ZaTexturedTMesh texturedMesh;
  texturedMesh.materialId = 6;
  ZaTexturedTMesh *tm = m.addTexturedTMesh(1, texturedMesh);
  ASSERT_NE(mesh, nullptr);
  ASSERT_NE(tm, nullptr);
  EXPECT_EQ(mesh->swapFlags.count(), 3);
  EXPECT_EQ(tm->materialId, 6);

  ZaBody &arm = f.arm();
  EXPECT_EQ(arm.texturedPolygons.count(), 1);
  EXPECT_EQ(arm.texturedPolygons[0], t);
  EXPECT_EQ(arm.tMeshes.count(), 1);
  EXPECT_EQ(arm.tMeshes[0], mesh);
  EXPECT_EQ(arm.texturedTMeshes.count(), 1);
  EXPECT_EQ(arm.texturedTMeshes[0], tm);
  EXPECT_EQ(m.texturedPolygons[0], t);
  EXPECT_EQ(m.tMeshes[0], mesh);
  EXPECT_EQ(m.texturedTMeshes[0], tm);
  // A successful add is silent, so callers may take a message as a sign of trouble.
  EXPECT_FALSE(ztStatus.hasMessages());
}

// Moving saves copying the vertices and their effects; the source must end up empty but
// consistent, so that it can be used again.
TEST(ZaModelElementsTest, RvalueAddsTakeOverTheCornersAndLeaveTheSourceEmpty) {
  OneBody f;
  ZaModel &m = f.model;
  ZaPolygon polygon = fixtures::polygon(1, 3, 4, 2);
  // Noted before the move, because the source has no vertices to ask afterwards.
  const Za_VertexEffect *effect = polygon.vertices[0].effects[0];
  ZaPolygon *stored = m.addPolygon(1, std::move(polygon));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->vertices.count(), 4);
  EXPECT_EQ(stored->vertexCount, 4);
  // The same effect object as before, so the vertices were handed over and not rebuilt.
  EXPECT_EQ(stored->vertices[0].effects[0], effect);
  EXPECT_EQ(polygon.vertices.count(), 0);
  // The separate counter has to fall to 0 together with the array; a leftover 4 would promise
  // vertices that are gone. Plain values such as the material id stay.
  EXPECT_EQ(polygon.vertexCount, 0);
  EXPECT_EQ(polygon.materialId, 3);
  // The emptied source is a polygon like any other.
  polygon = fixtures::polygon(1, 4, 3);
  EXPECT_EQ(m.addPolygon(1, std::move(polygon))->vertices.count(), 3);

  ZaTexturedPolygon textured;
  textured.setVertices(fixtures::polygon(1, 3, 4, 2).vertices);
  textured.setTextureCoords(ZtDArray<ZaTextureCoords>(4, {0.5f, 0.25f}));
  ZaTexturedPolygon *t = m.addTexturedPolygon(1, std::move(textured));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->textureCoords.count(), 4);
  EXPECT_EQ(t->vertices.count(), 4);
  // The move has to cover the coordinates of the textured polygon and also the vertices it
  // inherits.
  EXPECT_EQ(textured.textureCoords.count(), 0);
  EXPECT_EQ(textured.vertices.count(), 0);

  ZaTexturedTMesh mesh;
  static_cast<ZaTMesh &>(mesh) = fixtures::mesh(1, 5, 3, 0);
  mesh.setTextureCoords(ZtDArray<ZaTextureCoords>(3, {0.5f, 0.25f}));
  ZaTexturedTMesh *tm = m.addTexturedTMesh(1, std::move(mesh));
  ASSERT_NE(tm, nullptr);
  EXPECT_EQ(tm->vertices.count(), 3);
  EXPECT_EQ(tm->swapFlags.count(), 3);
  EXPECT_EQ(tm->textureCoords.count(), 3);
  // Counts are not negative, so a sum of 0 means that all three arrays were emptied.
  EXPECT_EQ(mesh.vertices.count() + mesh.swapFlags.count() +
                mesh.textureCoords.count(),
            0);
  EXPECT_EQ(f.arm().polygons.count(), 2);
  EXPECT_EQ(f.arm().texturedTMeshes[0], tm);

  // A body index that names no body takes nothing.
  ZaTMesh kept = fixtures::mesh(7, 5, 3);
  // The body is checked before anything is moved, so after a refusal the caller still has the
  // whole mesh.
  EXPECT_EQ(m.addTMesh(7, std::move(kept)), nullptr);
  EXPECT_EQ(kept.vertices.count(), 3);
  ztStatus.clear();
}

TEST(ZaModelElementsTest, AddBoneGrowsTheBodysBoneArrayByOne) {
  OneBody f;
  ZaBone bone;
  // addBone has no id parameter and finds the body through this field, so it must be set before
  // the call.
  bone.bodyId = 1;
  bone.materialId = 2;
  bone.second = ZtPoint(0, 1, 0);
  f.model.addBone(bone);
  // Adding the same bone again stores a second copy; duplicates are not filtered out.
  f.model.addBone(bone);
  ASSERT_EQ(f.model.bones.count(), 2);
  EXPECT_NE(f.model.bones[0], &bone);
  EXPECT_EQ(f.model.bones[1]->second.y, 1.0f);
  ASSERT_EQ(f.arm().bones.count(), 2);
  EXPECT_EQ(f.arm().bones[1], f.model.bones[1]);
}

TEST(ZaModelElementsTest, AddsToAMissingBodyAreRefused) {
  using Add = std::function<bool(ZaModel &, int)>;
  // Each function tries one kind and tells whether it was stored. For addBone the answer comes
  // from the model's bone count instead of a returned pointer.
  std::vector<Add> adds = {
      [](ZaModel &m, int id) {
        return m.addPolygon(id, ZaPolygon()) != nullptr;
      },
      [](ZaModel &m, int id) {
        return m.addTexturedPolygon(id, ZaTexturedPolygon()) != nullptr;
      },
      [](ZaModel &m, int id) { return m.addTMesh(id, ZaTMesh()) != nullptr; },
      [](ZaModel &m, int id) {
        return m.addTexturedTMesh(id, ZaTexturedTMesh()) != nullptr;
      },
      [](ZaModel &m, int id) {
        ZaBone bone;
        bone.bodyId = id;
        m.addBone(bone);
        return m.bones.count() != 0;
      },
  };
  // One id below the range, two empty slots inside the array and one id far past its end.
  for (int id : {-1, 2, 3, 1000}) {
    for (const Add &add : adds) {
      // Cleared for each add, since the comparison below demands exactly one message and not
      // merely that one of them fits.
      ztStatus.clear();
      OneBody f;
      // OneBody makes only the root and body 1, so ids 2 and 3 would lie outside the array. With
      // four slots, they test the null entry instead of the range.
      f.model.bodies.setSize(4); // slots 2 and 3 empty
      f.model.bodies[2] = f.model.bodies[3] = nullptr;
      EXPECT_FALSE(add(f.model, id));
      EXPECT_EQ(messages(),
                std::vector<std::string>{"There is no body with id " +
                                         std::to_string(id) + "."});
      // The sum covers the five arrays that the functions above could have filled.
      EXPECT_EQ(f.model.polygons.count() + f.model.texturedPolygons.count() +
                    f.model.tMeshes.count() + f.model.texturedTMeshes.count() +
                    f.model.bones.count(),
                0);
    }
  }
  ztStatus.clear();
}

TEST(ZaModelElementsTest, ListAddsAppendCopies) {
  ZaModel m;
  ZaMaterial material;
  material.id = 4;
  material.name = "skin";
  ZaMaterial *copy = m.addMaterial(material);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &material);
  EXPECT_STREQ(copy->name.cStr(), "skin");
  // Indexing a list gives the address of the slot that holds the pointer, hence the cast to a
  // pointer to pointer and the dereference.
  EXPECT_EQ(*static_cast<ZaMaterial **>(m.materials[0]), copy);
  ZaLight light;
  light.id = 7;
  EXPECT_TRUE(m.addLight(light));
  EXPECT_EQ((*static_cast<ZaLight **>(m.lights[0]))->id, 7);
  ZaLightingModel lightingModel;
  lightingModel.id = 8;
  EXPECT_TRUE(m.addLightingModel(lightingModel));
  EXPECT_EQ((*static_cast<ZaLightingModel **>(m.lightingModels[0]))->id, 8);
  // Takes the lights alone; the lighting model added just before must survive.
  m.deleteLights();
  EXPECT_EQ(m.lights.count(), 0);
  EXPECT_EQ(m.lightingModels.count(), 1);
}

// Geometry here means polygons and triangle meshes, plain and textured. These have to vanish from
// the model and from the body together, or the body would list deleted elements.
TEST(ZaModelElementsTest, DeleteGeometryKeepsBonesAndFlexiblePolygons) {
  OneBody f;
  ZaModel &m = f.model;
  m.addPolygon(1, ZaPolygon());
  m.addTexturedPolygon(1, ZaTexturedPolygon());
  m.addTMesh(1, ZaTMesh());
  m.addTexturedTMesh(1, ZaTexturedTMesh());
  ZaBone bone;
  bone.bodyId = 1;
  m.addBone(bone);
  fixtures::addFlexiblePolygon(m, 1, 0);

  m.deleteGeometry();
  EXPECT_EQ(m.polygons.count() + m.texturedPolygons.count() +
                m.tMeshes.count() + m.texturedTMeshes.count(),
            0);
  EXPECT_EQ(f.arm().polygons.count() + f.arm().texturedPolygons.count() +
                f.arm().tMeshes.count() + f.arm().texturedTMeshes.count(),
            0);
  EXPECT_EQ(m.bones.count(), 1);
  EXPECT_EQ(f.arm().bones.count(), 1);
  EXPECT_EQ(m.flexiblePolygons.count(), 1);
  EXPECT_EQ(f.arm().flexiblePolygons.count(), 1);

  m.deleteBones();
  EXPECT_EQ(m.bones.count(), 0);
  EXPECT_EQ(f.arm().bones.count(), 0);
  // The counter must go back with the array; a leftover 1 would claim a bone in an empty array.
  EXPECT_EQ(f.arm().bonesUsed, 0);
}

// Makes a group that the caller has to delete. The index values run backwards, so two sliders get
// 1 and 0, which a copy that merely numbered its sliders from 0 would not match.
ZaSliderGroup *group(const char *name, std::vector<const char *> sliders) {
  auto *g = new ZaSliderGroup();
  g->name = name;
  g->sliderNames.resize(int(sliders.size()));
  g->sliderIndex.resize(int(sliders.size()));
  for (int i = 0; i < int(sliders.size()); ++i) {
    g->sliderNames[i] = sliders[i];
    g->sliderIndex[i] = int(sliders.size()) - 1 - i;
  }
  return g;
}

std::vector<std::string> groupNames(const ZtList<ZaSliderGroup *> &groups) {
  std::vector<std::string> names;
  // A list may hold null pointers; they show up as "(null)" so that their places can be compared
  // too.
  for (ZtListIter<ZaSliderGroup *> it(groups); !it.atEnd(); it.next())
    names.push_back(*it.data() ? (*it.data())->name.cStr() : "(null)");
  return names;
}

// Covers set, append and copySliderGroups, including null entries and the cases where source and
// target are the same list.
TEST(ZaModelElementsTest, SliderGroupsAreCopiedDeeply) {
  ZtList<ZaSliderGroup *> source;
  source.append(group("face", {"smile", "blink"}));
  source.append(nullptr);
  ZaModel m;
  m.setSliderGroups(source);
  // Setting replaces the list and appending extends it, so two entries become four, each null
  // copied as a null.
  m.appendSliderGroups(source);
  EXPECT_EQ(groupNames(m.sliderGroups),
            (std::vector<std::string>{"face", "(null)", "face", "(null)"}));
  ZaSliderGroup *copy = *static_cast<ZaSliderGroup **>(m.sliderGroups[0]);
  ZaSliderGroup *original = *static_cast<ZaSliderGroup **>(source[0]);
  EXPECT_NE(copy, original);
  // EXPECT_EQ on two char pointers compares addresses, not characters, which is what makes this a
  // test for sharing.
  EXPECT_EQ(copy->name.cStr(), original->name.cStr()); // the text is shared
  ASSERT_EQ(copy->sliderNames.count(), 2);
  EXPECT_STREQ(copy->sliderNames[1].cStr(), "blink");
  EXPECT_EQ(copy->sliderIndex[0], 1);
  // Sharing the text does not tie the strings together: assigning a new one to the original leaves
  // the copy at "blink".
  original->sliderNames[1] = "wink";
  EXPECT_STREQ(copy->sliderNames[1].cStr(), "blink");

  // Deleting the old groups before copying would destroy the source here, so this case needs its
  // own handling.
  m.setSliderGroups(m.sliderGroups); // its own list: nothing changes
  EXPECT_EQ(m.sliderGroups.count(), 4);
  ZtList<ZaSliderGroup *> other;
  other.append(group("body", {}));
  m.setSliderGroups(other);
  EXPECT_EQ(groupNames(m.sliderGroups), std::vector<std::string>{"body"});

  // The copies go behind the two existing entries. The copying must stop at the original end,
  // because the list grows while it is being read.
  copySliderGroups(source, source); // a list may copy its own groups
  EXPECT_EQ(groupNames(source),
            (std::vector<std::string>{"face", "(null)", "face", "(null)"}));
  // The model holds copies of its own, so the test's groups can and must be deleted separately.
  deleteSliderGroups(source);
  deleteSliderGroups(other);
  EXPECT_EQ(source.count(), 0);
}

} // namespace
