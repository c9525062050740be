// The top level of the description reader: the header, the items, the
// store tests of each section and the checks after the last item.

#include "ReaderTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Checks how a whole model description is accepted or refused, from the title line to the
// cross-checks that follow the last item. The table tests hand rows of input text and expected
// messages to runCases, which reads each text into a fresh model and compares the message list; an
// empty list means the text must pass in silence. Messages stand newest first, so a failure comes
// before its cause. The remaining tests call readText themselves, because they look at the stored
// records, a cut-off ending or the cancel hook. Status messages are shared state, so they have to
// be emptied between inputs.
struct ParseCase {
  const char *name;
  std::string text; // the whole input
  std::vector<std::string> messages;
};

// A new model for each row keeps names, ids and the id counter of one row from clashing with the
// next. The comparison is an EXPECT, so a failing row does not stop the rows after it, and the
// trace puts the row's name into the failure text.
void runCases(const std::vector<ParseCase> &cases) {
  for (const ParseCase &c : cases) {
    SCOPED_TRACE(c.name);
    // The status outlives the model, so a message left by earlier work would show up in this row's
    // list.
    ztStatus.clear();
    ZaMDModel md;
    readText(md, c.text);
    EXPECT_EQ(takeMessages(), c.messages);
  }
}

// The extra text lands between NAME and PARENT_NAME and must consist of whole lines, each with its
// line feed, as in "ID: 4\n". Without the line feed, PARENT_NAME would run into the last extra
// value.
std::string body(const std::string &name, const std::string &parent,
                 const std::string &extra = "") {
  return "BODY {\nNAME: " + name + "\n" + extra + "PARENT_NAME: " + parent +
         "\nCOORDINATE_SYSTEM {\nTRANSLATION: 0 0 0\nROTATION: 0 0 0 X Y Z\n}\n"
         "}\n";
}

// Rows about items start from a good header, so the messages they expect come from the items
// alone. HeaderChecks spells out its own first lines instead.
std::string withHeader(const std::string &items) { return kHeader + items; }

// Stands above the specific cause in each failing row of HeaderChecks, since the cause is recorded
// before it.
const char kNotValid[] = "File is not a valid Kel Graphic Model File.";

// A title line passes when it is a leading part of the full title, so "Kel Graphic" and even an
// empty line are accepted, while one character more, be it a carriage return, is refused. The line
// of 80 letters fails as unreadable rather than as a wrong type, with the same message as empty
// input. Blank lines and spaces before the version are skipped. The number is compared by value,
// so v2.0 equals v2.00, and is reported with two decimals: v2.5 becomes 2.50.
TEST(ZaMDParse, HeaderChecks) {
  runCases({
      {"leading part of the title", "Kel Graphic\nv2.00\n", {}},
      {"empty title line", "\nv2\n", {}},
      {"version 2.0 after blanks", "Kel Graphic Model File\n  \n v2.0\n", {}},
      {"title with more",
       "Kel Graphic Model File v2\nv2.00\n",
       {kNotValid, "Invalid datafile type."}},
      {"title with carriage return",
       "Kel Graphic Model File\r\nv2.00\r\n",
       {kNotValid, "Invalid datafile type."}},
      {"long title",
       std::string(80, 'K') + "\nv2.00\n",
       {kNotValid, "Unable to read from file."}},
      {"empty input", "", {kNotValid, "Unable to read from file."}},
      {"no version letter",
       "Kel Graphic Model File\n2.00\n",
       {kNotValid, "Version identifier not found."}},
      {"no version identifier",
       "Kel Graphic Model File\n",
       {kNotValid, "Unable to read version identifier."}},
      {"no number",
       "Kel Graphic Model File\nvx\n",
       {kNotValid, "Unable to read datafile version number."}},
      {"version 2.5",
       "Kel Graphic Model File\nv2.5\n",
       {kNotValid, "Unsupported datafile version 2.50. Application supports "
                   "version 2.00."}},
      {"version 1.3",
       "Kel Graphic Model File\nv1.30\n",
       {kNotValid, "Unsupported datafile version 1.30. Application supports "
                   "version 2.00."}},
  });
}

// Keys match in any case but the value EXTERNAL does not: "bodies: EXTERNAL" passes and "BODIES:
// external" fails. END needs its colon, and then ends the reading, so the unknown LIGHTS key
// behind it draws no message. After an INCLUDE a comment or END may still follow, but a body may
// not; the replace call turns the leading BODY into lower case to show that the message quotes the
// key as written. Carriage returns, refused in the title, are accepted in the lines after it.
TEST(ZaMDParse, TopLevelItems) {
  runCases({
      {"comments",
       withHeader("# note\nCOMMENT: x\nCOMMENT {\nanything\n}\n"),
       {}},
      {"lower-case keys",
       withHeader("bodies: EXTERNAL\nCombine_Vertex_Normals: off\n"),
       {}},
      {"external in lower case",
       withHeader("BODIES: external\n"),
       {"Invalid value for BODIES section."}},
      {"external block",
       withHeader("MATERIALS {\nEXTERNAL\n}\n"),
       {"Invalid value for MATERIALS section."}},
      {"boolean",
       withHeader("COMBINE_VERTEX_NORMALS: maybe\n"),
       {"Invalid value for COMBINE_VERTEX_NORMALS.", "Invalid boolean value."}},
      {"unknown key",
       withHeader("LIGHTS: 2\n"),
       {"Unrecognized key word \"LIGHTS\"."}},
      {"bare END", withHeader("END\n"), {"No ':' or '{' following tag 'END'."}},
      {"END stops", withHeader("END:\nLIGHTS: 2\n"), {}},
      {"item after INCLUDE",
       withHeader("INCLUDE {\nFILE_NAME: f\n}\nComment: x\n" +
                  body("a", "GLOBAL").replace(0, 4, "body")),
       {"body cannot occur after an INCLUDE section."}},
      {"carriage returns after the title",
       "Kel Graphic Model File\nv2.00\r\nMATERIAL {\r\nNAME: m\r\n"
       "DIFFUSE {\r\n1 1 1\r\n}\r\n}\r\nVERTICES {\r\nCOORDINATES {\r\n"
       "0 0 0\r\n}\r\n}\r\n",
       {}},
      {"END after INCLUDE",
       withHeader("INCLUDE {\nFILE_NAME: f\n}\nEND:\n"),
       {}},
  });
}

// A parent must be stored before its child, except GLOBAL, which matches in any case. A body
// without ID still takes up a number, one above that of the body before it, starting at 1. So
// after the ids 3 and 2 the next body counts as 3 and clashes with the first; the counter does not
// go on from the highest id. Both ends of the range 1 to 10000000 are allowed: in the last row
// body a passes with 10000000 and b fails with the 10000001 it gets from the counter.
TEST(ZaMDParse, BodyStoreTests) {
  runCases({
      {"no parent",
       withHeader("BODY {\nNAME: a\nCOORDINATE_SYSTEM {\nTRANSLATION: 0 0 0\n"
                  "ROTATION: 0 0 0 X Y Z\n}\n}\n"),
       {"No parent specified for body a."}},
      {"global in any case", withHeader(body("a", "global")), {}},
      {"parent later in the file",
       withHeader(body("b", "a") + body("a", "GLOBAL")),
       {"Body \"b\" specifies an undefined parent body \"a\"."}},
      {"same name",
       withHeader(body("a", "GLOBAL") + body("a", "GLOBAL")),
       {"Multiple bodies have name \"a\"."}},
      {"same id",
       withHeader(body("a", "GLOBAL", "ID: 4\n") + body("b", "a", "ID: 4\n")),
       {"Multiple bodies have id 4."}},
      {"no ids", withHeader(body("a", "GLOBAL") + body("b", "GLOBAL")), {}},
      {"id taken by the counter",
       withHeader(body("a", "GLOBAL") + body("b", "GLOBAL", "ID: 1\n")),
       {"Multiple bodies have id 1."}},
      {"counter runs into an id",
       withHeader(body("a", "GLOBAL", "ID: 3\n") +
                  body("b", "GLOBAL", "ID: 2\n") + body("c", "GLOBAL")),
       {"Multiple bodies have id 3."}},
      {"id zero",
       withHeader(body("a", "GLOBAL", "ID: 0\n")),
       {"Body \"a\" has an id (0) outside the range 1 to 10000000."}},
      {"id too large",
       withHeader(body("a", "GLOBAL", "ID: 10000001\n")),
       {"Body \"a\" has an id (10000001) outside the range 1 to 10000000."}},
      {"counter too large",
       withHeader(body("a", "GLOBAL", "ID: 10000000\n") + body("b", "GLOBAL")),
       {"Body \"b\" has an id (10000001) outside the range 1 to 10000000."}},
  });
}

// The name m is the one group() refers to, so this text has to come before a geometry that uses
// group().
const std::string kMaterial = "MATERIAL {\nNAME: m\n}\n";

// Names body a without defining it. A row that should pass must also supply that body or declare
// BODIES: EXTERNAL.
std::string geometry(const std::string &keys) {
  return "GEOMETRY {\nBODY: a\n" + keys + "}\n";
}

// Names material m, which is looked up as soon as the group is read.
std::string group(const std::string &keys) {
  return "MATERIAL_GROUP {\nMATERIAL: m\n" + keys + "}\n";
}

// Three points make 1 to 3 the valid indices, so 4 is the first one out of range.
const std::string kSet3 = "VERTICES {\nNAME: v\nCOORDINATES {\n0 0 0\n1 0 0\n"
                          "0 1 0\n}\n}\n";

// A material reference is resolved while the geometry is being read, so order matters: a MATERIAL
// or a MATERIALS: EXTERNAL that comes after the geometry is too late. Body names and vertex sets
// are treated differently and may follow the geometry, as ChecksAfterTheLastItem shows.
TEST(ZaMDParse, MaterialStoreTestsAndReferences) {
  runCases({
      {"same material",
       withHeader(kMaterial + kMaterial),
       {"Multiple materials have name \"m\"."}},
      {"material later in the file",
       withHeader(body("a", "GLOBAL") + geometry(group("")) + kMaterial),
       {"Unable to read GEOMETRY section \"a\".",
        "Unable to read MATERIAL_GROUP section \"m\".",
        "Non-existant material 'm' specified in MATERIAL_GROUP section."}},
      {"external materials before the geometry",
       withHeader("MATERIALS: EXTERNAL\n" + body("a", "GLOBAL") +
                  geometry(group("BONES {\n0 0 0 1 0 0\n}\n"))),
       {}},
      {"external materials after the geometry",
       withHeader(body("a", "GLOBAL") + geometry(group("")) +
                  "MATERIALS: EXTERNAL\n"),
       {"Unable to read GEOMETRY section \"a\".",
        "Unable to read MATERIAL_GROUP section \"m\".",
        "Non-existant material 'm' specified in MATERIAL_GROUP section."}},
  });
}

// These references are checked once the whole text is known. A missing vertex set counts only if
// the geometry has a material group, and polygons need a set where bones, which carry their own
// coordinates, do not. Index errors name the element kind and the first bad index: with the three
// points of kSet3, the strip 1 2 3 9 reports 9. A textured corner 0/1 gets as far as this check,
// whereas a zero in POLYGONS is already refused by the section reader. Vertex effects are checked
// against the size of their own set, even when no geometry uses it.
TEST(ZaMDParse, ChecksAfterTheLastItem) {
  // The body that geometry() names; rows leave it out when the missing body is the point or does
  // not matter.
  const std::string a = body("a", "GLOBAL");
  runCases({
      {"undefined body",
       withHeader(kMaterial + geometry("")),
       {"A GEOMETRY section specifies an undefined body name (a)."}},
      {"external bodies", withHeader("BODIES: EXTERNAL\n" + geometry("")), {}},
      {"root body",
       withHeader("GEOMETRY {\nBODY: ReferenceSystemZero\n}\n"),
       {}},
      {"set defined after the geometry",
       withHeader(kMaterial + a +
                  geometry("VERTICES: v\n" + group("POLYGONS {\n1 2 3\n}\n")) +
                  kSet3),
       {}},
      {"set nowhere, no group", withHeader(a + geometry("VERTICES: v\n")), {}},
      {"set nowhere",
       withHeader(kMaterial + a + geometry("VERTICES: v\n" + group(""))),
       {"GEOMETRY for body \"a\" specifies a VERTICES set (v) that does not "
        "exist."}},
      {"bones without a set",
       withHeader(kMaterial + a + geometry(group("BONES {\n0 0 0 1 1 1\n}\n"))),
       {}},
      {"polygons without a set",
       withHeader(kMaterial + a + geometry(group("POLYGONS {\n1 2 3\n}\n"))),
       {"GEOMETRY for body \"a\" holds polygons but specifies no VERTICES "
        "set."}},
      {"index one too large",
       withHeader(kMaterial + a + kSet3 +
                  geometry("VERTICES: v\n" + group("POLYGONS {\n1 2 4\n}\n"))),
       {"Invlalid vertex in GEOMETRY for body a.",
        "A POLYGON references a vertex (4) that does not exist."}},
      {"strip index",
       withHeader(kMaterial + a + kSet3 +
                  geometry("VERTICES: v\n" +
                           group("TRIANGLE_STRIPS {\n1 2 3 9\n}\n"))),
       {"Invlalid vertex in GEOMETRY for body a.",
        "A TRIANGLE_STRIP references a vertex (9) that does not exist."}},
      {"textured vertex below one",
       withHeader(kMaterial + a + kSet3 +
                  geometry("VERTICES: v\nTEXTURE_COORDINATES {\n0 0\n}\n" +
                           group("TEXTURED_POLYGONS {\n1/1 0/1 2/1 3/1\n}\n"))),
       {"Invlalid vertex in GEOMETRY for body a.",
        "A TEXTURED_POLYGON references a vertex (0) that does not exist."}},
      {"texture index",
       withHeader(
           kMaterial + a + kSet3 +
           geometry("VERTICES: v\nTEXTURE_COORDINATES {\n0 0\n1 1\n}\n" +
                    group("TEXTURED_TRIANGLE_STRIPS {\n1/1 2/2 3/3\n}\n"))),
       {"Invlalid vertex in GEOMETRY for body a.",
        "A TEXTURED_TRIANGLE_STRIP references a texture coordinate (3) that "
        "does not exist."}},
      {"flex index",
       withHeader("VERTICES {\nNAME: v\nCOORDINATES {\n0 0 0\n}\nEFFECTS {\n"
                  "FLEX {\nBODY: a\nWEIGHTS {\n1 1\n0.5 2\n}\n}\n}\n}\n"),
       {"Invalid vertex in EFFECTS of VERTICES set v.",
        "A FLEX effect references a vertex (2) that does not exist."}},
      {"blend index",
       withHeader("VERTICES {\nCOORDINATES {\n0 0 0\n}\nEFFECTS {\n"
                  "BLEND {\nSLIDER_GROUP: g\nSLIDER_NAME: s\nVECTORS {\n"
                  "1 0 0 7\n}\n}\n}\n}\n"),
       {"Invalid vertex in EFFECTS of a VERTICES set without NAME.",
        "A BLEND effect references a vertex (7) that does not exist."}},
      {"blend slider",
       withHeader("SLIDER_GROUP {\nNAME: g\nSLIDERS {\nsmile\n}\n}\n"
                  "VERTICES {\nCOORDINATES {\n0 0 0\n}\nEFFECTS {\n"
                  "BLEND {\nSLIDER_GROUP: g\nSLIDER_NAME: frown\n}\n}\n}\n"),
       {"Invalid slider name 'frown' used in the blend effects."}},
      {"blend slider group",
       withHeader("VERTICES {\nCOORDINATES {\n0 0 0\n}\nEFFECTS {\n"
                  "BLEND {\nSLIDER_GROUP: g\nSLIDER_NAME: smile\n}\n}\n}\n"),
       {"Invalid slider group 'g' used in the blend effects."}},
  });
}

// A header with nothing behind it is a valid, empty description. The second text ends inside its
// END line, without a line feed, and must still store what came before.
TEST(ZaMDParse, EmptyDescriptionAndRecordsInOrder) {
  ZaMDModel empty;
  readText(empty, kHeader);
  EXPECT_EQ(takeMessages(), std::vector<std::string>());
  EXPECT_TRUE(empty.isEmpty());

  ZaMDModel md;
  readText(md, withHeader(body("a", "GLOBAL", "ID: 7\n") + body("b", "a") +
                          "COMBINE_VERTEX_NORMALS: no\n" + kMaterial +
                          "# the last item has no line feed\nEND: x"));
  EXPECT_EQ(takeMessages(), std::vector<std::string>());
  EXPECT_FALSE(md.combineVertexNormals);
  EXPECT_EQ(md.bodies.count(), 2);
  EXPECT_EQ(md.materials.count(), 1);
  // Stops the test here if the body is missing, because the next line dereferences the result.
  ASSERT_NE(md.findBody(ZtStr("a")), nullptr);
  EXPECT_EQ(*md.findBody(ZtStr("a"))->id.value(), 7);
  // The number that a body without ID uses up in the duplicate check is not written into its
  // record, so the id stays null.
  EXPECT_TRUE(md.findBody(ZtStr("b"))->id.isNull());
}

// The closing brace is the last character of the input, so the end of the text has to finish the
// item just as a line feed would.
TEST(ZaMDParse, ALastItemWithoutLineFeedIsRead) {
  ZaMDModel md;
  readText(md, withHeader("MATERIAL {\nNAME: m\n}"));
  EXPECT_EQ(takeMessages(), std::vector<std::string>());
  EXPECT_EQ(md.materials.count(), 1);
}

// Material n fails on its ALPHA value. The count of 1 shows that m, stored earlier, survives, that
// the half-read n is not added, and that reading does not go on to o.
TEST(ZaMDParse, AFailedItemKeepsTheRecordsBeforeIt) {
  ZaMDModel md;
  readText(md, withHeader(kMaterial + "MATERIAL {\nNAME: n\nALPHA: x\n}\n" +
                          "MATERIAL {\nNAME: o\n}\n"));
  EXPECT_TRUE(ztStatus.hasError());
  // Drops the pending error so that it cannot fail a later test.
  ztStatus.clear();
  EXPECT_EQ(md.materials.count(), 1);
}

// Kept at file scope so that both the hook and the test can reach it; the hook's own argument
// stays unused.
int polls = 0;
// Answers true, which asks for a cancel, on the second call and not on the first. This shows that
// reading goes on after a poll that is answered with false.
bool countPolls(void *) {
  ++polls;
  return polls == 2;
}

// A hundred items are enough for a second poll at an interval of forty, and the hook cancels
// there. Comments serve as items because they leave no record and no message, so "Canceled." must
// be the whole list.
TEST(ZaMDParse, EveryFortiethItemPollsForCancel) {
  ztStatus.clear();
  ztSetCancelHook(countPolls, nullptr);
  std::string items;
  for (int i = 0; i < 100; ++i)
    items += "COMMENT: " + std::to_string(i) + "\n";
  ZaMDModel md;
  readText(md, withHeader(items));
  // Removed before the checks, so that no later test polls this hook and is canceled by it.
  ztSetCancelHook(nullptr, nullptr);
  EXPECT_EQ(polls, 2);
  EXPECT_EQ(takeMessages(), std::vector<std::string>{"Canceled."});
}

} // namespace
