// The model file entry points: one header check and one version dispatch
// for both model formats, the base directory of a read, and writing a
// model as a description.

#include "ReaderTestSupport.h"

#include "description/ZaModelFileEntryPoints.h"
#include "model/ZaBodyObjList.h"
#include "model/ZaMaterial.h"
#include "model/ZaModel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// LW_SOURCE_DIR must expand to a string literal, since it is joined to "/examples/" by literal
// concatenation.
const std::string kExamples = LW_SOURCE_DIR "/examples/";

// Each test gets its own fixture object, so every test starts with an empty message list and a new
// temporary directory.
class ZaModelFileEntryPoints : public ::testing::Test {
protected:
  void SetUp() override {
    // The message list is global to the process; a message left by an earlier test would break the
    // exact comparisons below.
    ztStatus.clear();
    // mkdtemp replaces the X characters in place, so the template has to be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/lw_entry_XXXXXX";
    dir = mkdtemp(name);
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
  std::string dir;
};

// The whole list is compared, so an extra "Unable to read" line, as the version failures below
// produce, would fail here.
TEST_F(ZaModelFileEntryPoints, AMissingFileGivesTheOpenMessagesOnly) {
  ZaModel model;
  model.readFile((dir + "/none.kel").c_str());
  EXPECT_EQ(takeMessages(), (std::vector<std::string>{"Unable to open \"" +
                                                          dir + "/none.kel\".",
                                                      "File does not exist."}));
}

// The version is judged by its value and not its spelling: "2", "2.0" and "2.00" all read as 2.0,
// while "2.5" is refused and reported as 2.50.
TEST_F(ZaModelFileEntryPoints, VersionDispatch) {
  struct Case {
    const char *version;
    std::vector<std::string> messages; // empty: read as a description
  };
  // One complete body under GLOBAL, so that a case can fail only because of its version line.
  const std::string body = "BODY {\nNAME: a\nPARENT_NAME: GLOBAL\n"
                           "COORDINATE_SYSTEM {\nTRANSLATION: 0 0 0\n"
                           "ROTATION: 0 0 0 X Y Z\n}\n}\n";
  const std::vector<Case> cases = {
      {"2", {}},
      {"2.0", {}},
      {"2.00", {}},
      {"2.5",
       {"Unable to read '{P}'.", "File is not a valid Kel Graphic Model File.",
        "Unsupported datafile version 2.50. Application supports versions "
        "1.00 through 2.00."}},
      {"0.9",
       {"Unable to read '{P}'.", "File is not a valid Kel Graphic Model File.",
        "Unsupported datafile version 0.90. Application supports versions "
        "1.00 through 2.00."}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.version);
    const std::string path = dir + "/v.kel";
    // For "2.5" the file starts with the header line, then "v2.5", then the body.
    writeTextFile(path, "Kel Graphic Model File\nv" + std::string(c.version) +
                            "\n" + body);
    ZaModel model;
    model.readFile(path.c_str());
    std::vector<std::string> expected = c.messages;
    // The temporary path is known only at run time, so the table holds the three characters {P} in
    // its place.
    for (std::string &m : expected)
      if (m.find("{P}") != std::string::npos)
        m.replace(m.find("{P}"), 3, path);
    EXPECT_EQ(takeMessages(), expected);
    // An empty message list also marks the cases whose body must have arrived in the model.
    if (expected.empty()) {
      EXPECT_FLOAT_EQ(model.fileVersion, 2.0f);
      EXPECT_NE(model.bodyByName("a"), nullptr);
    } else {
      EXPECT_TRUE(model.isEmpty());
    }
  }
}

TEST_F(ZaModelFileEntryPoints, VersionOneFilesGoToTheVersionOneReader) {
  ZaModel model;
  model.readFile((kExamples + "character_v1.kel").c_str());
  EXPECT_EQ(takeMessages(), std::vector<std::string>());
  // The model keeps the version of the file it was read from; it is not raised to 2.0 on reading.
  EXPECT_FLOAT_EQ(model.fileVersion, 1.3f);
  EXPECT_EQ(model.bodyCount(), 5);
  EXPECT_NE(model.findMaterial("bone_material"), nullptr);
}

// The material is well formed and comes before the unknown key word, so the read fails with
// something already parsed. None of it may remain in the model.
TEST_F(ZaModelFileEntryPoints, AFailedDescriptionLeavesTheModelEmpty) {
  const std::string path = dir + "/bad.kel";
  writeTextFile(path,
                std::string(kHeader) + "MATERIAL {\nNAME: m\n}\nLIGHTS: 1\n");
  ZaModel model;
  model.readFile(path.c_str());
  EXPECT_EQ(takeMessages(),
            (std::vector<std::string>{"Unable to read '" + path + "'.",
                                      "Unrecognized key word \"LIGHTS\"."}));
  EXPECT_TRUE(model.isEmpty());
  EXPECT_EQ(model.materials.count(), 0);
  EXPECT_FLOAT_EQ(model.fileVersion, 2.0f);
}

TEST_F(ZaModelFileEntryPoints, TexturesAreRelativeToTheFilesDirectory) {
  const std::string material =
      std::string(kHeader) +
      "MATERIAL {\nNAME: m\nTEXTURE {\nNAME: t.rgb\n}\n}\n";
  ::mkdir((dir + "/sub").c_str(), 0755);
  writeTextFile(dir + "/sub/m.kel", material);
  struct Case {
    std::string path;
    std::string texture;
  };
  // The first case is relative to the working directory, so a failed chdir must stop the test.
  ASSERT_EQ(chdir(dir.c_str()), 0);
  // The directory part of the path as given is put before the texture name: "sub/m.kel" with
  // "t.rgb" gives "sub/t.rgb", and an absolute path gives an absolute name.
  const std::vector<Case> cases = {{"sub/m.kel", "sub/t.rgb"},
                                   {dir + "/sub/m.kel", dir + "/sub/t.rgb"}};
  for (const Case &c : cases) {
    ZaModel model;
    model.readFile(c.path.c_str());
    ASSERT_EQ(takeMessages(), std::vector<std::string>());
    const ZaMaterial *m = model.findMaterial("m");
    ASSERT_TRUE(m && m->textures.count() == 1);
    EXPECT_EQ(std::string(m->textures[0].fileName.cStr()), c.texture);
  }
  // This is relative to the chdir above. The model is now named without a directory, for which the
  // base is "./".
  ASSERT_EQ(chdir("sub"), 0);
  ZaModel model;
  model.readFile("m.kel");
  ASSERT_EQ(takeMessages(), std::vector<std::string>());
  EXPECT_STREQ(model.findMaterial("m")->textures[0].fileName.cStr(), "./t.rgb");
  // Asked directly, so no file is needed in the root directory; the base there is the slash
  // itself.
  EXPECT_STREQ(zamd::readBaseDirectory("/m.kel").cStr(), "/");
  // What was written from that read keeps its "./" when read again.
  model.writeFile("again.kel");
  ASSERT_EQ(takeMessages(), std::vector<std::string>());
  ZaModel again;
  again.readFile("again.kel");
  ASSERT_EQ(takeMessages(), std::vector<std::string>());
  EXPECT_STREQ(again.findMaterial("m")->textures[0].fileName.cStr(), "./t.rgb");
}

// An error already on the list makes writeFile refuse, even though the model itself was read
// without trouble.
TEST_F(ZaModelFileEntryPoints, WritingAfterAFailedConversionWritesNothing) {
  ZaModel model;
  model.readFile((kExamples + "character.kel").c_str());
  ASSERT_FALSE(ztStatus.hasMessages());
  ztError("Pending.");
  model.writeFile((dir + "/out.kel").c_str());
  // The conversion message is expected in front although "Pending." was pushed before it. Taking
  // the messages also empties the list for the second write.
  EXPECT_EQ(takeMessages().front(), "Unable to convert to kel format v2.0.");
  EXPECT_NE(::access((dir + "/out.kel").c_str(), F_OK), 0);

  // Same model and same path: only the pending error stood in the way.
  model.writeFile((dir + "/out.kel").c_str());
  EXPECT_FALSE(ztStatus.hasMessages());
  ZaModel again;
  again.readFile((dir + "/out.kel").c_str());
  EXPECT_FALSE(ztStatus.hasMessages());
  EXPECT_EQ(again.bodyCount(), 5);
}

TEST_F(ZaModelFileEntryPoints, FileVersionAndBodyObjects) {
  float version = 0;
  EXPECT_TRUE(readFileVersion((kExamples + "character.kel").c_str(), &version));
  EXPECT_FLOAT_EQ(version, 2.0f);
  // gzip replaces its input with a .gz file, so it works on a copy and leaves the example alone.
  writeTextFile(dir + "/c.kel", readTextFile(kExamples + "character.kel"));
  ASSERT_EQ(std::system(("gzip '" + dir + "/c.kel'").c_str()), 0);
  // Reset so that the 2.0 from the previous call cannot satisfy the check.
  version = 0;
  EXPECT_TRUE(readFileVersion((dir + "/c.kel.gz").c_str(), &version));
  EXPECT_FLOAT_EQ(version, 2.0f);
  EXPECT_FALSE(
      readFileVersion((kExamples + "character_v1.kel").c_str(), &version));
  // The refused call may leave messages, which would upset the hasMessages checks that follow.
  ztStatus.clear();

  ZaBodyObjList list;
  readBodyObjects(list, (kExamples + "character.kel").c_str());
  EXPECT_FALSE(ztStatus.hasMessages());
  // The list holds six nodes where the model read from this file counts five bodies. The assertion
  // also guards the index 3 below.
  ASSERT_EQ(list.nodes.count(), 6);
  EXPECT_STREQ(list.nodes[3]->name().cStr(), "head");
  ASSERT_NE(list.nodes[3]->parent(), nullptr);
  EXPECT_STREQ(list.nodes[3]->parent()->name().cStr(), "chest");

  // The stream overload gets the version 1 example, so both formats and both overloads are
  // covered.
  std::ifstream in(kExamples + "character_v1.kel");
  ZaBodyObjList fromStream;
  readBodyObjects(fromStream, in);
  EXPECT_FALSE(ztStatus.hasMessages());
  EXPECT_EQ(fromStream.nodes.count(), 6);
}

} // namespace
