// Converting a read description into a graphic model.

#include "ReaderTestSupport.h"

#include "model/ZaBone.h"
#include "model/ZaMaterial.h"
#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"

#include <gtest/gtest.h>

namespace {

// Feeds description text through the reader, converts the records into a graphic model and checks
// ids, elements, vertex effects and messages. The string helpers assemble the text: two bodies, a
// vertex set with effects and a geometry that refers to both by name, so the pieces must be used
// together. Most tests go through import, while a few alter the records between reading and
// conversion to reach cases the reader would stop. Messages pass through the shared ztStatus and
// are compared newest first. Extra lines given to this helper must end in a newline, since
// PARENT_NAME follows them directly.
std::string body(const std::string &name, const std::string &parent,
                 const std::string &extra = "") {
  return "BODY {\nNAME: " + name + "\n" + extra + "PARENT_NAME: " + parent +
         "\nCOORDINATE_SYSTEM {\nTRANSLATION: 1 2 3\nROTATION: 0 0 0 X Y Z\n}\n"
         "}\n";
}

/// Reads the items and converts them into the model; the messages left.
std::vector<std::string> import(ZaModel &model, const std::string &items) {
  // Leftovers from an earlier call would otherwise show up in the result and could also suppress
  // the conversion below.
  ztStatus.clear();
  ZaMDModel md;
  readText(md, kHeader + items);
  // A read that failed is not converted, so the messages are then the reader's alone. Warnings do
  // not stop the conversion.
  if (!ztStatus.hasError())
    md.toModel(model);
  return takeMessages();
}

std::vector<int> idsOf(const ZaModel &model,
                       const std::vector<std::string> &names) {
  std::vector<int> ids;
  for (const std::string &n : names) {
    const ZaBody *b = model.bodyByName(n.c_str());
    // A missing body gives -99 instead of a null dereference, so the failed comparison shows which
    // name was not found.
    ids.push_back(b ? b->id() : -99);
  }
  return ids;
}

TEST(ZaMDImport, BodyIdsFollowTheCounter) {
  ZaModel model;
  EXPECT_EQ(
      import(model, body("a", "GLOBAL") + body("b", "a") + body("c", "b")),
      std::vector<std::string>());
  EXPECT_EQ(idsOf(model, {"a", "b", "c"}), (std::vector<int>{1, 2, 3}));

  ZaModel other;
  // An explicit ID sets the counter for the bodies after it, upward or downward: 10 is followed by
  // 11 and 12, then 5 by 6.
  EXPECT_EQ(import(other, body("a", "GLOBAL", "ID: 10\n") +
                              body("b", "GLOBAL") + body("c", "GLOBAL") +
                              body("d", "GLOBAL", "ID: 5\n") + body("e", "d")),
            std::vector<std::string>());
  EXPECT_EQ(idsOf(other, {"a", "b", "c", "d", "e"}),
            (std::vector<int>{10, 11, 12, 5, 6}));
  EXPECT_EQ(other.bodyById(6)->parentId(), 5);
  // GLOBAL as parent means the root body, id 0.
  EXPECT_EQ(other.bodyById(10)->parentId(), 0);
  const ZtCoordSystem &cs = other.bodyById(6)->transform();
  // The translation 1 2 3 lies in elements 12 to 14 of the matrix.
  EXPECT_EQ(cs.m[12], 1.0f);
  EXPECT_EQ(cs.m[14], 3.0f);
  EXPECT_EQ(cs.m[15], 1.0f);
}

// In lower case the word is an ordinary body name, and no such body exists here.
TEST(ZaMDImport, GlobalIsRecognizedOnlyInCapitals) {
  ZaModel model;
  EXPECT_EQ(import(model, body("a", "global")),
            std::vector<std::string>{"Body \"a\" specifies a parent body, "
                                     "\"global\", that does not exist."});
}

TEST(ZaMDImport, MaterialsAreNumberedInRecordOrder) {
  ZaModel model;
  EXPECT_EQ(import(model,
                   "MATERIAL {\nNAME: bone_material\nALPHA: 0.5\n}\n"
                   "MATERIAL {\nNAME: skin\nDIFFUSE: 1 0.5 0\nALPHA: 1\n"
                   "TEXTURE {\nNAME: /t/skin.rgb\nTYPE: 2D_ENV\nUNIT: 3\n}\n"
                   "}\nUNITS {\nLENGTH: 2 METERS\n}\n"),
            std::vector<std::string>());
  const ZaMaterial *bone = model.findMaterial("bone_material");
  const ZaMaterial *skin = model.findMaterial("skin");
  ASSERT_TRUE(bone && skin);
  EXPECT_EQ(bone->id, 1);
  EXPECT_EQ(skin->id, 2);
  // The flag is set for the material with ALPHA 0.5 and clear for the one with ALPHA 1.
  EXPECT_TRUE(bone->flag);
  EXPECT_FALSE(skin->flag);
  // One attribute each for DIFFUSE and ALPHA; the texture is kept apart from them.
  EXPECT_EQ(skin->attributes.count(), 2);
  ASSERT_EQ(skin->textures.count(), 1);
  EXPECT_EQ(skin->textures[0].type, 1);
  EXPECT_EQ(skin->textures[0].third, -1);
  EXPECT_STREQ(skin->textures[0].fileName.cStr(), "/t/skin.rgb");
  // The description's units are not taken over.
  EXPECT_STREQ(model.lengthUnit.cStr(), "INCHES");
}

// Without ID lines, a becomes body 1 and b body 2 with a as its parent. The effect tests depend on
// this: for geometry on b, a FLEX to a goes to the parent and a FLEX to b goes to the body itself.
const std::string kTwoBodies =
    "MATERIAL {\nNAME: m\n}\n" + body("a", "GLOBAL") + body("b", "a");

/// A set of five points; FLEX and BLEND records on some of them.
const std::string kSet =
    "SLIDER_GROUP {\nNAME: g\nSLIDERS {\nsmile\n}\n}\n"
    "VERTICES {\nNAME: v\nCOORDINATES {\n0 0 0\n1 0 0\n1 1 0\n1 1 0\n0 0 0\n}\n"
    "EFFECTS {\nFLEX {\nBODY: a\nWEIGHTS {\n0.25 1\n}\n}\n"
    "BLEND {\nSLIDER_GROUP: g\nSLIDER_NAME: smile\nVECTORS {\n0 0 1 1\n}\n}\n"
    "FLEX {\nBODY: b\nWEIGHTS {\n0.5 2\n}\n}\n}\n}\n";

// The geometry sits on body b and uses set v, so kTwoBodies and kSet must come before it. The
// argument fills the material group, and an empty string still leaves a group with a material and
// no elements.
std::string geometry(const std::string &groupKeys) {
  return "GEOMETRY {\nBODY: b\nVERTICES: v\nTEXTURE_COORDINATES {\n0 0\n1 0\n"
         "1 1\n}\nMATERIAL_GROUP {\nMATERIAL: m\n" +
         groupKeys + "}\n}\n";
}

// An effect record names a vertex once, but several corners can use that vertex. Each corner gets
// its own copy, so that no two corners hold the same effect object.
TEST(ZaMDImport, CornersCarryClonesOfTheirEffects) {
  ZaModel model;
  // Points 1 and 5 share a position, but in 1 2 5 3 they are not neighbours, so the second polygon
  // keeps its corners and no warning appears.
  EXPECT_EQ(import(model, kTwoBodies + kSet +
                              geometry("POLYGONS {\n1 2 3\n1 2 5 3\n}\n")),
            std::vector<std::string>());
  ASSERT_EQ(model.polygons.count(), 2);
  const ZaPolygon &p = *model.polygons[0];
  EXPECT_EQ(p.bodyId, 2);
  EXPECT_EQ(p.materialId, 1);
  ASSERT_EQ(p.vertices.count(), 3);
  // Vertex 1: flex toward b's parent a (kind 2), then the blend.
  ASSERT_EQ(p.vertices[0].effects.count(), 2);
  EXPECT_EQ(p.vertices[0].effects[0]->kind(), Za_VertexEffect::Flex);
  EXPECT_EQ(p.vertices[0].effects[1]->kind(), Za_VertexEffect::Blend);
  // Vertex 2: flex toward b itself (kind 3 with its id).
  ASSERT_EQ(p.vertices[1].effects.count(), 1);
  const auto *flex2 =
      static_cast<const ZaVertexFlex2Effect *>(p.vertices[1].effects[0]);
  EXPECT_EQ(flex2->kind(), Za_VertexEffect::Flex2);
  EXPECT_EQ(flex2->bodyId, 2);
  EXPECT_FLOAT_EQ(flex2->weight, 0.5f);
  // The second polygon holds clones, not the same objects.
  EXPECT_NE(model.polygons[1]->vertices[0].effects[0],
            p.vertices[0].effects[0]);
  // The polygons are also entered in the body that owns them, not just in the model.
  EXPECT_EQ(model.bodyById(2)->polygons.count(), 2);
}

// Neighbouring corners at one position are reduced to one, with last and first counting as
// neighbours. A polygon left with fewer than three corners is removed.
TEST(ZaMDImport, PolygonsLoseRepeatedCoordinates) {
  ZaModel model;
  // Points 3 and 4 are at one position, as are 1 and 5.
  EXPECT_EQ(
      import(model, kTwoBodies + kSet +
                        geometry("POLYGONS {\n1 2 3 4 5\n3 4 2\n}\n"
                                 "TEXTURED_POLYGONS {\n3/1 4/2 1/3\n}\n")),
      (std::vector<std::string>{
          "W: Degenerate polygon removed.",
          "W: Duplicate vertex coordinates in polygon removed.",
          "W: Degenerate polygon removed",
          "W: Duplicate vertex coordinates in polygon removed.",
          "W: Duplicate vertex coordinates in polygon removed."}));
  ASSERT_EQ(model.polygons.count(), 1);
  // Of 1 2 3 4 5, one of 3 and 4 goes, and 5 goes because it meets 1 at the closing edge. That
  // leaves three corners and a single duplicate message, although two points went.
  EXPECT_EQ(model.polygons[0]->vertices.count(), 3);
  EXPECT_EQ(model.polygons[0]->vertexCount, 3);
  // 3/1 4/2 1/3 has different texture coordinates on points 3 and 4, but only the position
  // decides, so it shrinks to two corners and is dropped.
  EXPECT_EQ(model.texturedPolygons.count(), 0);
  // The corners left keep the effects of the points they came from.
  std::vector<int> effects;
  for (const ZaVertex &v : model.polygons[0]->vertices)
    effects.push_back(v.effects.count());
  // Vertex 1 has a flex and a blend, vertex 2 one flex and vertex 3 nothing. Point 5 has no
  // effects, so the leading 2 shows that the first of the two equal corners survived.
  EXPECT_EQ(effects, (std::vector<int>{2, 1, 0}));
}

TEST(ZaMDImport, StripsAndTexturedElements) {
  ZaModel model;
  EXPECT_EQ(
      import(model, kTwoBodies + kSet +
                        geometry("BONES {\n0 0 0 0 1.5 0\n}\n"
                                 "TRIANGLE_STRIPS {\n1 2\n}\n"
                                 "TEXTURED_TRIANGLE_STRIPS {\n1/1 2/2 3/3\n}\n"
                                 "TEXTURED_POLYGONS {\n1/3 2/2 3/1\n}\n")),
      std::vector<std::string>{"W: Degenerate polygon removed."});
  // The reader drops the two-corner strip; the others become elements.
  ASSERT_EQ(model.bones.count(), 1);
  EXPECT_EQ(model.bones[0]->bodyId, 2);
  EXPECT_FLOAT_EQ(model.bones[0]->second.y, 1.5f);
  ASSERT_EQ(model.texturedTMeshes.count(), 1);
  const ZaTexturedTMesh &t = *model.texturedTMeshes[0];
  // There is one flag per corner, and all are clear.
  EXPECT_EQ(std::vector<int>(t.swapFlags.begin(), t.swapFlags.end()),
            (std::vector<int>{0, 0, 0}));
  // A corner is written as vertex/texture coordinate, both counted from 1. Corner 3/3 takes the
  // third pair, 1 1.
  EXPECT_FLOAT_EQ(t.textureCoords[2].v, 1.0f);
  ASSERT_EQ(model.texturedPolygons.count(), 1);
  // The first corner is 1/3, so it has vertex 1 with the third texture pair, whose u is 1. This
  // shows that the two indices are kept apart.
  EXPECT_FLOAT_EQ(model.texturedPolygons[0]->textureCoords[0].u, 1.0f);
  // Each corner carries the effects of its own point: 1 has two, 2 one.
  const ZtArray<ZaVertex> *elements[] = {&t.vertices,
                                         &model.texturedPolygons[0]->vertices};
  for (const ZtArray<ZaVertex> *corners : elements) {
    std::vector<int> effects;
    for (const ZaVertex &v : *corners)
      effects.push_back(v.effects.count());
    EXPECT_EQ(effects, (std::vector<int>{2, 1, 0}));
  }
  EXPECT_EQ(t.vertices[1].effects[0]->kind(), Za_VertexEffect::Flex2);
}

// Dropping short strips is the reader's work. The conversion adds a strip of two vertices as it
// stands, which only a description changed after reading can show.
TEST(ZaMDImport, ATwoVertexStripIsAddedUnchanged) {
  ZaMDModel md;
  readText(md, kHeader + kTwoBodies + kSet + geometry(""));
  // The list nodes hold the address of a stored pointer, so each level needs a cast to
  // pointer-to-pointer and a dereference before the record is reached.
  ZaMDMaterialGroup &group = **static_cast<ZaMDMaterialGroup **>(
      (*static_cast<ZaMDGeometry **>(md.geometries.head()->data))
          ->materialGroups.head()
          ->data);
  ZtDArray<int> strip;
  strip.setSize(2);
  strip[0] = 1;
  strip[1] = 2;
  group.triangleStrips.append(strip);
  ZaModel model;
  md.toModel(model);
  EXPECT_FALSE(ztStatus.hasError());
  ASSERT_EQ(model.tMeshes.count(), 1);
  EXPECT_EQ(model.tMeshes[0]->vertices.count(), 2);
}

TEST(ZaMDImport, ImportErrors) {
  struct Case {
    const char *name;
    std::string items;
    std::string message;
  };
  // Declaring bodies or materials EXTERNAL lets a description name ones it does not define, which
  // leaves the missing name for the conversion to report.
  const std::vector<Case> cases = {
      {"geometry body", "BODIES: EXTERNAL\nGEOMETRY {\nBODY: x\n}\n",
       "GEOMETRY section specifies a body, \"x\", that does not exist."},
      {"flex body",
       "BODIES: EXTERNAL\nVERTICES {\nCOORDINATES {\n0 0 0\n}\nEFFECTS {\n"
       "FLEX {\nBODY: x%s\nWEIGHTS {\n1 1\n}\n}\n}\n}\n"
       "GEOMETRY {\nBODY: ReferenceSystemZero\n}\n",
       "A flexible vertex effect on body \"ReferenceSystemZero\" flexes to a "
       "non-existing body \"x%s\"."},
      {"material",
       "MATERIALS: EXTERNAL\n" + body("a", "GLOBAL") +
           "GEOMETRY {\nBODY: a\nMATERIAL_GROUP {\nMATERIAL: q\n}\n}\n",
       "MATERIAL_GROUP specifies a material, \"q\", that does not exist."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ZaModel model;
    const std::vector<std::string> messages = import(model, c.items);
    ASSERT_FALSE(messages.empty());
    // The front entry is the newest message. The "x%s" body must appear letter for letter, which
    // shows that names are not taken as format strings.
    EXPECT_EQ(messages.front(), c.message);
  }
}

TEST(ZaMDImport, GeometryOfTheRootBody) {
  ZaModel model;
  EXPECT_EQ(
      import(model,
             kTwoBodies + kSet +
                 "GEOMETRY {\nBODY: ReferenceSystemZero\nVERTICES: v\n"
                 "MATERIAL_GROUP {\nMATERIAL: m\nPOLYGONS {\n1 2 3\n}\n}\n}\n"),
      std::vector<std::string>{});
  ASSERT_EQ(model.polygons.count(), 1);
  // The root accepts geometry by its own name and keeps id 0, even when the set has effects that
  // flex to other bodies.
  EXPECT_EQ(model.polygons[0]->bodyId, 0);
}

TEST(ZaMDImport, IndicesOutOfRangeAreRefusedNotUsed) {
  // A description built in code skips the reader's checks; the conversion
  // still never reads outside an array.
  ZaMDModel md;
  readText(md,
           kHeader + kTwoBodies + kSet + geometry("POLYGONS {\n1 2 3\n}\n"));
  ASSERT_FALSE(ztStatus.hasError());
  ZaMDVertices &set =
      **static_cast<ZaMDVertices **>(md.vertexSets.head()->data);
  // Only two points are left while the polygon still refers to 1, 2 and 3, so index 3 is the first
  // one past the end.
  set.coordinates.setSize(2);
  ZaModel model;
  md.toModel(model);
  EXPECT_EQ(takeMessages(),
            (std::vector<std::string>{
                "Invlalid vertex in GEOMETRY for body b.",
                "A POLYGON references a vertex (3) that does not exist."}));

  // With five points the polygon's indices are in range again, so the flex index changed below is
  // the only bad one.
  set.coordinates.resize(5);
  ZaMDFlexVEffects &flex = **static_cast<ZaMDFlexVEffects **>(
      (*static_cast<ZaMDVEffects **>(set.effects.head()->data))
          ->flex.head()
          ->data);
  // Vertices count from 1, so 6 is the first invalid index for five points. It is refused although
  // no polygon uses that vertex.
  flex.weights[0].vertex = 6;
  ZaModel again;
  md.toModel(again);
  // The specific cause was raised first and the message naming the set came after it, so the cause
  // stands last.
  EXPECT_EQ(takeMessages(),
            (std::vector<std::string>{
                "Invalid vertex in EFFECTS of VERTICES set v.",
                "A FLEX effect references a vertex (6) that does not exist."}));
}

} // namespace
