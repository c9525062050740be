/*
 * Tests replacing directory variables in a path by their values and folding a leading directory
 * back into its variable. Both directions exist as a free function and as a ZtStr member, and the
 * tables run the same rows through both forms. The values come from the environment, which each
 * test sets up first.
 */
#include "toolkit/text/ZtPathVariables.h"

#include "../system/SystemTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::string show(const ZtStr &s) { return s.isNull() ? "<null>" : s.cStr(); }

TEST(ZtPathVariablesTest, ExpandsOnlyTheDirectoryVariables) {
  lwtest::EnvGuard env;
  env.set("MORLE_DATA_DIR", "/data/ws");
  env.set("HOME", "/home/u");
  env.set("KEL_DIR", "$HOME/kel");
  // This variable is set, yet its row expects the text unchanged: being defined is not enough for
  // a name to be expanded.
  env.set("SECRET_TOKEN", "hunter2");
  env.unset("M_CONFIG_DIR");
  struct {
    const char *text, *expected;
  } cases[] = {
      {"$MORLE_DATA_DIR/model/m", "/data/ws/model/m"},
      {"$HOME", "/home/u"},
      {"a $HOME\tb", "a /home/u\tb"},
      {"$SECRET_TOKEN/x", "$SECRET_TOKEN/x"},
      {"$M_CONFIG_DIR/x", "$M_CONFIG_DIR/x"},
      {"$/x", "$/x"},
      {"x$", "x$"},
      {"$KEL_DIR/y", "$HOME/kel/y"}, // inserted text is not scanned again
      {"$A$HOME/z", "$A/home/u/z"},
      {"plain/path", "plain/path"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(show(expandVariables(c.text)), c.expected) << c.text;
    // The member form changes the string itself and must agree with the free function.
    ZtStr inPlace(c.text);
    EXPECT_EQ(show(inPlace.expandVariables()), c.expected) << c.text;
  }
}

TEST(ZtPathVariablesTest, FoldsOnlyWholeLeadingComponents) {
  lwtest::EnvGuard env;
  env.set("KEL_DATA_DIR", "/d");
  // The slash at the end of the value must not matter: "/w/m" and even "/w" still match.
  env.set("MORLE_DATA_DIR", "/w/");
  env.set("EMPTY_DIR", "");
  env.unset("UNSET_DIR");
  // A match must end at a component boundary, so "/dx/model" is not folded for "/d". A full match
  // keeps a slash after the name, and double slashes in the rest are reduced to one. Empty and
  // unset variables never match.
  struct {
    const char *text, *name, *expected;
    bool done;
  } cases[] = {
      {"/d/model/m", "KEL_DATA_DIR", "$KEL_DATA_DIR/model/m", true},
      {"/d", "KEL_DATA_DIR", "$KEL_DATA_DIR/", true},
      {"/dx/model", "KEL_DATA_DIR", "/dx/model", false},
      {"/a/d/model", "KEL_DATA_DIR", "/a/d/model", false},
      {"/d/a//b", "KEL_DATA_DIR", "$KEL_DATA_DIR/a/b", true},
      {"/w/m", "MORLE_DATA_DIR", "$MORLE_DATA_DIR/m", true},
      {"/w", "MORLE_DATA_DIR", "$MORLE_DATA_DIR/", true},
      {"/d/m", "EMPTY_DIR", "/d/m", false},
      {"/d/m", "UNSET_DIR", "/d/m", false},
  };
  for (const auto &c : cases) {
    // Starting from the opposite value shows that the function sets the flag in both outcomes.
    bool done = !c.done;
    EXPECT_EQ(show(unexpandVariable(c.text, c.name, &done)), c.expected)
        << c.text << " " << c.name;
    EXPECT_EQ(done, c.done) << c.text << " " << c.name;
    ZtStr inPlace(c.text);
    EXPECT_EQ(inPlace.unexpandVariable(c.name), c.done);
    EXPECT_EQ(show(inPlace), c.expected);
  }
}

TEST(ZtPathVariablesTest, FoldAndExpandRoundTrip) {
  lwtest::EnvGuard env;
  env.set("MORLE_DATA_DIR", "/srv/work space");
  // Spaces in the value and in the rest of the path must survive both directions.
  ZtStr stored =
      unexpandVariable("/srv/work space/model/a b.mdl", "MORLE_DATA_DIR");
  EXPECT_EQ(show(stored), "$MORLE_DATA_DIR/model/a b.mdl");
  EXPECT_EQ(show(expandVariables(stored)), "/srv/work space/model/a b.mdl");
}

} // namespace
