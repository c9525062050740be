/*
 * Tests the ready-made bone and default materials, both on a single material and through the model
 * calls that add them. Each attribute is turned into a row of its kind and values, so that one
 * comparison covers order, kinds and numbers together.
 */
#include "model/ZaMaterialPresets.h"

#include "ZaEditingFixtures.h"
#include "model/ZaMaterial.h"
#include "model/ZaModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// The kind and the values of every attribute, in order.
std::vector<std::vector<float>> attributes(const ZaMaterial &m) {
  std::vector<std::vector<float>> out;
  for (ZtListIter<Za_MatAttr *> it(m.attributes); !it.atEnd(); it.next()) {
    const Za_MatAttr *a = *it.data();
    // The kind comes first, followed by three values for a colour or one for a plain number. An
    // attribute of neither family would leave a row with the kind alone.
    std::vector<float> row{float(a->kind())};
    if (auto *c = dynamic_cast<const Za_MatRGBAttr *>(a))
      row.insert(row.end(), {c->red, c->green, c->blue});
    else if (auto *v = dynamic_cast<const Za_MatFAttr *>(a))
      row.push_back(v->value);
    out.push_back(row);
  }
  return out;
}

TEST(ZaMaterialPresetsTest, Names) {
  EXPECT_STREQ(boneMaterialName().cStr(), "bone_material");
  EXPECT_STREQ(defaultMaterialName().cStr(), "default_material");
}

TEST(ZaMaterialPresetsTest, BoneMaterialOfAModel) {
  ZaModel model;
  model.addBoneMaterial(4);
  ASSERT_EQ(model.materials.count(), 1);
  // The model is asked by name, while the argument 4 above only sets the material's id.
  const ZaMaterial &m = *model.findMaterial("bone_material");
  EXPECT_EQ(m.id, 4);
  EXPECT_EQ(attributes(m),
            (std::vector<std::vector<float>>{{0, 0.0f, 0.0f, 0.0f},
                                             {1, 0.7f, 0.7f, 0.7f},
                                             {2, 0.7f, 0.7f, 0.7f},
                                             {3, 0.0f, 0.0f, 0.0f},
                                             {4, 30.0f},
                                             {5, 1.0f}}));
}

TEST(ZaMaterialPresetsTest, DefaultPresetAppendsBehindExistingAttributes) {
  ZaMaterial m;
  m.addAlpha()->value = 0.5f;
  m.textures.resize(1);
  m.flag = true;
  // The preset sets id and name but does not clear the attributes: the alpha of 0.5 stays in front
  // and the preset's own alpha of 1 comes last, giving seven rows with kind 5 twice. Textures and
  // flag stay as they were.
  m.setDefaultPreset(2);
  EXPECT_EQ(m.id, 2);
  EXPECT_STREQ(m.name.cStr(), "default_material");
  EXPECT_EQ(attributes(m),
            (std::vector<std::vector<float>>{{5, 0.5f},
                                             {0, 0.0f, 0.0f, 0.0f},
                                             {1, 0.1402f, 0.1429f, 0.1429f},
                                             {2, 0.5f, 0.5f, 0.5f},
                                             {3, 0.1959f, 0.1959f, 0.1959f},
                                             {4, 60.0f},
                                             {5, 1.0f}}));
  EXPECT_EQ(m.textures.count(), 1);
  EXPECT_TRUE(m.flag);
}

TEST(ZaMaterialPresetsTest, AddingTwiceGivesTwoEqualMaterials) {
  ZaModel model;
  model.addDefaultMaterial(1);
  // The id 1 is already taken, yet the call neither refuses nor reuses the first material.
  model.addDefaultMaterial(1);
  EXPECT_EQ(editing::materialIds(model), (std::vector<int>{1, 1}));
  const ZaMaterial *first = *static_cast<ZaMaterial **>(model.materials[0]);
  const ZaMaterial *second = *static_cast<ZaMaterial **>(model.materials[1]);
  // Equal attributes in two separate list entries: each call made a material of its own.
  EXPECT_TRUE(first->equalAttributes(*second));
}

} // namespace
