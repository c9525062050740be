// Body maps: the order normalisation, list edits and factories, queries,
// renumbering, comparison and printing, and attribute values in frames.

#include "rig/mapping/ZaUnlockedBodyMap.h"

#include "MappingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

//===--- Order ------------------------------------------------------------===//

TEST(ZaBodyMap, NormaliseOrder) {
  struct Case {
    const char *codes;       // the code line as read
    std::vector<int> byCode; // the entries of tx ty tz rx ry rz
    const char *normalised;
  };
  // In every row the mapped DOFs keep their order from the code line and the unmapped ones are
  // filled in around them. With rx and rz mapped, 4 6 1 2 3 5 becomes 1 2 3 4 6 5: rx stays before
  // rz, and the unmapped ry goes last. With rz mapped before tx, the whole rotation block moves in
  // front of the translations.
  const Case cases[] = {
      {"1 2 3 4 5 6", {0, 0, 0, 0, 0, 0}, "1 2 3 6 5 4"},
      {"6 5 4 3 2 1", {0, 0, 0, 0, 0, 0}, "1 2 3 6 5 4"},
      {"4 6 1 2 3 5", {0, 0, 0, 1, 0, 2}, "1 2 3 4 6 5"}, // rx, rz mapped
      {"5 4 1 2 3 6", {0, 0, 0, 1, 2, 0}, "1 2 3 6 5 4"}, // ry, rx mapped
      {"6 1 2 3 4 5", {1, 0, 0, 0, 0, 2}, "6 5 4 1 2 3"}, // rz, tx mapped
      {"3 2 1 6 5 4", {1, 2, 3, 4, 5, 6}, "3 2 1 6 5 4"}, // all mapped
      {"2 1 3 4 5 6", {0, 7, 0, 0, 0, 0}, "1 2 3 6 5 4"}, // ty before tx
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.codes);
    std::unique_ptr<ZaUnlockedBodyMap> m = sixDofs(3, c.codes, c.byCode);
    ASSERT_TRUE(m);
    // Reading has normalised the order already, so this holds before the explicit call.
    EXPECT_EQ(codesOf(*m), c.normalised);
    m->normaliseOrder(); // normalising again changes nothing
    EXPECT_EQ(codesOf(*m), c.normalised);
  }
}

TEST(ZaBodyMap, NormaliseKeepsEveryTransformOnce) {
  // Appending does not normalise, so the list can hold duplicates and gaps that the reader would
  // refuse.
  ZaUnlockedBodyMap m;
  m.appendSimpleTransform(5, 0); // ry without rz before it: no place
  m.appendSimpleTransform(1, 0);
  m.appendSimpleTransform(1, 0); // a second tx
  m.appendSimpleTransform(4, 3);
  std::vector<const ZaUnlockedTransform *> before;
  for (ZtListIter<ZaUnlockedTransform *> it(m.transforms); !it.atEnd();
       it.next())
    before.push_back(*it.data());
  m.normaliseOrder();
  EXPECT_EQ(codesOf(m), "1 4 1 5");
  std::vector<const ZaUnlockedTransform *> after;
  for (ZtListIter<ZaUnlockedTransform *> it(m.transforms); !it.atEnd();
       it.next())
    after.push_back(*it.data());
  // Only the order may change. Comparing the sorted pointers shows that no transform was lost,
  // doubled or replaced by a clone.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before, after);
}

//===--- Edits ------------------------------------------------------------===//

TEST(ZaBodyMap, ListEditsAndFactories) {
  std::unique_ptr<ZaUnlockedBodyMap> m =
      sixDofs(1, "1 2 3 6 5 4", {0, 0, 0, 0, 0, 0});
  // An insert position past the end appends.
  m->insertSimpleTransform(10, 4, 9);
  EXPECT_EQ(codesOf(*m), "1 2 3 6 5 4 4");
  m->insertCombTransform(0, 6, arrayOf<int>({2}), arrayOf<float>({1}), 0);
  EXPECT_EQ(codesOf(*m), "6 1 2 3 6 5 4 4");
  // A replace position past the end changes nothing, unlike an insert.
  m->replaceTransform(10, ZaTranslation(0, 1));
  EXPECT_EQ(codesOf(*m), "6 1 2 3 6 5 4 4");
  // The new transform may have another DOF code than the old one. Axis 1 of a rotation is ry, so
  // the tx at position 1 becomes code 5.
  m->replaceTransform(1, ZaRotation(1, 8));
  EXPECT_EQ(codesOf(*m), "6 5 2 3 6 5 4 4");
  // The list holds eight transforms, so 8 is the first position without one.
  EXPECT_EQ(m->dofCodeAt(8), -1);

  EXPECT_EQ(makeSimpleTransform(0, 1), nullptr);
  EXPECT_EQ(makeCombTransform(7, ZtArray<int>(), ZtArray<float>(), 0), nullptr);
  ZaTranslation odd(0, 1);
  // Cloning goes by the type field, and an unknown type gives null.
  odd.type = 9;
  EXPECT_EQ(cloneTransform(odd), nullptr);
  std::unique_ptr<ZaUnlockedTransform> rz(makeSimpleTransform(6, 4));
  // Codes 1 to 3 are translations and 4 to 6 rotations, each in the order X, Y, Z, while axes
  // count from 0. Code 6 is therefore a rotation about axis 6 - 4 = 2.
  EXPECT_EQ(rz->type, 2);
  EXPECT_EQ(rz->axis, 2);
  EXPECT_EQ(rz->simpleSysVarId(), 4);

  ZtList<int> order, ids;
  for (int code : {4, 5, 6, 1, 2, 3})
    order.append(code);
  for (int id : {11, 12, 13, 14, 15, 16})
    ids.append(id);
  ZaUnlockedBodyMap six(9, order, ids);
  EXPECT_EQ(codesOf(six), "4 5 6 1 2 3");
  // The ids belong to the codes 1 to 6 and not to the positions in the order list. Code 4 comes
  // first in the order but takes the fourth id, 14, and tz with code 3 takes 13.
  EXPECT_EQ(six.simpleRxSysVar(), 14);
  EXPECT_EQ(six.simpleTzSysVar(), 13);
}

TEST(ZaBodyMap, CopiesAreDeep) {
  std::unique_ptr<ZaUnlockedBodyMap> m =
      bodyMapOf("4 1 2 3 6 5 4 0 0 0 -2 1 3 2 0 0");
  m->attributes.resize(1);
  m->attributes[0] = ZaBodyMapAttribute{"gain", 2, 1};
  ZaUnlockedBodyMap copy(*m);
  ZaUnlockedBodyMap assigned;
  // The target starts with a transform of its own, so an assignment that merely appended would
  // leave seven.
  assigned.appendSimpleTransform(1, 1);
  assigned = *m;
  for (const ZaUnlockedBodyMap *c : {&copy, &assigned}) {
    EXPECT_EQ(*c, *m);
    // Equal contents are not enough: each copy must own its transforms.
    EXPECT_NE(c->findByDofCode(4), m->findByDofCode(4));
  }
  // The combination behind the transform must be copied too, or this change would show in the
  // copy.
  m->findByDofCode(4)->sysVarComb()->constant = 5;
  EXPECT_NE(copy, *m);
  ZaUnlockedBodyMap &self = assigned;
  // This is self-assignment. Freeing the old transforms before copying would lose them.
  assigned = self;
  EXPECT_EQ(assigned, copy);
}

//===--- Queries ----------------------------------------------------------===//

TEST(ZaBodyMap, Queries) {
  // tx combines 7 and 9, ty is 3, rz combines 5, ry is 6, rx unmapped.
  std::unique_ptr<ZaUnlockedBodyMap> m =
      bodyMapOf("2 6 5 4 1 2 3 -3 0 7 1 9 2 3 0 0 6 -2 0 5 1");
  ASSERT_TRUE(m);
  EXPECT_EQ(codesOf(*m), "6 5 4 1 2 3");
  // A combined DOF has no simple transform, so this gives 0 and simpleRz gives null although
  // hasMappedRotationZ is true.
  EXPECT_EQ(m->simpleRzSysVar(), 0); // rz is combined
  EXPECT_EQ(m->simpleRySysVar(), 6);
  EXPECT_EQ(m->simpleRz(), nullptr);
  EXPECT_EQ(m->findByDofCode(6)->type, 3);
  EXPECT_EQ(m->findByDofCode(0), nullptr);
  EXPECT_EQ(m->findBySlotIndex(3)->type, 1);
  EXPECT_EQ(m->find(3, 2), m->findByDofCode(6));
  EXPECT_TRUE(m->hasMappedTranslation());
  EXPECT_TRUE(m->hasMappedRotationZ());
  EXPECT_FALSE(m->hasMappedRotationX());
  EXPECT_FALSE(m->hasMappedTranslationZ());

  ZtArray<int> ids;
  // Of a combined DOF this lists just the first variable, so the 9 of tx is left out. sysVarIds
  // below lists every term.
  m->translationSysVarIds(ids);
  EXPECT_EQ(intsOf(ids), (std::vector<int>{7, 3}));
  ids.setSize(0);
  m->rotationSysVarIds(ids);
  EXPECT_EQ(intsOf(ids), (std::vector<int>{5, 6}));
  ids.setSize(0);
  m->sysVarIds(ids);
  // The ids follow the list order: rz, ry, both terms of tx, then ty.
  EXPECT_EQ(intsOf(ids), (std::vector<int>{5, 6, 7, 9, 3}));
  EXPECT_TRUE(m->usesSysVar(9));
  EXPECT_FALSE(m->usesSysVar(4));
  ZaTransformList using9;
  m->transformsUsing(using9, 9);
  ASSERT_EQ(using9.count(), 1);
  // The result points at the map's own transforms and not at copies.
  EXPECT_EQ(*static_cast<ZaUnlockedTransform **>(using9.nodeAt(0)->data),
            m->findByDofCode(1));

  ZtList<int> codes;
  // The stray entry shows that dofCodes replaces the contents of the list.
  codes.append(99);
  m->dofCodes(codes);
  EXPECT_EQ(codes.count(), 6);
  int order[3] = {0, 0, 0};
  EXPECT_EQ(m->rotationOrder(order), 3);
  // Rotation axes are numbered 1 to 3 here, not 0 to 2 as in the axis field. The list order rz,
  // ry, rx gives 3, 2, 1.
  EXPECT_EQ(std::vector<int>(order, order + 3), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(m->rotationCodesInOrder(order), 3);
  // The list still holds the ids from above, and the result replaces them. The unmapped rx is left
  // out.
  m->mappedRotationAxes(ids);
  EXPECT_EQ(intsOf(ids), (std::vector<int>{3, 2}));
}

TEST(ZaBodyMap, RotationQueriesStopAtThree) {
  ZaUnlockedBodyMap m;
  // The map holds four rotations, rx twice, while the caller's array has room for three. Writing
  // the fourth would run past its end.
  for (int code : {1, 4, 5, 6, 4, 2})
    m.appendSimpleTransform(code, code == 6 ? 1 : 0);
  int order[3] = {0, 0, 0};
  EXPECT_EQ(m.rotationOrder(order), 3);
  EXPECT_EQ(std::vector<int>(order, order + 3), (std::vector<int>{1, 2, 3}));
  ZtArray<int> axes;
  m.mappedRotationAxes(axes);
  EXPECT_EQ(intsOf(axes), std::vector<int>{3});
  ZaUnlockedBodyMap one;
  one.appendSimpleTransform(5, 2);
  // With one rotation the return value is 1, so just the first element of the array counts.
  EXPECT_EQ(one.rotationCodesInOrder(order), 1);
  one.mappedRotationAxes(axes);
  EXPECT_EQ(intsOf(axes), std::vector<int>{2});
}

TEST(ZaBodyMap, RenumberLeavesIdsBeyondTheTable) {
  std::unique_ptr<ZaUnlockedBodyMap> m =
      bodyMapOf("1 1 2 3 4 5 6 1 3 0 -3 0 2 1 9 1 0 0");
  m->attributes.resize(1);
  m->attributes[0].sysVarId = 1;
  // Variable v takes entry v - 1 of the table: 1 becomes 10, 2 becomes 20 and 3 becomes 30. The 9
  // has no entry and stays.
  m->renumberSysVars(arrayOf<int>({10, 20, 30}));
  ZtArray<int> ids;
  m->sysVarIds(ids);
  EXPECT_EQ(intsOf(ids), (std::vector<int>{10, 30, 20, 9}));
  // Attributes are left alone, though the table maps variable 1 to 10. Whoever renumbers a map
  // must handle them separately.
  EXPECT_EQ(m->attributes[0].sysVarId, 1);
}

//===--- Comparison, text -------------------------------------------------===//

TEST(ZaBodyMap, SameContentsAndEquality) {
  std::unique_ptr<ZaUnlockedBodyMap> a =
      sixDofs(1, "1 2 3 4 5 6", {1, 2, 0, 0, 0, 3});
  std::unique_ptr<ZaUnlockedBodyMap> b =
      sixDofs(2, "1 2 3 4 5 6", {1, 2, 0, 0, 0, 3});
  // sameContents leaves out the body id, which the equality operator includes.
  EXPECT_TRUE(a->sameContents(*b));
  EXPECT_FALSE(*a == *b);
  b->bodyId = 1;
  EXPECT_TRUE(*a == *b);
  b->attributes.resize(1);
  EXPECT_FALSE(a->sameContents(*b));
  a->attributes.resize(1);
  a->attributes[0].name = "Gain";
  b->attributes[0].name = "gain";
  // Attribute names are compared with case here, while findAttribute ignores case.
  EXPECT_FALSE(a->sameContents(*b));
  EXPECT_NE(a->findAttribute("GAIN"), nullptr);
  // The start value shows that a failed search sets the index to -1.
  int index = 7;
  EXPECT_EQ(a->findAttribute("loss", &index), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(a->hasNumericAttribute());
  a->attributes[0].valueType = 4;
  EXPECT_TRUE(a->hasNumericAttribute());
}

TEST(ZaBodyMap, Print) {
  std::unique_ptr<ZaUnlockedBodyMap> m = bodyMapOf("5 1 2 3 6 5 4 2 0 0 0 0 0");
  std::ostringstream out;
  out << *m;
  // The body id stands before the first transform only, and no line feed ends the text.
  EXPECT_EQ(out.str(), "5  Translation  XAxis  2\nTranslation  YAxis  0\n"
                       "Translation  ZAxis  0\nRotation  ZAxis  0\n"
                       "Rotation  YAxis  0\nRotation  XAxis  0");
}

//===--- Attributes -------------------------------------------------------===//

TEST(ZaBodyMapAttribute, VariableOrTag) {
  ZaFrame frame = frameOf(std::vector<float>(10, 0.0f));
  // Variable 12 lies beyond the ten values of the frame, so the value is kept as a tag whose key
  // holds the body id and the attribute name.
  const ZaBodyMapAttribute gain{"gain", 12, 1};
  EXPECT_EQ(attributeKey(gain, 7), "body7.gain");
  double value = -1;
  EXPECT_FALSE(gain.getValue(&value, 7, frame));
  gain.setValue(frame, 7, 0.1);
  EXPECT_EQ(frame.findTag("body7.gain"), "0.1");
  EXPECT_TRUE(gain.getValue(&value, 7, frame));
  // The tag holds the double. A detour through float would not give exactly 0.1 back.
  EXPECT_EQ(value, 0.1);
  gain.setValue(frame, 7, 2.4); // no rounding on the tag path
  EXPECT_EQ(frame.findTag("body7.gain"), "2.4");
  EXPECT_EQ(frame.tags->count(), 1);

  frame.setTag("body7.gain", "2.4x");
  // The start value shows that a failed read leaves the caller's value alone. The whole tag must
  // be a number, so a trailing x is refused.
  value = -1;
  EXPECT_FALSE(gain.getValue(&value, 7, frame));
  EXPECT_EQ(value, -1);
  frame.setTag("body7.gain", "");
  EXPECT_FALSE(gain.getValue(&value, 7, frame));
}

TEST(ZaBodyMapAttribute, MappedValuesRoundByType) {
  struct Case {
    int valueType;
    double value;
    float stored;
  };
  // Type 4 ends up as 0 or 1, so -3 gives 0 and 9 gives 1. Type 3 rounds to a whole number: -2.5
  // gives -2, where std::round would give -3, and 1e12 survives although it does not fit an int.
  // Type 1 is stored as it is.
  const Case cases[] = {{4, 0.7, 1},   {4, -3, 0},    {4, 9, 1},
                        {3, 2.4, 2},   {3, -2.5, -2}, {3, 1e12, 1e12f},
                        {1, 2.4, 2.4f}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value);
    ZaFrame frame = frameOf({0, 0});
    const ZaBodyMapAttribute a{"x", 2, c.valueType};
    a.setValue(frame, 1, c.value);
    // Variable ids count from 1, so variable 2 is frame[1].
    EXPECT_EQ(frame[1], c.stored);
    EXPECT_EQ(frame.tags, nullptr);
    double back = 0;
    EXPECT_TRUE(a.getValue(&back, 1, frame));
    EXPECT_EQ(back, double(c.stored));
  }
  ZaFrame frame = frameOf({0});
  // NaN must come through the limiting to 0 and 1 as NaN.
  ZaBodyMapAttribute{"x", 1, 4}.setValue(frame, 1, NAN);
  EXPECT_TRUE(std::isnan(frame[0]));
}

} // namespace
