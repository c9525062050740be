// The records of the version-1 model file one at a time: what each reader
// makes of its fields and what each writer writes. The field failures and
// the layout of a whole file are tested with the model file.

#include "model/ZaBody.h"
#include "model/ZaBone.h"
#include "model/ZaLight.h"
#include "model/ZaLightingModel.h"
#include "model/ZaMaterial.h"
#include "model/ZaMuscle.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "toolkit/text/ZtStatus.h"

#include "ModelFileTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Heads = std::vector<std::string>;

// Starts each test with an empty status, because readRecord counts any pending error as a failure
// of its own read.
class ZaVersion1RecordsTest : public ::testing::Test {
protected:
  void SetUp() override { ztStatus.clear(); }
};

/// Reads \p element's record from \p text; true when no error is pending.
template <typename T> bool readRecord(T &element, const std::string &text) {
  // The text starts behind the keyword or type number that the writers put in front of a record.
  // Only errors make the result false, so a read that merely warns still succeeds.
  std::istringstream is(text);
  element.read(is);
  return !ztStatus.hasError();
}

// Uses a fresh stream, so the text shows each writer's own formatting on top of the default
// notation.
template <typename T> std::string writtenRecord(const T &element) {
  std::ostringstream os;
  element.write(os);
  return os.str();
}

//===--- Bodies -----------------------------------------------------------===//

TEST_F(ZaVersion1RecordsTest, BodyNameIsTheTrimmedLine) {
  // The name keeps its inner blank but loses the outer ones. Text behind the id on its line is
  // passed over, as is the whole line that follows, however long it is here.
  ZaBody body;
  ASSERT_TRUE(readRecord(body, "   left arm  \t\n 4 and more\n" +
                                   std::string(300, 'p') +
                                   "\n 2\n"
                                   " 1 2 3\n 4 5 6\n 7 8 9\n 10 11 12\n"));
  EXPECT_EQ("left arm", body.name());
  EXPECT_EQ(4, body.id());
  EXPECT_EQ(2, body.parentId());
  // Four rows of three values fill a 4 by 4 matrix, leaving the fourth column to fixed values. Row
  // 2's third value, 6, lands at 1 * 4 + 2 = 6, and row 4's first, 10, at 3 * 4 = 12. The fourth
  // column is 0 at index 7 and 1 at index 15.
  const float *m = body.transform().m;
  EXPECT_EQ(6.0f, m[6]);
  EXPECT_EQ(10.0f, m[12]);
  EXPECT_EQ(0.0f, m[7]);
  EXPECT_EQ(1.0f, m[15]);
}

TEST_F(ZaVersion1RecordsTest, BodyWriterRestoresThePrecision) {
  ZaBody body;
  body.setId(4);
  body.setParentId(2);
  body.setName("hand");
  std::ostringstream os;
  // The numbers must come out with six digits despite this setting, and the 3 has to be back
  // afterwards.
  os.precision(3);
  body.write(os);
  EXPECT_EQ("   X\n hand\n 4\n <NOT_YET_ASSIGNED>\n 2\n"
            "  1.000000  0.000000  0.000000\n"
            "  0.000000  1.000000  0.000000\n"
            "  0.000000  0.000000  1.000000\n"
            "  0.000000  0.000000  0.000000\n",
            os.str());
  EXPECT_EQ(3, os.precision());
  // Only the precision is restored; the fixed notation remains on the stream for whatever is
  // written next.
  EXPECT_TRUE(os.flags() & std::ios_base::fixed);
}

//===--- Materials and textures -------------------------------------------===//

TEST_F(ZaVersion1RecordsTest, MaterialNames) {
  // A name that is missing or blank is replaced by one built from the id. Blanks inside a name are
  // removed, so "skin tone" becomes "skintone". The final 0 ends the list of entries.
  const std::pair<const char *, const char *> cases[] = {
      {"7\n0", "material_7"},
      {"7 \t \n0", "material_7"},
      {"7  skin tone \n0", "skintone"},
  };
  for (const auto &c : cases) {
    ZaMaterial material;
    ASSERT_TRUE(readRecord(material, c.first));
    EXPECT_EQ(c.second, material.name);
  }
}

TEST_F(ZaVersion1RecordsTest, MaterialEntriesWriteBack) {
  ZaMaterial material;
  ASSERT_TRUE(readRecord(material, "5 skin\n3 1 0.5 0.25\n101 1\n0\n"));
  // Two entries were read, but only the diffuse colour of type 3 becomes an attribute; type 101
  // sets the flag instead.
  ASSERT_EQ(1, material.attributes.count());
  EXPECT_EQ(Za_MatAttr::Diffuse, v1::entry(material.attributes)->kind());
  EXPECT_TRUE(material.flag);
  EXPECT_EQ("M   5  skin\n3   1.000000   0.500000   0.250000\n101 1\n0\n",
            writtenRecord(material));

  ZaMaterial zeroFlag;
  // The entry's value counts, not its presence: 101 followed by 0 leaves the flag false.
  ASSERT_TRUE(readRecord(zeroFlag, "6 bone\n101 0\n0\n"));
  EXPECT_FALSE(zeroFlag.flag);
}

TEST_F(ZaVersion1RecordsTest, TextureNames) {
  // The first character that is not blank acts as the quote, so |a"b| may contain a double quote
  // as it is. A backslash takes the next character literally. Numbers between the name and the
  // closing -1 do not affect the name.
  const std::pair<const char *, const char *> cases[] = {
      {"1 \"a b.rgb\" -1", "a b.rgb"},
      {"1 'a b.rgb' -1", "a b.rgb"},
      {"1\n  |a\"b| 3 4 -1", "a\"b"},
      {"1 \"a\\\"b\\\\c\" -1", "a\"b\\c"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.first);
    ZaTexture texture;
    ASSERT_TRUE(readRecord(texture, c.first));
    EXPECT_EQ(c.second, texture.fileName);
    EXPECT_EQ(ZaTexture::FileImage, texture.kind);
  }

  ZaTexture file;
  // The writer puts a backslash before quotes and backslashes, so the reader can recover the same
  // name.
  file.fileName = "a\"b\\c";
  EXPECT_EQ("100 1 \"a\\\"b\\\\c\"\n-1\n", writtenRecord(file));
  ZaTexture unnamed;
  EXPECT_EQ("100 1 \"\"\n-1\n", writtenRecord(unnamed));
  ZaTexture image;
  image.kind = ZaTexture::ExplicitImage;
  EXPECT_EQ("100 2\n[\n  EXPLICIT IMAGE OUTPUT NOT IMPLEMENTED\n]\n-1\n",
            writtenRecord(image));
}

//===--- Lights -----------------------------------------------------------===//

TEST_F(ZaVersion1RecordsTest, SpotExponentIsClippedWithAWarning) {
  struct Case {
    const char *text;
    float exponent;
    const char *warning;
  };
  // Each text holds the id, the on flag, type 104, the exponent, the cutoff and the closing 0. The
  // limits themselves are allowed: 128 passes without a message, while 200 becomes 128 and -5
  // becomes 0.
  const Case cases[] = {
      {"3 1 104 200 45 0", 128.0f,
       "Warning while reading light id 3.\nSpot light exponent (200.000000) "
       "should be between 0.0 and 128.0.  Value clipped to 128.000000."},
      {"3 0 104 -5 45 0", 0.0f,
       "Warning while reading light id 3.\nSpot light exponent (-5.000000) "
       "should be between 0.0 and 128.0.  Value clipped to 0.000000."},
      {"3 0 104 128 45 0", 128.0f, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    // Without this, the case that expects no warning would find the one left by the case before
    // it.
    ztStatus.clear();
    ZaLight light;
    // Clipping is a warning and not an error, so the read must still succeed.
    ASSERT_TRUE(readRecord(light, c.text));
    ASSERT_TRUE(light.findSpotLight());
    EXPECT_EQ(c.exponent, light.findSpotLight()->exponent);
    EXPECT_EQ(45.0f, light.findSpotLight()->cutoff);
    EXPECT_EQ(c.warning ? c.warning : "", v1::newestText());
  }
}

TEST_F(ZaVersion1RecordsTest, LightWritersCarryTheirOwnKinds) {
  ZaLight light;
  light.id = 2;
  light.on = true;
  light.addAttribute(ZaLightSpecularAttr(1, 1, 1));
  light.addAttribute(ZaLightAttenuationAttr(1, 2, 3));
  light.addAttribute(ZaLightDiffuseAttr(0.5f, 0.5f, 0.5f));
  // Of the three attributes added, only the diffuse one appears in a light's record.
  EXPECT_EQ("I   2   1\n101   0.500000   0.500000   0.500000\n0\n",
            writtenRecord(light));

  ZaLightingModel lighting;
  // The entry of type 202 carries two numbers here, so the attenuation's third value stays 0.
  ASSERT_TRUE(readRecord(lighting, "4 0 202 1 0.5 0"));
  auto *attenuation =
      dynamic_cast<ZaLightAttenuationAttr *>(v1::entry(lighting.attributes));
  ASSERT_TRUE(attenuation);
  EXPECT_EQ(0.0f, attenuation->third);
  // The mirror image of the light above: a lighting model writes its attenuation and leaves the
  // diffuse colour out.
  lighting.attributes.append(new ZaLightDiffuseAttr(1, 1, 1));
  EXPECT_EQ("G   4   0\n202   1.000000   0.500000\n0\n",
            writtenRecord(lighting));
}

//===--- Polygons and meshes ----------------------------------------------===//

TEST_F(ZaVersion1RecordsTest, RepeatedCornersAreDropped) {
  const std::string a = "0 0 0 -1\n", b = "1 0 0 -1\n", c = "0 1 0 -1\n";
  struct Case {
    std::string corners;
    int count;
    int vertices;
    Heads warnings;
  };
  const std::string dup = "Duplicate vertex removed in polygon.";
  const std::string degenerate = "Degnerate polygon in model.";
  // Every removed corner gives one duplicate warning, and fewer than three remaining corners give
  // the degenerate one. In the first case the second b goes, and so does the closing a, which
  // repeats the first corner. The pair a, b loses nothing but is still too small.
  const Case cases[] = {
      {a + b + b + c + a, 5, 3, {dup, dup}},
      {a + a + a, 3, 0, {degenerate, dup, dup, dup}},
      {a + b, 2, 2, {degenerate}},
      {a + b + c, 3, 3, {}},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.corners);
    ztStatus.clear();
    ZaPolygon polygon;
    // The count in the text is that of the corners as written, 5 in the first case; vertexCount
    // must be 3 after the removal.
    ASSERT_TRUE(readRecord(polygon, "1 2 " + std::to_string(k.count) + "\n" +
                                        k.corners));
    EXPECT_EQ(k.vertices, polygon.vertexCount);
    EXPECT_EQ(k.vertices, polygon.vertices.count());
    EXPECT_EQ(k.warnings, v1::messageHeads());
  }
}

TEST_F(ZaVersion1RecordsTest, TextureCoordinatesMoveWithTheirCorners) {
  ZaTexturedPolygon polygon;
  // Corners 1 and 2 share a position but not their coordinates. Position alone decides, so corner
  // 2 goes with its 0.3, and 0.4 moves up to index 2.
  ASSERT_TRUE(readRecord(polygon, "1 2 4\n"
                                  "0.1 0.1  0 0 0 -1\n"
                                  "0.2 0.2  1 0 0 -1\n"
                                  "0.3 0.3  1 0 0 -1\n"
                                  "0.4 0.4  0 1 0 -1\n"));
  ASSERT_EQ(3, polygon.vertexCount);
  ASSERT_EQ(3, polygon.textureCoords.count());
  EXPECT_EQ(0.2f, polygon.textureCoords[1].u);
  EXPECT_EQ(0.4f, polygon.textureCoords[2].u);
}

TEST_F(ZaVersion1RecordsTest, MeshOfNoVertices) {
  ZaTMesh mesh;
  // Zero vertices is a valid mesh: no error, empty arrays, and a record that consists of the
  // header alone.
  ASSERT_TRUE(readRecord(mesh, "1 2 0"));
  EXPECT_EQ(0, mesh.vertices.count());
  EXPECT_EQ(0, mesh.swapFlags.count());
  EXPECT_EQ("T  1  2  0\n", writtenRecord(mesh));
}

TEST_F(ZaVersion1RecordsTest, BoneWritesInTheStreamsNotation) {
  ZaBone bone;
  bone.bodyId = 1;
  bone.materialId = 2;
  bone.second = ZtPoint(0, 0.5f, 2);
  // No fixed notation is set here, unlike in the body record, so 0.5 is written in the stream's
  // short form.
  EXPECT_EQ("B  1  2\n0  0  0  0  0.5  2\n", writtenRecord(bone));
}

//===--- Muscles ----------------------------------------------------------===//

TEST_F(ZaVersion1RecordsTest, MuscleBodyIdsRunToTheLineEnd) {
  struct Case {
    const char *text;
    std::vector<int> ids;
  };
  // Body ids have no count in front, so the line end is what closes the list: the 7 on the next
  // line is not an id. Tabs and a carriage return count as blanks, and an empty or absent line
  // gives an empty list.
  const Case cases[] = {
      {"4 biceps\n1 2 3\n7", {1, 2, 3}},
      {"4 biceps\n\n7", {}},
      {"4 biceps\n1\t2 \r\n7", {1, 2}},
      {"4  biceps  \n5 6", {5, 6}},
      {"4 biceps", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    ZaMuscle muscle;
    ASSERT_TRUE(readRecord(muscle, c.text));
    EXPECT_EQ(4, muscle.materialId);
    EXPECT_EQ("biceps", muscle.name);
    std::vector<int> ids;
    for (ZtListIter<int> it(muscle.bodyIds); !it.atEnd(); it.next())
      ids.push_back(*it.data());
    EXPECT_EQ(c.ids, ids);
  }
  ZaMuscle muscle;
  ASSERT_TRUE(readRecord(muscle, "4 biceps\n1 2 3\n"));
  EXPECT_EQ("m 4 biceps\n  1  2  3\n", writtenRecord(muscle));
}

} // namespace
