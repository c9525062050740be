// The motion container: construction and copies, equality, the lookups
// with their tie rules and limits, and adding frames.

#include "MotionTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace motiontest;

// Clears the shared message list ztStatus before each test, so that a test that checks messages
// sees only its own and does not depend on the order in which tests run.
class ZaMotionTest : public ::testing::Test {
protected:
  void SetUp() override { ztStatus.clear(); }
};

TEST_F(ZaMotionTest, ConstructionCopyAndEquality) {
  // The arguments are the number of variables, then the number of frames; the ids start at 1.
  ZaMotion sized(3, 4);
  EXPECT_EQ(idsOf(sized), (Ids{1, 2, 3, 4}));
  EXPECT_EQ(sized.numSysVars, 3);
  EXPECT_EQ(sized.frames[3]->count(), 3);
  EXPECT_EQ(sized.fileKind, 1);

  ZaMotion m = motionOf({1, 3});
  m.fileKind = 2;
  m.frames[0]->setTag("pose", "a");
  ZaMotion copy(m);
  EXPECT_EQ(copy, m);
  EXPECT_EQ(copy.fileKind, 2);
  // The copy must own frames of its own; the fill() on copy below would otherwise change m too.
  EXPECT_NE(copy.frames[0], m.frames[0]);
  EXPECT_EQ(tagsOf(*copy.frames[0]), "pose=a");

  ZaMotion &self = m;
  // Self-assignment must keep the frames; freeing them before the copy would leave nothing to copy
  // from.
  m = self;
  EXPECT_EQ(idsOf(m), (Ids{1, 3}));
  copy.fileKind = 1;
  EXPECT_EQ(copy, m); // fileKind is not compared
  copy.frames[1]->fill(0.5f);
  EXPECT_NE(copy, m);
  copy = ZaMotion();
  EXPECT_TRUE(copy.isEmpty());
  EXPECT_EQ(copy.fileKind, 1);

  // clear() also resets the number of variables, but fileKind survives.
  m.clear();
  EXPECT_TRUE(m.isEmpty());
  EXPECT_EQ(m.numSysVars, 0);
  EXPECT_EQ(m.fileKind, 2);
}

TEST_F(ZaMotionTest, SizeEstimates) {
  ZaMotion m(100, 10);
  // A frame is estimated at 4 * (variables + 7) bytes: 4 * 107 = 428.
  EXPECT_EQ(m.bytesPerFrame(), 428);
  EXPECT_EQ(m.totalBytes(), 4 * 10 * 107);
  EXPECT_EQ(ZaMotion::bytesFor(100, 100000), 42800000LL);
  // The sum and the product need 64 bits: INT_MAX + 7 already leaves the int range.
  EXPECT_EQ(ZaMotion::bytesFor(INT_MAX, 1000000), 4000000LL * (INT_MAX + 7LL));
  // 4 * (INT_MAX + 7) * INT_MAX is close to 2^64 and does not fit into a signed 64-bit value, so
  // the result stops at the largest one.
  EXPECT_EQ(ZaMotion::bytesFor(INT_MAX, INT_MAX), INT64_MAX); // saturates
}

TEST_F(ZaMotionTest, VariablesAndTags) {
  ZaMotion m = motionOf({1, 2}, 3);
  m.setNumSysVars(4);
  EXPECT_EQ(valuesOf(*m.frames[1]), (std::vector<float>{21, 22, 23, 0}));
  // Id 4 is valid and 5 is not; the refused list leaves the number of variables at 4.
  EXPECT_FALSE(m.selectSysVars(intArray({4, 5})));
  EXPECT_EQ(m.numSysVars, 4);
  // The 1-based ids 3 and 1 pick 13 and 11, in the order listed, and the motion's own count
  // follows the frames.
  EXPECT_TRUE(m.selectSysVars(intArray({3, 1})));
  EXPECT_EQ(m.numSysVars, 2);
  EXPECT_EQ(valuesOf(*m.frames[0]), (std::vector<float>{13, 11}));

  m.frames[0]->setTag("a", "1");
  m.frames[0]->setTag("b", "2");
  m.frames[1]->setTag("a", "3");
  m.removeTag("a");
  EXPECT_EQ(tagsOf(*m.frames[0]), "b=2");
  // "a" was the only tag of this frame, so its list is gone, while the first frame keeps its list
  // for "b".
  EXPECT_EQ(m.frames[1]->tags, nullptr);
}

TEST_F(ZaMotionTest, Lookups) {
  const ZaMotion m = motionOf({2, 5, 9});
  struct Case {
    const char *what;
    int got, want;
  };
  // lowerBound() gives the index of the first id not below the one asked for, or the frame count
  // if there is none. idAfter(id, n) gives the n-th frame id above id, which need not be a frame
  // itself: from 1 the third is 9. With n = 0 the id comes back unchecked, as 7 does; a negative n
  // or too few frames give -1. idBefore() mirrors this. The INT_MIN and INT_MAX cases fail if a
  // range's width or id + n is computed as an int.
  const Case cases[] = {
      {"lowerBound(5)", m.lowerBound(5), 1},
      {"lowerBound(6)", m.lowerBound(6), 2},
      {"lowerBound(10)", m.lowerBound(10), 3},
      {"countFramesInRange(2, 9)", m.countFramesInRange(2, 9), 3},
      {"countFramesInRange(3, 8)", m.countFramesInRange(3, 8), 1},
      {"countFramesInRange(9, 2)", m.countFramesInRange(9, 2), 0},
      {"countFramesInRange(INT_MIN, INT_MAX)",
       m.countFramesInRange(INT_MIN, INT_MAX), 3},
      {"idAfter(7, 0)", m.idAfter(7, 0), 7},
      {"idAfter(5, 1)", m.idAfter(5, 1), 9},
      {"idAfter(6, 1)", m.idAfter(6, 1), 9},
      {"idAfter(6, 2)", m.idAfter(6, 2), -1},
      {"idAfter(9, 1)", m.idAfter(9, 1), -1},
      {"idAfter(1, 3)", m.idAfter(1, 3), 9},
      {"idAfter(5, -1)", m.idAfter(5, -1), -1},
      {"idAfter(INT_MAX, INT_MAX)", m.idAfter(INT_MAX, INT_MAX), -1},
      {"idBefore(6, 1)", m.idBefore(6, 1), 5},
      {"idBefore(2, 1)", m.idBefore(2, 1), -1},
      {"idBefore(9, 2)", m.idBefore(9, 2), 2},
      {"idBefore(9, -2)", m.idBefore(9, -2), -1},
      {"idBefore(6, 0)", m.idBefore(6, 0), 6},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.got, c.want) << c.what;
  EXPECT_EQ(m.findFrame(5), m.frames[1]);
  EXPECT_EQ(m.findFrame(6), nullptr);
}

TEST_F(ZaMotionTest, NearestFrame) {
  const ZaMotion m = motionOf({2, 8});
  // 5 is 3 away from both 2 and 8. On such a tie direction 0 takes the higher id and 1 the lower
  // one.
  EXPECT_EQ(m.nearestFrame(5, 0), 8);
  EXPECT_EQ(m.nearestFrame(5, 1), 2);
  EXPECT_EQ(m.nearestFrame(4, 1), 2);
  EXPECT_EQ(m.nearestFrame(7, 1), 8);
  EXPECT_EQ(m.nearestFrame(8, 1), 8);
  EXPECT_EQ(m.nearestFrame(-5, 1), 2);
  // The distance to far ids must not overflow; an empty motion gives -1.
  EXPECT_EQ(m.nearestFrame(INT_MAX, 0), 8);
  EXPECT_EQ(ZaMotion().nearestFrame(5, 0), -1);
  // A tie with a direction other than 0 or 1: a message, no abort.
  testing::internal::CaptureStderr();
  // The message goes to stderr and not to ztStatus, so the capture has to start before this call.
  EXPECT_EQ(m.nearestFrame(5, 2), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Invalid search direction.\n");
  EXPECT_EQ(m.nearestFrame(4, 7), 2); // no tie: the direction is not used
}

TEST_F(ZaMotionTest, ConsecutiveAndFreeIds) {
  const ZaMotion m = motionOf({1, 2, 3, 7});
  // Follows the ids from 1 up to the gap after 3. The start must be a frame id: 4 is not, which
  // gives -1.
  EXPECT_EQ(m.lastConsecutiveId(1), 3);
  EXPECT_EQ(m.lastConsecutiveId(7), 7);
  EXPECT_EQ(m.lastConsecutiveId(4), -1);
  // The search starts above the id given, so 5 gives 6 although 5 is free as well.
  const std::pair<int, int> free[] = {{0, 4}, {3, 4}, {5, 6}, {7, 8}, {-9, -8}};
  for (auto [from, want] : free)
    EXPECT_EQ(m.nextFreeId(from), want) << from;
  // INT_MAX is taken and there is no id above it, so -1 reports that none is free.
  EXPECT_EQ(motionOf({INT_MAX}).nextFreeId(INT_MAX - 1), -1);
  EXPECT_EQ(motionOf({4}).nextFreeId(INT_MAX), -1);
  EXPECT_EQ(motionOf({INT_MAX - 1, INT_MAX}).lastConsecutiveId(INT_MAX - 1),
            INT_MAX);
  // Equal ids side by side count once.
  ZaMotion twice = motionOf({1, 2});
  twice.insertFrame(frameWithId(2, 2));
  twice.insertFrame(frameWithId(3, 2));
  // The ids are 1 2 2 3. A search that expects each frame to be one higher than the last would
  // stop at the second 2 and report 3, which is taken.
  EXPECT_EQ(twice.nextFreeId(1), 4);

  ZtIntArray missing;
  m.missingIds(1, 7, missing);
  EXPECT_EQ(intsOf(missing), (Ids{4, 5, 6}));
  // Nothing is listed for reversed bounds, for a bound that is no frame id (6 and 0), or for
  // neighbours without a gap.
  for (auto [a, b] : {std::pair<int, int>{7, 1}, {1, 6}, {0, 7}, {2, 3}}) {
    ZtIntArray none;
    m.missingIds(a, b, none);
    EXPECT_EQ(none.count(), 0) << a << " " << b;
  }
}

TEST_F(ZaMotionTest, AppendInsertReplace) {
  ZaMotion m;
  const ZaFrame f = frameWithId(5, 3);
  ZaFrame *stored = m.appendFrame(f);
  // The motion stores a copy and returns a pointer to it, not to the caller's frame. The first
  // frame also sets the number of variables.
  EXPECT_NE(stored, &f);
  EXPECT_EQ(m.numSysVars, 3);
  m.appendFrame(frameWithId(2, 3)); // no order check
  EXPECT_EQ(idsOf(m), (Ids{5, 2}));

  ZaMotion n = motionOf({1, 3, 5});
  ZaFrame three = frameWithId(3, 2);
  three.fill(-1.0f);
  EXPECT_EQ(n.insertFrame(three), n.frames[2]); // after the existing 3
  EXPECT_EQ(firstValues(n), (std::vector<float>{11, 31, -1, 51}));
  n.insertFrame(frameWithId(0, 2));
  n.insertFrame(frameWithId(9, 2));
  EXPECT_EQ(idsOf(n), (Ids{0, 1, 3, 3, 5, 9}));

  ZaFrame five = frameWithId(5, 2);
  five.fill(7.0f);
  // Overwrites the existing frame 5, now at index 4 after 0 1 3 3. Without a frame of that id the
  // result is null and nothing is inserted, so the count stays 6.
  EXPECT_EQ(n.replaceFrame(five), n.frames[4]);
  EXPECT_EQ(firstValues(n)[4], 7.0f);
  EXPECT_EQ(n.replaceFrame(frameWithId(4, 2)), nullptr);
  EXPECT_EQ(n.frameCount(), 6);
}

TEST_F(ZaMotionTest, AnalyzedFrames) {
  ZaAnalyzedVar vars[3] = {{0, 1.5f}, {0, 2.5f}, {0, 3.5f}};
  ZaAnalyzedVar *records[3] = {&vars[0], &vars[1], &vars[2]};
  // The fields are the records, their count and the frame id. The second member of each record is
  // the value taken over.
  const ZaAnalyzedFrame analyzed{records, 3, 4};

  ZaMotion one(analyzed);
  EXPECT_EQ(idsOf(one), (Ids{4}));
  EXPECT_EQ(one.numSysVars, 3);

  ZaMotion m = motionOf({2, 6}, 3);
  m.putAnalyzedFrame(analyzed); // inserted at its place
  EXPECT_EQ(idsOf(m), (Ids{2, 4, 6}));
  EXPECT_EQ(valuesOf(*m.frames[1]), (std::vector<float>{1.5f, 2.5f, 3.5f}));
  const ZaAnalyzedFrame onto{records, 3, 6};
  m.putAnalyzedFrame(onto); // replaces the values of frame 6
  EXPECT_EQ(valuesOf(*m.frames[2]), (std::vector<float>{1.5f, 2.5f, 3.5f}));
  EXPECT_FALSE(ztStatus.hasMessages());

  const ZaAnalyzedFrame shorter{records, 2, 8};
  // Two values do not fit the three of the motion: the frame is refused with a message and id 8
  // does not appear.
  m.putAnalyzedFrame(shorter);
  EXPECT_EQ(messages(),
            (Texts{"The shipped analyzed frame's number of system variables "
                   "(2) does not match the current motion's number of system "
                   "variables (3)."}));
  EXPECT_EQ(idsOf(m), (Ids{2, 4, 6}));
}

TEST_F(ZaMotionTest, AppendShifted) {
  ZaMotion m = motionOf({1, 2});
  const ZaMotion other = motionOf({10, 12, 15}, 2);
  // The first id, 10, moves to 3, one after the last; the others shift by the same -7, so the gaps
  // stay: 12 becomes 5 and 15 becomes 8. The result is the first new id.
  EXPECT_EQ(m.appendAfterLast(other), 3);
  EXPECT_EQ(idsOf(m), (Ids{1, 2, 3, 5, 8}));
  EXPECT_EQ(firstValues(m)[2], 101);

  ZaMotion empty;
  // An empty motion starts at 1 and takes over the number of variables.
  EXPECT_EQ(empty.appendAfterLast(other), 1);
  EXPECT_EQ(idsOf(empty), (Ids{1, 3, 6}));
  EXPECT_EQ(empty.numSysVars, 2);
  // Appending nothing still returns the id that would come next, 6 + 1.
  EXPECT_EQ(empty.appendAfterLast(ZaMotion()), 7);
  EXPECT_EQ(empty.frameCount(), 3);

  // The number of frames must be fixed before the loop, as the list being read grows with each
  // append. The shift is 20 - 1 = 19, so 3 becomes 22.
  empty.appendShifted(empty, 20); // a motion may append itself
  EXPECT_EQ(idsOf(empty), (Ids{1, 3, 6, 20, 22, 25}));

  // Ids beyond the int range: nothing is appended.
  ZaMotion high = motionOf({INT_MAX - 1});
  // The first frame would still fit at INT_MAX, but 12 would need INT_MAX + 2. All ids must be
  // checked before the first append, or part of the frames would stay behind.
  EXPECT_EQ(high.appendAfterLast(other), -1);
  EXPECT_FALSE(high.appendShifted(other, INT_MAX - 2));
  EXPECT_EQ(idsOf(high), (Ids{INT_MAX - 1}));
  EXPECT_EQ(motionOf({INT_MAX}).appendAfterLast(other), -1);
}

} // namespace
