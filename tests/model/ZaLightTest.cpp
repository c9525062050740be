/*
 * Tests the attributes of lights and of the lighting model: their kinds, file codes and packed
 * values, and the rules by which a container accepts, finds and copies them. Both containers keep
 * attributes in a list in the order of adding, and the tests compare the kinds in that list. The
 * two differ in what they accept, and a copy may hold fewer attributes than its source, so the
 * expected lists for source and copy are given separately.
 */
#include "model/ZaLight.h"
#include "model/ZaLightingModel.h"

#include "PackTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> kinds(const ZtList<Za_LightAttr *> &list) {
  std::vector<int> out;
  // The iterator yields the address of the list's slot, and the slot holds a pointer, hence the
  // two dereferences.
  for (ZtListIter<Za_LightAttr *> it(list); !it.atEnd(); it.next())
    out.push_back((*it.data())->kind());
  return out;
}

/// A colour attribute of a kind no class names.
class OddColour : public Za_LightRGBAttr {
public:
  // The kind 42 lies outside the named ones, while the three colour values let a test see whether
  // they survive being added.
  OddColour() : Za_LightRGBAttr(42, 0.1f, 0.2f, 0.3f) {}
  int fileCode() const override { return 0; }
};

/// An attribute of a kind no class names, without a colour.
class OddValue : public Za_LightAttr {
public:
  OddValue() : Za_LightAttr(9) {}
  int fileCode() const override { return 0; }
  // Writes nothing and returns the position it was given, so the attribute takes no room in a
  // packed buffer.
  std::uint32_t *pack(std::uint32_t *b, int) const override { return b; }
};

} // namespace

TEST(ZaLightTest, NewLightAndLightingModel) {
  ZaLight light;
  EXPECT_EQ(0, light.id);
  EXPECT_FALSE(light.on);
  EXPECT_FALSE(light.secondFlag);
  EXPECT_EQ(0, light.attributes.count());
  ZaLightingModel model;
  EXPECT_EQ(0, model.id);
  EXPECT_FALSE(model.on);
  EXPECT_EQ(nullptr, model.findAmbient());
}

TEST(ZaLightTest, AttributeKindsCodesAndPacking) {
  struct Case {
    // A reference keeps the attribute's real class, so the virtual calls reach it. The attributes
    // must therefore be named objects that outlive the table.
    const Za_LightAttr &attr;
    int kind, code;
    std::vector<float> packed;
  };
  ZaLightDiffuseAttr diffuse(1, 0.5f, 0.25f);
  ZaLightAmbientAttr ambient(0.1f, 0.2f, 0.3f);
  ZaLightSpecularAttr specular(1, 1, 1);
  ZaLightPosAttr position(1, 2, 3, 0);
  ZaLightLocalViewerAttr viewer(1);
  ZaLightAttenuationAttr attenuation(1, 0.5f, 0.25f);
  ZaLightSpotDirectionAttr direction(0, 0, -1);
  ZaLightSpotLightAttr spot(2, 20);
  // The code alone does not identify an attribute: diffuse and specular share 101 and differ only
  // in kind. Attenuation holds three values but packs the first two, so its third is checked
  // separately below.
  const Case cases[] = {
      {diffuse, 0, 101, {1, 0.5f, 0.25f}},
      {ambient, 1, 2, {0.1f, 0.2f, 0.3f}},
      {specular, 2, 101, {1, 1, 1}},
      {position, 3, 102, {1, 2, 3, 0}},
      {viewer, 4, 201, {1}},
      {attenuation, 5, 202, {1, 0.5f}},
      {direction, 6, 103, {0, 0, -1}},
      {spot, 7, 104, {2, 20}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.kind, c.attr.kind());
    expectPacked(c.attr, c.code, c.packed);
  }
  EXPECT_EQ(0.2f, ambient.green);
  EXPECT_EQ(0.25f, attenuation.third);
}

TEST(ZaLightTest, ReadyMadeSets) {
  using K = Za_LightAttr;
  struct Case {
    // A pointer to the member function that fills the light, so that one loop can run all four
    // sets.
    void (ZaLight::*add)();
    std::vector<int> kinds;
    std::vector<int> copiedKinds;
  };
  // The order within a set matters: the point light starts with its position, the directional
  // light ends with it. The copied lists are the same without the attenuation, which a copy of a
  // light leaves out.
  const Case cases[] = {
      {&ZaLight::addPointLightAttributes,
       {K::Position, K::Ambient, K::Diffuse, K::Specular, K::Attenuation},
       {K::Position, K::Ambient, K::Diffuse, K::Specular}},
      {&ZaLight::addDirectionalLightAttributes,
       {K::Ambient, K::Diffuse, K::Specular, K::Attenuation, K::Position},
       {K::Ambient, K::Diffuse, K::Specular, K::Position}},
      {&ZaLight::addSpotLightAttributes,
       {K::Position, K::SpotDirection, K::SpotLight, K::Ambient, K::Diffuse,
        K::Specular, K::Attenuation},
       {K::Position, K::SpotDirection, K::SpotLight, K::Ambient, K::Diffuse,
        K::Specular}},
      {&ZaLight::addAmbientLightAttributes,
       {K::Ambient, K::Diffuse, K::Specular},
       {K::Ambient, K::Diffuse, K::Specular}},
  };
  for (const Case &c : cases) {
    ZaLight light;
    light.id = 3;
    light.on = true;
    light.secondFlag = true;
    (light.*c.add)();
    EXPECT_EQ(c.kinds, kinds(light.attributes));
    ZaLight copy(light);
    EXPECT_EQ(c.copiedKinds, kinds(copy.attributes));
    EXPECT_EQ(3, copy.id);
    EXPECT_TRUE(copy.on);
    EXPECT_TRUE(copy.secondFlag);
    // Both lights have a diffuse attribute, so different addresses show that the copy made its own
    // instead of sharing the pointer.
    EXPECT_NE(light.findDiffuse(), copy.findDiffuse());
  }

  ZaLight spot;
  spot.addSpotLightAttributes();
  ASSERT_NE(nullptr, spot.findSpotLight());
  EXPECT_EQ(20.0f, spot.findSpotLight()->cutoff);
  EXPECT_EQ(-1.0f, spot.findSpotDirection()->z);
  EXPECT_EQ(1.0f, spot.findPosition()->w);
  EXPECT_EQ(1.0f, spot.findAttenuation()->first);
  EXPECT_EQ(0.0f, spot.findSpecular()->red);
  ZaLight directional;
  directional.addDirectionalLightAttributes();
  // In homogeneous coordinates a w of 0 stands for a direction and a w of 1 for a point, which is
  // why the spot light above has 1 here.
  EXPECT_EQ(0.0f, directional.findPosition()->w);
}

TEST(ZaLightTest, FindAndAddAttributes) {
  ZaLight light;
  EXPECT_EQ(nullptr, light.findPosition());
  light.addAttribute(ZaLightDiffuseAttr(1, 0, 0));
  light.addAttribute(ZaLightDiffuseAttr(0, 1, 0));
  // Attributes of one kind may be added twice; the search returns the earlier one, whose red is 1
  // and not 0.
  EXPECT_EQ(1.0f, light.findDiffuse()->red);
  light.addAttribute(ZaLightLocalViewerAttr(1));
  light.addAttribute(OddColour());
  // The count is still that of the two diffuse attributes: a light takes neither the local viewer
  // nor a colour of unknown kind, and drops them silently.
  EXPECT_EQ(2, light.attributes.count());
  light.addAttribute(ZaLightAttenuationAttr(1, 2, 3));
  EXPECT_EQ(3.0f, light.findAttenuation()->third);

  light.id = 5;
  light.on = true;
  light.secondFlag = true;
  light.clear();
  EXPECT_EQ(0, light.id);
  EXPECT_FALSE(light.on);
  EXPECT_FALSE(light.secondFlag);
  EXPECT_EQ(0, light.attributes.count());
}

TEST(ZaLightTest, LightingModelAttributes) {
  ZaLightingModel model;
  model.id = 2;
  model.on = true;
  model.addAttribute(ZaLightAmbientAttr(0.1f, 0.2f, 0.3f));
  model.addAttribute(ZaLightDiffuseAttr(1, 1, 1));
  model.addAttribute(ZaLightAttenuationAttr(1, 0.5f, 0));
  model.addAttribute(ZaLightSpotLightAttr(3, 45));
  model.addAttribute(OddColour());
  model.addAttribute(OddValue());
  using K = Za_LightAttr;
  // Six attributes were added and five arrive. The colour of unknown kind is stored as a diffuse
  // one, and the value of unknown kind is dropped.
  EXPECT_EQ((std::vector<int>{K::Ambient, K::Diffuse, K::Attenuation,
                              K::SpotLight, K::Diffuse}),
            kinds(model.attributes));
  // The list gives out the untyped address of a slot, so nothing checks this cast. It holds only
  // because the kinds compared above put a spot light attribute at position 3.
  auto *spot = *static_cast<ZaLightSpotLightAttr **>(model.attributes[3]);
  EXPECT_EQ(3.0f, spot->exponent);
  EXPECT_EQ(45.0f, spot->cutoff);
  auto *odd = *static_cast<ZaLightDiffuseAttr **>(model.attributes[4]);
  EXPECT_EQ(0.3f, odd->blue);
  EXPECT_EQ(0.2f, model.findAmbient()->green);

  ZaLightingModel copy(model);
  EXPECT_EQ(2, copy.id);
  EXPECT_TRUE(copy.on);
  // A copied lighting model keeps just the ambient and attenuation attributes, where a copied
  // light loses its attenuation.
  EXPECT_EQ((std::vector<int>{K::Ambient, K::Attenuation}),
            kinds(copy.attributes));
  EXPECT_NE(model.findAmbient(), copy.findAmbient());

  // The target holds five attributes and the source two; a count of 2 afterwards shows that
  // assignment replaces the old ones instead of appending.
  model = copy;
  EXPECT_EQ(2, model.attributes.count());
  model.clear();
  EXPECT_EQ(0, model.attributes.count());
  EXPECT_FALSE(model.on);
}
