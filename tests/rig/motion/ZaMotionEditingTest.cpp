// Editing a motion: deletes with and without closing gaps (the explicit
// list and the range forms, which count the ids of a gap at once), ranges,
// shifting and renumbering ids, reversing, merging and moving frames.

#include "MotionTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace motiontest;

// Both ends are included; the result is empty when b is below a.
Ids range(int a, int b) {
  Ids ids;
  for (int i = a; i <= b; ++i)
    ids.push_back(i);
  return ids;
}

/// Frames 1 to 10 without 5.
ZaMotion withoutFive() {
  Ids ids = range(1, 10);
  ids.erase(ids.begin() + 4);
  return motionOf(ids);
}

// The result counts the listed ids passed up to the last frame reached, whether or not a frame has
// them. When closing, a staying frame's id drops by the number of listed ids passed before it. In
// the second case 4 has passed only 3 and becomes 3, while 6 has passed 3 and 5 and becomes 4.
// With {2, 2} frame 3 drops by two to 1, so a repeated id can leave two frames with the same id.
TEST(ZaMotionDelete, ListedIds) {
  struct Case {
    Ids frames;
    Ids listed;
    bool close;
    int passed;
    Ids left;
  };
  const Case cases[] = {
      {range(1, 10), {3, 5}, true, 2, range(1, 8)},
      {{1, 2, 3, 4, 6, 7, 8, 9, 10}, {3, 5}, true, 2, {1, 2, 3, 4, 5, 6, 7, 8}},
      {{1, 2, 3, 4, 6, 7, 8, 9, 10},
       {3, 5},
       false,
       2,
       {1, 2, 4, 6, 7, 8, 9, 10}},
      // Listed ids beyond the last frame reached are not counted.
      {{1, 2, 3}, {2, 8, 9}, true, 1, {1, 2}},
      {{1, 2, 3}, {3, 8, 9}, true, 1, {1, 2}},
      // Ids before the first frame count and close the gap.
      {{5, 6}, {1, 2, 5}, true, 3, {3}},
      {{5, 6}, {}, true, 0, {5, 6}},
      {{}, {1}, true, 0, {}},
      // An unsorted list deletes nothing.
      {range(1, 5), {4, 2}, true, 0, range(1, 5)},
      // A repeated id deletes once and counts twice.
      {range(1, 5), {2, 2}, true, 2, {1, 1, 2, 3}},
  };
  for (const Case &c : cases) {
    ZaMotion m = motionOf(c.frames);
    EXPECT_EQ(m.deleteFrames(intArray(c.listed), c.close), c.passed);
    EXPECT_EQ(idsOf(m), c.left);
  }
  // The frames that stay keep their values: 6 became 5.
  ZaMotion m = withoutFive();
  m.deleteFrames(intArray({3, 5}), true);
  // Index 3 is the former frame 6, as 1, 2 and 4 stay before it; its first value is still 6 * 10 +
  // 1.
  EXPECT_EQ(firstValues(m)[3], 61);
}

TEST(ZaMotionDelete, RangeForms) {
  struct Case {
    const char *what;
    int (*run)(ZaMotion &);
    int passed;
    Ids left;
  };
  // Here too the count is of ids, not of frames: deleting the missing frame 0 passes one id and
  // moves all ten frames down by one. The bounds may come in either order, as in (6, 3) and (9,
  // 2), where the step of 3 counts from the lower bound and hits 2, 5 and 8. A step of 0 selects
  // nothing.
  const Case cases[] = {
      {"odd 1..10 closing",
       [](ZaMotion &m) { return m.deleteOddFrames(1, 10, true); }, 5,
       range(1, 5)},
      {"odd 2..7 in place",
       [](ZaMotion &m) { return m.deleteOddFrames(2, 7, false); },
       3,
       {1, 2, 4, 6, 8, 9, 10}},
      {"even 4..4", [](ZaMotion &m) { return m.deleteEvenFrames(4, 4, true); },
       1, range(1, 9)},
      {"even 5..5 holds none",
       [](ZaMotion &m) { return m.deleteEvenFrames(5, 5, true); }, 0,
       range(1, 10)},
      {"outside 3..6 closing",
       [](ZaMotion &m) { return m.deleteFramesOutside(6, 3, true); }, 6,
       range(1, 4)},
      {"outside 3..6 in place",
       [](ZaMotion &m) { return m.deleteFramesOutside(3, 6, false); }, 6,
       range(3, 6)},
      {"outside the whole motion",
       [](ZaMotion &m) { return m.deleteFramesOutside(1, 10, true); }, 0,
       range(1, 10)},
      {"every 3rd from 2",
       [](ZaMotion &m) { return m.deleteEveryNthFrame(9, 2, 3, false); },
       3,
       {1, 3, 4, 6, 7, 9, 10}},
      {"step 0",
       [](ZaMotion &m) { return m.deleteEveryNthFrame(1, 9, 0, true); }, 0,
       range(1, 10)},
      {"one frame closing", [](ZaMotion &m) { return m.deleteFrame(4, true); },
       1, range(1, 9)},
      {"a missing frame closing",
       [](ZaMotion &m) { return m.deleteFrame(0, true); },
       1,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case &c : cases) {
    // A fresh motion for each case, since every run edits it.
    ZaMotion m = motionOf(range(1, 10));
    EXPECT_EQ(c.run(m), c.passed) << c.what;
    EXPECT_EQ(idsOf(m), c.left) << c.what;
  }
}

TEST(ZaMotionDelete, WideRangesCountGapsAtOnce) {
  // Frames spread to 10^7: the odd ids between them are counted, not
  // listed.
  ZaMotion m = motionOf({2, 1000000, 10000000});
  // No frame has an odd id, so all three stay and only close up. Below 1000000 lie 500000 odd ids,
  // so it becomes 500000; counting ends at the last frame, 10000000, not at INT_MAX.
  EXPECT_EQ(m.deleteOddFrames(1, INT_MAX, true), 5000000);
  EXPECT_EQ(idsOf(m), (Ids{1, 500000, 5000000}));

  ZaMotion outside = motionOf({10, 20, 5000000, 10000000});
  // Below the range the ids 1 to 14 count, above it 26 to 10000000, which are 9999975. Frame 20 is
  // the only one left and drops by 14 to 6.
  EXPECT_EQ(outside.deleteFramesOutside(15, 25, true), 14 + 9999975);
  EXPECT_EQ(idsOf(outside), (Ids{6}));
}

TEST(ZaMotionDelete, IdsLeavingTheIntRangeChangeNothing) {
  // A repeated id counts twice, so it could close a gap below INT_MIN.
  ZaMotion m = motionOf({INT_MIN + 1, INT_MIN + 5});
  // Closing would move the first frame two down, to INT_MIN - 1. The call must find this before it
  // touches a frame, and returns 0.
  EXPECT_EQ(m.deleteFrames(intArray({INT_MIN, INT_MIN}), true), 0);
  EXPECT_EQ(idsOf(m), (Ids{INT_MIN + 1, INT_MIN + 5}));
  // Without closing no id moves, so the same list is accepted and counts twice, though no frame is
  // deleted.
  EXPECT_EQ(m.deleteFrames(intArray({INT_MIN, INT_MIN}), false), 2);
  EXPECT_EQ(m.deleteFrames(intArray({INT_MIN}), true), 1);
  EXPECT_EQ(idsOf(m), (Ids{INT_MIN, INT_MIN + 4}));
  // INT_MIN is even, so INT_MIN + 1 and INT_MIN + 3 are passed and the second frame drops by two.
  // In C++ the remainder of a negative odd number by 2 is -1, so a parity test for 1 alone would
  // miss them.
  EXPECT_EQ(m.deleteOddFrames(INT_MIN, INT_MAX, true), 2);
  EXPECT_EQ(idsOf(m), (Ids{INT_MIN, INT_MIN + 2}));
}

TEST(ZaMotionRanges, PutAndCopy) {
  const ZaMotion m = motionOf({1, 2, 4, 6});
  ZaMotion destination = motionOf({2, 3}, 2);
  destination.frames[0]->fill(0.0f);
  // Frame 2 exists in the destination and gets the values of m, frame 4 is inserted, and the
  // destination's own 3 stays although m has no such frame in the range.
  m.putRange(2, 4, destination);
  EXPECT_EQ(idsOf(destination), (Ids{2, 3, 4}));
  EXPECT_EQ(firstValues(destination), (std::vector<float>{21, 31, 41}));
  m.putRange(3, 6, destination); // 3 is no frame id: nothing happens
  EXPECT_EQ(destination.frameCount(), 3);

  ZaMotion copy = motionOf({9}, 5);
  // Replaces the whole destination, including its number of variables, 5 before and 2 after.
  // Unlike in putRange() the bounds need not be frame ids: 3 to 5 finds frame 4.
  m.copyRangeTo(copy, 3, 5);
  EXPECT_EQ(idsOf(copy), (Ids{4}));
  EXPECT_EQ(copy.numSysVars, 2);
  m.copyRangeTo(copy, 7, 9); // no frame: nothing happens
  EXPECT_EQ(idsOf(copy), (Ids{4}));
  ZaMotion self = motionOf({1, 2, 3});
  // With itself as destination the motion is cut down to the range, so the frames must be copied
  // before the old ones go.
  self.copyRangeTo(self, 2, 3);
  EXPECT_EQ(idsOf(self), (Ids{2, 3}));
}

TEST(ZaMotionRanges, ShiftAndRenumber) {
  ZaMotion m = motionOf({1, 2, 3, 8});
  m.shiftIds(2, 3, 3);
  EXPECT_EQ(idsOf(m), (Ids{1, 5, 6, 8}));
  // Calls that must leave the ids alone: a shift of 0, a lower bound that is no frame id, reversed
  // bounds, and a shift that takes 8 beyond INT_MAX.
  for (auto [a, b, c] : {std::tuple<int, int, int>{5, 6, 0},
                         {4, 6, 1},
                         {6, 5, 1},
                         {8, 8, INT_MAX}}) {
    m.shiftIds(a, b, c);
    EXPECT_EQ(idsOf(m), (Ids{1, 5, 6, 8})) << a << b << c;
  }

  ZaMotion p = motionOf({1, 2, 3, 4});
  // With true the table is read frame by frame from the one with id a: 2 gets 20, 3 gets 30. The
  // frames are not sorted again, so the ids may end up out of order.
  p.renumberIds(2, 3, intArray({20, 30}), true);
  EXPECT_EQ(idsOf(p), (Ids{1, 20, 30, 4}));
  ZaMotion q = motionOf({1, 2, 3, 4});
  q.renumberIds(2, 9, intArray({7}), true); // only a's frame
  EXPECT_EQ(idsOf(q), (Ids{1, 7, 3, 4}));
  ZaMotion r = motionOf({1, 2, 3, 4});
  r.renumberIds(1, 4, intArray({5}), true); // stops at the table's end
  EXPECT_EQ(idsOf(r), (Ids{5, 2, 3, 4}));

  ZaMotion s = motionOf({2, 4, 5});
  // With false the id picks the entry, at index id - a: frame 2 gets entry 1, which is 11, and
  // frame 4 gets entry 3, which is 13. The entries for the missing ids 1 and 3 go unused.
  s.renumberIds(1, 5, intArray({10, 11, 12, 13, 14}), false);
  EXPECT_EQ(idsOf(s), (Ids{11, 13, 14}));
  ZaMotion t = motionOf({2, 4, 5});
  t.renumberIds(1, 5, intArray({10, 11, 12}), false); // stops at the end
  EXPECT_EQ(idsOf(t), (Ids{11, 4, 5}));
}

TEST(ZaMotionRanges, Reverse) {
  ZaMotion m = motionOf({1, 4, 10});
  // Each id becomes a + b - id, so 4 becomes 7, and the frames change places as well to keep the
  // ids ascending: the values of the former frame 10 now come first.
  m.reverseRange(1, 10);
  EXPECT_EQ(idsOf(m), (Ids{1, 7, 10}));
  EXPECT_EQ(firstValues(m), (std::vector<float>{101, 41, 11}));
  ZaMotion single = motionOf({3});
  // The bounds need not be frame ids: 1 + 10 - 3 gives 8.
  single.reverseRange(1, 10);
  EXPECT_EQ(idsOf(single), (Ids{8}));
  ZaMotion none = motionOf({1, 20});
  none.reverseRange(5, 10);
  none.reverseRange(10, 5);
  EXPECT_EQ(idsOf(none), (Ids{1, 20}));
}

TEST(ZaMotionRanges, MergeAndMove) {
  ZaMotion m = motionOf({1, 3});
  ZaMotion other = motionOf({2, 3}, 2);
  other.frames[1]->fill(-3.0f);
  // The frames move over, so other ends up empty but keeps its number of variables. For equal ids
  // the frame of other goes in front: -3 stands before 31.
  m.merge(other);
  EXPECT_EQ(idsOf(m), (Ids{1, 2, 3, 3}));
  EXPECT_EQ(firstValues(m), (std::vector<float>{11, 21, -3, 31}));
  EXPECT_TRUE(other.isEmpty());
  EXPECT_EQ(other.numSysVars, 2);

  ZaMotion a, b;
  a.numSysVars = 4;
  // Merging an empty motion must not reset the number of variables to 0; an empty target takes
  // over that of the source, as c does below.
  a.merge(b);
  EXPECT_EQ(a.numSysVars, 4);
  ZaMotion c;
  ZaMotion d = motionOf({5}, 3);
  c.merge(d);
  EXPECT_EQ(c.numSysVars, 3);

  ZaMotion moving = motionOf({1, 2, 3, 4});
  // The frame gets the new id and moves to its sorted place with its values, as the 21 at the end
  // shows after the next move.
  moving.moveFrame(2, 9);
  EXPECT_EQ(idsOf(moving), (Ids{1, 3, 4, 9}));
  moving.moveFrame(4, 3); // after the existing 3
  EXPECT_EQ(firstValues(moving), (std::vector<float>{11, 31, 41, 21}));
  // There is no frame 7, so nothing changes.
  moving.moveFrame(7, 1);
  EXPECT_EQ(idsOf(moving), (Ids{1, 3, 3, 9}));
}

} // namespace
