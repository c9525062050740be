/*
 * Tests the functions that take paths apart, join them and make them absolute, mostly as tables of
 * input and expected text. These work on the text alone, so the paths in the tables need not
 * exist. Results pass through show, which keeps a null string distinct from an empty one.
 */
#include "toolkit/system/ZtPath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// The text of a result, with "<null>" for the null string.
std::string show(const ZtStr &s) { return s.isNull() ? "<null>" : s.cStr(); }

struct PathCase {
  const char *path;
  const char *expected; // "<null>" for the null string
};

TEST(ZtPathTest, DirName) {
  // Trailing separators are dropped before the split, so "/a/b/" gives "/a". A backslash separates
  // only in a path without a slash: "a\b\c" gives "a\b", but "x/y\z" gives "x".
  const PathCase cases[] = {
      {"/a/b", "/a"},  {"/a/b/", "/a"},     {"/a", "/"},     {"a/b", "a"},
      {"a", "<null>"}, {"a/", "<null>"},    {"", "<null>"},  {"/", "<null>"},
      {"//", "/"},     {"a\\b\\c", "a\\b"}, {"a\\b\\", "a"}, {"x/y\\z", "x"},
  };
  for (const PathCase &c : cases)
    EXPECT_EQ(show(dirName(c.path)), c.expected) << c.path;
  EXPECT_TRUE(dirName(nullptr).isNull());
}

TEST(ZtPathTest, BaseName) {
  // A trailing slash is dropped when another slash comes before the name ("/a/b/" gives "b"), but
  // "b/" comes back unchanged.
  const PathCase cases[] = {
      {"/a/b/", "b"}, {"/a/b", "b"},  {"a\\b", "b"},
      {"b/", "b/"},   {"//", ""},     {"b", "b"},
      {"/", "/"},     {"", "<null>"}, {"a/b\\c", "b\\c"},
  };
  for (const PathCase &c : cases)
    EXPECT_EQ(show(baseName(c.path)), c.expected) << c.path;
  EXPECT_TRUE(baseName(nullptr).isNull());
}

TEST(ZtPathTest, SplitPath) {
  // The extension starts after the last dot, so "b.c.d" splits into "b.c" and "d". A null
  // extension means there is no dot, an empty one that the name ends in a dot.
  struct {
    const char *path, *dir, *base, *ext;
  } cases[] = {
      {"/a/b.c.d", "/a", "b.c", "d"},   {"/x/.profile", "/x", "", "profile"},
      {"a", "<null>", "a", "<null>"},   {"/a", "/", "a", "<null>"},
      {"dir/name.", "dir", "name", ""}, {"/only/", "/", "only/", "<null>"},
  };
  for (const auto &c : cases) {
    // The outputs start non-null, so a "<null>" result proves that splitPath has written it.
    ZtStr dir("x"), base("x"), ext("x");
    splitPath(c.path, &dir, &base, &ext);
    EXPECT_EQ(show(dir), c.dir) << c.path;
    EXPECT_EQ(show(base), c.base) << c.path;
    EXPECT_EQ(show(ext), c.ext) << c.path;
  }
  ZtStr ext("x");
  // Outputs that are not wanted may be null pointers.
  splitPath("a.b", nullptr, nullptr, &ext);
  EXPECT_EQ(show(ext), "b");
}

TEST(ZtPathTest, JoinPath) {
  // A null and an empty directory both act as the root, and a slash already at the end is not
  // doubled.
  struct {
    ZtStr dir, name;
    const char *expected;
  } cases[] = {
      {"/a", "b", "/a/b"},  {"/a/", "b", "/a/b"}, {"", "b", "/b"},
      {ZtStr(), "b", "/b"}, {"a", "b", "a/b"},    {"/", "b", "/b"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(show(joinPath(c.dir, c.name)), c.expected);
  EXPECT_EQ(show(joinPathExtension("/d", "m", "gz")), "/d/m.gz");
}

TEST(ZtPathTest, AbsolutePath) {
  // Surplus ".." steps stop at the root: from "/a/b", two of the four in "../../../.." reach "/"
  // and the others change nothing.
  struct {
    const char *name, *base, *expected;
  } cases[] = {
      {"../x", "/a/b", "/a/x"},   {"/a/./b/", "/tmp", "/a/b"},
      {"/..", "/tmp", "/"},       {"", "/tmp", "/tmp"},
      {"/a/../b", "/", "/b"},     {"/", "/tmp", "/"},
      {"x//y/.", "/a", "/a/x/y"}, {"../../../..", "/a/b", "/"},
      {"c", "/a/b/", "/a/b/c"},   {"/a/b/..", "/", "/a"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(show(absolutePath(c.name, c.base)), c.expected)
        << c.name << " in " << c.base;
}

TEST(ZtPathTest, AbsolutePathDefaultsToTheWorkingDirectory) {
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  // The expected path goes through absolutePath too, so both sides are normalized in the same way.
  EXPECT_EQ(show(absolutePath("x")),
            absolutePath((std::string(cwd) + "/x").c_str()).cStr());
}

TEST(ZtPathTest, IsAbsolutePath) {
  EXPECT_TRUE(isAbsolutePath("/a"));
  EXPECT_FALSE(isAbsolutePath("a/b"));
  EXPECT_FALSE(isAbsolutePath(""));
  EXPECT_FALSE(isAbsolutePath(ZtStr()));
}

} // namespace
