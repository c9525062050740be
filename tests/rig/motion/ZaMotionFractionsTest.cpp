// Sub-frame fractions of frames that share a timecode value, for the
// master timecode and for named ones, and the motion's timecode names.

#include "MotionTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace motiontest;

/// A motion whose frame i has the master timecode of frame number
/// runs[i] (-1: none).
ZaMotion withMasterFrames(const std::vector<int> &runs) {
  ZaMotion m;
  for (int i = 0; i < int(runs.size()); ++i) {
    ZaFrame f = frameWithId(i + 1, 1);
    if (runs[std::size_t(i)] >= 0)
      f.setTimecode("master", timecode(0, 0, 1, runs[std::size_t(i)]), 0.0f);
    m.appendFrame(f);
  }
  return m;
}

std::vector<float> masterFractions(const ZaMotion &m) {
  std::vector<float> v;
  for (const ZaFrame *f : m.frames)
    v.push_back(f->masterFraction);
  return v;
}

TEST(ZaMotionFractions, RunsOfTwo) {
  ZaMotion m = withMasterFrames({1, 1, 2, 2, 3, 3, 4});
  m.computeTimecodeFractions();
  EXPECT_EQ(masterFractions(m), (std::vector<float>{0.25f, 0.75f, 0.25f, 0.75f,
                                                    0.25f, 0.75f, 0.25f}));
}

TEST(ZaMotionFractions, UncountableRunsChangeNothing) {
  // One value throughout, one change only, or no timecode at all.
  for (const std::vector<int> &runs :
       {std::vector<int>{5, 5, 5}, {5, 5, 6, 6}, {-1, -1}}) {
    ZaMotion m = withMasterFrames(runs);
    for (ZaFrame *f : m.frames)
      f->masterFraction = 0.5f;
    m.computeTimecodeFractions(ZtStr("master"));
    EXPECT_EQ(masterFractions(m), std::vector<float>(runs.size(), 0.5f));
  }
}

TEST(ZaMotionFractions, FramesWithoutTimecodeEndARunAndStepsPullBack) {
  // Runs 1,1 (not counted: the motion may start inside it) and 2,2,2
  // (ended by a frame without timecode) give the step 1/3; the open run 3
  // is not counted. The change to 2 comes early (fraction -1/6), so the
  // step grows by 1/12 and the fraction restarts at 0.01.
  ZaMotion m = withMasterFrames({1, 1, 2, 2, 2, -1, 3});
  m.computeTimecodeFractions();
  const std::vector<float> want = {1.0f / 6,    0.5f, 0.01f, 0.42666667f,
                                   0.84333333f, 0.0f, 0.26f};
  const std::vector<float> got = masterFractions(m);
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-6) << i;
}

TEST(ZaMotionFractions, NamedTimecodes) {
  ZaMotion m;
  const int runs[] = {7, 7, 8, 8, 9, 9};
  for (int i = 0; i < 6; ++i) {
    ZaFrame f = frameWithId(i + 1, 1);
    f.setTimecode("cam", timecode(1, 2, 3, runs[i]), -1.0f);
    m.appendFrame(f);
  }
  std::set<ZtStr> names;
  m.timecodeNames(names);
  EXPECT_EQ(names, (std::set<ZtStr>{"cam", "master"}));
  EXPECT_TRUE(m.hasTimecode("cam"));
  EXPECT_FALSE(m.hasTimecode("master"));
  EXPECT_FALSE(m.hasTimecode("other"));
  m.computeTimecodeFractions();
  EXPECT_EQ(m.frames[1]->findTag("$$tc_cam"), "01:02:03:07.7500");
  EXPECT_EQ(m.frames[4]->findTag("$$tc_cam"), "01:02:03:09.2500");

  std::set<ZtStr> none;
  ZaMotion().timecodeNames(none);
  EXPECT_TRUE(none.empty());
}

} // namespace
