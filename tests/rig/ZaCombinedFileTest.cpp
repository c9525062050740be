// The combined model, mapping, motion and scaling file: its sections and
// separators with and without a scaling, a binary motion, plain files
// whatever the name, a stream failing inside each section, and failures
// that leave no file and keep an old one.

#include "rig/ZaCombinedFile.h"

#include "description/ZaMDModel.h"
#include "rig/motion/ZaMotion.h"
#include "rig/motion/ZaSysVarFile.h"
#include "rig/scaling/ZaBodyScaling.h"

#include "description/DescriptionTestSupport.h"
#include "description/ReaderTestSupport.h"
#include "rig/mapping/MappingTestSupport.h"
#include "toolkit/system/SystemTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Messages = std::vector<std::string>;

/// The four parts, read from the fixtures of the other tests.
class ZaCombinedFileTest : public ::testing::Test {
protected:
  // The message list is global and an error still pending makes a write fail, so it is emptied
  // first. The check at the end makes sure that the fixtures were read without a message.
  void SetUp() override {
    ztStatus.clear();
    description.readFile(LW_SOURCE_DIR "/examples/character.kel", false);
    // The mapping takes over the body map, hence the release. Its variables are counted again once
    // the map is in.
    mapping.addBodyMap(bodyMapOf("1 1 2 3 4 5 6 1 2 0 0 0 3").release());
    mapping.recountSysVars();
    loadMotion(motion, LW_TEST_DATA_DIR "/rig/motion/two-frames.txt");
    scalings.load(LW_TEST_DATA_DIR "/rig/scaling/two-bodies.scaling", false);
    ASSERT_EQ(Messages{}, takeMessages());
  }

  /// What the four writers write, joined by the separators.
  std::string joined(const ZaBodyScalingSet &set) const {
    // Each part gets a stream of its own, so formatting left set by one writer cannot affect the
    // next. This makes the joined text the measure for the real writer, which sends all parts to
    // one stream.
    std::ostringstream d, m, v, s;
    description.write(d);
    mapping.write(m);
    motion.write(v);
    std::string text = d.str() + "END:\n" + m.str() + "END:\n" + v.str();
    // The separator belongs to the scaling that follows it: an empty set adds neither, and the
    // text does not end with END:.
    if (!set.isEmpty()) {
      set.write(s);
      text += "END:\n" + s.str();
    }
    return text;
  }

  std::string bundled(const ZaBodyScalingSet &set) const {
    std::ostringstream out;
    EXPECT_TRUE(
        zarig::writeBundleSections(out, description, mapping, motion, set));
    return out.str();
  }

  static int separators(const std::string &text) {
    int n = 0;
    // A separator counts when it fills a whole line. Moving on by one character after a match
    // keeps the search from finding the same one again.
    for (std::size_t at = 0; (at = text.find("\nEND:\n", at)) != text.npos;
         ++at)
      ++n;
    return n;
  }

  ZaMDModel description;
  ZaUnlockedMapping mapping;
  ZaMotion motion;
  ZaBodyScalingSet scalings;
  lwtest::TempDir temp;
};

TEST_F(ZaCombinedFileTest, SectionsFollowEachOther) {
  const ZaBodyScalingSet none;
  EXPECT_EQ(joined(none), bundled(none));
  EXPECT_EQ(2, separators(bundled(none)));
  EXPECT_EQ(joined(scalings), bundled(scalings));
  EXPECT_EQ(3, separators(bundled(scalings)));
  // The motion leaves left adjustment on; the scaling is right-aligned all
  // the same.
  EXPECT_NE(std::string::npos,
            bundled(scalings).find("END:\nKel Graphic Scaling File\nv1.00\n"
                                   "              0              0"));

  // A set that holds an include but no scaling is not empty, so it still gets its section and a
  // third separator.
  ZaBodyScalingSet includesOnly;
  includesOnly.addInclude(ZtStr("arm.scaling"), 3);
  EXPECT_EQ(3, separators(bundled(includesOnly)));
  EXPECT_EQ(joined(includesOnly), bundled(includesOnly));
  EXPECT_EQ(Messages{}, takeMessages());
}

TEST_F(ZaCombinedFileTest, ABinaryMotionStandsBetweenItsSeparators) {
  motion.fileKind = 2;
  std::ostringstream binary;
  motion.write(binary);
  ASSERT_EQ(binary.str().rfind("Kel System Variable File Binary\n", 0), 0u);
  const std::string text = bundled(scalings);
  // The whole binary text is searched for together with the separators around it, so bytes changed
  // or added at either end of the motion would be noticed.
  const std::size_t at = text.find("END:\n" + binary.str() + "END:\n");
  EXPECT_NE(std::string::npos, at);
  EXPECT_EQ(joined(scalings), text);
}

TEST_F(ZaCombinedFileTest, FilesArePlainWhateverTheirNames) {
  // The .gz ending must not cause compression: the file has to equal the plain text.
  const std::string path = temp.path() + "/bundle.kel.gz";
  writeModelBundle(ZtStr(path.c_str()), description, mapping, motion, scalings);
  EXPECT_EQ(Messages{}, takeMessages());
  EXPECT_EQ(joined(scalings), lwtest::readFile(path));
}

TEST_F(ZaCombinedFileTest, AStreamFailingInASectionNamesIt) {
  const std::string full = joined(scalings);
  // These are the offsets at which the separators before mapping, motion and scaling begin.
  const std::size_t second = full.find("END:\n");
  const std::size_t third = full.find("END:\n", second + 1);
  const std::size_t fourth = full.find("END:\n", third + 1);
  // A separator counts as part of the section it introduces: stopping after two of its five bytes
  // is already reported for the mapping. With one byte short of the full size, the scaling must
  // still be reported as failed.
  struct Case {
    std::size_t limit;
    const char *newest;
  } cases[] = {
      {10, "Unable to write model."},
      {second + 2, "Unable to write mapping."}, // inside the separator
      {second + 20, "Unable to write mapping."},
      {third + 40, "Unable to write motion."},
      {fourth + 30, "Unable to write scaling."},
      {full.size() - 1, "Unable to write scaling."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.limit);
    mdtest::LimitedBuf buf(c.limit);
    std::ostream out(&buf);
    EXPECT_FALSE(zarig::writeBundleSections(out, description, mapping, motion,
                                            scalings));
    const Messages messages = takeMessages();
    ASSERT_FALSE(messages.empty());
    // Messages come newest first, so the one naming the section is at index 0 and any cause lies
    // behind it.
    EXPECT_EQ(c.newest, messages[0]);
    EXPECT_EQ(full.substr(0, c.limit), buf.text);
  }
  // Room for exactly the full text is enough, the counterpart to the last case above.
  mdtest::LimitedBuf exact(full.size());
  std::ostream out(&exact);
  EXPECT_TRUE(
      zarig::writeBundleSections(out, description, mapping, motion, scalings));
  EXPECT_EQ(Messages{}, takeMessages());
}

TEST_F(ZaCombinedFileTest, AFailureLeavesNoFileAndKeepsAnOldOne) {
  const std::string path = temp.path() + "/bundle.kel";
  // A mapping whose body map no record can hold.
  ZaUnlockedMapping refused;
  auto bodyMap = bodyMapOf("1 1 2 3 4 5 6 1 2 0 0 0 3");
  bodyMap->appendSimpleTransform(4, 9);
  refused.addBodyMap(bodyMap.release());
  writeModelBundle(ZtStr(path.c_str()), description, refused, motion, scalings);
  Messages messages = takeMessages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ("Unable to write mapping.", messages[0]);
  // The directory must be empty, which rules out a leftover temporary file as well as the target.
  EXPECT_EQ(Messages{}, lwtest::entriesOf(temp.path())); // no partial file

  lwtest::writeFile(path, "old");
  ZaMotion broken = motion;
  // A tag value with a line break makes the motion writer fail, after model and mapping have gone
  // through. The old file must survive even then, so it may not be touched before all sections are
  // written.
  broken.frames[0]->setTag(ZtStr("bad"), ZtStr("a\nb"));
  writeModelBundle(ZtStr(path.c_str()), description, mapping, broken, scalings);
  messages = takeMessages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ("Unable to write motion.", messages[0]);
  EXPECT_EQ("old", lwtest::readFile(path));
  EXPECT_EQ(Messages{"bundle.kel"}, lwtest::entriesOf(temp.path()));

  // An error pending from before fails the first section.
  ztError("earlier");
  writeModelBundle(ZtStr(path.c_str()), description, mapping, motion, scalings);
  EXPECT_EQ("Unable to write model.", takeMessages().at(0));
  EXPECT_EQ("old", lwtest::readFile(path));

  const std::string nowhere = temp.path() + "/missing/bundle.kel";
  writeModelBundle(ZtStr(nowhere.c_str()), description, mapping, motion,
                   scalings);
  // A missing directory is reported with the full path instead of the name of a section.
  EXPECT_EQ("File \"" + nowhere + "\" is unwritable.", takeMessages().at(0));
}

TEST_F(ZaCombinedFileTest, DevicesAreWrittenInPlace) {
  // On Linux /dev/full can be opened but refuses writes for lack of space, so the first section is
  // the one reported. /dev/null accepts everything and must give no message.
  writeModelBundle(ZtStr("/dev/full"), description, mapping, motion, scalings);
  EXPECT_EQ("Unable to write model.", takeMessages().at(0));
  writeModelBundle(ZtStr("/dev/null"), description, mapping, motion, scalings);
  EXPECT_EQ(Messages{}, takeMessages());
}

} // namespace
