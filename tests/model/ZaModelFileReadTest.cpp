// The version-1 model file as a whole: the header check, the record loop
// with its checks, growth and linking, the echo of the last good record,
// the version gates and the cancel poll. Fixtures are in tests/data/model.

#include "model/ZaBone.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaLight.h"
#include "model/ZaLightingModel.h"
#include "model/ZaMaterial.h"
#include "model/ZaMuscle.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"

#include "ModelFileTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Heads = std::vector<std::string>;

/// Every test starts with an empty message list.
class ZaModelFileTest : public ::testing::Test {
protected:
  // Tests compare the complete list of messages, so one left by another test would make them fail.
  void SetUp() override { ztStatus.clear(); }
};

//===--- Header -----------------------------------------------------------===//

TEST_F(ZaModelFileTest, HeaderCheck) {
  const std::string title = "Kel Graphic Model File";
  struct Case {
    std::string text;
    const char *failure; // null when accepted
    float version;
  };
  // The first line passes if it is a beginning of the title: "Kel Graphic" does, the title with "
  // v2" or a carriage return behind it doesn't. A line of 79 characters is still read and then
  // rejected for its content, while 80 already fail as a read. Before the version, blanks are
  // skipped, but the "v" must be lower case. Both limits, 1.00 and 2.00, are included in the
  // supported range.
  const Case cases[] = {
      {title + "\nv1.30\n", nullptr, 1.3f},
      {"\n v1.0", nullptr, 1.0f},
      {"Kel Graphic\nv2.0", nullptr, 2.0f},
      {std::string(79, 'K') + "\nv1.3", "Invalid datafile type.", 0},
      {std::string(80, 'K') + "\nv1.3", "Unable to read from file.", 0},
      {"", "Unable to read from file.", 0},
      {title + " v2\nv1.3", "Invalid datafile type.", 0},
      {title + "\r\nv1.3", "Invalid datafile type.", 0},
      {title + "\n", "Unable to read version identifier.", 0},
      {title + "\nV1.3", "Version identifier not found.", 0},
      {title + "\nvx", "Unable to read datafile version number.", 0},
      {title + "\nv2.01",
       "Unsupported datafile version 2.01. Application "
       "supports versions 1.00 through 2.00.",
       0},
      {title + "\nv0.99",
       "Unsupported datafile version 0.99. Application "
       "supports versions 1.00 through 2.00.",
       0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    ztStatus.clear();
    std::istringstream is(c.text);
    // A value that no header can give, so the check below can tell that a failed call left the
    // variable alone.
    float version = -1.0f;
    bool accepted = readModelHeader(is, &version);
    EXPECT_EQ(c.failure == nullptr, accepted);
    if (c.failure) {
      EXPECT_EQ(Heads{c.failure}, v1::messageHeads());
      EXPECT_EQ(-1.0f, version);
    } else {
      EXPECT_EQ(c.version, version);
      EXPECT_FALSE(ztStatus.hasMessages());
    }
  }
  std::istringstream is(title + "\nv1.25 rest");
  // A null pointer is allowed when the version isn't wanted. Reading stops right behind the
  // number, which lets the record loop go on with the same stream.
  EXPECT_TRUE(ZaModel::readHeaderVersion(is, nullptr));
  std::string rest;
  std::getline(is, rest);
  EXPECT_EQ(" rest", rest);
}

// Opens the file by name, once through the class and once through the free function. A file that
// cannot be opened is reported with its full path.
TEST_F(ZaModelFileTest, HeaderOfAFile) {
  float version = 0.0f;
  EXPECT_TRUE(ZaModel::readHeaderVersionOfFile(
      v1::fixturePath("complete.mdl").c_str(), &version));
  EXPECT_EQ(1.3f, version);
  EXPECT_FALSE(ztStatus.hasMessages());

  std::string missing = v1::fixturePath("no-such-model");
  EXPECT_FALSE(readModelHeaderOfFile(missing.c_str(), &version));
  EXPECT_EQ("Unable to open '" + missing + "'.", v1::messageHeads()[0]);
}

//===--- Field failures, from a table of records --------------------------===//

struct FailureCase {
  std::string name;
  std::string record;
  // Newest first: the outermost complaint leads and the detail that caused it comes last.
  Heads messages;
};

/// The cases of tests/data/model/field-failures.txt.
std::vector<FailureCase> failureCases() {
  // A line starting with "== " opens a case, "-- " adds an expected message, and other lines
  // belong to the record. Blank lines and lines starting with "#" are dropped, so a record in the
  // table cannot contain them.
  std::istringstream in(v1::fixture("field-failures.txt"));
  std::vector<FailureCase> cases;
  std::string line;
  while (std::getline(in, line)) {
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the marker.
    if (line.rfind("== ", 0) == 0) {
      // Testing for a new case first, and for an empty list next, is what makes the later calls of
      // back() valid.
      cases.push_back({line.substr(3), "", {}});
    } else if (cases.empty() || line.empty() || line[0] == '#') {
      continue;
    } else if (line.rfind("-- ", 0) == 0) {
      cases.back().messages.push_back(line.substr(3));
    } else {
      std::string &record = cases.back().record;
      // Lines are joined with newlines between them but none at the end: "B 1" and "2" give "B
      // 1\n2", and the input stops right after the last character.
      record += (record.empty() ? "" : "\n") + line;
    }
  }
  return cases;
}

TEST_F(ZaModelFileTest, EveryFieldFailureHasItsMessages) {
  // A valid body 1 and material 1 come first, so the failing record is not the first of the file.
  // A first record fails with different messages and has no last good object to echo.
  const std::string prelude = "Kel Graphic Model File\nv1.30\n"
                              "X\n arm\n 1\n ReferenceSystemZero\n 0\n"
                              " 1 0 0\n 0 1 0\n 0 0 1\n 0 0 0\n"
                              "M 1 skin\n0\n";
  std::vector<FailureCase> cases = failureCases();
  // Without this, a table that was cut short or misread would pass, because the loop would have
  // little or nothing to check.
  ASSERT_GT(cases.size(), 80u);
  for (const FailureCase &c : cases) {
    SCOPED_TRACE(c.name);
    ztStatus.clear();
    ZaModel model;
    EXPECT_FALSE(v1::readText(model, prelude + c.record));
    EXPECT_EQ(c.messages, v1::messageHeads());
    // The echo is part of the newest message's text but not of its head, so it is looked for
    // separately.
    EXPECT_NE(std::string::npos,
              v1::newestText().find("The last successfully read object "
                                    "was:\n"));
  }
}

//===--- A complete file --------------------------------------------------===//

TEST_F(ZaModelFileTest, CompleteFileHoldsEveryRecord) {
  // The fixture has records of each kind, so this test covers reading, linking of bodies, and
  // filing of elements in model and body at once.
  ZaModel model;
  // The unknown "V" type is reported on stderr and not in ztStatus, and it doesn't stop the
  // reading.
  testing::internal::CaptureStderr();
  ASSERT_TRUE(v1::readFixture(model, "complete.mdl"));
  EXPECT_EQ("Unsupported Obj type 'V'\n",
            testing::internal::GetCapturedStderr());
  // Messages don't imply failure: the duplicate vertex is removed and reported, and the file is
  // still read successfully.
  EXPECT_EQ(Heads{"Duplicate vertex removed in polygon."}, v1::messageHeads());

  // Bodies: linked, names with "_" for blanks, the array cut after the last.
  ASSERT_EQ(4, model.bodies.count());
  // Body ids are indices into the array, so the four slots are the root and ids 1 to 3.
  ZaBody *torso = model.bodies[1], *arm = model.bodies[2],
         *hand = model.bodies[3];
  EXPECT_EQ("ReferenceSystemZero", model.bodies[0]->name());
  EXPECT_EQ("left_arm", arm->name());
  EXPECT_EQ("left_hand", hand->name());
  EXPECT_EQ(model.bodies[0], torso->parent());
  EXPECT_EQ(torso, arm->parent());
  EXPECT_EQ(arm, hand->parent());
  // A body record has four rows of three numbers, the last being the translation. They fill a
  // matrix of four columns, so element 14 is row 3, column 2, the z shift. The fourth column isn't
  // in the file: the reader supplies the 0 of element 3 and the 1 of element 15 checked below.
  EXPECT_EQ(10.5f, torso->transform().m[14]);
  EXPECT_EQ(-1.0f, arm->transform().m[4]);
  EXPECT_EQ(1.0f, arm->transform().m[15]);
  EXPECT_EQ(0.0f, arm->transform().m[3]);

  // Materials, lighting model and light.
  ASSERT_EQ(2, model.materials.count());
  ZaMaterial *skin = model.findMaterial("skin");
  ASSERT_TRUE(skin);
  EXPECT_EQ(3, skin->attributes.count());
  EXPECT_TRUE(skin->flag);
  ASSERT_EQ(1, skin->textures.count());
  // The name contains a blank and quotation marks, so it cannot be read as a single word.
  EXPECT_EQ("skin \"light\".rgb", skin->textures[0].fileName);
  EXPECT_TRUE(model.findMaterial("material_2"));
  ZaLightingModel *lighting = v1::entry(model.lightingModels);
  EXPECT_EQ(3, lighting->attributes.count());
  ZaLight *light = v1::entry(model.lights);
  EXPECT_TRUE(light->on);
  EXPECT_EQ(5, light->attributes.count());
  EXPECT_EQ(64.0f, light->findSpotLight()->exponent);

  // Elements, with the "S" prefix kept by polygons only.
  ASSERT_EQ(1, model.bones.count());
  EXPECT_EQ(2.5f, model.bones[0]->second.z);
  ASSERT_EQ(2, model.polygons.count());
  EXPECT_EQ(3, model.polygons[0]->vertexCount);
  EXPECT_EQ(0, model.polygons[0]->sFlag);
  EXPECT_EQ(1, model.polygons[1]->sFlag);
  EXPECT_EQ(1, model.polygons[1]->vertices[2].effects.count());
  ASSERT_EQ(2, model.texturedPolygons.count());
  EXPECT_EQ(1, model.texturedPolygons[1]->sFlag);
  EXPECT_EQ(0.75f, model.texturedPolygons[1]->textureCoords[1].v);
  ASSERT_EQ(1, model.flexiblePolygons.count());
  EXPECT_EQ(2, model.flexiblePolygons[0]->otherBodyId);
  EXPECT_EQ(1, model.flexiblePolygons[0]->vertices[1].mode);
  ASSERT_EQ(1, model.tMeshes.count());
  ASSERT_EQ(1, model.texturedTMeshes.count());
  EXPECT_EQ(1, model.texturedTMeshes[0]->swapFlags[0]);
  ASSERT_EQ(2, model.muscles.count());
  EXPECT_EQ(3, v1::entry(model.muscles)->bodyIds.count());

  // Each element is listed in its body too.
  EXPECT_EQ(1, torso->bones.count());
  EXPECT_EQ(1, torso->polygons.count());
  EXPECT_EQ(1, torso->tMeshes.count());
  EXPECT_EQ(1, arm->polygons.count());
  EXPECT_EQ(1, arm->texturedPolygons.count());
  EXPECT_EQ(1, hand->texturedPolygons.count());
  EXPECT_EQ(1, hand->flexiblePolygons.count());
  EXPECT_EQ(1, hand->texturedTMeshes.count());
}

// The root comes from the reader and not from a record. Its parent id of -1 marks it as the top; a
// body read from a file may not use that value.
TEST_F(ZaModelFileTest, HeaderOnlyGivesTheRootAlone) {
  ZaModel model;
  ASSERT_TRUE(v1::readFixture(model, "header-only.mdl"));
  ASSERT_EQ(1, model.bodies.count());
  EXPECT_EQ("ReferenceSystemZero", model.bodies[0]->name());
  EXPECT_EQ(-1, model.bodies[0]->parentId());
  EXPECT_EQ(0, model.bodies[0]->id());
}

// An overlong line must not spill into the next read. The body ids and the bone that follow the
// muscle's name would come out wrong if the rest of that line were left in the stream.
TEST_F(ZaModelFileTest, LongLinesAreSkippedWhole) {
  ZaModel model;
  ASSERT_TRUE(v1::readFixture(model, "long-lines.mdl"));
  ASSERT_EQ(2, model.bodies.count());
  // The name is 22 + 180 = 202 characters long and is kept whole, unlike the muscle's name below.
  EXPECT_EQ("a_very_long_body_name_" + std::string(180, 'x'),
            model.bodies[1]->name().cStr());
  ZaMuscle *muscle = v1::entry(model.muscles);
  // The name is the first 79 characters after the material id, trimmed.
  EXPECT_EQ("flexor " + std::string(71, 'y'), muscle->name.cStr());
  EXPECT_EQ(2, muscle->bodyIds.count());
  EXPECT_EQ(1, model.bones.count());
}

//===--- The reader's checks and growth -----------------------------------===//

TEST_F(ZaModelFileTest, VersionGates) {
  struct Case {
    const char *file;
    const char *failure; // null when read
  };
  // Each gate is tried from both sides: textured polygons fail at 1.00 and pass at 1.10, meshes
  // fail at 1.10 and pass at 1.20. Textured meshes need the version of meshes, not that of
  // textured polygons.
  const Case cases[] = {
      {"textured-polygon-v100.mdl",
       "The datafile version (1.00) does not supporttextured polygons.  "
       "Support for textured polygons beganwith version 1.10."},
      {"textured-polygon-v110.mdl", nullptr},
      {"mesh-v110.mdl",
       "The datafile version (1.10) does not supporttriangle meshes.  Support "
       "for triangle meshes beganwith version 1.20."},
      {"textured-mesh-v110.mdl",
       "The datafile version (1.10) does not supporttextured triangle meshes. "
       " Support for triangle meshes beganwith version 1.20."},
      {"mesh-v120.mdl", nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    ztStatus.clear();
    ZaModel model;
    bool read = v1::readFixture(model, c.file);
    EXPECT_EQ(c.failure == nullptr, read);
    if (c.failure) {
      EXPECT_EQ(Heads{c.failure}, v1::messageHeads());
    }
  }

  ztStatus.clear();
  ZaModel model;
  // This gate sits inside the material reader, so its message is the innermost of three; the gates
  // above give a single one.
  EXPECT_FALSE(v1::readFixture(model, "texture-v100.mdl"));
  EXPECT_EQ((Heads{"Unable to read first object from file.",
                   "Unable to read material data.",
                   "The data file version (1.00) does not support textures. "
                   "Support for textures began with version 1.10."}),
            v1::messageHeads());
}

// Elements are checked against the bodies read so far, so a body must come before its elements.
// Only a parent may follow its child, because parents are looked up at the end.
TEST_F(ZaModelFileTest, ElementBeforeItsBodyIsRefused) {
  ZaModel model;
  EXPECT_FALSE(v1::readFixture(model, "bone-before-body.mdl"));
  EXPECT_EQ(Heads{"Bone has an unspecified body id (7)."}, v1::messageHeads());
  EXPECT_EQ(0, model.bones.count());
}

// The first record already has id 120, which gives 121 slots counting the root.
TEST_F(ZaModelFileTest, BodyArrayGrowsForTheIdAndIsCutAfterTheHighest) {
  ZaModel model;
  ASSERT_TRUE(v1::readFixture(model, "first-body-120.mdl"));
  ASSERT_EQ(121, model.bodies.count());
  // The gaps stay null, so code that walks the bodies has to test each slot.
  for (int i = 1; i < 120; ++i)
    EXPECT_EQ(nullptr, model.bodies[i]);
  EXPECT_EQ("far", model.bodies[120]->name());
  EXPECT_EQ(model.bodies[0], model.bodies[120]->parent());
}

// Bodies 2 and 3 name each other as parent. Both ids exist, so nothing is wrong until the links
// are made, and then the message names one body of the loop.
TEST_F(ZaModelFileTest, ParentCycleIsRefusedWhenLinking) {
  // Every body is called "b" and every parent "p", so a link can come only from the ids and not
  // from the names.
  auto body = [](int id, int parent) {
    return "X\n b\n " + std::to_string(id) + "\n p\n " +
           std::to_string(parent) + "\n 1 0 0\n 0 1 0\n 0 0 1\n 0 0 0\n";
  };
  ZaModel model;
  EXPECT_FALSE(v1::readText(model, "Kel Graphic Model File\nv1.30\n" +
                                       body(3, 2) + body(2, 3) + body(1, 0)));
  EXPECT_EQ(Heads{"Body 2 has an invalid parent id."}, v1::messageHeads());
}

TEST_F(ZaModelFileTest, BodyWhoseParentIsMissingIsRefused) {
  auto body = [](int id, int parent) {
    return "X\n b\n " + std::to_string(id) + "\n p\n " +
           std::to_string(parent) + "\n 1 0 0\n 0 1 0\n 0 0 1\n 0 0 0\n";
  };
  // The polygon belongs to body 3, whose own parent exists. Only body 2, the one with the bad
  // parent id, may be reported.
  const std::string polygon = "M 1 skin\n0\nF 3 1 3\n0 0 0 -1\n1 0 0 -1\n"
                              "0 1 0 -1\n";
  struct Case {
    const char *name;
    std::string records;
    Heads heads; // empty when the file reads
  };
  // In the third case, body 4 stretches the array over slot 2, so parent id 2 is within range but
  // names an empty slot. With two orphans, both are reported in order of their ids, and body 5
  // comes first only because the newest message leads.
  const std::vector<Case> cases = {
      {"parent later in the file", body(2, 1) + body(1, 0), {}},
      {"no such body, with a child holding geometry",
       body(1, 0) + body(2, 7) + body(3, 2) + polygon,
       {"Body 2 has an invalid parent id."}},
      {"an empty slot below the highest body",
       body(4, 2) + body(1, 0),
       {"Body 4 has an invalid parent id."}},
      {"negative parent id, and a second orphan",
       body(2, -1) + body(5, 40),
       {"Body 5 has an invalid parent id.",
        "Body 2 has an invalid parent id."}},
      // Reading stopped early: its own error stands alone.
      {"a failed record before the parent",
       body(2, 1) + "Q\n",
       {"Unknown object type 'Q'."}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ztStatus.clear();
    ZaModel model;
    // A case succeeds exactly when it expects no messages, so no separate flag is needed.
    EXPECT_EQ(
        c.heads.empty(),
        v1::readText(model, "Kel Graphic Model File\nv1.30\n" + c.records));
    EXPECT_EQ(c.heads, v1::messageHeads());
  }
}

TEST_F(ZaModelFileTest, DuplicateBodyEchoesTheFirstUnlinked) {
  ZaModel model;
  EXPECT_FALSE(v1::readFixture(model, "duplicate-body.mdl"));
  // The echo is written from the stored body and not copied from the file, which is why the
  // parent's name is still a placeholder: links are made only after the last record. It shows the
  // body that was accepted, not the duplicate.
  EXPECT_EQ("Duplicate body id 3.\n"
            "\nThe last successfully read object was:\n"
            "   X\n upper_arm\n 3\n <NOT_YET_ASSIGNED>\n 0\n"
            "(subsequent lines omitted)\n",
            v1::newestText());
  // What was accepted before stays, linked.
  ASSERT_EQ(4, model.bodies.count());
  EXPECT_EQ("upper_arm", model.bodies[3]->name());
  // A bad record ends the reading, but the bodies accepted before it are still linked, unlike
  // after a broken stream.
  EXPECT_EQ(model.bodies[0], model.bodies[3]->parent());
}

// Five lines are the limit whatever the record: here the "M" line and four attributes, for a body
// the lines from "X" to its parent id.
TEST_F(ZaModelFileTest, EchoShowsFiveLinesOfALongRecord) {
  ZaModel model;
  EXPECT_FALSE(v1::readFixture(model, "long-material-then-error.mdl"));
  EXPECT_EQ("Unable to read bone data.\n"
            "\nThe last successfully read object was:\n"
            "M   4  layered\n"
            "1   0.000000   0.000000   0.000000\n"
            "2   0.500000   0.500000   0.500000\n"
            "3   1.000000   1.000000   1.000000\n"
            "4   1.000000   1.000000   1.000000\n"
            "(subsequent lines omitted)\n",
            v1::newestText());
}

TEST_F(ZaModelFileTest, EchoIsEmptyAfterACommentOrV) {
  // Neither record leaves an object to show, so the heading stands with nothing below it. An
  // object from further up must not appear in its place.
  for (const char *file : {"comment-then-error.mdl", "v-record.mdl"}) {
    SCOPED_TRACE(file);
    ztStatus.clear();
    ZaModel model;
    // Keeps the complaint about "V" out of the test output. Each capture has to be closed before
    // the next round starts another.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(v1::readFixture(model, file));
    testing::internal::GetCapturedStderr();
    std::string error = v1::messageHeads()[0];
    EXPECT_EQ(error + "\n\nThe last successfully read object was:\n",
              v1::newestText());
  }
  // The "V" record consumes nothing: its first number is read as a tag.
  EXPECT_EQ("Unknown object type '1'.", v1::messageHeads()[0]);
}

TEST_F(ZaModelFileTest, FailureOfTheFirstRecordHasNoEcho) {
  ZaModel model;
  EXPECT_FALSE(v1::readFixture(model, "first-record-fails.mdl"));
  EXPECT_EQ((Heads{"Unable to read first object from file.",
                   "Unable to read material data.", "Unable to read id."}),
            v1::messageHeads());
  // The text equals its head, so nothing was appended, not even the heading of the echo.
  EXPECT_EQ("Unable to read first object from file.", v1::newestText());
}

// This failure throws away everything read so far, materials included, where a duplicate body
// keeps it. The file version alone survives.
TEST_F(ZaModelFileTest, UndefinedFlex2BodyEmptiesTheModel) {
  ZaModel model;
  EXPECT_FALSE(v1::readFixture(model, "flex2-undefined-body.mdl"));
  EXPECT_EQ("Polygon has a flex2 vertex effect that references an undefined "
            "body. (4)",
            v1::messageHeads()[0]);
  EXPECT_TRUE(model.isEmpty());
  EXPECT_EQ(0, model.materials.count());
  EXPECT_EQ(1.3f, model.fileVersion);
}

// The complaint is about the first vertex that is missing and not about the count, and the
// unfinished polygon must not reach the model.
TEST_F(ZaModelFileTest, HugeCountInATruncatedFileFailsOnItsVertices) {
  ZaModel model;
  EXPECT_FALSE(v1::readFixture(model, "truncated-huge-count.mdl"));
  EXPECT_EQ((Heads{"Unable to read polygon data.", "Unable to read vertex.",
                   "Unable to read x,y and z."}),
            v1::messageHeads());
  EXPECT_EQ(0, model.polygons.count());
}

/// A stream buffer over a text that fails (by throwing, which the stream
/// turns into its bad state) once the text is used up.
class BreakingBuf : public std::stringbuf {
public:
  explicit BreakingBuf(const std::string &text) : std::stringbuf(text) {}

protected:
  int_type underflow() override {
    // The base class goes first because characters may still be left in the string; only a true
    // end is turned into a failure. A plain end of text would look like a complete file, while the
    // exception sets the stream's bad bit.
    int_type c = std::stringbuf::underflow();
    if (c == traits_type::eof())
      throw std::ios_base::failure("device lost");
    return c;
  }
};

TEST_F(ZaModelFileTest, BrokenStreamStopsWithTheArraysCut) {
  // The blank at the very end matters. It ends the bone's last number, so the bone is complete and
  // the break strikes while the next record's type is being looked for.
  BreakingBuf buf("Kel Graphic Model File\nv1.30\n"
                  "X\n arm\n 1\n ReferenceSystemZero\n 0\n"
                  " 1 0 0\n 0 1 0\n 0 0 1\n 0 0 0\n"
                  "M 1 skin\n0\nB 1 1 0 0 0 0 0 1 ");
  std::istream is(&buf);
  ZaModel model;
  EXPECT_FALSE(v1::readStream(model, is));
  EXPECT_EQ(Heads{"Error reading file."}, v1::messageHeads());
  // What was read before the break is kept, with the array cut to the one bone it holds.
  EXPECT_EQ(1, model.bones.count());
  EXPECT_EQ(nullptr, model.bodies[1]->parent()); // not linked
}

//===--- The cancel poll --------------------------------------------------===//

int pollCount = 0;

// The context pointer leads to the test's flag, and returning true asks the reader to stop.
bool countPolls(void *cancel) {
  ++pollCount;
  return *static_cast<bool *>(cancel);
}

TEST_F(ZaModelFileTest, CancelPollEveryFortyRecords) {
  std::string text = "Kel Graphic Model File\nv1.30\n";
  // With 100 records, polls fall due after 40 and 80, which gives the two expected below. A cancel
  // at the first leaves the count at 1.
  for (int i = 1; i <= 100; ++i)
    text += "M " + std::to_string(i) + " m\n0\n";
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel);
    ztStatus.clear();
    pollCount = 0;
    // The hook keeps the address of the loop variable, so it must be removed before that goes out
    // of scope; it would also go on counting for later tests.
    ztSetCancelHook(countPolls, &cancel);
    ZaModel model;
    EXPECT_EQ(!cancel, v1::readText(model, text));
    ztSetCancelHook(nullptr, nullptr);
    if (cancel) {
      EXPECT_EQ(1, pollCount);
      EXPECT_EQ(Heads{"Canceled."}, v1::messageHeads());
      // Canceling discards the materials read up to the poll, so the caller doesn't get half a
      // model.
      EXPECT_TRUE(model.isEmpty());
      EXPECT_EQ(0, model.materials.count());
    } else {
      EXPECT_EQ(2, pollCount);
      EXPECT_EQ(100, model.materials.count());
    }
  }
}

} // namespace
