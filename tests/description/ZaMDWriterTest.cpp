//===- tests/description/ZaMDWriterTest.cpp - Writing descriptions --------===//

#include "description/ZaMDModel.h"
#include "description/ZaMDSliderGroup.h"
#include "model/ZaSliderGroup.h"
#include "tests/description/DescriptionTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <streambuf>

using mdtest::LimitedBuf;
using mdtest::messages;
using mdtest::written;

namespace {

// Checks the exact text that a description model produces, section by section, and how writing
// fails. A test builds a model in memory, writes it to a string and compares that with the literal
// text, where indentation, line order and trailing blanks all count. The later tests plant values
// that the text format cannot hold, or cut the stream short, and then read the messages collected
// in the global ztStatus. That status has to be empty before a model is written, or older messages
// would mix with the new ones.
const char kHeader[] = "Kel Graphic Model File\n"
                       "v2.00\n";
// The block a model writes when its units are left alone. Tests that change units spell out the
// whole block themselves.
const char kUnits[] = "UNITS {\n"
                      "  LENGTH: 1 INCHES\n"
                      "  ANGLE: 1 RADIANS\n"
                      "}\n";

/// What follows the header and units of a written description.
std::string sections(const ZaMDModel &d) {
  std::string text = written(d);
  std::string prefix = std::string(kHeader) + kUnits;
  // A marker in front of the whole text makes the comparison in the calling test fail and show
  // what was written. Cutting blindly would hide a wrong header, and substr would throw on a text
  // shorter than the prefix.
  if (text.compare(0, prefix.size(), prefix) != 0)
    return "<no header>" + text;
  return text.substr(prefix.size());
}

ZaMDVertices *vertexSet(const char *name) {
  ZaMDVertices *v = new ZaMDVertices;
  v->name = name;
  return v;
}

ZaMDVEffects *container(const char *body, const char *slider) {
  ZaMDVEffects *c = new ZaMDVEffects;
  ZaMDFlexVEffects *f = new ZaMDFlexVEffects;
  f->body = body;
  f->weights.resize(1);
  f->weights[0].weight = 0.5f;
  f->weights[0].vertex = 1;
  c->flex.append(f);
  ZaMDBlendVEffects *b = new ZaMDBlendVEffects;
  b->sliderGroup = "Face";
  b->slider = slider;
  b->vectors.resize(1);
  b->vectors[0].x = 0.25f;
  b->vectors[0].vertex = 2;
  c->blend.append(b);
  return c;
}

class ZaMDWriterTest : public ::testing::Test {
protected:
  // The status is global, so messages left by an earlier test would otherwise show up in this one.
  void SetUp() override { ztStatus.clear(); }
};

} // namespace

TEST_F(ZaMDWriterTest, EmptyDescriptionIsSixLines) {
  ZaMDModel d;
  EXPECT_EQ(written(d), std::string(kHeader) + kUnits);
}

// The lines come in a fixed order, bodies, materials, then normals, whatever order the fields were
// set in. At their defaults they are left out, as the empty description shows.
TEST_F(ZaMDWriterTest, SettingsLinesOnlyWhenNotDefault) {
  ZaMDModel d;
  d.combineVertexNormals = false;
  d.bodiesExternal = true;
  d.materialsExternal = true;
  d.lengthScale = 2.54f;
  d.lengthUnit = "METERS";
  EXPECT_EQ(written(d), std::string(kHeader) + "BODIES: EXTERNAL\n"
                                               "MATERIALS: EXTERNAL\n"
                                               "COMBINE_VERTEX_NORMALS: false\n"
                                               "UNITS {\n"
                                               "  LENGTH: 2.54 METERS\n"
                                               "  ANGLE: 1 RADIANS\n"
                                               "}\n");
  d.clear(); // null unit names are written as empty values
  // clear drops the unit names but keeps the length scale, so 2.54 is still there. The blank
  // between number and unit is written even when no unit follows.
  EXPECT_NE(written(d).find("  LENGTH: 2.54 \n  ANGLE: 1 \n"),
            std::string::npos);
}

TEST_F(ZaMDWriterTest, BodySection) {
  ZaMDModel d;
  ZaMDBody *b = new ZaMDBody;
  b->name = "Hip";
  b->id = 3;
  b->coordSystem.translation = ZtPoint(0, 10.5f, 0);
  b->coordSystem.rotation = ZtPoint(0, 0, 1.5708f);
  // Axes are numbered from 1, so 3, 2, 1 is written as Z Y X. In the body left unset below, the
  // letters are missing altogether.
  b->coordSystem.rotationOrder[0] = 3;
  b->coordSystem.rotationOrder[1] = 2;
  b->coordSystem.rotationOrder[2] = 1;
  b->parentName = "GLOBAL";
  d.bodies.append(b);
  // Missing values are treated in two ways: the ID line disappears, while NAME and PARENT_NAME
  // stay with an empty value.
  ZaMDBody *unset = new ZaMDBody; // no id, no names, no order
  d.bodies.append(unset);
  EXPECT_EQ(sections(d), "BODY {\n"
                         "  NAME: Hip\n"
                         "  ID: 3\n"
                         "  COORDINATE_SYSTEM {\n"
                         "    TRANSLATION: 0 10.5 0\n"
                         "    ROTATION: 0 0 1.5708 Z Y X\n"
                         "  }\n"
                         "  PARENT_NAME: GLOBAL\n"
                         "}\n"
                         "BODY {\n"
                         "  NAME: \n"
                         "  COORDINATE_SYSTEM {\n"
                         "    TRANSLATION: 0 0 0\n"
                         "    ROTATION: 0 0 0\n"
                         "  }\n"
                         "  PARENT_NAME: \n"
                         "}\n");
}

TEST_F(ZaMDWriterTest, MaterialAndSliderGroupSections) {
  ZaMDModel d;
  ZaMDMaterial *m = new ZaMDMaterial;
  m->name = "skin";
  m->emission = ZtFColor(0.1f, 0.2f, 0.3f);
  m->specular = ZtFColor(1, 1, 1);
  m->alpha = 0.5f;
  // The three textures cover the optional lines. Unit 0 is not written although it is set
  // explicitly, and unit 2 is. Type 1 becomes 2D_ENV and type 2 becomes CUBE_ENV, while a type
  // left alone gives no line.
  m->textures.resize(3);
  m->textures[0].name = "a.rgb";
  m->textures[0].unit = 0;
  m->textures[1].name = "b.rgb";
  m->textures[1].unit = 2;
  m->textures[1].type = 1;
  m->textures[2].name = "c.rgb";
  m->textures[2].type = 2;
  d.materials.append(m);
  d.sliderGroups.append(mdtest::faceSliderGroup());
  // A group without sliders still writes its SLIDERS block, opened and closed with nothing
  // between.
  ZaSliderGroup *empty = new ZaSliderGroup;
  empty->name = "None";
  d.sliderGroups.append(empty);
  EXPECT_EQ(sections(d), "MATERIAL {\n"
                         "  NAME: skin\n"
                         "  EMISSION: 0.1 0.2 0.3\n"
                         "  SPECULAR: 1 1 1\n"
                         "  ALPHA: 0.5\n"
                         "  TEXTURE {\n"
                         "    NAME: a.rgb\n"
                         "  }\n"
                         "  TEXTURE {\n"
                         "    NAME: b.rgb\n"
                         "    UNIT: 2\n"
                         "    TYPE: 2D_ENV\n"
                         "  }\n"
                         "  TEXTURE {\n"
                         "    NAME: c.rgb\n"
                         "    TYPE: CUBE_ENV\n"
                         "  }\n"
                         "}\n"
                         "SLIDER_GROUP {\n"
                         "  NAME: Face\n"
                         "  SLIDERS {\n"
                         "    smile\n"
                         "    blink\n"
                         "  }\n"
                         "}\n"
                         "SLIDER_GROUP {\n"
                         "  NAME: None\n"
                         "  SLIDERS {\n"
                         "  }\n"
                         "}\n");
}

TEST_F(ZaMDWriterTest, VerticesWithEffectsInOneBlock) {
  ZaMDModel d;
  ZaMDVertices *v = vertexSet("Hip_vertices");
  v->coordinates.resize(2);
  // Covers three number forms: 0.1f is written short and not with its full float digits, 1e8f
  // takes the exponent form 1e+08, and negative zero keeps its sign.
  v->coordinates[0] = ZtPoint(0.1f, 1e8f, -0.0f);
  v->coordinates[1] = ZtPoint(1, 2, 3);
  v->effects.append(container("Spine", "smile"));
  // Both containers end up in a single EFFECTS block. They keep their order, and within each one
  // blend precedes flex, giving smile, Spine, blink, Leg.
  v->effects.append(container("Leg", "blink"));
  d.vertexSets.append(v);
  d.vertexSets.append(vertexSet("Empty_vertices"));
  // Has neither name nor content. Unlike a body, a vertex set without a name gets no NAME line,
  // and empty coordinates and effects leave out their blocks.
  d.vertexSets.append(new ZaMDVertices);
  const char *flex = "    FLEX {\n"
                     "      BODY: %s\n"
                     "      WEIGHTS {\n"
                     "        0.5 1\n"
                     "      }\n"
                     "    }\n";
  const char *blend = "    BLEND {\n"
                      "      SLIDER_GROUP: Face\n"
                      "      SLIDER_NAME: %s\n"
                      "      VECTORS {\n"
                      "        0.25 0 0 2\n"
                      "      }\n"
                      "    }\n";
  // Replaces the first %s of a pattern. The pattern must contain one, since replace throws when
  // find returns npos.
  auto fill = [](const char *pattern, const char *value) {
    std::string s = pattern;
    return s.replace(s.find("%s"), 2, value);
  };
  EXPECT_EQ(sections(d), "VERTICES {\n"
                         "  NAME: Hip_vertices\n"
                         "  COORDINATES {\n"
                         "    0.1 1e+08 -0\n"
                         "    1 2 3\n"
                         "  }\n"
                         "  EFFECTS {\n" +
                             fill(blend, "smile") + fill(flex, "Spine") +
                             fill(blend, "blink") + fill(flex, "Leg") +
                             "  }\n"
                             "}\n"
                             "VERTICES {\n"
                             "  NAME: Empty_vertices\n"
                             "}\n"
                             "VERTICES {\n"
                             "}\n");
}

TEST_F(ZaMDWriterTest, GeometryWithAndWithoutExternalBodies) {
  ZaMDModel d;
  ZaMDGeometry *g = new ZaMDGeometry;
  g->body = "Hip";
  g->textureCoords.resize(2);
  g->textureCoords[1] = ZaTextureCoords(0.5f, 1);
  // With bodies written inline this group appears with its BONES block. Once bodies are external
  // it has nothing left to write and vanishes, which the second half of the test checks.
  ZaMDMaterialGroup *bonesOnly = new ZaMDMaterialGroup;
  bonesOnly->material = "bone";
  bonesOnly->bones.append(ZaMDBone{ZtPoint(), ZtPoint(0, 1.5f, 0)});
  ZaMDMaterialGroup *polygons = new ZaMDMaterialGroup;
  polygons->material = "skin";
  polygons->bones.append(ZaMDBone{ZtPoint(1, 2, 3), ZtPoint(4, 5, 6)});
  ZtDArray<int> triangle;
  triangle.resize(3);
  triangle[0] = 1;
  triangle[1] = 2;
  triangle[2] = 3;
  // Strips are filled before polygons here, but the text puts polygons first, each plain kind
  // followed by its textured counterpart.
  polygons->triangleStrips.append(triangle);
  polygons->polygons.append(triangle);
  ZtDArray<ZaMDTVertexIndex> corners;
  corners.resize(3);
  for (int i = 0; i < 3; ++i)
    corners[i] = ZaMDTVertexIndex{4 + i, 1 + i};
  polygons->texturedTriangleStrips.append(corners);
  polygons->texturedPolygons.append(corners);
  g->materialGroups.append(bonesOnly);
  g->materialGroups.append(polygons);
  // An empty group is still written, with an empty MATERIAL value, as long as bodies are not
  // external.
  g->materialGroups.append(new ZaMDMaterialGroup);
  d.geometries.append(g);
  ZaMDGeometry *bare = new ZaMDGeometry;
  bare->body = "Leg";
  // The VERTICES line appears only for a geometry that names its vertex set; the Hip geometry
  // above has none.
  bare->verticesName = "Leg_vertices";
  d.geometries.append(bare);

  const std::string coords = "GEOMETRY {\n"
                             "  BODY: Hip\n"
                             "  TEXTURE_COORDINATES {\n"
                             "    0 0\n"
                             "    0.5 1\n"
                             "  }\n";
  const std::string blocks = "    POLYGONS {\n"
                             "      1 2 3\n"
                             "    }\n"
                             "    TEXTURED_POLYGONS {\n"
                             "      4/1 5/2 6/3\n"
                             "    }\n"
                             "    TRIANGLE_STRIPS {\n"
                             "      1 2 3\n"
                             "    }\n"
                             "    TEXTURED_TRIANGLE_STRIPS {\n"
                             "      4/1 5/2 6/3\n"
                             "    }\n"
                             "  }\n";
  EXPECT_EQ(sections(d), coords +
                             "  MATERIAL_GROUP {\n"
                             "    MATERIAL: bone\n"
                             "    BONES {\n"
                             "      0 0 0 0 1.5 0\n"
                             "    }\n"
                             "  }\n"
                             "  MATERIAL_GROUP {\n"
                             "    MATERIAL: skin\n"
                             "    BONES {\n"
                             "      1 2 3 4 5 6\n"
                             "    }\n" +
                             blocks +
                             "  MATERIAL_GROUP {\n"
                             "    MATERIAL: \n"
                             "  }\n"
                             "}\n"
                             "GEOMETRY {\n"
                             "  BODY: Leg\n"
                             "  VERTICES: Leg_vertices\n"
                             "}\n");

  // External bodies change more than the settings line. The BODY section and all bones are left
  // out, then the groups that have no polygons or strips, and then the Leg geometry, which has no
  // groups at all. Only the skin group remains, without its bones.
  d.bodiesExternal = true;
  ZaMDBody *b = new ZaMDBody;
  b->name = "Hip";
  d.bodies.append(b);
  // Uses the whole text and not sections(), because the settings line stands between the header
  // and the units and would break the prefix check.
  std::string text = written(d);
  std::string expected = std::string(kHeader) + "BODIES: EXTERNAL\n" + kUnits +
                         coords + "  MATERIAL_GROUP {\n    MATERIAL: skin\n" +
                         blocks + "}\n";
  EXPECT_EQ(text, expected);
}

TEST_F(ZaMDWriterTest, IncludesAtTheEndAndInTheirNestedForm) {
  ZaMDModel d;
  ZaMDInclude *include = new ZaMDInclude;
  include->fileName = "arm.kel";
  include->bodyIdOffset = 100;
  d.includes.append(include);
  EXPECT_EQ(sections(d), "INCLUDE {\n"
                         "  FILE_NAME: arm.kel\n"
                         "  BODY_ID_OFFSET: 100\n"
                         "  BODY_NAME_SUFFIX: \n"
                         "}\n");
  // Writing an include directly gives the same lines two blanks deeper than the model does at top
  // level, so the two forms have to be kept apart.
  std::ostringstream nested;
  include->write(nested);
  EXPECT_EQ(nested.str(), "  INCLUDE {\n"
                          "    FILE_NAME: arm.kel\n"
                          "    BODY_ID_OFFSET: 100\n"
                          "    BODY_NAME_SUFFIX: \n"
                          "  }\n");
}

TEST_F(ZaMDWriterTest, PathsFoldTheDataDirectoryAsWholeComponents) {
  ::setenv("KEL_DATA_DIR", "/data/ws", 1);
  ZaMDModel d;
  ZaMDMaterial *m = new ZaMDMaterial;
  m->name = "skin";
  // The directory is folded only at the start of a path and only up to a component boundary. The
  // second path shares the characters /data/ws but goes on with x, and the third has them in the
  // middle, so both stay as they are. The last path is the directory itself and comes out with a
  // slash after the variable.
  const char *paths[] = {"/data/ws/textures/skin.rgb", "/data/wsx/skin.rgb",
                         "/other/data/ws/skin.rgb", "/data/ws"};
  m->textures.resize(4);
  for (int i = 0; i < 4; ++i)
    m->textures[i].name = paths[i];
  d.materials.append(m);
  std::string text = written(d);
  EXPECT_NE(text.find("NAME: $KEL_DATA_DIR/textures/skin.rgb\n"),
            std::string::npos);
  EXPECT_NE(text.find("NAME: /data/wsx/skin.rgb\n"), std::string::npos);
  EXPECT_NE(text.find("NAME: /other/data/ws/skin.rgb\n"), std::string::npos);
  EXPECT_NE(text.find("NAME: $KEL_DATA_DIR/\n"), std::string::npos);
  EXPECT_TRUE(m->textures[0].name == paths[0]); // the record keeps its path
}

TEST_F(ZaMDWriterTest, ValuesWithLineBreaksAreRefused) {
  struct Case {
    const char *what;
    // A plain function pointer is enough because the lambdas capture nothing. Each one plants a
    // single bad value in a fresh model.
    void (*plant)(ZaMDModel &);
    const char *section;
  } cases[] = {
      {"body name",
       [](ZaMDModel &d) {
         ZaMDBody *b = new ZaMDBody;
         b->name = "Hip\nBODY {";
         d.bodies.append(b);
       },
       "Unable to write BODY section."},
      {"material name",
       [](ZaMDModel &d) {
         ZaMDMaterial *m = new ZaMDMaterial;
         m->name = "skin\r";
         d.materials.append(m);
       },
       "Unable to write MATERIAL section."},
      {"parent name ending in a backslash, which takes in the next line",
       [](ZaMDModel &d) {
         ZaMDBody *b = new ZaMDBody;
         b->name = "Hip";
         b->parentName = "Root\\";
         d.bodies.append(b);
       },
       "Unable to write BODY section."},
      {"slider name",
       [](ZaMDModel &d) {
         ZaSliderGroup *g = new ZaSliderGroup;
         g->name = "Face";
         g->sliderNames.resize(1);
         g->sliderNames[0] = "a\nb";
         d.sliderGroups.append(g);
       },
       "Unable to write SLIDER_GROUP section."},
      {"flex body",
       [](ZaMDModel &d) {
         ZaMDVertices *v = vertexSet("v");
         v->effects.append(container("Leg\n}", "smile"));
         d.vertexSets.append(v);
       },
       "Unable to write VERTICES section."},
      {"geometry material",
       [](ZaMDModel &d) {
         ZaMDGeometry *g = new ZaMDGeometry;
         g->body = "Hip";
         ZaMDMaterialGroup *group = new ZaMDMaterialGroup;
         group->material = "x\ny";
         g->materialGroups.append(group);
         d.geometries.append(g);
       },
       "Unable to write GEOMETRY section."},
  };
  for (const Case &c : cases) {
    ztStatus.clear();
    ZaMDModel d;
    c.plant(d);
    std::string text = written(d);
    // The messages run from the outside in: the section comes first and the refused value last,
    // which is why only the front and the back are compared.
    std::vector<std::string> m = messages();
    ASSERT_FALSE(m.empty()) << c.what;
    EXPECT_TRUE(ztStatus.hasError()) << c.what;
    EXPECT_EQ(m[0], c.section) << c.what;
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(m.back().rfind("Value of ", 0), 0u) << c.what;
    // The text is searched for every planted value, not just the one of this case. A refused value
    // must not reach the output even in part of a section that was already begun.
    for (const char *bad :
         {"Hip\nBODY", "skin\r", "Root\\", "a\nb", "Leg\n}", "x\ny"})
      EXPECT_EQ(text.find(bad), std::string::npos) << c.what;
  }
}

// Tabs and DEL count as control characters, while a line break is reported with its own message.
// Other sections put an "Unable to write" line in front of the cause, but here the cause is the
// only message.
TEST_F(ZaMDWriterTest, IncludeValuesWithControlCharactersAreRefused) {
  // The reader refuses a FILE_NAME or BODY_NAME_SUFFIX with any of them.
  struct Case {
    const char *fileName;
    const char *suffix;
    const char *message;
  } cases[] = {
      {"arm\t.kel", "", "Value of FILE_NAME holds a control character."},
      {"arm.kel", "_l\x7f",
       "Value of BODY_NAME_SUFFIX holds a control "
       "character."},
      {"arm\n.kel", "", "Value of FILE_NAME holds a line break."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.message);
    ztStatus.clear();
    ZaMDModel d;
    ZaMDInclude *include = new ZaMDInclude;
    include->fileName = c.fileName;
    include->bodyNameSuffix = c.suffix;
    d.includes.append(include);
    const std::string text = written(d);
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    // Not even the opening line may be written, so the values have to be checked before the
    // section starts.
    EXPECT_EQ(text.find("INCLUDE"), std::string::npos);
  }
}

TEST_F(ZaMDWriterTest, AStreamFailureGivesTheChainOfSections) {
  ZaMDModel d;
  ZaMDVertices *v = vertexSet("Hip_vertices");
  v->coordinates.resize(1);
  ZaMDVEffects *c = new ZaMDVEffects;
  ZaMDFlexVEffects *f = new ZaMDFlexVEffects;
  f->body = "Spine";
  // Two default weights give two identical lines, and the search below finds the first of them.
  f->weights.resize(2);
  c->flex.append(f);
  v->effects.append(c);
  d.vertexSets.append(v);
  ZaMDInclude *include = new ZaMDInclude;
  include->fileName = "x.kel";
  d.includes.append(include);

  std::string full = written(d);
  // The eight blanks matter: the coordinate line holds zeros too, but it is indented by only four
  // and so cannot match.
  std::size_t weightLine = full.find("        0 0\n");
  ASSERT_NE(weightLine, std::string::npos);
  // The limit falls three characters into the weight line, inside its indentation, so the stream
  // fails within the innermost block.
  LimitedBuf buf(weightLine + 3);
  std::ostream out(&buf);
  d.write(out);
  // One message per enclosing level, outermost first, with the cause at the end. The include is
  // never mentioned, since writing stops at the first section that fails.
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Unable to write VERTICES section.",
                                      "Unable to write EFFECTS section.",
                                      "Unable to write FLEX effect.",
                                      "Unable to write file."}));
  // What got through is an exact prefix of the full text, with nothing skipped or reordered before
  // the failure.
  EXPECT_EQ(buf.text, full.substr(0, weightLine + 3));
}
