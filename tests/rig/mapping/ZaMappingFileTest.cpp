// The mapping file: the two header checks, every message of the reader
// (tests/data/rig/mapping/mapping-failures.txt), what the reader accepts,
// the writer's text, reading and writing by path (plain and compressed)
// and include resolution with its refusals.

#include "MappingTestSupport.h"

#include "tool/ToolRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

namespace {

// Mapping text is read from streams and from files, written back and compared, with ztStatus
// holding the messages of each step, newest first. Text begins with two header lines, then come
// the variable count, the body map count, the body maps and the named items. Reading by path can
// also resolve INCLUDE items, which merges the other files into the mapping with shifted body and
// variable ids. A test that makes several attempts clears ztStatus in between, since the lists are
// compared as a whole.
const std::string kHead = "Kel Graphic Mapping File\nv1.0\n";

// Each test gets a new fixture object, and with it a sandbox of its own and an empty message list.
class ZaMappingFile : public ::testing::Test {
protected:
  void SetUp() override { ztStatus.clear(); }

  /// Reads text as a mapping stream, includes unresolved.
  ZaUnlockedMapping readText(const std::string &text) {
    ZaUnlockedMapping m;
    std::istringstream in(text);
    // The result of the read is not looked at, so callers get the mapping as a failed read leaves
    // it and judge by messages().
    m.read(in, false);
    return m;
  }

  static std::string writtenText(const ZaUnlockedMapping &m) {
    std::ostringstream out;
    m.write(out);
    return out.str();
  }

  void writeTextFile(const std::string &name, const std::string &text) {
    // The stream is closed at the end of the statement, so the file is complete before anything
    // reads it.
    std::ofstream(box.root + "/" + name, std::ios::binary) << text;
  }

  std::string path(const std::string &name) const {
    return box.root + "/" + name;
  }

  ToolSandbox box;
};

//===--- Headers ----------------------------------------------------------===//

TEST_F(ZaMappingFile, HeaderChecks) {
  struct Case {
    std::string text;
    const char *failure; // null when accepted
  };
  // The first line need only begin with the header id. Of the version, the letter is not checked
  // but the major number must be 1, so v1.9 and x1.5 pass while v0.9 and v2 do not. A blank before
  // the letter is refused, and so is a header that ends before the version line.
  const Case cases[] = {
      {kHead, nullptr},
      {"Kel Graphic Mapping File with more\nv1.9\n", nullptr},
      {"Kel Graphic Mapping File\nx1.5\n", nullptr},
      {"Kel Graphic Mapping\nv1.0\n", "Invalid datafile header id."},
      {"Kel Graphic Mapping File\n v1.0\n",
       "Unable to read datafile version number."},
      {"Kel Graphic Mapping File\nv0.9\n",
       "Unsupported datafile version 0.90.  Application uses version 1.00."},
      {"Kel Graphic Mapping File\nv2\n",
       "Unsupported datafile version 2.00.  Application uses version 1.00."},
      {"", "Error reading file."},
      {"Kel Graphic Mapping File", "Error reading file."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    ztStatus.clear();
    std::istringstream in(c.text);
    EXPECT_EQ(ZaUnlockedMapping::checkHeader(in), c.failure == nullptr);
    const std::vector<std::string> want =
        c.failure ? std::vector<std::string>{c.failure}
                  : std::vector<std::string>{};
    EXPECT_EQ(messages(), want);

    ztStatus.clear();
    // The added 1 takes in the string's terminating zero, so the buffer is not empty even for the
    // empty text, a size that some C libraries refuse. Mode "r" never writes, which makes the cast
    // harmless.
    std::FILE *file =
        fmemopen(const_cast<char *>(c.text.data()), c.text.size() + 1, "r");
    EXPECT_EQ(ZaUnlockedMapping::checkHeaderOfFile(file), c.failure == nullptr);
    // The check leaves the stream open, so closing it is up to the caller.
    std::fclose(file);
  }
}

TEST_F(ZaMappingFile, HeaderCheckOfAFileByPath) {
  writeTextFile("good.map", kHead + "0\n0\n");
  writeTextFile("bad.map", "Kel Graphic Model File\nv2.0\n");
  EXPECT_TRUE(ZaUnlockedMapping::checkHeaderOfFile(path("good.map").c_str()));
  EXPECT_EQ(messages(), std::vector<std::string>{});
  EXPECT_FALSE(ZaUnlockedMapping::checkHeaderOfFile(path("bad.map").c_str()));
  // Messages run from the outermost step to the cause.
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Invalid datafile.",
                                      "Unable to validate datafile header.",
                                      "Invalid datafile header id."}));
  ztStatus.clear();
  EXPECT_FALSE(ZaUnlockedMapping::checkHeaderOfFile(path("none.map").c_str()));
  EXPECT_EQ(messages(), std::vector<std::string>{"Unable to open file '" +
                                                 path("none.map") + "'."});
}

//===--- Reading ----------------------------------------------------------===//

TEST_F(ZaMappingFile, EveryFailureHasItsMessages) {
  const std::vector<FailureCase> cases = failureCases("mapping-failures.txt");
  // A missing fixture yields no cases, and the loop would then pass without a check.
  ASSERT_GE(cases.size(), 27u);
  for (const FailureCase &c : cases) {
    SCOPED_TRACE(c.name);
    ztStatus.clear();
    readText(c.text);
    EXPECT_EQ(messages(), c.messages);
  }
}

TEST_F(ZaMappingFile, FailuresKeepWhatWasRead) {
  ZaUnlockedMapping m;
  std::istringstream failed;
  failed.setstate(std::ios::failbit);
  // The preset count shows that a stream that has already failed is turned down before the mapping
  // is reset.
  m.numSysVars = 4;
  m.read(failed, false);
  EXPECT_EQ(messages(), std::vector<std::string>{"Unable to open file."});
  EXPECT_EQ(m.numSysVars, 4);

  // Two body maps for body 4: the first stays.
  m = readText(kHead + "3\n2\n4 1 2 3 4 5 6 1 0 0 0 0 0\n"
                       "4 1 2 3 4 5 6 2 0 0 0 0 0\n");
  // The file announces two body maps, but the duplicate is dropped.
  ASSERT_EQ(m.bodyMaps.count(), 1);
  EXPECT_EQ(m.byBodyId(4)->simpleTxSysVar(), 1);
  // A body map that fails empties the mapping.
  m = readText(kHead + "3\n2\n4 1 2 3 4 5 6 1 0 0 0 0 0\n5 1\n");
  // The valid map of body 4 goes too, so a caller never sees half of the body maps.
  EXPECT_EQ(m.bodyMaps.count(), 0);
}

TEST_F(ZaMappingFile, WhatTheReaderAccepts) {
  // The text gathers unusual but accepted forms: an item on one line and as a block, keys in lower
  // case, a slider given twice, a very long name, and text after END.
  const std::string text =
      kHead +
      "3\n0\n"
      "MATERIAL_TEXTURE_INDEX_MAPS: 4 5\n"
      "MATERIAL_TEXTURE_INDEX_MAPS {\n  6 7\n  8\n}\n"
      "BLEND_EFFECT_MAP {\n  slider_group: face\n"
      "  SLIDERS {\n    smile 2\n    smile 2\n    " +
      std::string(100, 'w') +
      " 9\n  }\n"
      "  SLIDERS {\n    frown 1\n  }\n}\n"
      "INCLUDE {\n  file_name: sub.map\n  BODY_ID_OFFSET: 5\n}\n"
      "END:\nnot a mapping item\n";
  std::istringstream in(text);
  ZaUnlockedMapping m;
  m.read(in, false);
  // Variable 9 is beyond the stated count of 3, so the count is raised to 9. That is a warning and
  // not an error.
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "Mapping file specifies 3 variables, but actually "
                            "uses 9 variables."});
  EXPECT_FALSE(ztStatus.hasError());
  EXPECT_EQ(m.numSysVars, 9);
  ASSERT_EQ(m.textureIndexMaps.count(), 2); // the lone 8 is dropped
  EXPECT_EQ(static_cast<ZaUnlockedMapping::TextureIndexMap *>(
                m.textureIndexMaps.nodeAt(1)->data)
                ->materialId,
            6);
  // Each SLIDERS block makes a group of its own, even under the same name.
  ASSERT_EQ(m.sliderGroups.count(), 2);
  const ZaUnlockedMapping::SliderGroup *face = m.findSliderGroup("face");
  // findSliderGroup gives the first group of that name. Its repeated smile counts once, which
  // leaves smile and the long name.
  ASSERT_EQ(face->sliders.count(), 2);
  EXPECT_EQ(face->sliders[1].name, std::string(100, 'w').c_str());
  // The lookup goes on to later groups of the same name: frown is in the second one.
  EXPECT_EQ(m.sliderSysVar("face", "frown"), 1);
  ASSERT_EQ(m.includes.count(), 1);
  // The include list stores pointers in its cells, hence the extra dereference. The cells of
  // textureIndexMaps hold the entries themselves.
  const auto *include =
      *static_cast<ZaUnlockedMapping::Include **>(m.includes.nodeAt(0)->data);
  EXPECT_EQ(include->fileName, "sub.map");
  EXPECT_EQ(include->bodyIdOffset, 5);
  // -1 stands for an offset that the file does not give.
  EXPECT_EQ(include->sysVarIdOffset, -1);
  std::string rest;
  // Reading stops right after the END line, so the caller can go on with the rest of the stream.
  std::getline(in, rest);
  EXPECT_EQ(rest, "not a mapping item");
}

//===--- Writing ----------------------------------------------------------===//

TEST_F(ZaMappingFile, WriterText) {
  // The code line has rx before tx, and both are mapped, so normalising gives 4 1 2 3 6 5. The
  // entries are still written by code: 1 for tx, two zeros, the combination of rx, two zeros.
  ZaUnlockedMapping m =
      readText(kHead + "4\n1\n3 6 5 4 3 2 1 1 0 0 -2 0.25 2 -1.5 0 0\n"
                       "MATERIAL_TEXTURE_INDEX_MAPS: 4 2\n"
                       "BLEND_EFFECT_MAP {\n  SLIDER_GROUP: face\n"
                       "  SLIDERS {\n    smile 1\n    frown 2\n  }\n}\n");
  ztStatus.clear(); // the count's warning
  // A slider on variable 0 is unmapped and is left out of the written text.
  m.findSliderGroup("face")->sliders[1].sysVarId = 0;
  m.numSysVars = 11; // the stored count is written as it stands
  // A variable offset of -1 gets no line, while a body offset is written even when it is 0.
  m.addInclude("sub.map", 3, -1);
  m.addInclude("$KEL_DATA_DIR/other.map", 0, 6);
  const std::string dataDir = box.root + "/data";
  setenv("KEL_DATA_DIR", dataDir.c_str(), 1);
  // A path below the data directory is written with $KEL_DATA_DIR in its place, so the file does
  // not depend on where the directory lies. This needs the variable to be set when the mapping is
  // written.
  m.addInclude((dataDir + "/motion/third.map").c_str(), 0, -1);
  EXPECT_EQ(writtenText(m), kHead + "11\n1\n"
                                    "3\n4 1 2 3 6 5\n1\n0\n0\n"
                                    "-2 0.25 2 -1.5 \n0\n0\n"
                                    "MATERIAL_TEXTURE_INDEX_MAPS {\n  4 2\n}\n"
                                    "BLEND_EFFECT_MAP {\n"
                                    "  SLIDER_GROUP: face\n"
                                    "  SLIDERS {\n    smile 1\n  }\n}\n"
                                    "INCLUDE {\n  FILE_NAME: sub.map\n"
                                    "  BODY_ID_OFFSET: 3\n}\n"
                                    "INCLUDE {\n"
                                    "  FILE_NAME: $KEL_DATA_DIR/other.map\n"
                                    "  BODY_ID_OFFSET: 0\n"
                                    "  SYSTEM_VARIABLE_ID_OFFSET: 6\n}\n"
                                    "INCLUDE {\n"
                                    "  FILE_NAME: $KEL_DATA_DIR/motion/"
                                    "third.map\n"
                                    "  BODY_ID_OFFSET: 0\n}\n");
  EXPECT_EQ(messages(), std::vector<std::string>{});
  // The environment belongs to the whole process and would carry over into later tests.
  unsetenv("KEL_DATA_DIR");
}

TEST_F(ZaMappingFile, WriterRefusesValuesThatDoNotReadBack) {
  struct Case {
    const char *name;
    void (*edit)(ZaUnlockedMapping &);
    std::string message;
  };
  // Each edit puts one value into an empty mapping that the text format cannot carry. A blank ends
  // a slider name, so "big smile 2" would not come back as one slider, and a leading "}" would
  // read as the end of the block.
  const Case cases[] = {
      {"a slider group name with a blank",
       [](ZaUnlockedMapping &m) {
         // Appending to the list directly bypasses the reader, so the writer is the one that has
         // to refuse the value.
         m.sliderGroups.append({"my face", {}});
       },
       "Slider group names cannot contain spaces."},
      {"a slider group name with a line break",
       [](ZaUnlockedMapping &m) {
         m.sliderGroups.append({"a\nb", {}});
       },
       "Value of SLIDER_GROUP holds a line break."},
      {"a slider name with a blank",
       [](ZaUnlockedMapping &m) {
         ZaUnlockedMapping::SliderGroup g{"face", {}};
         g.sliders.resize(1);
         g.sliders[0] = {"big smile", 2};
         m.sliderGroups.append(g);
       },
       "Slider names cannot contain spaces."},
      {"a slider name that begins a comment",
       [](ZaUnlockedMapping &m) {
         ZaUnlockedMapping::SliderGroup g{"face", {}};
         g.sliders.resize(1);
         g.sliders[0] = {"#smile", 2};
         m.sliderGroups.append(g);
       },
       "Slider names cannot begin with '#' or '}'."},
      {"a slider group name ending in a backslash",
       [](ZaUnlockedMapping &m) {
         m.sliderGroups.append({"face\\", {}});
       },
       "Value of SLIDER_GROUP ends in a backslash."},
      {"a file name with a line break",
       [](ZaUnlockedMapping &m) { m.addInclude("a\nb.map", 0, -1); },
       "Value of FILE_NAME holds a line break."},
      {"a texture index map on material 0",
       [](ZaUnlockedMapping &m) {
         m.textureIndexMaps.append({0, 1});
       },
       "Invalid material id '0' specified."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ztStatus.clear();
    ZaUnlockedMapping m;
    c.edit(m);
    writtenText(m);
    // One bad value gives exactly one message.
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
  }
}

//===--- Files ------------------------------------------------------------===//

TEST_F(ZaMappingFile, WriteAndReadByPathPlainAndCompressed) {
  ZaUnlockedMapping m = readText(kHead + "2\n1\n1 1 2 3 4 5 6 1 2 0 0 0 0\n");
  // The ending of the name selects the format on writing.
  for (const char *name : {"out.map", "out.map.gz", "out.map.Z"}) {
    SCOPED_TRACE(name);
    ztStatus.clear();
    m.writeFile(path(name).c_str());
    EXPECT_EQ(messages(), std::vector<std::string>{});
    ZaUnlockedMapping back;
    EXPECT_TRUE(back.readFile(path(name).c_str(), true));
    EXPECT_EQ(back, m);
  }
  // The plain file holds the very text that write gives for a stream, while the .gz file must
  // differ from it.
  EXPECT_EQ(fileText(path("out.map")), writtenText(m));
  EXPECT_NE(fileText(path("out.map.gz")), writtenText(m));
}

TEST_F(ZaMappingFile, FailedWritesLeaveTheOldFile) {
  writeTextFile("old.map", "old text");
  ZaUnlockedMapping bad; // a body map without transforms is refused
  auto *empty = new ZaUnlockedBodyMap;
  empty->bodyId = 1;
  // The mapping takes over the body map, so the test does not delete it.
  bad.addBodyMap(empty);
  ztStatus.clear();
  bad.writeFile(path("old.map").c_str());
  // The newest message is the outermost one and names the target file.
  EXPECT_EQ(messages().front(), "Unable to write '" + path("old.map") + "'.");
  // The old text survives, so a refused mapping must never reach the target file.
  EXPECT_EQ(fileText(path("old.map")), "old text");

  ztStatus.clear();
  ZaUnlockedMapping fine;
  // An empty mapping can be written, so the missing directory is the one cause of failure here.
  fine.writeFile(path("no/such/dir/out.map").c_str());
  EXPECT_TRUE(ztStatus.hasError());
  EXPECT_FALSE(fileExists(path("no/such/dir/out.map")));
}

TEST_F(ZaMappingFile, ReadFileMessages) {
  ZaUnlockedMapping m;
  EXPECT_FALSE(m.readFile(path("none.map").c_str(), true));
  EXPECT_EQ(messages(), (std::vector<std::string>{"Unable to open \"" +
                                                      path("none.map") + "\".",
                                                  "File does not exist."}));
  writeTextFile("bad.map", kHead + "x\n");
  ztStatus.clear();
  EXPECT_FALSE(m.readFile(path("bad.map").c_str(), true));
  // The inner message carries a line feed of its own, which is part of the comparison.
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Unable to read file '" + path("bad.map") + "'.",
                            "Error reading number of variables\n"}));
}

//===--- Includes ---------------------------------------------------------===//

std::string includeItem(const std::string &file, const std::string &more = "") {
  // The extra text goes in just before the closing brace, so it must consist of whole lines that
  // end in a line feed.
  return "INCLUDE {\n  FILE_NAME: " + file + "\n" + more + "}\n";
}

TEST_F(ZaMappingFile, IncludesAreMerged) {
  writeTextFile("sub.map",
                kHead +
                    "2\n2\n1 1 2 3 4 5 6 1 0 0 0 0 0\n"
                    "2 1 2 3 4 5 6 2 0 0 0 0 0\n"
                    "BLEND_EFFECT_MAP {\n  SLIDER_GROUP: s\n"
                    "  SLIDERS {\n    x 1\n  }\n}\n" +
                    includeItem(path("subsub.map"), "  BODY_ID_OFFSET: 2\n"));
  // In sub.map this body becomes 1 + 2 = 3, and its variable 1 follows the two there as 2 + 1 = 3.
  writeTextFile("subsub.map", kHead + "1\n1\n1 1 2 3 4 5 6 0 1 0 0 0 0\n");
  writeTextFile("main.map",
                kHead + "3\n1\n1 1 2 3 4 5 6 3 0 0 0 0 0\n" +
                    includeItem(path("sub.map"), "  BODY_ID_OFFSET: 10\n"));
  ZaUnlockedMapping m;
  // The message is evaluated only if the assertion fails, so indexing the list does no harm when
  // it is empty.
  ASSERT_TRUE(m.readFile(path("main.map").c_str(), true)) << messages()[0];
  ZtArray<int> ids;
  m.bodyIds(ids);
  // sub.map resolved its own include first: its bodies 1, 2 and 3.
  EXPECT_EQ(intsOf(ids), (std::vector<int>{1, 11, 12, 13}));
  // Without a variable offset the included variables follow those of main.map: 1 becomes 3 + 1 =
  // 4, and the 3 that came from subsub.map becomes 6.
  EXPECT_EQ(m.byBodyId(11)->simpleTxSysVar(), 4);
  EXPECT_EQ(m.byBodyId(13)->simpleTySysVar(), 6);
  EXPECT_EQ(m.numSysVars, 6);
  // Resolved includes are removed, so writing the result does not merge them a second time.
  EXPECT_EQ(m.includes.count(), 0);
  // Merging does not bring over the slider group of sub.map.
  EXPECT_EQ(m.sliderGroups.count(), 0);

  ZaUnlockedMapping kept;
  ASSERT_TRUE(kept.readFile(path("main.map").c_str(), false));
  EXPECT_EQ(kept.includes.count(), 1);
  EXPECT_EQ(kept.bodyMaps.count(), 1);
}

TEST_F(ZaMappingFile, IncludeRefusals) {
  // The pipe has no writer, so it must be refused by its file type, as opening it for reading
  // would normally block.
  ASSERT_EQ(::mkfifo(path("fifo.map").c_str(), 0600), 0);
  writeTextFile("self.map", kHead + "0\n0\n" + includeItem(path("self.map")));
  // These two include each other, so the loop closes only at the second level, when a.map comes up
  // again.
  writeTextFile("a.map", kHead + "0\n0\n" + includeItem(path("b.map")));
  writeTextFile("b.map", kHead + "0\n0\n" + includeItem(path("a.map")));
  writeTextFile("fifo-user.map",
                kHead + "0\n0\n" + includeItem(path("fifo.map")));
  writeTextFile("missing.map", kHead + "0\n1\n1 1 2 3 4 5 6 0 0 0 0 0 0\n" +
                                   includeItem(path("none.map")));
  // The chain puts 34 levels below deep0.map, two more than are allowed.
  for (int i = 0; i < 34; ++i)
    writeTextFile(
        "deep" + std::to_string(i) + ".map",
        kHead + "0\n0\n" +
            includeItem(path("deep" + std::to_string(i + 1) + ".map")));
  writeTextFile("deep34.map", kHead + "0\n0\n");
  struct Case {
    const char *file;
    std::string cause; // the message below "Unable to include sub-mapping."
  };
  const Case cases[] = {
      {"self.map", "Mapping file '" + path("self.map") + "' includes itself."},
      {"a.map", "Mapping file '" + path("a.map") + "' includes itself."},
      {"fifo-user.map",
       "Included file '" + path("fifo.map") + "' is not a regular file."},
      {"deep0.map", "INCLUDE items are nested more than 32 levels deep."},
      {"missing.map", "Unable to open \"" + path("none.map") + "\"."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    ztStatus.clear();
    ZaUnlockedMapping m;
    EXPECT_FALSE(m.readFile(path(c.file).c_str(), true));
    const std::vector<std::string> got = messages();
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[0], "Unable to read file '" + path(c.file) + "'.");
    EXPECT_EQ(got[1], "Unable to include sub-mapping.");
    // The cause is searched for in the whole list because its place depends on how deep the
    // failing include lies.
    EXPECT_NE(std::find(got.begin(), got.end(), c.cause), got.end());
    // The including mapping keeps its body maps and include entries.
    EXPECT_EQ(m.includes.count(), 1);
  }
}

} // namespace
