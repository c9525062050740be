/*
 * Checks how the base and data directories follow from environment variables, and which later
 * changes move them. Part of that state is captured once, while the program starts, so the tests
 * that depend on it run their checks in a new process with a chosen environment. There a
 * Mismatches object gathers the differences, and the exit code tells the parent whether there were
 * any. The remaining tests call small utilities directly, or fork a child with fewer rights to see
 * a directory refused.
 */
#include "toolkit/system/ZtDirectories.h"

#include "toolkit/system/ZtApplication.h"

#include "SystemTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sys/stat.h>

namespace {

// When LW_TEST_STATIC_CHANGES_DATA_DIR is set, a static object of this
// program changes MORLE_DATA_DIR and asks for the model directory while the
// program starts, before main.
std::string modelDirectoryBeforeMain;
// The constructor does nothing unless the variable is set, so ordinary runs are unaffected. The
// string it fills must stay declared above the object: static objects in one source file are
// constructed in order of declaration, and the assignment needs a string that already exists.
struct EarlyDirectoryUser {
  EarlyDirectoryUser() {
    if (std::getenv("LW_TEST_STATIC_CHANGES_DATA_DIR") == nullptr)
      return;
    ::setenv("MORLE_DATA_DIR", "/changed/by/static", 1);
    modelDirectoryBeforeMain = modelDirectory().cStr();
  }
} earlyDirectoryUser;

// Cleared before each fresh process starts, so that settings from the shell running the tests
// cannot leak into a check. A further variable that the directory code consults belongs here too.
const char *const directoryVariables[] = {"MORLE_DATA_DIR", "KEL_DATA_DIR",
                                          "OV_DATA_DIR",    "MORLE_DIR",
                                          "KEL_DIR",        "OV_DIR",
                                          "HOME",           "M_CONFIG_DIR",
                                          "M_VOLUME_DIR",   "MORLE_TESSORA_DIR",
                                          "KEL_TESSORA_DIR"};

using Environment = std::vector<std::pair<const char *, const char *>>;

std::string show(const ZtStr &s) { return s.isNull() ? "<null>" : s.cStr(); }
// Turns a null pointer into a visible word, so the tables below can use nullptr to demand that a
// variable is not set at all.
std::string show(const char *s) { return s ? s : "<unset>"; }

/// Collects the differences a check finds in the child process.
class Mismatches {
public:
  // Differences are gathered as text because a failed EXPECT in the child process would not reach
  // the parent's test result.
  void expect(const char *what, const std::string &actual,
              const std::string &expected) {
    if (actual != expected)
      text_ += std::string(what) + ": got '" + actual + "', expected '" +
               expected + "'\n";
  }
  void expectEnv(const char *name, const char *expected) {
    expect(name, show(std::getenv(name)), show(expected));
  }
  const std::string &text() const { return text_; }

private:
  std::string text_;
};

/// Runs check in a process started afresh (so the directory state is
/// captured anew) with exactly the directory variables of env set, and
/// expects it to find no difference.
void expectInFreshProcess(const Environment &env,
                          const std::function<void(Mismatches &)> &check) {
  // The child inherits this environment when it starts. The guard restores the parent's own
  // settings on return, so one table row cannot affect the next.
  lwtest::EnvGuard guard;
  for (const char *name : directoryVariables)
    guard.unset(name);
  for (const auto &entry : env)
    guard.set(entry.first, entry.second);
  // In this style the child executes the test program again instead of only forking, so static
  // objects are constructed anew under the variables set above. The child then repeats the test up
  // to this statement, so code ahead of it in a test runs in both processes.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child prints its differences to stderr, which the parent shows when the exit code is not
  // 0. Leaving through _exit skips static destructors and the rest of the test.
  EXPECT_EXIT(
      {
        Mismatches found;
        check(found);
        std::fputs(found.text().c_str(), stderr);
        std::fflush(stderr);
        ::_exit(found.text().empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ZtDirectoriesTest, DataDirectoryFromTheStartUpVariables) {
  // MORLE_DATA_DIR decides the directory when both data variables are set, yet the reported name
  // is then KEL_DATA_DIR. With only MORLE_DIR=/opt/app, the default /opt/app/workspace/default is
  // exported to all three data variables without a final slash, replacing even an OV_DATA_DIR that
  // was set before.
  struct {
    Environment env;
    const char *dataDir, *variableName;
    const char *kel, *morle, *ov; // the variables afterwards
  } cases[] = {
      {{{"MORLE_DATA_DIR", "/data/ws"}, {"KEL_DATA_DIR", "/other"}},
       "/data/ws/",
       "KEL_DATA_DIR",
       "/other",
       "/data/ws",
       nullptr},
      {{{"MORLE_DATA_DIR", "/data/ws/"}},
       "/data/ws/",
       "MORLE_DATA_DIR",
       nullptr,
       "/data/ws/",
       nullptr},
      {{{"MORLE_DATA_DIR", ""}, {"KEL_DATA_DIR", "/other"}},
       "/",
       "KEL_DATA_DIR",
       "/other",
       "",
       nullptr},
      {{{"KEL_DATA_DIR", "/kel"}},
       "/kel/",
       "KEL_DATA_DIR",
       "/kel",
       nullptr,
       nullptr},
      {{{"KEL_DATA_DIR", ""}}, "/", "KEL_DATA_DIR", "", nullptr, nullptr},
      {{{"MORLE_DIR", "/opt/app"}},
       "/opt/app/workspace/default/",
       "KEL_DATA_DIR",
       "/opt/app/workspace/default",
       "/opt/app/workspace/default",
       "/opt/app/workspace/default"},
      {{{"MORLE_DIR", "/opt/app/"}, {"OV_DATA_DIR", "/ignored"}},
       "/opt/app/workspace/default/",
       "KEL_DATA_DIR",
       "/opt/app/workspace/default",
       "/opt/app/workspace/default",
       "/opt/app/workspace/default"},
  };
  for (const auto &c : cases) {
    expectInFreshProcess(c.env, [&](Mismatches &m) {
      m.expect("dataDirectory", show(dataDirectory()), c.dataDir);
      m.expect("dataDirVariableName", dataDirVariableName(), c.variableName);
      m.expectEnv("KEL_DATA_DIR", c.kel);
      m.expectEnv("MORLE_DATA_DIR", c.morle);
      m.expectEnv("OV_DATA_DIR", c.ov);
      // A base variable alone is enough to count as given, as the MORLE_DIR rows show; with only
      // HOME set the answer is no.
      m.expect("dataDirectoryGiven", dataDirectoryGiven() ? "yes" : "no",
               "yes");
    });
  }
}

TEST(ZtDirectoriesTest, BaseDirectoryFromTheEnvironment) {
  // MORLE_DIR comes before KEL_DIR, and HOME serves only when neither is set. The reported name
  // follows another rule: with /m and /k both set the base is /m but the name is KEL_DIR. The base
  // keeps a slash it was given, as in /m/, and the slashed form never doubles it. OV_DIR has no
  // effect outside its own mode.
  struct {
    Environment env;
    const char *base, *withSlash, *variableName;
  } cases[] = {
      {{{"MORLE_DIR", "/m"}, {"KEL_DIR", "/k"}, {"HOME", "/h"}},
       "/m",
       "/m/",
       "KEL_DIR"},
      {{{"MORLE_DIR", ""}, {"KEL_DIR", "/k"}}, "", "/", "KEL_DIR"},
      {{{"MORLE_DIR", "/m/"}}, "/m/", "/m/", "MORLE_DIR"},
      {{{"KEL_DIR", "/k"}, {"HOME", "/h"}}, "/k", "/k/", "KEL_DIR"},
      {{{"KEL_DIR", ""}}, "", "/", "KEL_DIR"},
      {{{"HOME", "/home/u"}},
       "/home/u/Documents/morle",
       "/home/u/Documents/morle/",
       "MORLE_DIR"},
      {{{"HOME", "/home/u/"}},
       "/home/u/Documents/morle",
       "/home/u/Documents/morle/",
       "MORLE_DIR"},
      {{{"HOME", ""}}, "/Documents/morle", "/Documents/morle/", "MORLE_DIR"},
      {{}, "/Documents/morle", "/Documents/morle/", "MORLE_DIR"},
      {{{"OV_DIR", "/ov"}, {"HOME", "/h"}},
       "/h/Documents/morle",
       "/h/Documents/morle/",
       "MORLE_DIR"},
  };
  for (const auto &c : cases) {
    expectInFreshProcess(c.env, [&](Mismatches &m) {
      m.expect("baseDirectory", show(baseDirectory()), c.base);
      m.expect("baseDirectoryWithSlash", show(baseDirectoryWithSlash()),
               c.withSlash);
      m.expect("baseDirVariableName", baseDirVariableName(), c.variableName);
      m.expect("binDirectory", show(requiredBaseDirectory()), c.withSlash);
      m.expect("initBaseDirectory", initBaseDirectory(), c.withSlash);
    });
  }
}

TEST(ZtDirectoriesTest, EarlierProductModeConsultsItsOwnVariables) {
  expectInFreshProcess(
      {{"OV_DIR", "/ov"}, {"KEL_DIR", "/k"}, {"KEL_DATA_DIR", "/kd"}},
      [](Mismatches &m) {
        m.expect("before", baseVariablesSet() ? "set" : "unset", "set");
        // The switch takes effect at once: the base moves from the KEL_DIR value to /ov, although
        // KEL_DIR is still set.
        setOrvaneMode();
        m.expect("applicationName", show(applicationName()), "Orvane");
        m.expect("baseDirectory", show(baseDirectory()), "/ov");
        m.expect("baseDirVariableName", baseDirVariableName(), "OV_DIR");
        m.expect("dataDirVariableName", dataDirVariableName(), "OV_DATA_DIR");
        m.expect("materialLibraryVariable", materialLibraryVariable(),
                 "OV_MTL_LIB");
      });
  // Needs a process of its own, because it looks at the state before the mode is switched on.
  // Until then OV_DIR does not count as a base variable.
  expectInFreshProcess({{"OV_DIR", "/ov"}}, [](Mismatches &m) {
    m.expect("not in the mode", baseVariablesSet() ? "set" : "unset", "unset");
    m.expect("applicationName", show(applicationName()), "Undefined");
    m.expect("materialLibraryVariable", materialLibraryVariable(),
             "WF_MTL_LIB");
    setOrvaneMode();
    m.expect("in the mode", baseVariablesSet() ? "set" : "unset", "set");
  });
}

TEST(ZtDirectoriesTest, StartUpValuesAndTheDefaultAreKept) {
  expectInFreshProcess({{"HOME", "/h"}}, [](Mismatches &m) {
    m.expect("given", dataDirectoryGiven() ? "yes" : "no", "no");
    ::setenv("MORLE_DATA_DIR", "/late", 1);
    // A value set after the program started is not consulted, so the default below HOME is used.
    m.expect("dataDirectory", show(dataDirectory()),
             "/h/Documents/morle/workspace/default/");
    ::setenv("MORLE_DIR", "/late-base", 1);
    // The default is exported once; later changes move nothing.
    ::setenv("KEL_DATA_DIR", "/later", 1);
    m.expect("again", show(dataDirectory()),
             "/h/Documents/morle/workspace/default/");
    m.expect("cached base", show(baseDirectoryWithSlash()),
             "/h/Documents/morle/");
    // Unlike the slashed form, which keeps its first answer, baseDirectory reads the environment
    // on each call and so sees the late value.
    m.expect("read base", show(baseDirectory()), "/late-base");
    m.expect("dataDirVariableName", dataDirVariableName(), "KEL_DATA_DIR");
  });
}

TEST(ZtDirectoriesTest, StartUpCaptureComesBeforeOtherStaticObjects) {
  expectInFreshProcess(
      {{"MORLE_DATA_DIR", "/original"},
       {"LW_TEST_STATIC_CHANGES_DATA_DIR", "1"}},
      [](Mismatches &m) {
        // The static object had already put /changed/by/static in the environment when it asked,
        // so /original here proves that the start-up value was captured before that constructor
        // ran.
        m.expect("before main", modelDirectoryBeforeMain, "/original/model/");
        m.expect("in main", show(modelDirectory()), "/original/model/");
      });
}

TEST(ZtDirectoriesTest, SettersReplaceTheKeptDirectories) {
  expectInFreshProcess({{"MORLE_DIR", "/m"}}, [](Mismatches &m) {
    // The three setters replace the same kept base, and each is read back through a different
    // accessor to show that they share it.
    setBaseDirectory("/b1");
    m.expect("setBaseDirectory", show(baseDirectoryWithSlash()), "/b1/");
    storeBaseDirectory("/b2/");
    m.expect("storeBaseDirectory", show(requiredBaseDirectory()), "/b2/");
    setBaseDirectoryFromText("/b3");
    m.expect("setBaseDirectoryFromText", initBaseDirectory(), "/b3/");
    m.expect("hasBaseDirectory", hasBaseDirectory() ? "yes" : "no", "yes");
    // The data directory is first asked for only now, so its default is built on /b3. An earlier
    // call would have fixed it below another base.
    m.expect("default data dir", show(dataDirectory()),
             "/b3/workspace/default/");
    setDataDirectory("/d");
    m.expect("setDataDirectory", show(dataDirectory()), "/d/");
    // The variable still holds the default exported by the first request; setDataDirectory changes
    // the kept directory but not the environment.
    m.expectEnv("KEL_DATA_DIR", "/b3/workspace/default");
  });
}

TEST(ZtDirectoriesTest, SubdirectoriesOfTheDataDirectory) {
  expectInFreshProcess(
      {{"MORLE_DATA_DIR", "/ws"}, {"M_CONFIG_DIR", "/etc/cfg"}},
      [](Mismatches &m) {
        struct {
          ZtStr (*accessor)();
          const char *expected;
        } cases[] = {
            {viewpointDirectory, "/ws/viewpoint/"},
            {markerDirectory, "/ws/marker/"},
            {cdfDirectory, "/ws/cdf/"},
            {ffdDirectory, "/ws/ffd/"},
            {cspDirectory, "/ws/csp/"},
            {sliderProjectDirectory, "/ws/sliderproject/"},
            {charmapDirectory, "/ws/charmap/"},
            {thresholdsDirectory, "/ws/thresholds/"},
            {cameraDirectory, "/ws/camera/"},
            {audioDirectory, "/ws/audio/"},
            {flipbookDirectory, "/ws/flipbook/"},
            {motionDirectory, "/ws/motion/"},
            {bvhDirectory, "/ws/bvh/"},
            {htrDirectory, "/ws/htr/"},
            {scalingDirectory, "/ws/scaling/"},
            {dofDirectory, "/ws/dof/"},
            {modelDirectory, "/ws/model/"},
            {calibDirectory, "/ws/calib/"},
            {subjectDirectory, "/ws/subject/"},
            {probspecDirectory, "/ws/probspec/"},
            {captureDirectory, "/ws/capture/"},
            {workspaceSettingsDirectory, "/ws/.workspace/"},
            {animDirectory, "/ws/anim/"},
            {directoryHistoryFile, "/ws/.workspace/dir_history"},
            {configDirectory, "/etc/cfg/"},
            {volumeDirectory, "/ws/volume/"},
        };
        // The expected path doubles as the label, so a mismatch shows which accessor failed.
        for (const auto &c : cases)
          m.expect(c.expected, show(c.accessor()), c.expected);
        ::unsetenv("M_CONFIG_DIR");
        // The configuration and volume variables are read on each call, so removing one or setting
        // the other moves the result within the same process.
        m.expect("config default", show(configDirectory()), "/ws/default/");
        ::setenv("M_VOLUME_DIR", "/vol/", 1);
        m.expect("volume", show(volumeDirectory()), "/vol/");
      });
}

TEST(ZtDirectoriesTest, SmallUtilities) {
  lwtest::EnvGuard env;
  EXPECT_EQ(show(withTrailingSlash("")), "/");
  EXPECT_EQ(show(withTrailingSlash(ZtStr())), "/");
  EXPECT_EQ(show(withTrailingSlash("/a")), "/a/");
  EXPECT_EQ(show(withTrailingSlash("/a/")), "/a/");
  // Just one final slash is dropped: /x/y// becomes /x/y/.
  exportDirVariable("LW_TEST_DIR", "/x/y//");
  EXPECT_STREQ(std::getenv("LW_TEST_DIR"), "/x/y/");
  exportDirVariable("LW_TEST_DIR", "");
  EXPECT_STREQ(std::getenv("LW_TEST_DIR"), "");
  env.unset("LW_TEST_DIR");
  EXPECT_TRUE(envString("LW_TEST_DIR").isNull());
  env.set("LW_TEST_DIR", "");
  EXPECT_EQ(show(envString("LW_TEST_DIR")), "");
  EXPECT_STREQ(orvaneDataDirVariable(), "OV_DATA_DIR");
  EXPECT_STREQ(morleDataDirVariable(), "MORLE_DATA_DIR");
  EXPECT_STREQ(kelDataDirVariable(), "KEL_DATA_DIR");
  EXPECT_STREQ(morleDirVariable(), "MORLE_DIR");
  EXPECT_STREQ(orvaneDirVariable(), "OV_DIR");
  EXPECT_STREQ(kelDirVariable(), "KEL_DIR");
  setAuxiliaryApplicationText("aux");
  EXPECT_EQ(show(auxiliaryApplicationText()), "aux");
  // This name is process-wide and stays set after the test; checks in fresh processes do not see
  // it.
  setApplicationName("limbwright");
  EXPECT_EQ(show(applicationName()), "limbwright");
}

TEST(ZtDirectoriesTest, SiblingApplicationDirectoriesAgree) {
  // The variable that supplies the value is left as it was, and the other receives a copy without
  // its final slash: /x/y/ in KEL_TESSORA_DIR gives /x/y in MORLE_TESSORA_DIR. When both are set,
  // the MORLE one wins and overwrites the other.
  struct {
    Environment env;
    const char *morle, *kel;
  } cases[] = {
      {{{"KEL_TESSORA_DIR", "/x/y/"}}, "/x/y", "/x/y/"},
      {{{"MORLE_TESSORA_DIR", "/m/"}, {"KEL_TESSORA_DIR", "/k"}}, "/m/", "/m"},
  };
  for (const auto &c : cases) {
    expectInFreshProcess(c.env, [&](Mismatches &m) {
      m.expect("result", exportTessoraDirVariables() ? "true" : "false",
               "true");
      m.expectEnv("MORLE_TESSORA_DIR", c.morle);
      m.expectEnv("KEL_TESSORA_DIR", c.kel);
    });
  }
}

TEST(ZtDirectoriesTest, SiblingApplicationDefaultIsPrivateToTheUser) {
  // The default carries the effective user id, so user 1000 gets /var/tmp/tessora-1000.
  std::string own =
      "/var/tmp/tessora-" + std::to_string(static_cast<unsigned>(::geteuid()));
  expectInFreshProcess({}, [&](Mismatches &m) {
    m.expect("result", exportTessoraDirVariables() ? "true" : "false", "true");
    m.expectEnv("MORLE_TESSORA_DIR", own.c_str());
    m.expectEnv("KEL_TESSORA_DIR", own.c_str());
    struct stat st;
    // lstat does not follow links, so a symbolic link to a directory would not pass as one.
    m.expect("directory",
             ::lstat(own.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? "dir"
                                                                   : "missing",
             "dir");
    m.expect("mode", std::to_string(st.st_mode & 0777), std::to_string(0700));
  });
}

TEST(ZtDirectoriesTest, SiblingApplicationDefaultOfAnotherUserIsRefused) {
  // Only root can both own the directory and let the child become user 65534, for whom that
  // directory then belongs to someone else.
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs to make a directory for another user";
  // The directory of the user "nobody", made beforehand by someone else.
  std::string theirs = "/var/tmp/tessora-65534";
  // Remembers whether this test made the directory, since one that was there before must not be
  // removed afterwards.
  bool made = ::mkdir(theirs.c_str(), 0700) == 0;
  struct stat st;
  ASSERT_EQ(::lstat(theirs.c_str(), &st), 0);
  if (st.st_uid == 65534)
    GTEST_SKIP() << theirs << " belongs to nobody already";
  lwtest::EnvGuard env;
  // With either variable set, the default directory would not be tried at all. The forked child
  // inherits this environment.
  env.unset("MORLE_TESSORA_DIR");
  env.unset("KEL_TESSORA_DIR");
  // The message list and the environment the child changes are its own copies, so the outcome
  // travels back as one text: the result, the messages, then the variable.
  std::string result = lwtest::inUnprivilegedChild([] {
    bool ok = exportTessoraDirVariables();
    return std::string(ok ? "true\n" : "false\n") +
           lwtest::joined(lwtest::takeMessages()) +
           show(std::getenv("MORLE_TESSORA_DIR"));
  });
  if (made)
    ::rmdir(theirs.c_str());
  EXPECT_EQ(result, "false\n"
                    "The directory belongs to another user or is open to "
                    "others.\n"
                    "Unable to use directory \"" +
                        theirs + "\".\n<unset>");
}

} // namespace
