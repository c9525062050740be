/*
 * Tests materials, their attributes and their textures: packing, cloning, assignment, copying,
 * clearing and comparison. A material owns its attributes through pointers in an ordered list, so
 * the tests check both that copies are independent and that order counts in comparisons.
 * Attributes form two families, colours and single numbers, and values pass only within a family.
 * The search for an equal material builds on the comparison and can take the textures into
 * account.
 */
#include "model/ZaMaterial.h"

#include "PackTestSupport.h"
#include "StatusTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>
#include <vector>

namespace {

/// A material with a diffuse colour (r, g, b) and an alpha of 0.5.
ZaMaterial material(float r, float g, float b, bool flag = false) {
  ZaMaterial m;
  // Diffuse must stay at position 0 and alpha at 1: other tests cast the attribute at 0 to the
  // diffuse class without a check.
  m.addAttribute(ZaMatDiffuseAttr(r, g, b));
  m.addAttribute(ZaMatAlphaAttr(0.5f));
  m.flag = flag;
  return m;
}

Za_MatAttr *attributeAt(const ZaMaterial &m, int i) {
  // The list returns the untyped address of the slot, which holds the attribute pointer. The
  // attribute still belongs to the material.
  return *static_cast<Za_MatAttr **>(m.attributes[i]);
}

// The default of -1 is the value a new texture has, so a test that names only the file changes
// nothing else.
ZaTexture texture(const char *file, int third = -1) {
  ZaTexture t;
  t.fileName = file;
  t.third = third;
  return t;
}

} // namespace

TEST(ZaMaterialTest, NewMaterial) {
  ZaMaterial m;
  EXPECT_EQ(0, m.id);
  EXPECT_TRUE(m.name.isNull());
  EXPECT_EQ(0.0f, m.fileVersion);
  EXPECT_EQ(0, m.attributes.count());
  EXPECT_EQ(0, m.textures.count());
  EXPECT_FALSE(m.flag);
  EXPECT_EQ(ZaMaterial::kTag, m.tag());

  ZaTexture t;
  EXPECT_EQ(0, t.kind);
  EXPECT_EQ(0, t.type);
  EXPECT_EQ(-1, t.third);
  EXPECT_TRUE(t.fileName.isNull());
}

TEST(ZaMaterialTest, AttributeKindsCodesAndPacking) {
  struct Case {
    const Za_MatAttr &attr;
    int kind, code;
    std::vector<float> values;
  };
  ZaMatEmissionAttr emission(0.1f, 0.2f, 0.3f);
  ZaMatAmbientAttr ambient(1, 0, 0);
  ZaMatDiffuseAttr diffuse(0.25f, 0.5f, 0.75f);
  ZaMatSpecularAttr specular;
  ZaMatShininessAttr shininess(30);
  ZaMatAlphaAttr alpha(0.5f);
  // The code is not always the kind plus one: alpha has kind 5 and code 7, so neither can be
  // computed from the other.
  const Case cases[] = {
      {emission, 0, 1, {0.1f, 0.2f, 0.3f}},
      {ambient, 1, 2, {1, 0, 0}},
      {diffuse, 2, 3, {0.25f, 0.5f, 0.75f}},
      {specular, 3, 4, {0, 0, 0}},
      {shininess, 4, 5, {30}},
      {alpha, 5, 7, {0.5f}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.kind, c.attr.kind());
    expectPacked(c.attr, c.code, c.values);

    Za_MatAttr *copy = c.attr.clone();
    EXPECT_EQ(c.kind, copy->kind());
    // Applied to a reference and to a dereferenced pointer, typeid gives the real class. A clone
    // cut down to its family's base class would fail here even with the right kind.
    EXPECT_EQ(typeid(c.attr), typeid(*copy));
    delete copy;
  }
}

TEST(ZaMaterialTest, AssignStaysWithinAFamily) {
  ZaMatDiffuseAttr diffuse(1, 1, 1);
  // Assignment takes over the values but not the kind: the diffuse attribute stays kind 2 and now
  // has the ambient one's colour.
  diffuse.assign(ZaMatAmbientAttr(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(2, diffuse.kind());
  EXPECT_EQ(0.2f, diffuse.green);
  ZaMatAlphaAttr alpha(1);
  alpha.assign(ZaMatShininessAttr(40));
  EXPECT_EQ(40.0f, alpha.value);

  // Cleared so that the error seen below can only come from the assignment across the families,
  // which must leave the target's value at 40.
  ztStatus.clear();
  alpha.assign(diffuse);
  EXPECT_TRUE(ztStatus.hasError());
  EXPECT_EQ(40.0f, alpha.value);
  diffuse.assign(alpha);
  EXPECT_EQ(0.1f, diffuse.red);
}

TEST(ZaMaterialTest, AddAttribute) {
  ZaMaterial m;
  Za_MatAttr *first = m.addAttribute(ZaMatAmbientAttr(0.1f, 0.2f, 0.3f));
  // A second attribute of the same kind is appended and does not replace the first. The pointer
  // returned is the stored attribute itself, so callers can go on to change it.
  Za_MatAttr *second = m.addAttribute(ZaMatAmbientAttr(0.4f, 0.5f, 0.6f));
  ASSERT_EQ(2, m.attributes.count());
  EXPECT_EQ(first, attributeAt(m, 0));
  EXPECT_EQ(second, attributeAt(m, 1));
  EXPECT_EQ(0.4f, static_cast<ZaMatAmbientAttr *>(second)->red);
  EXPECT_NE(nullptr, dynamic_cast<ZaMatAmbientAttr *>(second));

  ZaMatShininessAttr *s = m.addShininess();
  EXPECT_EQ(0.0f, s->value);
  ZaMatSpecularAttr *sp = m.addSpecular();
  EXPECT_EQ(0.0f, sp->blue);
  EXPECT_EQ(3, sp->kind());
  EXPECT_EQ(5, m.addAlpha()->kind());
  EXPECT_EQ(0, m.addEmission()->kind());
  EXPECT_EQ(1, m.addAmbient()->kind());
  EXPECT_EQ(2, m.addDiffuse()->kind());
  // Two ambient attributes from above and one from each of the six calls without values.
  EXPECT_EQ(8, m.attributes.count());
}

TEST(ZaMaterialTest, CopiesAreDeep) {
  ZaMaterial m = material(1, 1, 1, true);
  m.id = 4;
  m.name = "skin";
  m.fileVersion = 1.1f;
  m.textures.resize(1);
  m.textures[0] = texture("skin.rgb");

  ZaMaterial copy(m);
  EXPECT_EQ(4, copy.id);
  EXPECT_TRUE(copy.name == "skin");
  EXPECT_EQ(1.1f, copy.fileVersion);
  EXPECT_TRUE(copy.flag);
  ASSERT_EQ(1, copy.textures.count());
  EXPECT_TRUE(copy.textures[0] == m.textures[0]);
  ASSERT_EQ(2, copy.attributes.count());
  EXPECT_NE(attributeAt(m, 0), attributeAt(copy, 0));
  // Changing the copy's red to 0.5 must leave the source at 1; with shared attribute pointers both
  // would change.
  static_cast<ZaMatDiffuseAttr *>(attributeAt(copy, 0))->red = 0.5f;
  EXPECT_EQ(1.0f, static_cast<ZaMatDiffuseAttr *>(attributeAt(m, 0))->red);

  ZaMaterial assigned = material(0, 0, 0);
  // The target has three attributes before the assignment and two after it, so its old ones are
  // gone and not merely added to.
  assigned.addShininess();
  assigned = m;
  EXPECT_EQ(2, assigned.attributes.count());
  EXPECT_TRUE(assigned.equalAttributes(m));
  // Assignment to itself must keep everything: clearing the target before reading the source would
  // leave no attributes to copy.
  assigned = assigned;
  EXPECT_EQ(2, assigned.attributes.count());
  EXPECT_TRUE(assigned.name == "skin");
}

TEST(ZaMaterialTest, ClearKeepsTexturesFlagAndVersion) {
  ZaMaterial m = material(1, 1, 1, true);
  m.id = 3;
  m.name = "x";
  m.fileVersion = 1.5f;
  m.textures.resize(2);
  // Only the id, the name and the attributes are reset. Code that reuses a cleared material still
  // finds its textures, flag and file version in it.
  m.clear();
  EXPECT_EQ(0, m.id);
  EXPECT_TRUE(m.name.isNull());
  EXPECT_EQ(0, m.attributes.count());
  EXPECT_EQ(2, m.textures.count());
  EXPECT_TRUE(m.flag);
  EXPECT_EQ(1.5f, m.fileVersion);
}

TEST(ZaMaterialTest, EqualAttributes) {
  ZaMaterial a = material(1, 1, 1);
  a.id = 1;
  a.name = "a";
  ZaMaterial b = material(1, 1, 1);
  b.id = 2;
  // Id and name differ and do not count.
  EXPECT_TRUE(a.equalAttributes(b));

  ZaMaterial reordered;
  reordered.addAttribute(ZaMatAlphaAttr(0.5f));
  reordered.addAttribute(ZaMatDiffuseAttr(1, 1, 1));
  // Attributes are compared by position, so the same two in the other order are not equal.
  EXPECT_FALSE(a.equalAttributes(reordered));

  // Values are compared without tolerance: 0.999 against 1 is already a difference.
  EXPECT_FALSE(a.equalAttributes(material(1, 1, 0.999f)));
  EXPECT_FALSE(a.equalAttributes(material(1, 1, 1, true)));
  ZaMaterial shorter;
  shorter.addAttribute(ZaMatDiffuseAttr(1, 1, 1));
  EXPECT_FALSE(a.equalAttributes(shorter));
  EXPECT_TRUE(ZaMaterial().equalAttributes(ZaMaterial()));
  ZaMaterial nan = material(NAN, 1, 1);
  // NaN is unequal to itself, so such a material does not even equal itself; a shortcut for
  // identical objects would change this result.
  EXPECT_FALSE(nan.equalAttributes(nan));
}

TEST(ZaMaterialTest, TextureEquality) {
  EXPECT_TRUE(texture("a") == texture("a"));
  // The file name alone does not decide: the third value, and the type further down, count too.
  EXPECT_FALSE(texture("a", -1) == texture("a", 0));
  EXPECT_FALSE(texture("a") == texture("b"));
  ZaTexture null, empty = texture("");
  EXPECT_TRUE(null == empty);
  ZaTexture other = texture("a");
  other.type = 2;
  EXPECT_FALSE(texture("a") == other);
  ZaTexture copy(other);
  EXPECT_TRUE(copy == other);
  EXPECT_EQ(ZaTexture::kTag, copy.tag());
}

TEST(ZaMaterialTest, FindEqualMaterial) {
  ZaMaterial first = material(1, 1, 1), second = material(1, 1, 1),
             different = material(0, 0, 0);
  second.textures.resize(1);
  second.textures[0] = texture("t");
  ZaMaterial probe = material(1, 1, 1);
  probe.textures.resize(1);
  probe.textures[0] = texture("t");

  ZtList<ZaMaterial *> list;
  list.append(&different);
  list.append(&first);
  list.append(&second);
  // Without textures both later entries match the probe, and the earlier one in the list wins.
  // With textures only the second has the same file, and once the probe names another file nothing
  // matches and the result is null.
  EXPECT_EQ(&first, findEqualMaterial(list, probe, false));
  EXPECT_EQ(&second, findEqualMaterial(list, probe, true));
  probe.textures[0].fileName = "u";
  EXPECT_EQ(nullptr, findEqualMaterial(list, probe, true));
  EXPECT_EQ(nullptr, findEqualMaterial(ZtList<ZaMaterial *>(), probe, false));
}
