// Writing a version-1 model file: the layout of every record, the order of
// the bodies, round trips that give the same model, and the failures of
// values that no file can carry and of streams and files that refuse data.

#include "model/ZaBone.h"
#include "model/ZaMaterial.h"
#include "model/ZaMuscle.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"

#include "ModelFileTestSupport.h"
#include "toolkit/system/SystemTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using Heads = std::vector<std::string>;

// Models are read from a fixture or built with addBase and triangle, written as version-1 text,
// and judged by that text, by reading it back, and by the messages left in ztStatus. Those
// messages are process-wide, so they are cleared before each test, and tests that check several
// writes clear them again in between. Failures are provoked from two sides: by values in the model
// that cannot be written, and by stream buffers or paths that stop the output.
class ZaModelFileWriteTest : public ::testing::Test {
protected:
  void SetUp() override { ztStatus.clear(); }
};

/// The ids of the body records of a written file, in file order.
std::vector<int> writtenBodyIds(const std::string &text) {
  std::istringstream in(text);
  std::vector<int> ids;
  std::string line, name;
  // A body record is the marker line, a name line and an id line. The inner reads consume the name
  // and then reuse line for the id, so " 2" gives 2, as stoi skips the leading blank.
  while (std::getline(in, line))
    if (line == "   X" && std::getline(in, name) && std::getline(in, line))
      ids.push_back(std::stoi(line));
  return ids;
}

/// Root, body 1 and material 1 (diffuse white).
void addBase(ZaModel &model) {
  model.createRootBody();
  model.createBody(1, 0, "torso", coordSystemIdentity);
  ZaMaterial skin;
  skin.id = 1;
  skin.name = "skin";
  skin.addDiffuse()->red = 1.0f;
  model.addMaterial(skin);
}

// Material 1 must exist in the model, so addBase comes first. The body id set here is only the
// polygon's own field; addPolygon is told the body separately.
ZaPolygon triangle(int body) {
  ZaPolygon p;
  p.bodyId = body;
  p.materialId = 1;
  ZtDArray<ZaVertex> v;
  v.resize(3);
  v[1].x = 1.0f;
  v[2].y = 1.0f;
  p.setVertices(v);
  return p;
}

TEST_F(ZaModelFileWriteTest, CompleteFileLayout) {
  ZaModel model;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(v1::readFixture(model, "complete.mdl"));
  testing::internal::GetCapturedStderr();
  std::string expected = v1::fixture("complete-written.mdl");
  // The expected text is a fixture of its own, so the source file may be laid out differently from
  // what the writer produces.
  EXPECT_EQ(expected, v1::written(model));

  // Reading the written file gives the same model back.
  ZaModel again;
  ASSERT_TRUE(v1::readText(again, expected));
  EXPECT_EQ(expected, v1::written(again));
  // The loop indexes both models by the first one's count, so a differing count has to end the
  // test here.
  ASSERT_EQ(model.bodies.count(), again.bodies.count());
  for (int i = 1; i < model.bodies.count(); ++i) {
    EXPECT_EQ(model.bodies[i]->name(), again.bodies[i]->name());
    EXPECT_EQ(model.bodies[i]->parentId(), again.bodies[i]->parentId());
    EXPECT_EQ(model.bodies[i]->childCount(), again.bodies[i]->childCount());
    EXPECT_EQ(model.bodies[i]->polygons.count(),
              again.bodies[i]->polygons.count());
  }
  EXPECT_EQ(model.polygons[1]->sFlag, again.polygons[1]->sFlag);
  EXPECT_EQ(model.texturedPolygons[1]->sFlag, again.texturedPolygons[1]->sFlag);
}

TEST_F(ZaModelFileWriteTest, BodiesTheTreeDoesNotReachFollowById) {
  ZaModel model;
  addBase(model);
  // Bodies 5 and 6 form a branch that hangs from a missing parent, so a walk from the root never
  // meets them. Creating such a body leaves no message; the fault shows only on reading.
  model.createBody(5, 9, "stray", coordSystemIdentity); // no body 9
  model.createBody(2, 1, nullptr, coordSystemIdentity); // a null name
  model.createBody(6, 5, "stray_child", coordSystemIdentity);
  model.createBody(3, 1, "arm", coordSystemIdentity);
  model.addPolygon(6, triangle(6));
  ASSERT_FALSE(ztStatus.hasMessages());

  std::string text = v1::written(model);
  EXPECT_EQ((std::vector<int>{1, 2, 3, 5, 6}), writtenBodyIds(text));
  // After the marker come the name, the id, the parent's name and the parent's id. The null name
  // of body 2 leaves a line with a single blank, which keeps the later lines in place.
  EXPECT_NE(std::string::npos, text.find("   X\n \n 2\n torso\n 1\n"));

  // The reader refuses the stray body, whose parent it cannot find.
  ZaModel again;
  EXPECT_FALSE(v1::readText(again, text));
  EXPECT_EQ(Heads{"Body 5 has an invalid parent id."}, v1::messageHeads());

  // Once its parent is there, the file reads back to itself.
  ztStatus.clear();
  model.createBody(9, 0, "found", coordSystemIdentity);
  text = v1::written(model);
  // Body 9 is now reached from the root and so precedes 5 and 6 despite its higher id. That puts
  // each parent ahead of its children in the file.
  EXPECT_EQ((std::vector<int>{1, 2, 3, 9, 5, 6}), writtenBodyIds(text));
  // This is the model whose read failed above. Anything left over from that attempt would show up
  // in the final text comparison.
  ASSERT_TRUE(v1::readText(again, text));
  EXPECT_EQ(again.bodies[5], again.bodies[6]->parent());
  EXPECT_EQ(again.bodies[9], again.bodies[5]->parent());
  EXPECT_EQ("", again.bodies[2]->name());
  EXPECT_EQ(1, again.bodies[6]->polygons.count());
  // The body read names the parent that the model built in code had not
  // linked yet.
  const std::string unlinked = "<NOT_YET_ASSIGNED>\n 9\n";
  // Only body 5 names 9 as its parent, so one replacement is enough. If the placeholder were
  // absent, find would return npos and replace would throw.
  text.replace(text.find(unlinked), unlinked.size(), "found\n 9\n");
  EXPECT_EQ(text, v1::written(again));
}

TEST_F(ZaModelFileWriteTest, NamesThatNeedCareReadBack) {
  ZaModel model;
  addBase(model);
  ZaMaterial unnamed; // a null name is written empty
  unnamed.id = 2;
  ZaTexture texture;
  texture.fileName = "dir\\skin \"old\"\n.rgb";
  unnamed.textures.resize(1);
  unnamed.textures[0] = texture;
  model.addMaterial(unnamed);

  std::string text = v1::written(model);
  // Backslash and quote each get a backslash in front. The newline stays a real line break with a
  // backslash before it, so one file name spans two lines of the file.
  EXPECT_NE(
      std::string::npos,
      text.find("M   2  \n100 1 \"dir\\\\skin \\\"old\\\"\\\n.rgb\"\n-1\n"));
  ZaModel again;
  ASSERT_TRUE(v1::readText(again, text));
  ZaMaterial *read = again.materialById(2);
  ASSERT_TRUE(read);
  // An empty material name is replaced on reading by one made from the id, whereas an empty body
  // name stays empty.
  EXPECT_EQ("material_2", read->name);
  EXPECT_EQ("dir\\skin \"old\"\n.rgb", read->textures[0].fileName);
}

TEST_F(ZaModelFileWriteTest, BlendEffectIsLeftOut) {
  ZaModel model;
  addBase(model);
  ZaPolygon p = triangle(1);
  // The blend effect is added ahead of the flex effect, so the test also shows that skipping it
  // does not lose the effects that follow.
  p.vertices[0].addEffect(
      new ZaVertexBlendEffect(ZtPoint(1, 0, 0), "group", "slider"));
  p.vertices[0].addEffect(new ZaVertexFlexEffect(0.5f));
  model.addPolygon(1, p);

  testing::internal::CaptureStdout();
  std::string text = v1::written(model);
  // The notice goes to standard output rather than to ztStatus, and the write still yields a file
  // that reads back.
  EXPECT_EQ("Unknown effect type\n", testing::internal::GetCapturedStdout());
  ZaModel again;
  ASSERT_TRUE(v1::readText(again, text));
  ASSERT_EQ(1, again.polygons[0]->vertices[0].effects.count());
  EXPECT_EQ(Za_VertexEffect::Flex,
            again.polygons[0]->vertices[0].effects[0]->kind());
}

TEST_F(ZaModelFileWriteTest, ElementOfAMissingBodyIsWrittenWithAWarning) {
  ZaModel model;
  addBase(model);
  model.addPolygon(1, triangle(1));
  // The id is changed after the polygon was added under a valid body, so the model still holds it.
  // The record keeps the bad id as it is: body 9, material 1, 3 vertices.
  model.polygons[0]->bodyId = 9;
  std::string text = v1::written(model);
  EXPECT_EQ(Heads{"Polygon has an undefined body id (9)."}, v1::messageHeads());
  EXPECT_TRUE(ztStatus.hasWarning());
  EXPECT_NE(std::string::npos, text.find("F   9   1   3\n"));
}

//===--- Values no file can carry -----------------------------------------===//

TEST_F(ZaModelFileWriteTest, NotANumberFailsItsRecord) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each spoil function puts the bad value into one field of a model made by addBase. The messages
  // run from the enclosing record inwards to the part that failed.
  struct Case {
    const char *name;
    void (*spoil)(ZaModel &, float);
    Heads messages;
  };
  const Case cases[] = {
      {"body row",
       [](ZaModel &m, float v) {
         ZtCoordSystem t = coordSystemIdentity;
         t.m[9] = v;
         m.bodies[1]->setTransform(t);
       },
       {"Unable to write body.", "Unable to write transformation row 3."}},
      {"material",
       [](ZaModel &m, float v) { m.materialById(1)->addSpecular()->blue = v; },
       {"Unable to write material.",
        "Unable to write specular attribute data."}},
      {"bone",
       [](ZaModel &m, float v) {
         ZaBone bone;
         bone.bodyId = 1;
         bone.materialId = 1;
         bone.first.y = v;
         m.addBone(bone);
       },
       {"Unable to write bone data.",
        "Unable to write first bone coordinate."}},
      {"polygon vertex",
       [](ZaModel &m, float v) {
         ZaPolygon p = triangle(1);
         // The bad value sits in the last vertex, so the writer has already got through two good
         // ones when it fails.
         p.vertices[2].z = v;
         m.addPolygon(1, p);
       },
       {"Unable to write polygon.", "Unable to write vertex.",
        "Unable to write x,y and z."}},
      {"flex weight",
       [](ZaModel &m, float v) {
         ZaPolygon p = triangle(1);
         p.vertices[1].addEffect(new ZaVertexFlexEffect(v));
         m.addPolygon(1, p);
       },
       {"Unable to write polygon.", "Unable to write vertex.",
        "Unable to write effect."}},
      {"mesh vertex",
       [](ZaModel &m, float v) {
         ZaTMesh mesh;
         mesh.bodyId = 1;
         mesh.materialId = 1;
         mesh.vertices.resize(2);
         mesh.swapFlags.resize(2);
         mesh.vertices[1].x = v;
         m.addTMesh(1, mesh);
       },
       {"Unable to write triangle mesh.", "Unable to write x,y and z."}},
  };
  // Six cases with three values each give 18 writes. Every one starts from a fresh model, because
  // a spoiled value would stay in it.
  for (const Case &c : cases)
    for (float bad : {nan, inf, -inf}) {
      SCOPED_TRACE(c.name);
      ztStatus.clear();
      ZaModel model;
      addBase(model);
      c.spoil(model, bad);
      std::string text = v1::written(model);
      EXPECT_EQ(c.messages, v1::messageHeads());
      // The search covers the whole text, names included, so no body or material name used here
      // may contain "nan" or "inf".
      EXPECT_EQ(std::string::npos, text.find("nan"));
      EXPECT_EQ(std::string::npos, text.find("inf"));
    }
}

//===--- Streams and files that refuse data -------------------------------===//

/// An unbuffered sink that takes \p limit characters, then refuses; with
/// \p failFlush it takes everything but fails when flushed.
class RefusingBuf : public std::streambuf {
public:
  explicit RefusingBuf(std::size_t limit) : limit_(limit) {}
  std::string taken;

protected:
  // No put area is ever set up, so each character arrives here singly and the cut falls exactly at
  // the limit. An eof argument carries no character and is answered with success; returning eof
  // makes the stream go bad.
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof()))
      return traits_type::not_eof(c);
    if (taken.size() >= limit_)
      return traits_type::eof();
    taken.push_back(traits_type::to_char_type(c));
    return c;
  }
  int sync() override { return taken.size() > limit_ ? -1 : 0; }

private:
  std::size_t limit_;
};

/// Takes everything and fails only when flushed.
class FailingFlushBuf : public std::stringbuf {
protected:
  // A result of -1 makes the stream's flush set badbit, although every character has been stored.
  int sync() override { return -1; }
};

TEST_F(ZaModelFileWriteTest, RefusingStreamFailsTheRecordItStopsIn) {
  ZaModel model;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(v1::readFixture(model, "complete.mdl"));
  testing::internal::GetCapturedStderr();
  const std::string whole = v1::written(model);
  // The two header lines take 23 + 6 = 29 characters. With that limit the header passes and the
  // first character of the first body record is refused.
  std::size_t header = std::string("Kel Graphic Model File\nv1.30\n").size();
  struct Case {
    std::size_t limit;
    Heads messages;
  };
  const Case cases[] = {
      {0, {"Unable to write header id."}},
      {header, {"Unable to write body.", "Unable to write name and id."}},
      {whole.size() - 1, {"Unable to write muscle."}},
      {whole.size(), {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.limit);
    ztStatus.clear();
    RefusingBuf sink(c.limit);
    std::ostream os(&sink);
    model.writeVersion1(os);
    EXPECT_EQ(c.messages, v1::messageHeads());
    // The sink must hold an exact prefix of the full text. The message lists also show that the
    // writer stops at the first failure and does not report every later record.
    EXPECT_EQ(whole.substr(0, c.limit), sink.taken);
  }

  ztStatus.clear();
  // Here the error appears only on a flush, so the writer has to flush and check the stream before
  // it finishes the last record.
  FailingFlushBuf buffered;
  std::ostream os(&buffered);
  model.writeVersion1(os);
  EXPECT_EQ(Heads{"Unable to write muscle."}, v1::messageHeads());
}

TEST_F(ZaModelFileWriteTest, FileThatCannotBeWritten) {
  ZaModel model;
  addBase(model);
  // On Linux this device opens normally and then fails every write for lack of space, so the
  // failure comes after a successful open. The next path fails in the open itself.
  model.writeVersion1File("/dev/full");
  EXPECT_EQ("Unable to write '/dev/full'.", v1::messageHeads()[0]);

  ztStatus.clear();
  model.writeVersion1File("/nonexistent-dir/model.mdl");
  EXPECT_EQ("Unable to open '/nonexistent-dir/model.mdl'.",
            v1::messageHeads()[0]);
}

TEST_F(ZaModelFileWriteTest, CompressedFileRoundTrip) {
  lwtest::TempDir dir;
  ZaModel model;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(v1::readFixture(model, "complete.mdl"));
  testing::internal::GetCapturedStderr();
  // Messages from reading the fixture would otherwise trip the check inside the loop.
  ztStatus.clear();

  for (const char *name : {"model.mdl", "model.mdl.gz"}) {
    SCOPED_TRACE(name);
    std::string path = dir.file(name);
    model.writeVersion1File(path.c_str());
    ASSERT_FALSE(ztStatus.hasMessages()) << v1::newestText();
    std::string bytes = lwtest::readFile(path);
    bool compressed = std::string(name).find(".gz") != std::string::npos;
    // The file name alone decides about compression. The two bytes are the gzip signature, and
    // rfind from position 0 tests only the start of the file.
    EXPECT_EQ(compressed, bytes.rfind("\x1f\x8b", 0) == 0);

    float version = 0.0f;
    EXPECT_TRUE(readModelHeaderOfFile(path.c_str(), &version));
    EXPECT_EQ(1.3f, version);

    ZaModel again;
    // The same stream class opens both files, so it has to accept plain text as well as gzip data.
    ZtCompIFStream is;
    is.open(ZtStr(path.c_str()));
    ASSERT_TRUE(v1::readStream(again, is));
    EXPECT_EQ(v1::written(model), v1::written(again));
  }
}

} // namespace
