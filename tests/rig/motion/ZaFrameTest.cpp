// Frames: values and their edits, equality and copies, the master and the
// named timecodes, and the tag list with its merge.

#include "rig/motion/ZaFrame.h"

#include "toolkit/containers/ZtFloatArray.h"
#include "toolkit/containers/ZtIntArray.h"

#include "rig/RigTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<float> valuesOf(const ZaFrame &f) {
  std::vector<float> v;
  for (const ZaVar &x : f)
    v.push_back(x);
  return v;
}

/// The tags as "name=value" in list order; "(none)" without a list.
std::string tagsOf(const ZaFrame &f) {
  // A list that exists but holds no tags would give "" instead, so a missing list and an empty one
  // stay apart in a failure message.
  if (!f.tags)
    return "(none)";
  std::string s;
  for (ZtListIter<ZaFrameTag> it(*f.tags); !it.atEnd(); it.next())
    s += std::string(s.empty() ? "" : " ") + it.data()->name.cStr() + "=" +
         it.data()->value.cStr();
  return s;
}

// Packs with rate 0. Whole packed values are compared in these tests, and a named timecode reads
// back without its rate, so expected values must not carry one.
ZtTimecode tc(int h, int m, int s, int f) {
  return packTimecodeValues(h, m, s, f, 0);
}

TEST(ZaFrame, DefaultFrame) {
  ZaFrame f;
  EXPECT_EQ(f.frameId, 0);
  EXPECT_EQ(f.count(), 0);
  EXPECT_TRUE(f.isEmpty());
  EXPECT_TRUE(f.isValid());
  EXPECT_FALSE(f.hasTimecode("master"));
  EXPECT_EQ(f.tags, nullptr);
  std::set<ZtStr> names;
  f.timecodeNames(names);
  // "master" is listed even though hasTimecode("master") is false, so a name in this set does not
  // prove that the frame has that timecode.
  EXPECT_EQ(names, std::set<ZtStr>{ZtStr("master")});
}

TEST(ZaFrame, ConstructorsAndValueEdits) {
  // The arguments are count, start and step, which gives 1 2 3; the int arrays below are built the
  // same way.
  ZtFloatArray floats(3, 1.0f, 1.0f);
  ZaFrame f(7, floats);
  EXPECT_EQ(f.frameId, 7);
  EXPECT_EQ(valuesOf(f), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(valuesOf(ZaFrame(2, f)), valuesOf(f));
  // A negative count is taken as no values.
  EXPECT_EQ(ZaFrame(1, -4).count(), 0);

  // Growing keeps the old values and pads with 0; shrinking cuts from the end.
  f.setNumSysVars(5);
  EXPECT_EQ(valuesOf(f), (std::vector<float>{1, 2, 3, 0, 0}));
  f.setNumSysVars(2);
  EXPECT_EQ(valuesOf(f), (std::vector<float>{1, 2}));
  f.fill(4.5f);
  EXPECT_EQ(valuesOf(f), (std::vector<float>{4.5f, 4.5f}));
}

// The ids are 1-based, so for three values both 0 and 4 are out of range. The bad id stands last
// in the first list, and the values are still 10 20 30 afterwards: a refused list changes nothing,
// not even for the valid ids before the bad one.
TEST(ZaFrame, SelectSysVars) {
  ZaFrame f = frameOf({10, 20, 30}, 1);
  ZtIntArray ids(4, 3, -1); // 3 2 1 0
  EXPECT_FALSE(f.selectSysVars(ids));
  EXPECT_EQ(valuesOf(f), (std::vector<float>{10, 20, 30}));
  ZtIntArray beyond(1, 4, 0);
  EXPECT_FALSE(f.selectSysVars(beyond));
  EXPECT_EQ(f.count(), 3);

  ZtIntArray picks(4, 3, -1);
  picks[3] = 3; // 3 2 1 3: repeats allowed
  // The result may be longer than the frame was. The picks must read the old values: writing 30
  // into the first slot in place would lose the 10 that the third pick needs.
  EXPECT_TRUE(f.selectSysVars(picks));
  EXPECT_EQ(valuesOf(f), (std::vector<float>{30, 20, 10, 30}));
}

TEST(ZaFrame, ValuesFromAnalyzed) {
  ZaAnalyzedVar a{9, 1.5f}, b{9, -2.0f};
  ZaAnalyzedVar *records[] = {&a, &b};
  ZaFrame f = frameOf({1, 2, 3}, 4);
  f.setTag("x", "y");
  // Only the values are taken over: the count shrinks from 3 to 2, the record's own id 99 is
  // ignored, and the frame keeps id 4 and its tag.
  EXPECT_TRUE(f.setValuesFromAnalyzed({records, 2, 99}));
  EXPECT_EQ(valuesOf(f), (std::vector<float>{1.5f, -2.0f}));
  EXPECT_EQ(f.frameId, 4);
  EXPECT_EQ(tagsOf(f), "x=y");

  // A null record, a negative count and a null array are each refused with false, and the values
  // of the last successful call stay.
  ZaAnalyzedVar *holes[] = {&a, nullptr};
  EXPECT_FALSE(f.setValuesFromAnalyzed({holes, 2, 0}));
  EXPECT_FALSE(f.setValuesFromAnalyzed({records, -1, 0}));
  EXPECT_FALSE(f.setValuesFromAnalyzed({nullptr, 1, 0}));
  EXPECT_EQ(valuesOf(f), (std::vector<float>{1.5f, -2.0f}));
}

TEST(ZaFrame, EqualityComparesIdAndValuesOnly) {
  ZaFrame a = frameOf({1, 2}, 3);
  ZaFrame b = frameOf({1, 2}, 3);
  b.setTimecode("master", tc(1, 0, 0, 0), 0.5f);
  b.setTimecode("cam", tc(1, 0, 0, 0), 0.5f);
  b.setTag("t", "v");
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == frameOf({1, 2}, 4));
  // A trailing 0 counts: a different number of values makes frames unequal, even if the extra one
  // is zero.
  EXPECT_FALSE(a == frameOf({1, 2, 0}, 3));
  EXPECT_FALSE(a == frameOf({1, 2.5f}, 3));
  // NaN is unequal to itself, so a frame holding one does not even equal itself. A comparison of
  // the raw bytes would say otherwise.
  ZaFrame n = frameOf({NAN}, 3);
  EXPECT_FALSE(n == n);
}

TEST(ZaFrame, CopiesAreDeep) {
  ZaFrame a = frameOf({1}, 5);
  a.setTimecode("master", tc(0, 0, 1, 2), 0.75f);
  a.setTimecode("cam", tc(0, 0, 3, 4), -1.0f);
  a.setTag("pose", "sit");
  ZaFrame b(a);
  ZaFrame c;
  // The target already has a list, so the assignment must replace it; appending would leave
  // "old=gone" in front of the copied tags.
  c.setTag("old", "gone");
  c = a;
  for (const ZaFrame *copy : {&b, &c}) {
    EXPECT_EQ(copy->frameId, 5);
    EXPECT_EQ(copy->getTimecode("master"), tc(0, 0, 1, 2));
    EXPECT_EQ(copy->masterFraction, 0.75f);
    EXPECT_EQ(tagsOf(*copy), "$$tc_cam=00:00:03:04 pose=sit");
    EXPECT_NE(copy->tags, a.tags);
  }
  // A null string removes the tag. The copy b must still have it, which fails if both frames share
  // one list.
  a.setTag("pose", ZtStr());
  EXPECT_EQ(tagsOf(b), "$$tc_cam=00:00:03:04 pose=sit");
  // Self-assignment must not free the tag list before copying from it.
  c = c;
  EXPECT_EQ(tagsOf(c), "$$tc_cam=00:00:03:04 pose=sit");
}

TEST(ZaFrame, ClearAndRemoveMasterKeepTheRest) {
  ZaFrame f = frameOf({1, 2}, 8);
  f.setTimecode("master", tc(1, 2, 3, 4), 0.3f);
  f.setTimecode("cam", tc(1, 2, 3, 5), 0.0f);
  // Removing the master timecode leaves masterFraction at its last value, so the fraction alone
  // does not tell whether a master timecode is set.
  f.removeTimecode("master");
  EXPECT_FALSE(f.hasTimecode("master"));
  EXPECT_EQ(f.masterFraction, 0.3f);
  EXPECT_FALSE(f.isEmpty()); // values remain

  f.setTimecode("master", tc(1, 2, 3, 4), 0.3f);
  f.clear();
  // isEmpty() holds although the id, the master fraction and the "cam" tag are all still there.
  EXPECT_TRUE(f.isEmpty());
  EXPECT_EQ(f.frameId, 8);
  EXPECT_EQ(f.masterFraction, 0.3f);
  EXPECT_TRUE(f.hasTimecode("cam"));
}

TEST(ZaFrame, NamedTimecodeIsATag) {
  ZaFrame f;
  // A named timecode is kept as text in a tag "$$tc_" plus the name, with the fraction as four
  // decimals. Rate 5 has no place in that text and is lost.
  f.setTimecode("cam", packTimecodeValues(1, 2, 3, 4, 5), 0.25f);
  EXPECT_EQ(tagsOf(f), "$$tc_cam=01:02:03:04.2500");
  ZtTimecode out = 0;
  float fraction = 0;
  ASSERT_TRUE(f.getTimecode("cam", &out, &fraction));
  EXPECT_EQ(out, tc(1, 2, 3, 4)); // the rate is not kept
  EXPECT_EQ(fraction, 0.25f);
  EXPECT_EQ(f.timecodeFraction("cam"), 0.25f);

  // A negative fraction means none: the text ends after the frame number, and reading it gives -1
  // again.
  f.setTimecode("plain", tc(0, 0, 0, 1), -1.0f);
  EXPECT_EQ(f.findTag("$$tc_plain"), "00:00:00:01");
  EXPECT_EQ(f.timecodeFraction("plain"), -1.0f);

  std::set<ZtStr> names;
  f.timecodeNames(names);
  EXPECT_EQ(names, (std::set<ZtStr>{"cam", "master", "plain"}));

  f.removeTimecode("cam");
  f.removeTimecode("plain");
  // Both timecodes were the only tags, so removing the last one also drops the list.
  EXPECT_EQ(f.tags, nullptr);
}

TEST(ZaFrame, MissingOrBrokenTimecodes) {
  ZaFrame f;
  f.setTag("$$tc_bad", "not a timecode");
  // Three ways to have no timecode: a tag whose text does not parse, no tag, and no master. The
  // start values 77 and 7 show that a failed getTimecode() leaves its outputs alone.
  // timecodeFraction() gives 0 here, whereas -1 stands for a timecode without a fraction.
  for (const char *name : {"bad", "none", "master"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(f.hasTimecode(name));
    EXPECT_EQ(f.getTimecode(name), 0u);
    ZtTimecode out = 77;
    float fraction = 7;
    EXPECT_FALSE(f.getTimecode(name, &out, &fraction));
    EXPECT_EQ(out, 77u);
    EXPECT_EQ(fraction, 7.0f);
    EXPECT_EQ(f.timecodeFraction(name), 0.0f);
  }
}

TEST(ZaFrame, InterpolateMasterTimecode) {
  struct Case {
    ZtTimecode a, b;
    float fa, fb, t;
    ZtTimecode wantTimecode;
    float wantFraction;
  };
  const ZtTimecode x = tc(0, 0, 1, 0), y = tc(0, 0, 1, 1);
  // Frame number and fraction are interpolated as one position. In the second case 0.8 and 1.4
  // meet halfway at 1.1, which carries into the next frame: y with 0.1.
  const Case cases[] = {
      {x, x, 0.2f, 0.6f, 0.5f, x, 0.4f},
      {x, y, 0.8f, 0.4f, 0.5f, y, 0.1f},
      {x, y, 0.0f, 0.0f, 0.25f, x, 0.25f},
  };
  for (const Case &c : cases) {
    ZaFrame a, b;
    a.setTimecode("master", c.a, c.fa);
    b.setTimecode("master", c.b, c.fb);
    ZtTimecode out = 0;
    float fraction = 0;
    interpolateMasterTimecode(&out, &fraction, a, b, c.t);
    EXPECT_EQ(out, c.wantTimecode);
    EXPECT_NEAR(fraction, c.wantFraction, 1e-6);
  }
  ZaFrame a, none;
  a.setTimecode("master", x, 0.5f);
  ZtTimecode out = 5;
  float fraction = 5;
  // If either frame lacks a master timecode, nothing is written, so callers must preset the
  // outputs.
  interpolateMasterTimecode(&out, &fraction, a, none, 0.5f);
  interpolateMasterTimecode(&out, &fraction, none, a, 0.5f);
  EXPECT_EQ(out, 5u);
  EXPECT_EQ(fraction, 5.0f);
}

TEST(ZaFrame, SetTagKeepsPlaceAndListNeverEmpty) {
  ZaFrame f;
  f.setTag("a", ZtStr()); // null value, no tag: nothing
  EXPECT_EQ(f.tags, nullptr);
  f.setTag("a", "1");
  f.setTag("b", "2");
  // A new value goes into the existing tag, which stays ahead of b. An empty string is a value;
  // only a null string removes.
  f.setTag("a", "");
  EXPECT_EQ(tagsOf(f), "a= b=2");
  EXPECT_EQ(f.findTag("a"), "");
  EXPECT_TRUE(f.findTag("A").isNull());
  f.setTag("a", ZtStr());
  f.setTag("b", ZtStr());
  EXPECT_EQ(f.tags, nullptr);
}

TEST(ZaFrame, CopyAndSetTags) {
  ZaFrame f;
  f.setTag("a", "1");
  f.setTimecode("cam", tc(0, 0, 0, 1), 0.0f);
  ZaFrameTagList *plain = nullptr;
  // copyTags() appends to the target and creates the list if it is null. With false it leaves out
  // the timecode tags, so one tag arrives; the second call adds both, giving 3.
  copyTags(plain, f.tags, false);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->count(), 1);
  copyTags(plain, f.tags, true);
  EXPECT_EQ(plain->count(), 3);

  ZaFrameTagList *none = nullptr;
  ZaFrame onlyTimecode;
  onlyTimecode.setTimecode("cam", 0, 0.0f);
  copyTags(none, onlyTimecode.tags, false);
  EXPECT_EQ(none, nullptr);

  ZaFrame g;
  g.setTags(plain);
  EXPECT_EQ(tagsOf(g), "a=1 a=1 $$tc_cam=00:00:00:01.0000");
  // The argument is the frame's own list, so it must be copied before the old one is freed.
  g.setTags(g.tags);
  EXPECT_EQ(tagsOf(g), "a=1 a=1 $$tc_cam=00:00:00:01.0000");
  ZaFrameTagList empty;
  g.setTags(&empty);
  EXPECT_EQ(g.tags, nullptr);
  // setTags() took copies, so the list made by copyTags() still belongs to the test.
  delete plain;
}

TEST(ZaFrame, MergeTagsNumbersClashes) {
  ZaFrame f, other;
  f.setTag("a", "1");
  f.setTag("a2", "2");
  other.setTag("a", "3");
  other.setTag("b", "4");
  other.setTag("a2", "5");
  const std::set<ZtStr> skip = {"b"};
  // A clash appends the first free number from 2 on to the whole name: a2 is taken, so "a" becomes
  // a3, and "a2" becomes a22, not a3 or a4.
  f.mergeTags(other, &skip);
  EXPECT_EQ(tagsOf(f), "a=1 a2=2 a3=3 a22=5");

  ZaFrame pose;
  pose.setTag("pose", "x");
  // Merging a frame with itself must work on the tags present at the start, or each added tag
  // would be merged in turn. The second call sees pose and pose2, which become pose3 and pose22.
  pose.mergeTags(pose);
  pose.mergeTags(pose);
  EXPECT_EQ(tagsOf(pose), "pose=x pose2=x pose3=x pose22=x");

  const std::set<ZtStr> skipA = {"a"};
  ZaFrame g;
  ZaFrame onlyA;
  onlyA.setTag("a", "1");
  // With every tag skipped no list is created, which keeps the rule that a list is never empty.
  g.mergeTags(onlyA, &skipA);
  EXPECT_EQ(g.tags, nullptr);
}

TEST(ZaFrame, SingleToken) {
  EXPECT_TRUE(isSingleToken("abc"));
  // Whitespace is refused at any place, also as the first or last character.
  for (const char *text : {"", "a b", "a\tb", "a\r", "\nb"})
    EXPECT_FALSE(isSingleToken(text)) << text;
  EXPECT_FALSE(isSingleToken(ZtStr()));
}

} // namespace
