// The body-map record: what the reader makes of it, every message of the
// reader (tests/data/rig/mapping/body-map-failures.txt), and what the
// writer emits and refuses.

#include "MappingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

namespace {

// Record text goes through bodyMapOf into a body map and through recordOf back to text, and the
// tests compare both sides. A record holds the body id, the six DOF codes in list order and then
// six entries, which follow the codes 1 to 6 and not the code line. An entry is a variable id, 0
// for unmapped, or a negative number that opens a combination. Failures are judged by the complete
// list of messages in ztStatus.
class ZaBodyMapRecord : public ::testing::Test {
protected:
  // ztStatus is global, so messages of an earlier test would otherwise count as this one's.
  void SetUp() override { ztStatus.clear(); }
};

TEST_F(ZaBodyMapRecord, EveryFailureHasItsMessage) {
  const std::vector<FailureCase> cases = failureCases("body-map-failures.txt");
  // A fixture that cannot be opened gives an empty list, which would pass the loop unseen.
  ASSERT_GE(cases.size(), 18u);
  for (const FailureCase &c : cases) {
    SCOPED_TRACE(c.name);
    ztStatus.clear();
    EXPECT_EQ(bodyMapOf(c.text), nullptr);
    EXPECT_EQ(messages(), c.messages);
  }
}

TEST_F(ZaBodyMapRecord, CombinationWithoutTerms) {
  // A combination with n terms starts with -(n + 1), followed by the constant and n pairs of
  // variable and factor. So -1 2.5 is the constant 2.5 without terms, and -3 0.5 4 1 7 -0.5 means
  // 0.5 + v4 - 0.5 * v7.
  std::unique_ptr<ZaUnlockedBodyMap> m =
      bodyMapOf("7\n1 2 3 6 5 4\n-1 2.5\n0\n0\n0\n0\n0\n");
  ASSERT_TRUE(m);
  const ZaUnlockedTransform *tx = m->findByDofCode(1);
  ASSERT_TRUE(tx->sysVarComb());
  EXPECT_EQ(tx->sysVarComb()->termCount(), 0);
  EXPECT_EQ(tx->value(frameOf({9, 9})), 2.5f);
  // The entry stays a combination when written, with a blank after its last number.
  EXPECT_EQ(recordOf(*m), "7\n1 2 3 6 5 4\n-1 2.5 \n0\n0\n0\n0\n0\n");
}

TEST_F(ZaBodyMapRecord, OneLineAndLineBreaksReadAlike) {
  const std::string lines = "12\n1 2 3 6 5 4\n0\n0\n0\n-3 0.5 4 1 7 -0.5 \n"
                            "5\n0\n";
  std::unique_ptr<ZaUnlockedBodyMap> a = bodyMapOf(lines);
  std::unique_ptr<ZaUnlockedBodyMap> b =
      bodyMapOf("12 1 2 3 6 5 4 0 0 0 -3 0.5 4 1 7 -0.5 5 0");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, *b);
  // The text comes back byte for byte because its code line is already in normalised order.
  EXPECT_EQ(recordOf(*a), lines);
  EXPECT_EQ(messages(), std::vector<std::string>{});
}

TEST_F(ZaBodyMapRecord, ReversedCodesAreWrittenNormalised) {
  std::unique_ptr<ZaUnlockedBodyMap> m = bodyMapOf("4 6 5 4 3 2 1 0 0 0 0 0 0");
  ASSERT_TRUE(m);
  EXPECT_EQ(recordOf(*m), "4\n1 2 3 6 5 4\n0\n0\n0\n0\n0\n0\n");
}

TEST_F(ZaBodyMapRecord, FloatsInTheStreamsFormat) {
  std::unique_ptr<ZaUnlockedBodyMap> m =
      bodyMapOf("1 1 2 3 4 5 6 -2 0.123456789 3 1e-7 0 0 0 0 0");
  ASSERT_TRUE(m);
  // The default precision of six digits turns 0.123456789 into 0.123457, so such a record does not
  // keep the exact float.
  EXPECT_EQ(recordOf(*m),
            "1\n1 2 3 6 5 4\n-2 0.123457 3 1e-07 \n0\n0\n0\n0\n0\n");
  std::ostringstream precise;
  // The writer keeps the precision set by its caller. Nine significant digits are enough to
  // restore any float.
  precise << std::setprecision(9);
  ZaUnlockedMapping::writeBodyMap(precise, *m);
  EXPECT_NE(precise.str().find("-2 0.123456791 3 1.00000001e-07 \n"),
            std::string::npos)
      << precise.str();
}

TEST_F(ZaBodyMapRecord, WriterRefusesWhatDoesNotReadBack) {
  const std::string refusedSix = "The body map of body 2 does not hold "
                                 "exactly one transform for each of the six "
                                 "DOF codes.";
  const std::string refusedValue =
      "The body map of body 2 holds a transform that cannot be written.";
  struct Case {
    const char *name;
    void (*edit)(ZaUnlockedBodyMap &);
    std::string message;
  };
  // Every edit spoils one thing in a valid map of body 2, whose position 0 holds tx. Replacing
  // that by a rotation about axis 0 leaves six transforms, but DOF code 4 twice and code 1
  // missing, so a check of the count alone would not notice.
  const Case cases[] = {
      {"five transforms",
       [](ZaUnlockedBodyMap &m) {
         // The list stores heap cells that each hold a transform pointer. removeAt hands over the
         // cell, so both the transform and the cell have to be deleted.
         auto **cell =
             static_cast<ZaUnlockedTransform **>(m.transforms.removeAt(0));
         delete *cell;
         delete cell;
       },
       refusedSix},
      {"seven transforms",
       [](ZaUnlockedBodyMap &m) { m.appendSimpleTransform(1, 0); }, refusedSix},
      {"a DOF twice",
       [](ZaUnlockedBodyMap &m) { m.replaceTransform(0, ZaRotation(0, 1)); },
       refusedSix},
      {"a negative variable",
       [](ZaUnlockedBodyMap &m) { m.findByDofCode(2)->setSysVarId(-1); },
       refusedValue},
      {"a term on variable 0",
       [](ZaUnlockedBodyMap &m) {
         // The constructor takes the factors before the variable ids, the reverse of
         // insertCombTransform.
         m.replaceTransform(0, ZaCombTranslation(0, arrayOf<float>({1}),
                                                 arrayOf<int>({0}), 0));
       },
       refusedValue},
      {"a constant that is no number",
       [](ZaUnlockedBodyMap &m) {
         m.replaceTransform(
             0, ZaCombTranslation(0, ZtArray<float>(), ZtArray<int>(), NAN));
       },
       refusedValue},
      {"an axis outside X, Y, Z",
       [](ZaUnlockedBodyMap &m) { m.findByDofCode(3)->axis = 5; },
       refusedValue},
      {"a negative body id", [](ZaUnlockedBodyMap &m) { m.bodyId = -2; },
       "Invalid body id (-2)."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ztStatus.clear();
    std::unique_ptr<ZaUnlockedBodyMap> m =
        sixDofs(2, "1 2 3 6 5 4", {1, 2, 3, 4, 5, 6});
    c.edit(*m);
    std::ostringstream out;
    EXPECT_FALSE(ZaUnlockedMapping::writeBodyMap(out, *m));
    // A refusal must come before the first character is written, or the stream would hold half a
    // record.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
  }
}

} // namespace
