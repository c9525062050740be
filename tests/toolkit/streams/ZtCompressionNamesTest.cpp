/*
 * Tests of the functions that recognise and strip compression suffixes and that find a compressed
 * file when the plain name is missing. The first two tests work on names alone; the others create
 * files in a temporary directory and watch the result change. Two of the functions also fill an
 * optional output argument, which is preset to a marker so that an untouched argument shows.
 */
#include "toolkit/streams/ZtCompressionNames.h"

#include "../system/SystemTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

namespace {

// Keeps a null string apart from an empty one, which EXPECT_EQ on plain text would not show.
std::string show(const ZtStr &s) { return s.isNull() ? "<null>" : s.cStr(); }

TEST(ZtCompressionNamesTest, CompressionKind) {
  struct {
    const char *name, *kind;
  } cases[] = {
      {"x.Z", "Z"},           {"model.gz", "gz"}, {"a.jpeg", "jpeg"},
      {".Z", "<none>"},       {".gz", "<none>"},  {".jpeg", "<none>"},
      {"X.GZ", "<none>"},     {"x.z", "<none>"},  {"x.jpg", "<none>"},
      {"a.gz.txt", "<none>"}, {"ab.Z", "Z"},      {"", "<none>"},
  };
  for (const auto &c : cases) {
    ZtStr kind("<none>");
    bool found = compressionKind(c.name, &kind);
    EXPECT_EQ(found, std::string(c.kind) != "<none>") << c.name;
    EXPECT_EQ(show(kind), c.kind) << c.name;
  }
  EXPECT_TRUE(compressionKind("x.gz"));
  EXPECT_FALSE(compressionKind(ZtStr()));
}

TEST(ZtCompressionNamesTest, StripCompressionSuffix) {
  struct {
    const char *name, *stripped, *suffix;
  } cases[] = {
      {"model.gz", "model", ".gz"}, {"model.Z", "model", ".Z"},
      {".gz", "", ".gz"},           {"a.jpeg", "a.jpeg", "<null>"},
      {"model", "model", "<null>"}, {"ab", "ab", "<untouched>"},
      {"a.Z", "a", ".Z"},
  };
  for (const auto &c : cases) {
    // "model" has no suffix and sets the argument to null, while the two-character "ab" leaves it
    // alone. ".gz" is stripped to an empty name although compressionKind finds no kind in it.
    ZtStr suffix("<untouched>");
    EXPECT_EQ(show(stripCompressionSuffix(c.name, &suffix)), c.stripped);
    EXPECT_EQ(show(suffix), c.suffix) << c.name;
  }
}

TEST(ZtCompressionNamesTest, MissingNamesAreRetriedWithGzThenZ) {
  lwtest::TempDir dir;
  std::string m = dir.file("m");
  EXPECT_EQ(show(resolveCompressedName(m.c_str())), m);
  lwtest::writeFile(m + ".Z", "z");
  EXPECT_EQ(show(resolveCompressedName(m.c_str())), m + ".Z");
  lwtest::writeFile(m + ".gz", "g");
  EXPECT_EQ(show(resolveCompressedName(m.c_str())), m + ".gz");
  lwtest::writeFile(m, "plain");
  EXPECT_EQ(show(resolveCompressedName(m.c_str())), m);
  // A .jpeg file is not tried for a missing name, so "j" comes back unchanged.
  lwtest::writeFile(dir.file("j.jpeg"), "j");
  EXPECT_EQ(show(resolveCompressedName(dir.file("j").c_str())), dir.file("j"));
  EXPECT_EQ(show(resolveCompressedName((m + ".gz.gz").c_str())), m + ".gz.gz");
}

TEST(ZtCompressionNamesTest, ReadableCheckAndModificationTimeFollowTheRetry) {
  lwtest::TempDir dir;
  ztStatus.clear();
  std::string m = dir.file("m");
  EXPECT_FALSE(checkReadableResolved(m.c_str()));
  EXPECT_EQ(lwtest::takeMessages(),
            (std::vector<std::string>{"File does not exist.",
                                      "Unable to open \"" + m + "\"."}));
  EXPECT_EQ(modificationTime(m.c_str(), true), 0);

  lwtest::writeFile(m + ".gz", "g");
  // The first value is the access time and the second the modification time; they differ so that a
  // mix-up would show.
  struct utimbuf times = {1000000000, 1234567890};
  ASSERT_EQ(::utime((m + ".gz").c_str(), &times), 0);
  EXPECT_TRUE(checkReadableResolved(m.c_str()));
  EXPECT_EQ(modificationTime(m.c_str(), true), 1234567890);
  // Without the retry the missing "m" is looked up as it stands, which gives 0.
  EXPECT_EQ(modificationTime(m.c_str(), false), 0);
  EXPECT_EQ(modificationTime((m + ".gz").c_str(), false), 1234567890);
  EXPECT_TRUE(lwtest::messages().empty());
}

} // namespace
