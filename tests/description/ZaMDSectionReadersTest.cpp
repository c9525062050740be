// The section readers of a model description: every failure message of
// every section, read through the parse so that the section's own message
// stands above its causes.

#include "ReaderTestSupport.h"

#include "model/ZaSliderGroup.h"
#include "toolkit/containers/ZtList.h"

#include <gtest/gtest.h>

namespace {

// Checks the failure messages of the section readers, and at the end the records and warnings they
// leave for accepted input. A row holds the text after the header; small helpers wrap its keys in
// the enclosing sections, so that the row shows just what is being tested. runCases reads the text
// through the complete parse and compares the messages, which run from the outermost section down
// to the innermost cause. The last tests skip the tables and inspect stored values, or call the
// texture reader directly. Status messages are shared between inputs and are cleared before each
// row.
struct ReaderCase {
  const char *name;
  std::string items;                 // the text after the header
  std::vector<std::string> messages; // newest first
};

/// A complete BODY section "a" whose keys are given.
std::string body(const std::string &keys) { return "BODY {\n" + keys + "}\n"; }

// With kGlobal and kCoords this makes a body that reads without a message. Rows leave one part out
// to get its "specified" message, or reorder them to change what is known when a failure occurs.
const std::string kName = "NAME: a\n";
const std::string kGlobal = "PARENT_NAME: GLOBAL\n";
// Zero movement and zero angles; the three letters after the angles give the rotation order.
const std::string kCoords =
    "COORDINATE_SYSTEM {\nTRANSLATION: 0 0 0\nROTATION: 0 0 0 X Y Z\n}\n";

// Name and parent come first and are valid, so a failure comes from the inner block and its
// message can name body a.
std::string coordSystem(const std::string &keys) {
  return body(kName + kGlobal + "COORDINATE_SYSTEM {\n" + keys + "}\n");
}

// Adds no NAME, so that a row can leave it out and test for that.
std::string material(const std::string &keys) {
  return "MATERIAL {\n" + keys + "}\n";
}

// The surrounding material is valid. A failing texture is therefore reported as the MATERIAL
// message, then the TEXTURE message, then the cause.
std::string texture(const std::string &keys) {
  return material("NAME: m\nTEXTURE {\n" + keys + "}\n");
}

// NAME comes first so that the failure message can quote "v". The row about a bad set name writes
// its section by hand, as no name has been read when it fails.
std::string vertices(const std::string &keys) {
  return "VERTICES {\nNAME: v\n" + keys + "}\n";
}

// The set has a single point, which leaves 1 as the valid vertex index.
std::string effects(const std::string &keys) {
  return vertices("COORDINATES {\n0 0 0\n}\nEFFECTS {\n" + keys + "}\n");
}

// Placed before the geometry by group(), because a material group looks its material up while it
// is being read.
const std::string kMaterialM = "MATERIAL {\nNAME: m\n}\n";

// Body a is not defined here. That goes unnoticed in rows that fail inside the geometry, since
// body names are checked after the last item; a text that is to read to its end must add the body
// or BODIES: EXTERNAL.
std::string group(const std::string &keys) {
  return kMaterialM + "GEOMETRY {\nBODY: a\nMATERIAL_GROUP {\nMATERIAL: m\n" +
         keys + "}\n}\n";
}

void runCases(const std::vector<ReaderCase> &cases) {
  for (const ReaderCase &c : cases) {
    SCOPED_TRACE(c.name);
    // A message left from the row before would be taken for one of this row.
    ztStatus.clear();
    ZaMDModel md;
    readText(md, kHeader + c.items);
    EXPECT_EQ(takeMessages(), c.messages);
  }
}

const char kBodyFail[] = "Unable to read BODY section.";
// Quotes the name, so it fits rows where NAME stands before the COORDINATE_SYSTEM block.
const char kCsFail[] =
    "Unable to read COORDINATE_SYSTEM section for body \"a\".";

// A unit line is read as a scale and then a unit word, and each part has its own message. Infinity
// is refused like a word that is no number. A missing unit is reported with the cause from the
// word reader, an unknown one with the word itself.
TEST(ZaMDSectionReaders, UnitsMessages) {
  const char fail[] = "Unable to read UNITS section.";
  runCases({
      {"scale",
       "UNITS {\nLENGTH: x INCHES\n}\n",
       {fail, "Unable to read LENGTH scale factor.",
        "Invalid floating point value."}},
      {"infinite scale",
       "UNITS {\nANGLE: -inf RADIANS\n}\n",
       {fail, "Unable to read ANGLE scale factor.",
        "Invalid floating point value."}},
      {"no unit",
       "UNITS {\nLENGTH: 2\n}\n",
       {fail, "Unable to read LENGTH units.", "Expecting identifier."}},
      {"unit",
       "UNITS {\nANGLE: 2 GRADS\n}\n",
       {fail, "Unsupported ANGLE units \"GRADS\"."}},
      {"key",
       "UNITS {\nSPEED: 1\n}\n",
       {fail, "Unrecognized key word \"SPEED\"."}},
  });
}

// Messages mention the body once its name has been read: a bad ID after NAME says 'for body "a"',
// the same ID before NAME does not. Names may hold a colon or a hyphen but no blank and no byte
// such as 0xe9. In a parent name a tab or carriage return counts as a space. Missing keys are
// noticed after the block has been read, so a bad value is reported in preference to a missing
// key.
TEST(ZaMDSectionReaders, BodyMessages) {
  runCases({
      {"name block",
       body("NAME {\n}\n"),
       {kBodyFail, "Invalid value for NAME in BODY section."}},
      {"name characters",
       body("NAME: a\xe9\n"),
       {kBodyFail, "Body name \"a\xe9\" has invalid characters."}},
      {"blank in name",
       body("NAME: a b\n"),
       {kBodyFail, "Body name \"a b\" has invalid characters."}},
      {"id",
       body(kName + "ID: x\n"),
       {kBodyFail, "Unable to read ID for body \"a\".",
        "Invalid integer value."}},
      {"id before name",
       body("ID: x\n"),
       {kBodyFail, "Unable to read ID.", "Invalid integer value."}},
      {"coordinate system",
       body(kName + "COORDINATE_SYSTEM {\n}\n"),
       {kBodyFail, kCsFail,
        "No TRANSLATION specified in COORDINATE_SYSTEM section."}},
      {"parent block",
       body(kName + "PARENT_NAME {\n}\n"),
       {kBodyFail, "Invalid value for PARENT_NAME for body \"a\"."}},
      {"blank in parent",
       body(kName + kCoords + "PARENT_NAME: my parent\n"),
       {kBodyFail, "Invalid value for PARENT_NAME for body \"a\".",
        "Body names cannot contain spaces."}},
      {"carriage return in parent",
       body(kName + kCoords + "PARENT_NAME: my\rparent\n"),
       {kBodyFail, "Invalid value for PARENT_NAME for body \"a\".",
        "Body names cannot contain spaces."}},
      // The parent's error stays pending and fails the later block too.
      {"blank in parent first",
       body(kName + "PARENT_NAME: my\tparent\n" + kCoords),
       {kBodyFail, kCsFail, "Invalid value for PARENT_NAME for body \"a\".",
        "Body names cannot contain spaces."}},
      {"key",
       body(kName + "COLOR: red\n"),
       {kBodyFail, "Unrecognized key word \"COLOR\" in BODY section for body "
                   "\"a\"."}},
      {"no name",
       body(kGlobal + kCoords),
       {kBodyFail, "No NAME specified in BODY section."}},
      {"no coordinate system",
       body(kName + kGlobal),
       {kBodyFail, "No COORDINATE_SYSTEM specified in BODY section."}},
      {"valid punctuation", body("NAME: a:b-c\n" + kGlobal + kCoords), {}},
  });
}

// The order words must be X, Y and Z, once each, in any sequence and any case. An unknown letter
// leaves the order incomplete, a repeated one is named, and a missing word fails as a missing
// identifier. Components are reported by axis: "1 2" lacks Z. The value 1e39 is a valid double but
// lies beyond the largest float, about 3.4e38, and is refused instead of becoming infinity. If
// TRANSLATION and ROTATION are both absent, TRANSLATION is the one reported, as the empty block in
// BodyMessages shows.
TEST(ZaMDSectionReaders, CoordinateSystemMessages) {
  runCases({
      {"order W",
       coordSystem("TRANSLATION: 0 0 0\nROTATION: 0 0 0 X Y W\n"),
       {kBodyFail, kCsFail,
        "The rotation order has not been fully specified."}},
      {"order twice",
       coordSystem("TRANSLATION: 0 0 0\nROTATION: 0 0 0 X X Z\n"),
       {kBodyFail, kCsFail,
        "The \"X\" component of the rotation order is specified more than "
        "once in the COORDINATE_SYSTEM section."}},
      {"two order words",
       coordSystem("TRANSLATION: 0 0 0\nROTATION: 0 0 0 X Y\n"),
       {kBodyFail, kCsFail, "Expecting identifier."}},
      {"short translation",
       coordSystem("TRANSLATION: 1 2\n"),
       {kBodyFail, kCsFail, "Unable to read value for TRANSLATION.",
        "Invalid Z component", "No value given."}},
      {"float overflow",
       coordSystem("TRANSLATION: 1e39 0 0\n"),
       {kBodyFail, kCsFail, "Unable to read value for TRANSLATION.",
        "Invalid X component", "Invalid floating point value."}},
      {"signed nan",
       coordSystem("TRANSLATION: 0 0 0\nROTATION: 0 -nan 0 X Y Z\n"),
       {kBodyFail, kCsFail, "Unable to read value for ROTATION.",
        "Invalid Y component", "Invalid floating point value."}},
      {"key",
       coordSystem("SCALE: 1\n"),
       {kBodyFail, kCsFail,
        "Unrecognized key word \"SCALE\" in COORDINATE_SYSTEM section."}},
      {"no rotation",
       coordSystem("TRANSLATION: 0 0 0\n"),
       {kBodyFail, kCsFail,
        "No ROTATION specified in COORDINATE_SYSTEM section."}},
      {"lower-case order",
       coordSystem("translation: 0 0 0\nrotation: 0 0 0 z y x\n"),
       {}},
  });
}

// Each line of SLIDERS is one name, so "big grin" is a single name with a space in it and not two
// sliders. A group with neither NAME nor SLIDERS is accepted.
TEST(ZaMDSectionReaders, SliderGroupMessages) {
  const char fail[] = "Unable to read SLIDER_GROUP section.";
  runCases({
      {"name",
       "SLIDER_GROUP {\nNAME: my group\n}\n",
       {fail, "Invalid value for NAME in SLIDER_GROUP section.",
        "Slider group names cannot contain spaces."}},
      {"slider",
       "SLIDER_GROUP {\nSLIDERS {\nsmile\nbig grin\n}\n}\n",
       {fail, "Invalid value for slider name in SLIDERS section.",
        "Slider names cannot contain spaces."}},
      {"key",
       "SLIDER_GROUP {\nRANGE: 1\n}\n",
       {fail, "Unrecognized key word \"RANGE\" in SLIDER_GROUP section."}},
      {"neither key", "SLIDER_GROUP {\n}\n", {}},
  });
}

// Colours need three numbers, so "1 1" lacks the Z component. The two shader keys are accepted
// both as a value and as a block, and what they hold is not checked. NAME may come anywhere in the
// section, so its absence shows at the end, after the other keys have been read. A bad texture
// TYPE ends the section with that one message although a valid UNIT follows.
TEST(ZaMDSectionReaders, MaterialMessages) {
  const char fail[] = "Unable to read MATERIAL section.";
  // Stands between the MATERIAL message and the cause in the rows built with texture().
  const char textureFail[] = "Unable to read TEXTURE section.";
  runCases({
      {"name",
       material("NAME: red skin\n"),
       {fail, "Invalid value for NAME in MATERIAL section.",
        "Material names cannot contain spaces."}},
      {"colour",
       material("NAME: m\nSPECULAR: 1 1\n"),
       {fail, "Unable to read value for SPECULAR.", "Invalid Z component",
        "No value given."}},
      {"shininess",
       material("NAME: m\nSHININESS: high\n"),
       {fail, "Unable to read value for SHININESS.",
        "Invalid floating point value."}},
      {"alpha",
       material("NAME: m\nALPHA: +inf\n"),
       {fail, "Unable to read value for ALPHA.",
        "Invalid floating point value."}},
      {"key",
       material("NAME: m\nGLOW: 1\n"),
       {fail, "Unrecognized key word \"GLOW\"."}},
      {"no name",
       material("ALPHA: 1\n"),
       {fail, "No NAME specified in MATERIAL section."}},
      {"shaders",
       material("NAME: m\nVERTEX_SHADER: v.glsl\nFRAGMENT_SHADER {\n"
                "anything\n}\n"),
       {}},
      {"texture name",
       texture("NAME: my skin.rgb\n"),
       {fail, textureFail, "Invalid value for NAME in TEXTURE section.",
        "TEXTURE names cannot contain spaces."}},
      {"texture type block",
       texture("NAME: t\nTYPE {\n}\n"),
       {fail, textureFail, "Invalid value for TYPE in TEXTURE section."}},
      {"texture type word",
       texture("NAME: t\nTYPE: 3D\nUNIT: 1\n"),
       {fail, textureFail, "Invalid value for TYPE in TEXTURE section."}},
      {"texture unit block",
       texture("NAME: t\nUNIT {\n}\n"),
       {fail, textureFail, "Invalid value for UNIT in TEXTURE section."}},
      {"texture unit",
       texture("NAME: t\nUNIT: one\n"),
       {fail, textureFail, "Unable to read value for UNIT in TEXTURE section.",
        "Invalid integer value."}},
      {"texture key",
       texture("NAME: t\nWRAP: 1\n"),
       {fail, textureFail, "Unrecognized key word \"WRAP\"."}},
      {"texture no name",
       texture("TYPE: 2D_ENV\n"),
       {fail, textureFail, "No NAME specified in TEXTURE section."}},
  });
}

// Coordinates are read in threes across line ends, so "1 2 3" followed by "4 5" fails on the Z of
// the second point. A weight is one number and an index, a blend vector three numbers and an
// index; the index has a message of its own for being missing and another for being zero. An index
// that is too large passes here and is caught after the last item, when the size of the set is
// known. A blend effect must give both its slider group and its slider.
TEST(ZaMDSectionReaders, VerticesAndEffectsMessages) {
  const char fail[] = "Unable to read \"v\" VERTICES section.";
  // Effects nest one level deeper than the other keys: the VERTICES message comes first, then this
  // one, then the FLEX or BLEND message above the cause.
  const char effectsFail[] = "Unable to read EFFECTS section.";
  const char flexFail[] = "Unable to read FLEX effect.";
  const char blendFail[] = "Unable to read BLEND effect.";
  runCases({
      {"name",
       "VERTICES {\nNAME: my set\n}\n",
       {"Unable to read VERTICES section.",
        "Invalid value for NAME in VERTICES section.",
        "Vertex group names cannot contain spaces."}},
      {"short point",
       vertices("COORDINATES {\n1 2 3\n4 5\n}\n"),
       {fail, "Unable to read values for COORDINATES.",
        "Error reading Z coordinate."}},
      {"bad y",
       vertices("COORDINATES {\n1 y 3\n}\n"),
       {fail, "Unable to read values for COORDINATES.",
        "Error reading Y coordinate."}},
      {"nan",
       vertices("COORDINATES {\nnan 0 0\n}\n"),
       {fail, "Unable to read values for COORDINATES.",
        "Error reading X coordinate."}},
      {"float overflow",
       vertices("COORDINATES {\n0 0 -1e39\n}\n"),
       {fail, "Unable to read values for COORDINATES.",
        "Error reading Z coordinate."}},
      {"key",
       vertices("NORMALS {\n}\n"),
       {fail, "Unrecognized key word \"NORMALS\"."}},
      {"effects key",
       effects("MORPH {\n}\n"),
       {fail, effectsFail, "Unrecognized key word \"MORPH\"."}},
      {"flex body",
       effects("FLEX {\nBODY: upper arm\n}\n"),
       {fail, effectsFail, flexFail, "Invalid value for BODY in FLEX section.",
        "Body names cannot contain spaces."}},
      {"weight",
       effects("FLEX {\nWEIGHTS {\nheavy 1\n}\n}\n"),
       {fail, effectsFail, flexFail,
        "Unable to read weighting in WEIGHTS section."}},
      {"weight index missing",
       effects("FLEX {\nWEIGHTS {\n0.5 1\n0.5\n}\n}\n"),
       {fail, effectsFail, flexFail,
        "Unable to read vertex index in WEIGHTS section."}},
      {"weight index zero",
       effects("FLEX {\nWEIGHTS {\n0.5 0\n}\n}\n"),
       {fail, effectsFail, flexFail,
        "Invalid vertex index (0) in WEIGHTS section."}},
      {"flex key",
       effects("FLEX {\nSTRENGTH: 1\n}\n"),
       {fail, effectsFail, flexFail, "Unrecognized key word \"STRENGTH\"."}},
      {"blend group",
       effects("BLEND {\nSLIDER_GROUP: a b\n}\n"),
       {fail, effectsFail, blendFail,
        "Invalid value for SLIDER_GROUP in BLEND section.",
        "Slider group names cannot contain spaces."}},
      {"blend slider",
       effects("BLEND {\nSLIDER_GROUP: g\nSLIDER_NAME {\n}\n}\n"),
       {fail, effectsFail, blendFail,
        "Invalid value for SLIDER_NAME in BLEND section."}},
      {"no group",
       effects("BLEND {\nSLIDER_NAME: s\n}\n"),
       {fail, effectsFail, blendFail,
        "No SLIDER_GROUP specified in BLEND section."}},
      {"no slider",
       effects("BLEND {\nSLIDER_GROUP: g\n}\n"),
       {fail, effectsFail, blendFail,
        "No SLIDER_NAME specified in BLEND section."}},
      {"vector",
       effects("BLEND {\nSLIDER_GROUP: g\nSLIDER_NAME: s\n"
               "VECTORS {\n1 2 z 1\n}\n}\n"),
       {fail, effectsFail, blendFail,
        "Unable to read vector in VECTORS section."}},
      {"vector index missing",
       effects("BLEND {\nSLIDER_GROUP: g\nSLIDER_NAME: s\n"
               "VECTORS {\n1 2 3\n}\n}\n"),
       {fail, effectsFail, blendFail,
        "Unable to read vertex index in VECTORS section."}},
      {"vector index zero",
       effects("BLEND {\nSLIDER_GROUP: g\nSLIDER_NAME: s\n"
               "VECTORS {\n1 2 3 0\n}\n}\n"),
       {fail, effectsFail, blendFail,
        "Invalid vertex index (0) in VECTORS section."}},
  });
}

// A bone takes six numbers, so a single 1 after a complete bone is an error. Plain indices must be
// above zero when they are read. A textured corner is vertex, slash, texture index, and the
// message tells which of the three was wrong: "3" lacks the slash, "2/" the texture index, and
// "a/2" has a bad vertex. The material name row swaps the 11 characters of "MATERIAL: m" inside
// the group; the MATERIAL section before it does not match, as a brace and not a colon follows its
// key.
TEST(ZaMDSectionReaders, GeometryMessages) {
  const char fail[] = "Unable to read GEOMETRY section \"a\".";
  // Carries the name m, so it applies once MATERIAL has been read; the row with the bad material
  // name expects the form without a name.
  const char groupFail[] = "Unable to read MATERIAL_GROUP section \"m\".";
  runCases({
      {"body",
       "GEOMETRY {\nBODY: left arm\n}\n",
       {"Unable to read GEOMETRY section.", "Invalid value for BODY.",
        "Body names cannot contain spaces."}},
      {"vertices",
       "GEOMETRY {\nBODY: a\nVERTICES {\n}\n}\n",
       {fail, "Invalid value for VERTICES."}},
      {"texture coordinates",
       "GEOMETRY {\nBODY: a\nTEXTURE_COORDINATES {\n"
       "0 0\n1\n}\n}\n",
       {fail, "Error reading texture coordinate."}},
      {"key",
       "GEOMETRY {\nBODY: a\nLOD: 2\n}\n",
       {fail, "Unrecognized key word \"LOD\"."}},
      {"material",
       "GEOMETRY {\nBODY: a\nMATERIAL_GROUP {\nMATERIAL: m\n}\n}\n",
       {fail, groupFail,
        "Non-existant material 'm' specified in MATERIAL_GROUP section."}},
      {"material name",
       group("").replace(group("").find("MATERIAL: m"), 11, "MATERIAL: m n"),
       {fail, "Unable to read MATERIAL_GROUP section.",
        "Invalid value for MATERIAL in MATERIAL_GROUP section.",
        "Material names cannot contain spaces."}},
      {"bones",
       group("BONES {\n0 0 0 0 1 0\n1\n}\n"),
       {fail, groupFail, "Unable to read BONE coordinates."}},
      {"polygon index",
       group("POLYGONS {\n1 2 x\n}\n"),
       {fail, groupFail, "Unable to read vertex indices for POLYGON section.",
        "Unable to read vertex index."}},
      {"polygon zero",
       group("POLYGONS {\n1 0 2\n}\n"),
       {fail, groupFail, "Unable to read vertex indices for POLYGON section.",
        "Indices must be greater than zero."}},
      {"strip index",
       group("TRIANGLE_STRIPS {\n1 2 -3\n}\n"),
       {fail, groupFail,
        "Unable to read vertex indices for TRIANGLE_STRIPS section.",
        "Indices must be greater than zero."}},
      {"delimiter",
       group("TEXTURED_POLYGONS {\n1/1 2/2 3\n}\n"),
       {fail, groupFail,
        "Unable to read vertex indices for TEXTURED_POLYGONS section.",
        "Unable to read delimiter."}},
      {"texture index",
       group("TEXTURED_TRIANGLE_STRIPS {\n1/1 2/\n}\n"),
       {fail, groupFail,
        "Unable to read vertex indices for TEXTURED_TRIANGLE_STRIPS section.",
        "Unable to read texture coordinate index."}},
      {"textured vertex index",
       group("TEXTURED_POLYGONS {\n1/1 a/2\n}\n"),
       {fail, groupFail,
        "Unable to read vertex indices for TEXTURED_POLYGONS section.",
        "Unable to read vertex index."}},
      {"group key",
       group("NORMALS {\n}\n"),
       {fail, groupFail, "Unrecognized key word \"NORMALS\"."}},
  });
}

// Section and key are quoted as the input spells them, hence "include" and "Body_Id_Offset" in the
// second row. FILE_NAME is the one key a section cannot do without. In the line feed row the input
// has a backslash before the line feed, which carries the value on to the next line; the line feed
// then counts as a control character in the name, as the tab does in the suffix.
TEST(ZaMDSectionReaders, IncludeMessages) {
  const char fail[] = "Unable to read INCLUDE section.";
  runCases({
      {"offset",
       "INCLUDE {\nFILE_NAME: f\nBODY_ID_OFFSET: many\n}\n",
       {fail, "Invalid value for BODY_ID_OFFSET.", "Invalid integer value."}},
      {"offset as written",
       "include {\nFILE_NAME: f\nBody_Id_Offset: x\n}\n",
       {"Unable to read include section.", "Invalid value for Body_Id_Offset.",
        "Invalid integer value."}},
      {"no file",
       "INCLUDE {\nBODY_ID_OFFSET: 3\n}\n",
       {fail, "No FILE_NAME specified."}},
      {"key",
       "INCLUDE {\nFILE_NAME: f\nSCALE: 2\n}\n",
       {fail, "Unrecognized key word \"SCALE\"."}},
      {"line feed in file name",
       "INCLUDE {\nFILE_NAME: a\\\nb\n}\n",
       {fail, "Invalid value for FILE_NAME.",
        "File names cannot contain control characters."}},
      {"tab in suffix",
       "INCLUDE {\nFILE_NAME: f\nBODY_NAME_SUFFIX: _\tl\n}\n",
       {fail, "Invalid value for BODY_NAME_SUFFIX.",
        "Body name suffixes cannot contain control characters."}},
  });
}

// A vertex equal to the one before it is dropped with a warning, and in polygons so is a last
// vertex equal to the first: 1 2 2 3 1 becomes 1 2 3. The strip with the same numbers keeps its
// closing 1. A line with fewer than three vertices, even an empty one, is removed as degenerate. A
// repeat further apart stays, as the 4 in 4 5 6 4 7.
TEST(ZaMDSectionReaders, IndexLinesDropRepeatsAndShortLines) {
  ZaMDModel md;
  // A set without NAME serves a geometry without VERTICES.
  const std::string sevenPoints =
      "BODIES: EXTERNAL\nVERTICES {\nCOORDINATES {\n0 0 0 1 0 0 2 0 0 3 0 0 "
      "4 0 0 5 0 0 6 0 0\n}\n}\n";
  // BODIES: EXTERNAL in the text stands in for the body a that group() names, and seven points
  // cover the highest vertex index used, 7.
  readText(md, kHeader + sevenPoints +
                   group("POLYGONS {\n1 2 2 3 1\n1 2\n\n4 5 6 4 7\n}\n"
                         "TRIANGLE_STRIPS {\n1 2 2 3 1\n}\n"
                         "TEXTURED_POLYGONS {\n1/1 2 / 2 2/3 3/-4 1/5\n}\n"));
  // The records are stored; the check after the last item then refuses
  // the texture indices, which have no TEXTURE_COORDINATES to name.
  const std::vector<std::string> expected = {
      "Invlalid vertex in GEOMETRY for body a.",
      "A TEXTURED_POLYGON references a texture coordinate (1) that does not "
      "exist.",
      "W: Duplicate vertex in textured polygon removed.",
      "W: Duplicate vertex in textured polygon removed.",
      "W: Duplicate vertex in polygon removed.",
      "W: Degenerate polygon removed.",
      "W: Degenerate polygon removed.",
      "W: Duplicate vertex in polygon removed.",
      "W: Duplicate vertex in polygon removed."};
  // Read from the end, the warnings follow the input: two repeats in the first polygon, the short
  // line, the empty line, then the strip's repeat, which is also worded as a polygon, and two
  // repeats in the textured polygon.
  EXPECT_EQ(takeMessages(), expected);
  // The list must have an element before its head is dereferenced below.
  ASSERT_EQ(md.geometries.count(), 1);
  // A list node's data points to the stored pointer, not to the record, hence the double
  // dereference. The cast has to name the right record type, because nothing checks it.
  const ZaMDGeometry &g =
      **static_cast<ZaMDGeometry **>(md.geometries.head()->data);
  const ZaMDMaterialGroup &mg =
      **static_cast<ZaMDMaterialGroup **>(g.materialGroups.head()->data);
  std::vector<std::vector<int>> polygons;
  zt::forEachIn(mg.polygons, [&](const ZtDArray<int> &p) {
    polygons.emplace_back(p.begin(), p.end());
  });
  EXPECT_EQ(polygons,
            (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6, 4, 7}}));
  std::vector<std::vector<int>> strips;
  zt::forEachIn(mg.triangleStrips, [&](const ZtDArray<int> &p) {
    strips.emplace_back(p.begin(), p.end());
  });
  EXPECT_EQ(strips, (std::vector<std::vector<int>>{{1, 2, 3, 1}}));
  std::vector<std::pair<int, int>> corners;
  // Repeats are judged by the vertex alone. In 1/1 2/2 2/3 3/-4 1/5 the corner 2/3 goes although
  // its texture index differs from that of 2/2, and 1/5 goes because it closes on vertex 1. The
  // earlier corner keeps its texture index.
  zt::forEachIn(mg.texturedPolygons, [&](const ZtDArray<ZaMDTVertexIndex> &p) {
    for (const ZaMDTVertexIndex &c : p)
      corners.emplace_back(c.vertex, c.texCoord);
  });
  // A negative texture index is stored as read; the delimiter may stand
  // between blanks.
  EXPECT_EQ(corners,
            (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, -4}}));
}

// Unit words keep the case they were written in. Slider lines lose their indentation, the blank
// line is skipped and the second "smile" is dropped without a message, while the rest stay in
// input order.
TEST(ZaMDSectionReaders, ValuesAreStoredAsRead) {
  ZaMDModel md;
  readText(
      md,
      kHeader +
          std::string("UNITS {\nLENGTH: 2.5 meters\nANGLE: 1 Degrees\n}\n") +
          "SLIDER_GROUP {\nNAME: face\nSLIDERS {\n  smile\n\nblink\nsmile\n"
          "anger\n}\n}\n" +
          "MATERIAL {\nNAME: m\nDIFFUSE: 0.5 0.25 1\nALPHA: 0.5\n"
          "TEXTURE {\nNAME: skin.rgb\nTYPE: cube_env\nS_ATTRIBUTES: x\n}\n"
          "TEXTURE {\nNAME: /abs/t.rgb\nUNIT: 2\n}\n}\n");
  EXPECT_EQ(takeMessages(), std::vector<std::string>());
  EXPECT_STREQ(md.lengthUnit.cStr(), "meters");
  EXPECT_FLOAT_EQ(md.lengthScale, 2.5f);
  EXPECT_STREQ(md.angleUnit.cStr(), "Degrees");
  const ZaSliderGroup &g =
      **static_cast<ZaSliderGroup **>(md.sliderGroups.head()->data);
  // Guards the three element accesses that follow.
  ASSERT_EQ(g.sliderNames.count(), 3);
  EXPECT_STREQ(g.sliderNames[0].cStr(), "smile");
  EXPECT_STREQ(g.sliderNames[1].cStr(), "blink");
  EXPECT_STREQ(g.sliderNames[2].cStr(), "anger");
  // Sorted: anger, blink, smile.
  EXPECT_EQ(std::vector<int>(g.sliderIndex.begin(), g.sliderIndex.end()),
            (std::vector<int>{2, 1, 0}));
  const ZaMDMaterial &m =
      **static_cast<ZaMDMaterial **>(md.materials.head()->data);
  // An attribute that is not in the text stays null, which keeps "not given" apart from a colour
  // of zeros.
  EXPECT_TRUE(m.emission.isNull());
  ASSERT_FALSE(m.diffuse.isNull());
  EXPECT_FLOAT_EQ(m.diffuse.value()->green, 0.25f);
  // Each TEXTURE block of a material adds its own entry, in input order.
  ASSERT_EQ(m.textures.count(), 2);
  // A relative name is joined to the base directory used by readText; the absolute one further
  // down is left alone.
  EXPECT_STREQ(m.textures[0].name.cStr(), "/base/skin.rgb");
  EXPECT_EQ(m.textures[0].type, 1); // S_ATTRIBUTES after CUBE_ENV
  EXPECT_STREQ(m.textures[1].name.cStr(), "/abs/t.rgb");
  EXPECT_EQ(m.textures[1].unit, 2);
}

// Calls the reader directly, because readText supplies a base directory. With a default-built
// string in its place, nothing is put in front of the name.
TEST(ZaMDSectionReaders, TextureNameWithoutBaseDirectoryStaysAsWritten) {
  ZaMDTexture t;
  // The reader takes the inside of the block, without the TEXTURE key and its braces.
  t.read(ZtStr("NAME: skin.rgb\n"), ZtStr());
  EXPECT_FALSE(ztStatus.hasError());
  EXPECT_STREQ(t.name.cStr(), "skin.rgb");
}

// The variable is replaced before the name is tested for being absolute. The expanded name begins
// with a slash, so "/base" is not put in front of it.
TEST(ZaMDSectionReaders, TextureNameExpandsTheDataDirectory) {
  // The last argument overwrites a value inherited from the environment, so the result does not
  // depend on the machine. The setting stays in place for the rest of the process.
  setenv("KEL_DATA_DIR", "/data/ws", 1);
  ZaMDTexture t;
  t.read(ZtStr("NAME: $KEL_DATA_DIR/textures/skin.rgb\n"), ZtStr("/base"));
  EXPECT_FALSE(ztStatus.hasError());
  EXPECT_STREQ(t.name.cStr(), "/data/ws/textures/skin.rgb");
}

} // namespace
