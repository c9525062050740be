// The system-variable files by path: saving and loading both kinds, plain
// and compressed, a save that fails or is refused keeping the old file,
// the message chain of a load, inspecting counts and headers, and the
// frame-id scans.

#include "MotionTestSupport.h"

#include "rig/motion/ZaSysVarFile.h"
#include "tests/toolkit/system/SystemTestSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

namespace {

using namespace motiontest;
using lwtest::readFile;
using lwtest::TempDir;
using lwtest::writeFile;

/// Frames with the ids given, master timecodes and a tag on the first.
ZaMotion sample(const Ids &ids, int kind) {
  // At least one id is needed, since the tag below goes on the first frame.
  ZaMotion m = motionOf(ids, 3);
  m.fileKind = kind;
  // The remainder keeps the timecode's frame number below 30 for larger ids as well; id 4 gives
  // 00:00:02:04.
  for (ZaFrame *f : m.frames)
    f->setTimecode("master", timecode(0, 0, 2, f->frameId % 30), 0.0f);
  m.frames[0]->setTag("take", "first take");
  // Comes after the timecodes are set, so that the fractions belong to them; the load test
  // compares one of these with what a load yields.
  m.computeTimecodeFractions();
  return m;
}

/// The names in a directory.
std::vector<std::string> entries(const std::string &dir) {
  std::vector<std::string> names;
  // Leaves out "." and ".." but keeps names such as ".x", so a hidden temporary file would show up
  // in the list. A directory that cannot be opened gives an empty list.
  if (DIR *d = ::opendir(dir.c_str())) {
    while (dirent *e = ::readdir(d))
      if (e->d_name[0] != '.' || (e->d_name[1] && e->d_name[1] != '.'))
        names.push_back(e->d_name);
    ::closedir(d);
  }
  // readdir promises no order, and the tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

class ZaSysVarFileTest : public ::testing::Test {
protected:
  void SetUp() override { ztStatus.clear(); }
  // GoogleTest builds a new fixture object for each test, so the tests do not share this member.
  TempDir dir;
};

TEST_F(ZaSysVarFileTest, SaveAndLoadBothKindsPlainAndCompressed) {
  for (const char *name : {"m.txt", "m.bin", "m.txt.gz", "m.bin.gz"}) {
    SCOPED_TRACE(name);
    ztStatus.clear();
    // The test takes the kind from its own file names and hands it to the motion through sample.
    const int kind = std::string(name).find("bin") != std::string::npos ? 2 : 1;
    const ZaMotion m = sample({1, 2, 4}, kind);
    const std::string path = dir.file(name);
    saveMotion(m, path.c_str());
    ASSERT_FALSE(ztStatus.hasMessages()) << messages()[0];
    ZaMotion back;
    loadMotion(back, path.c_str());
    // Leaves the whole test on failure, not just this pass, because the frames are indexed below.
    ASSERT_FALSE(ztStatus.hasMessages()) << messages()[0];
    EXPECT_EQ(back, m);
    EXPECT_EQ(back.fileKind, kind);
    EXPECT_EQ(tagsOf(*back.frames[0]), "take=first take");
    EXPECT_EQ(back.frames[2]->masterFraction, m.frames[2]->masterFraction);
    int frames = 0, vars = 0;
    inspectSysVarFile(path.c_str(), &frames, &vars);
    // The number of frames, not the highest id, which is 4.
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(vars, 3);
    ZtIntArray ids;
    sysVarFileFrameIds(path.c_str(), ids);
    EXPECT_EQ(intsOf(ids), (Ids{1, 2, 4}));
    EXPECT_TRUE(sysVarFileHasFrame(path.c_str(), 4));
    float version = 0;
    int k = 0;
    // Works on the compressed files too, so the header is read through the same decompression as
    // the body.
    EXPECT_TRUE(readSysVarFileHeader(path.c_str(), &version, &k));
    EXPECT_EQ(version, 1.0f);
    EXPECT_EQ(k, kind);
    EXPECT_FALSE(ztStatus.hasMessages()) << messages()[0];
  }
  // Uses the file the third pass of the loop left behind. A gzip stream begins with the bytes 1f
  // 8b.
  const std::string gz = readFile(dir.file("m.txt.gz"));
  EXPECT_EQ(gz.substr(0, 2), "\x1f\x8b"); // really compressed
}

TEST_F(ZaSysVarFileTest, FailedAndRefusedSavesKeepTheOldFile) {
  const std::string path = dir.file("keep.txt");
  writeFile(path, "old contents\n");
  ZaMotion bad = motionOf({1, 2});
  // Both frames now have id 1, which the writer refuses.
  bad.frames[1]->frameId = 1;
  saveMotion(bad, path.c_str());
  EXPECT_EQ(messages(), (Texts{"Unable to write motion.",
                               "Duplicate frame #1 in motion."}));
  EXPECT_EQ(readFile(path), "old contents\n");

  ztStatus.clear();
  bad.fileKind = 0; // as a rejected header leaves it
  saveMotion(bad, path.c_str());
  EXPECT_EQ(messages()[1],
            "Unable to write a motion of file kind 0 (1 text, 2 binary).");
  EXPECT_EQ(readFile(path), "old contents\n");
  // A temporary file left by either refused save would appear here as a second entry.
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"keep.txt"}));

  // A full device: the failure seen only at the flush or the close.
  ztStatus.clear();
  // /dev/full is a Linux device on which writes fail for lack of space; where it is absent or not
  // writable this part is skipped.
  if (lwtest::readFile("/dev/null").empty() &&
      ::access("/dev/full", W_OK) == 0) {
    saveMotion(motionOf({1}), "/dev/full");
    EXPECT_EQ(messages()[0], "Unable to save file \"/dev/full\".");
    ztStatus.clear();
    // A device that accepts the data saves without a message, so the failure above comes from the
    // lack of space and not from the target being a device.
    saveMotion(motionOf({1}), "/dev/null");
    EXPECT_FALSE(ztStatus.hasMessages());
  }

  // A compressor that fails: the old file stays, no partial file.
  ztStatus.clear();
  lwtest::EnvGuard env;
  writeFile(dir.file("keep.txt.gz"), "old");
  ::mkdir(dir.file("bin").c_str(), 0755);
  // The script reads its whole input before it fails, so the sender meets no broken pipe and the
  // exit status 3 is the sign of failure.
  lwtest::writeScript(dir.file("bin/gzip"), "cat >/dev/null\nexit 3\n");
  // The directory goes in front so that its gzip is found first; the rest of PATH stays because
  // the script needs cat.
  env.set("PATH", dir.file("bin") + ":" + std::getenv("PATH"));
  saveMotion(motionOf({1}), dir.file("keep.txt.gz").c_str());
  EXPECT_TRUE(ztStatus.hasError());
  EXPECT_EQ(messages()[0],
            "Unable to save file \"" + dir.file("keep.txt.gz") + "\".");
  EXPECT_EQ(readFile(dir.file("keep.txt.gz")), "old");
  EXPECT_EQ(entries(dir.path()),
            (std::vector<std::string>{"bin", "keep.txt", "keep.txt.gz"}));
}

TEST_F(ZaSysVarFileTest, LoadMessageChain) {
  // A value line with a wrong id in the fifth frame.
  std::string text = written(motionOf({1, 2, 3, 4, 6}, 2));
  const std::string line = "    62        2  \n";
  // Guards the replacement below, which would throw on npos. The text sought is the second value
  // of frame 6, 62.
  ASSERT_NE(text.rfind(line), std::string::npos);
  // Changes the id and keeps the line's length, so the value still reads well and the id check
  // alone fails.
  text.replace(text.rfind(line), line.size(), "    62        3  \n");
  const std::string path = dir.file("wrong.txt");
  writeFile(path, text);
  // Frame 9 is there so that the emptiness check shows the failed load removed it.
  ZaMotion read = motionOf({9});
  loadMotion(read, path.c_str());
  // The chain narrows from the file to the frame, the variable and the cause. The frame named is
  // the last good one, 4, not the failing one, 6.
  EXPECT_EQ(messages(),
            (Texts{"Unable to read file '" + path + "'.",
                   "Unable to read frame.  Last successfully read frame was 4.",
                   "Unable to the read system variable after system variable "
                   "id 1.",
                   "Invalid id for system variable 2."}));
  EXPECT_TRUE(read.isEmpty());

  ztStatus.clear();
  loadMotion(read, dir.file("missing").c_str());
  EXPECT_EQ(messages(),
            (Texts{"Unable to open \"" + dir.file("missing") + "\".",
                   "File does not exist."}));
}

TEST_F(ZaSysVarFileTest, HeadersAndCounts) {
  const std::string pred = dir.file("p.pred");
  writeFile(pred, "Kel System Variable Prediction File\nv1.00\n"
                  " Results for frame 2\n\n    0.5 1\n");
  EXPECT_TRUE(isPredictionFile(pred.c_str()));
  ZaMotion m;
  loadPrediction(m, pred.c_str());
  EXPECT_EQ(idsOf(m), (Ids{2}));
  EXPECT_FALSE(ztStatus.hasMessages());

  // The prediction title differs from the motion titles, so the general header reader refuses it.
  // Null is passed for both outputs here.
  EXPECT_FALSE(readSysVarFileHeader(pred.c_str(), nullptr, nullptr));
  EXPECT_EQ(messages(), (Texts{"Invalid datafile header id."}));
  ztStatus.clear();
  // No real count is negative, so finding -5 again shows that a failed inspection leaves the
  // output as it was.
  int frames = -5, vars = -5;
  inspectSysVarFile(pred.c_str(), &frames, &vars);
  EXPECT_EQ(messages(), (Texts{"Unable to read file '" + pred + "'.",
                               "Not a valid Kel System Variable File.",
                               "Unable to validate datafile header.",
                               "Invalid datafile header id."}));
  EXPECT_EQ(frames, -5);
  ztStatus.clear();
  inspectSysVarFile(dir.file("none").c_str(), &frames, &vars);
  EXPECT_EQ(messages(),
            (Texts{"Unable to open file '" + dir.file("none") + "'."}));
  ztStatus.clear();
  EXPECT_FALSE(isPredictionFile(dir.file("none").c_str()));
  EXPECT_EQ(messages()[0], "Unable to open file '" + dir.file("none") + "'.");
}

TEST_F(ZaSysVarFileTest, FrameIdScans) {
  const std::string path = dir.file("ids.txt");
  ZaMotion m = motionOf({1, 3, 5});
  // The long tag line stands before frame 5, so the scan must get past it whole to find that id.
  m.frames[1]->setTag("long", std::string(500, 'x').c_str());
  saveMotion(m, path.c_str());
  // Id 4 falls between two ids that are present.
  EXPECT_FALSE(sysVarFileHasFrame(path.c_str(), 4));
  EXPECT_TRUE(sysVarFileHasFrame(path.c_str(), 5));
  EXPECT_FALSE(ztStatus.hasMessages());

  // A file cut after the second frame: the ids read, then zeros up to the
  // frame count.
  std::string text = readFile(path);
  text.erase(text.find(" Results for frame 5"));
  text.replace(text.find("\n3\n2\n") + 1, 1, "7");
  writeFile(path, text);
  // Nine old entries, more than the claimed 7, so the result also shows that the array is cut to
  // size and overwritten.
  ZtIntArray ids = intArray({8, 8, 8, 8, 8, 8, 8, 8, 8});
  sysVarFileFrameIds(path.c_str(), ids);
  EXPECT_EQ(intsOf(ids), (Ids{1, 3, 0, 0, 0, 0, 0}));
  EXPECT_EQ(messages(), (Texts{"Unable to read frame number."}));

  ztStatus.clear();
  writeFile(path, "Kel System Variable File\nv1.00\n-2\n1\n");
  sysVarFileFrameIds(path.c_str(), ids);
  EXPECT_EQ(messages(),
            (Texts{"Invalid number of frames (-2) in the motion."}));
  ztStatus.clear();
  writeFile(path, "Kel System Variable File\nv1.00\n900000000\n1\n");
  sysVarFileFrameIds(path.c_str(), ids);
  // A false count of 900,000,000 would otherwise ask for an array of that length, though the file
  // holds no frame.
  EXPECT_EQ(ids.count(), 10000000); // padded at most to 10^7 entries
  ztStatus.clear();
  writeFile(path, "not a motion\n");
  EXPECT_FALSE(sysVarFileHasFrame(path.c_str(), 1));
  EXPECT_EQ(messages(), (Texts{"Invalid Kel System Variable File.",
                               "Unable to validate datafile header.",
                               "Invalid datafile header id."}));
}

} // namespace
