// Converting motion between mappings (the identity on the same mapping,
// shared and averaged feeds, a locked destination variable) and resampling
// (a = b, b = 2a, b = a / 2, gaps). What they refuse is in the table of
// ZaMotionOpsMessagesTest.cpp.

#include "rig/retarget/ZaMotionConversion.h"

#include "rig/retarget/RetargetTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace retarget;

class MotionConversion : public StatusTest {};

TEST_F(MotionConversion, SameMappingIsTheIdentity) {
  auto mapping = sixDofMapping(3);
  ZaMotion source;
  smoothMotion(source, 18, 5);
  source.frames[1]->setTag("cue", "go");
  source.frames[2]->setTimecode("master", packTimecodeValues(0, 0, 1, 2, 0),
                                0.25f);
  ZaMotion converted;
  convertMotionByMapping(converted, source, *mapping, *mapping);
  EXPECT_FALSE(ztStatus.hasMessages());
  EXPECT_TRUE(converted == source);
  EXPECT_STREQ(converted.frames[1]->findTag("cue").cStr(), "go");
  EXPECT_FALSE(converted.frames[2]->masterTimecode.isNull());
  EXPECT_EQ(converted.frames[2]->masterFraction, 0.25f);
}

TEST_F(MotionConversion, SharedAveragedAndLockedFeeds) {
  // Source: body 1 by 1..6, body 2 by 1..6 too. Destination: body 1 by
  // 1..6, body 2 by 7..12, rz of body 1 locked.
  auto source = mappingOf({sixDofRecord(1, 1), sixDofRecord(2, 1)});
  auto destination = mappingOf({sixDofRecord(1, 1), "2 1 2 3 6 5 4 1 8 9 10 "
                                                    "11 12"},
                               lockSet(true, {6}));
  ZaMotion motion;
  motion.appendFrame(frameOf({1, 2, 3, 4, 5, 6}, 3));
  ZaMotion converted;
  convertMotionByMapping(converted, motion, *source, *destination);
  EXPECT_FALSE(ztStatus.hasMessages());
  ASSERT_EQ(idsOf(converted), std::vector<int>{3});
  // Variable 1 is fed by tx of both bodies (mean of 1 and 1); 6 is locked
  // in the destination and stays 0; 7..12 are fed by body 2's tx..rz, and
  // body 2's tx by variable 1 again.
  EXPECT_EQ(valuesOf(converted, 3),
            (std::vector<float>{1, 2, 3, 4, 5, 0, 0, 2, 3, 4, 5, 6}));

  // Two different source variables feeding one destination variable.
  auto twoSources = mappingOf({sixDofRecord(1, 1), sixDofRecord(2, 7)});
  auto shared = mappingOf({sixDofRecord(1, 1), sixDofRecord(2, 1)});
  ZaMotion wide, averaged;
  wide.appendFrame(frameOf({1, 2, 3, 4, 5, 6, 3, 4, 5, 6, 7, 8}));
  convertMotionByMapping(averaged, wide, *twoSources, *shared);
  EXPECT_EQ(valuesOf(averaged, 1), (std::vector<float>{2, 3, 4, 5, 6, 7}));
}

TEST_F(MotionConversion, ShortFramesReadZeroAndFramesGoInIdOrder) {
  auto mapping = sixDofMapping(1);
  ZaMotion motion;
  motion.appendFrame(frameOf({1, 2, 3, 4, 5, 6}, 5));
  motion.appendFrame(frameOf({7, 8, 9, 10}, 2));
  motion.appendFrame(frameOf({1, 1, 1, 1, 1, 1}, 9));
  ZaMotion converted;
  convertMotionByMapping(converted, motion, *mapping, *mapping);
  EXPECT_FALSE(ztStatus.hasMessages());
  ASSERT_EQ(idsOf(converted), (std::vector<int>{2, 5, 9}));
  EXPECT_EQ(valuesOf(converted, 2), (std::vector<float>{7, 8, 9, 10, 0, 0}));
  EXPECT_EQ(valuesOf(converted, 5), (std::vector<float>{1, 2, 3, 4, 5, 6}));
}

class Resampling : public StatusTest {
protected:
  /// Frames 1 to 6 with the id as their value, but no frame 4.
  void SetUp() override {
    StatusTest::SetUp();
    for (int id : {1, 2, 3, 5, 6})
      source.appendFrame(frameOf({float(id)}, id));
  }
  ZaMotion source;
};

TEST_F(Resampling, PicksFramesAtTheNewSpacing) {
  struct Case {
    float a, b;
    std::vector<int> ids;
    std::vector<float> values;
  };
  const Case cases[] = {
      {1, 1, {1, 2, 3, 5, 6}, {1, 2, 3, 5, 6}},
      {0.5f, 1, {1, 3}, {2, 6}},
      {2, 1, {1, 2, 3, 4, 5, 6, 9, 10, 11, 12}, {1, 1, 2, 2, 3, 3, 5, 5, 6, 6}},
      {3, 4, {1, 2, 4}, {1, 3, 5}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.a);
    ZaMotion out;
    resampleMotion(out, source, c.a, c.b);
    EXPECT_EQ(idsOf(out), c.ids);
    std::vector<float> values;
    for (const ZaFrame *f : out.frames)
      values.push_back((*f)[0]);
    EXPECT_EQ(values, c.values);
  }
  ZaMotion empty, out;
  resampleMotion(out, empty, 1, 1);
  EXPECT_TRUE(out.isEmpty());
  EXPECT_FALSE(ztStatus.hasMessages());
}

} // namespace
