// Merging b's body maps into a copy of a: the shifted body ids and
// variables, the count, and each refusal with what stays in the output.

#include "MappingTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Builds small mappings from text records, merges them and compares the body ids, variable ids,
// count and status messages of the result. The helper mappingOf sets up both inputs, so a test
// states just the ids and the offsets that matter to it. The fixture clears the global ztStatus
// before each test, because the refusals are read back from it.
class ZaMappingMerge : public ::testing::Test {
protected:
  void SetUp() override { ztStatus.clear(); }
};

/// A mapping with one body map per id, body i's tx driven by variable
/// first + k for its k-th body (0 leaves them unmapped), and the count.
ZaUnlockedMapping mappingOf(std::vector<int> ids, int first, int numSysVars) {
  ZaUnlockedMapping m;
  int k = 0;
  for (int id : ids) {
    const int v = first ? first + k++ : 0;
    m.addBodyMap(bodyMapOf(std::to_string(id) + " 1 2 3 4 5 6 " +
                           std::to_string(v) + " 0 0 0 0 0")
                     .release());
  }
  // Set last, so the stated count stands even where it disagrees with the variables in use; the
  // stale count case passes 0 while variable 1 is mapped.
  m.numSysVars = numSysVars;
  return m;
}

std::vector<int> bodiesOf(const ZaUnlockedMapping &m) {
  ZtArray<int> ids;
  m.bodyIds(ids);
  return intsOf(ids);
}

TEST_F(ZaMappingMerge, VariablesFollowThoseOfA) {
  ZaUnlockedMapping a = mappingOf({1, 2, 3}, 1, 6);
  a.addInclude("a-sub.map", 0, -1);
  ZaUnlockedMapping b = mappingOf({1, 2}, 1, 4);
  b.byBodyId(2)->appendCombTransform(4, arrayOf<int>({3, 4}),
                                     arrayOf<float>({1, 1}), 0);
  b.byBodyId(2)->attributes.resize(1);
  b.byBodyId(2)->attributes[0].sysVarId = 2;
  b.sliderGroups.append({"face", {}});
  ZaUnlockedMapping out;
  // An offset of -1 takes the count of a, here 6. Body 1 of b becomes 11 with variable 1 + 6 = 7,
  // and body 2 becomes 12 with 2, 3 and 4 turned into 8, 9 and 10.
  out.merge(a, b, 10, -1);
  EXPECT_EQ(messages(), std::vector<std::string>{});
  EXPECT_EQ(bodiesOf(out), (std::vector<int>{1, 2, 3, 11, 12}));
  EXPECT_EQ(out.numSysVars, 10);
  EXPECT_EQ(out.byBodyId(11)->simpleTxSysVar(), 7);
  ZtArray<int> ids;
  out.byBodyId(12)->sysVarIds(ids);
  EXPECT_EQ(intsOf(ids), (std::vector<int>{8, 9, 10}));
  EXPECT_EQ(out.byBodyId(12)->attributes[0].sysVarId, 2); // not shifted
  EXPECT_EQ(out.includes.count(), 0);
  EXPECT_EQ(out.sliderGroups.count(), 0);
  EXPECT_EQ(a.includes.count(), 1);
}

TEST_F(ZaMappingMerge, WithoutVariablesNothingIsChecked) {
  ZaUnlockedMapping a = mappingOf({1}, 1, 5);
  ZaUnlockedMapping b = mappingOf({1}, 0, 0);
  ZaUnlockedMapping out;
  // Offset 0 lies below the count 5 of a, yet nothing is refused because b maps no variable.
  out.merge(a, b, 1, 0);
  EXPECT_EQ(messages(), std::vector<std::string>{});
  EXPECT_EQ(bodiesOf(out), (std::vector<int>{1, 2}));
  EXPECT_EQ(out.numSysVars, 1); // recounted at the end
}

TEST_F(ZaMappingMerge, Refusals) {
  struct Case {
    const char *name;
    ZaUnlockedMapping a, b;
    int bodyOffset, sysVarOffset;
    std::string message;
    std::vector<int> bodies; // what the output holds afterwards
  };
  // Overlap is judged against the count of a: 1 + 3 = 4 is not above 5, though a itself uses just
  // variable 1. The range case fails on the count of b, as 2147483646 + 2 = 2147483648. In the
  // last case body 11 is added before 2 + 10 meets the existing 12, so it stays in the output.
  Case cases[] = {
      {"overlapping variables",
       mappingOf({1}, 1, 5),
       mappingOf({1}, 1, 2),
       10,
       3,
       "The resulting mapping would have overlapping system variable ids.",
       {1}},
      {"a stale count of b",
       mappingOf({1}, 1, 5),
       mappingOf({1}, 1, 0),
       10,
       3,
       "The resulting mapping would have overlapping system variable ids.",
       {1}},
      {"variables beyond the int range",
       mappingOf({1}, 1, 1),
       mappingOf({1}, 1, 2),
       10,
       INT_MAX - 1,
       "The resulting system variable id 2147483648 would be invalid.",
       {1}},
      {"body id 0",
       mappingOf({5}, 1, 1),
       mappingOf({1}, 1, 1),
       -1,
       -1,
       "The resulting body id 0 would be invalid.",
       {5}},
      {"a body id beyond the int range",
       mappingOf({5}, 1, 1),
       mappingOf({1}, 1, 1),
       INT_MAX,
       -1,
       "The resulting body id 2147483648 would be invalid.",
       {5}},
      {"two body maps for one body",
       mappingOf({12}, 1, 1),
       mappingOf({1, 2}, 1, 2),
       10,
       -1,
       "The resulting mapping would contain two mappings for body id 12.",
       {12, 11}},
  };
  for (Case &c : cases) {
    SCOPED_TRACE(c.name);
    ztStatus.clear();
    ZaUnlockedMapping out;
    out.merge(c.a, c.b, c.bodyOffset, c.sysVarOffset);
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(bodiesOf(out), c.bodies);
  }
}

TEST_F(ZaMappingMerge, IntoOneOfItsInputs) {
  ZaUnlockedMapping a = mappingOf({1}, 1, 1);
  const ZaUnlockedMapping b = mappingOf({1}, 1, 1);
  // The output is also the first input, so its contents must survive until they are read; variable
  // 1 of b becomes 1 + 1 = 2.
  a.merge(a, b, 1, -1);
  EXPECT_EQ(bodiesOf(a), (std::vector<int>{1, 2}));
  EXPECT_EQ(a.byBodyId(2)->simpleTxSysVar(), 2);
}

} // namespace
