//===- tests/rig/scaling/ZaBodyScalingTest.cpp - Scalings and sets --------===//

#include "rig/scaling/ZaBodyScaling.h"

#include "tests/rig/scaling/ScalingTestSupport.h"
#include "toolkit/math/ZtCoordSystem.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>

using namespace scalingtest;

namespace {

using Messages = std::vector<std::string>;

// Tests single scalings and sets of them, built in memory by the scaling helper, without reading
// or writing a scaling file. A set keeps its scalings in slots indexed by body id, and the set
// tests follow those slots through add, remove, move, combine, assignment and clear. heldIds
// condenses a set to an ascending list of ids, so one comparison shows both missing and surplus
// scalings. Messages gather in the shared ztStatus, which the fixture clears before each test so
// that leftovers of an earlier test do not reach takeMessages.
class ZaBodyScalingTest : public ::testing::Test {
protected:
  void SetUp() override { ztStatus.clear(); }
};

/// The ids of the slots that hold a scaling.
std::vector<int> heldIds(const ZaBodyScalingSet &set) {
  std::vector<int> ids;
  // Takes the bodyId stored in the scaling rather than the slot index, so a move or combine that
  // left the old id in place would give a wrong list.
  for (int i = 0; i < set.scalings.count(); ++i)
    if (set.scalings[i])
      ids.push_back(set.scalings[i]->bodyId);
  return ids;
}

//===--- One scaling ------------------------------------------------------===//

TEST_F(ZaBodyScalingTest, CopiesOwnTheirChildIds) {
  ZaBodyScaling s = scaling(3, 1, 2, 3);
  s.childBodyIds->resize(2);
  (*s.childBodyIds)[0] = 7;
  (*s.childBodyIds)[1] = 8;
  // Copy constructor and assignment are separate paths, so each gets its own object.
  ZaBodyScaling copied(s);
  ZaBodyScaling assigned;
  assigned = s;
  // The arrays must differ in address but, by the equality checks that follow, not in content.
  ASSERT_NE(s.childBodyIds, copied.childBodyIds);
  ASSERT_NE(s.childBodyIds, assigned.childBodyIds);
  EXPECT_EQ(s, copied);
  EXPECT_EQ(s, assigned);
  (*s.childBodyIds)[1] = 9;
  // The source now holds 9; a copy that shared its array would show 9 here instead of 8.
  EXPECT_EQ(8, (*copied.childBodyIds)[1]);
  EXPECT_EQ(8, (*assigned.childBodyIds)[1]);
  // An assignment that freed its own array before copying from the source would lose the ids here.
  assigned = assigned;
  EXPECT_EQ(copied, assigned);
}

TEST_F(ZaBodyScalingTest, EqualityLooksAtEveryField) {
  const ZaBodyScaling base = scaling(3, 1, 2, 3);
  struct Case {
    const char *what;
    void (*change)(ZaBodyScaling &);
  };
  // Each entry changes one field of the base, some by very little (3 to 3.00001), so a comparison
  // with a tolerance would fail the test.
  const Case cases[] = {
      {"body id", [](ZaBodyScaling &s) { s.bodyId = 4; }},
      {"weighted id", [](ZaBodyScaling &s) { s.weightedBodyId = 0; }},
      {"child id", [](ZaBodyScaling &s) { s.childBodyIds->resize(1); }},
      {"no child array",
       [](ZaBodyScaling &s) {
         // The scaling owns this array, so it is deleted before the pointer is set to null;
         // equality has to cope with null on one side only.
         delete s.childBodyIds;
         s.childBodyIds = nullptr;
       }},
      {"rotation", [](ZaBodyScaling &s) { s.rotation(2, 1) = 1e-6f; }},
      {"factor", [](ZaBodyScaling &s) { s.scaling.z = 3.00001f; }},
      {"correction", [](ZaBodyScaling &s) { s.originCorrection.x += 1e-5f; }},
      {"NaN", [](ZaBodyScaling &s) { s.scaling.x = std::nanf(""); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ZaBodyScaling changed = base;
    c.change(changed);
    // Both operand orders are tried, since a null child array or a NaN sits on just one side.
    EXPECT_FALSE(changed == base);
    EXPECT_FALSE(base == changed);
  }
  ZaBodyScaling nan = base;
  nan.originCorrection.y = std::nanf("");
  // A NaN differs from itself, so equality may not take a shortcut for two references to the same
  // object.
  EXPECT_NE(nan, nan);
}

TEST_F(ZaBodyScalingTest, MatrixScalesAlongTheRotationRows) {
  ZtCoordSystem m;
  scaling(1, 2, 3, 4).matrix(m);
  ZtCoordSystem expected;
  // With an unturned rotation the factors 2, 3 and 4 land on the diagonal, at indices 0, 5 and 10.
  // The helper also sets an origin correction, which the matrix does not contain.
  expected.setScalar(1.0f);
  expected.m[0] = 2.0f;
  expected.m[5] = 3.0f;
  expected.m[10] = 4.0f;
  EXPECT_EQ(expected, m);

  // The first axis is Y: a point along Y grows by the first factor.
  scaling(1, 2, 1, 5, true).matrix(m);
  ZtPoint p(0.0f, 1.0f, 0.0f);
  p *= m;
  EXPECT_FLOAT_EQ(2.0f, p.y);
  EXPECT_FLOAT_EQ(0.0f, p.x);
  // X lies along the second rotation row, whose factor is 1, and Z along the third, whose factor
  // is 5; hence (1, 0, 1) becomes (1, 0, 5).
  ZtPoint q(1.0f, 0.0f, 1.0f);
  q *= m;
  EXPECT_FLOAT_EQ(1.0f, q.x);
  EXPECT_FLOAT_EQ(5.0f, q.z);
}

TEST_F(ZaBodyScalingTest, DumpWritesEveryField) {
  ZaBodyScaling s = scaling(3, 1, 2, 3);
  s.childBodyIds->resize(2);
  (*s.childBodyIds)[0] = 7;
  (*s.childBodyIds)[1] = 8;
  std::ostringstream out;
  ZaBodyScalingSet::dump(out, s);
  std::ostringstream matrix;
  // The rotation text comes from writeMatrix3 itself, so this test fixes only the layout around
  // it.
  writeMatrix3(s.rotation, matrix);
  EXPECT_EQ(">--- body scaling for body id = 3\n"
            "  weighted body id = 4\n"
            "  rotation matrix  = " +
                matrix.str() +
                "\n"
                "  scaling vector   = [ 1  2  3 ]\n"
                "  oto correction   = [ 1.5  -1  0.25 ]\n"
                "  child bodies     = [  7  8  ]\n"
                "<---",
            out.str());
}

//===--- The set ----------------------------------------------------------===//

TEST_F(ZaBodyScalingTest, SlotsOutsideTheSetHoldNothing) {
  ZaBodyScalingSet set;
  set.add(scaling(2, 1, 1, 1));
  // Adding body 2 makes slots 0 to 2: ids 0 and 1 are empty slots inside the array, 3 is the first
  // one past it, and the others are far outside.
  for (int id : {-1, 0, 1, 3, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(set.has(id));
    EXPECT_EQ(nullptr, set.get(id));
    set.remove(id);
  }
  EXPECT_TRUE(set.has(2));
  EXPECT_EQ(3, set.scalings.count());
  // add leaves scalingCount alone, so tests that compare with a set read from a file set the count
  // by hand.
  EXPECT_EQ(0, set.scalingCount);
  set.remove(2);
  EXPECT_FALSE(set.has(2));
  EXPECT_EQ(Messages{}, takeMessages());
}

TEST_F(ZaBodyScalingTest, AddRefusesTakenAndOutOfRangeIds) {
  ZaBodyScalingSet set;
  set.add(scaling(4, 1, 1, 1));
  set.add(scaling(4, 2, 2, 2));
  EXPECT_EQ(Messages{"There is already a body scaling for body 4."},
            takeMessages());
  // The factor is still 1, so the refused second scaling did not replace the first.
  EXPECT_EQ(1.0f, set.get(4)->scaling.x);
  for (int id : {-1, ZaBodyScalingSet::kMaxBodyId + 1, INT_MAX}) {
    set.add(scaling(id, 1, 1, 1));
    EXPECT_EQ(Messages{"Invalid body id " + std::to_string(id) +
                       " for a body scaling."},
              takeMessages());
  }
  // Five slots are those for ids 0 to 4; the refused ids did not enlarge the array.
  EXPECT_EQ(5, set.scalings.count());
}

TEST_F(ZaBodyScalingTest, MoveScalingReplacesWhatIsThere) {
  ZaBodyScalingSet set;
  set.add(scaling(1, 1, 1, 1));
  set.add(scaling(2, 2, 2, 2));
  set.moveScaling(1, 2); // the scaling of body 2 is deleted
  EXPECT_EQ(std::vector<int>{2}, heldIds(set));
  EXPECT_EQ(1.0f, set.get(2)->scaling.x);
  set.moveScaling(2, 9);
  EXPECT_EQ(std::vector<int>{9}, heldIds(set));
  // A target past the end enlarges the array to the target id plus one, here 10 slots.
  EXPECT_EQ(10, set.scalings.count());
  // Source and target are the same slot, so deleting the target first would destroy the scaling
  // being moved.
  set.moveScaling(9, 9);
  set.moveScaling(5, 1);  // no source
  set.moveScaling(-3, 1); // no source
  EXPECT_EQ(std::vector<int>{9}, heldIds(set));
  EXPECT_EQ(Messages{}, takeMessages());
  // A missing source is passed over silently, but an existing one with a bad target gives a
  // message and stays where it is.
  set.moveScaling(9, -1);
  EXPECT_EQ(Messages{"Invalid body id -1 for a body scaling."}, takeMessages());
  EXPECT_EQ(std::vector<int>{9}, heldIds(set));
}

TEST_F(ZaBodyScalingTest, MaxBodyIdIgnoresSlotZero) {
  ZaBodyScalingSet set;
  EXPECT_EQ(0, set.maxBodyId());
  set.add(scaling(0, 1, 1, 1));
  // The result 0 stands both for an empty set and for one that holds only body 0.
  EXPECT_EQ(0, set.maxBodyId());
  set.add(scaling(6, 1, 1, 1));
  set.add(scaling(3, 1, 1, 1));
  EXPECT_EQ(6, set.maxBodyId());
}

TEST_F(ZaBodyScalingTest, AssignmentAndEquality) {
  ZaBodyScalingSet set;
  set.add(scaling(2, 1, 2, 3));
  set.addInclude(ZtStr("a.scaling"), 10);
  set.addInclude(ZtStr("b.scaling"), 0);
  set.scalingCount = 1;
  set.bodyIdOffset = 7;
  ZaBodyScalingSet copy;
  copy = set;
  EXPECT_EQ(set, copy);
  // bodyIdOffset is neither copied nor compared: the copy has 0 against 7 and still equals the
  // source.
  EXPECT_EQ(0, copy.bodyIdOffset);
  EXPECT_NE(set.get(2), copy.get(2));

  ZaBodyScalingSet swapped;
  swapped = set;
  swapped.clearIncludes();
  swapped.addInclude(ZtStr("b.scaling"), 0);
  swapped.addInclude(ZtStr("a.scaling"), 10);
  // The same two includes in another order make a different set.
  EXPECT_NE(set, swapped);

  copy.get(2)->childBodyIds->resize(1);
  EXPECT_NE(set, copy);

  // clear keeps the count: a cleared set is not a new one.
  copy.clear();
  EXPECT_EQ(0, copy.scalings.count());
  EXPECT_EQ(0, copy.includes.count());
  EXPECT_EQ(1, copy.scalingCount);
  EXPECT_NE(ZaBodyScalingSet(), copy);
  copy.scalingCount = 0;
  EXPECT_EQ(ZaBodyScalingSet(), copy);
}

TEST_F(ZaBodyScalingTest, CombineShiftsTheSecondSet) {
  ZaBodyScalingSet a, b;
  a.add(scaling(4, 1, 1, 1));
  a.scalingCount = 1;
  b.add(scaling(1, 2, 2, 2));
  b.add(scaling(4, 3, 3, 3));
  ZaBodyScalingSet c;
  c.combine(a, b, 10);
  EXPECT_EQ((std::vector<int>{4, 11, 14}), heldIds(c));
  // The count is that of the scalings held, not the sum of the operands' counts, which would be 1
  // + 0 because b never had its count set.
  EXPECT_EQ(3, c.scalingCount);
  EXPECT_EQ(2, c.get(11)->weightedBodyId); // copied unchanged
  c.combine(a, b, -1);                     // after a's highest id
  // An offset of -1 means the highest id of the first set, here 4, so 1 and 4 become 5 and 8. The
  // earlier contents of c are gone.
  EXPECT_EQ((std::vector<int>{4, 5, 8}), heldIds(c));

  ZaBodyScalingSet onlyZero;
  onlyZero.add(scaling(0, 1, 1, 1));
  c.combine(onlyZero, b, -1);
  // The highest id is 0 here, so the offset is 0 and the ids of b stay as they are.
  EXPECT_EQ((std::vector<int>{0, 1, 4}), heldIds(c));

  // A set combined with itself.
  c.combine(c, c, 100);
  // Target and both operands are one object, so the operands must not be lost when the target is
  // replaced.
  EXPECT_EQ((std::vector<int>{0, 1, 4, 100, 101, 104}), heldIds(c));
  EXPECT_EQ(Messages{}, takeMessages());
}

TEST_F(ZaBodyScalingTest, CombineStopsAtTheFirstClash) {
  ZaBodyScalingSet a, b, c;
  a.add(scaling(4, 1, 1, 1));
  b.add(scaling(1, 2, 2, 2));
  b.add(scaling(4, 3, 3, 3));
  b.add(scaling(5, 3, 3, 3));
  c.combine(a, b, 0);
  EXPECT_EQ(Messages{"Combining would result in two scalings for body 4"},
            takeMessages());
  // Scalings are added in id order: 4 from a, then 1 from b, then the clash at 4, so body 5 is not
  // reached and the partial result stays.
  EXPECT_EQ((std::vector<int>{1, 4}), heldIds(c));
  EXPECT_EQ(1.0f, c.get(4)->scaling.x);
  EXPECT_EQ(0, c.scalingCount);

  // Ids are shifted in 64 bits and refused beyond the limit.
  c.combine(a, b, INT_MAX);
  EXPECT_EQ(Messages{"Invalid body id 2147483648 for a body scaling."},
            takeMessages());
  // Only the scaling of a is left: the target was refilled before the first shifted id, 1 +
  // 2147483647, was refused.
  EXPECT_EQ(std::vector<int>{4}, heldIds(c));
}

} // namespace
