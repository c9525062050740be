//===- model/ZaMaterialPresets.cpp - The bone and default materials -------===//

#include "model/ZaMaterialPresets.h"

#include "model/ZaMaterial.h"
#include "model/ZaModel.h"

namespace {

/// The six attributes of a preset, in the order they are appended.
struct PresetValues {
  float emission[3];
  float ambient[3];
  float diffuse[3];
  float specular[3];
  float shininess;
  float alpha;
};

// Values are matched to the fields of PresetValues by position, so reordering the fields without
// reordering both presets would silently swap colours. Here ambient and diffuse are the same grey,
// 0.7.
constexpr PresetValues kBonePreset = {{0.0f, 0.0f, 0.0f},
                                      {0.7f, 0.7f, 0.7f},
                                      {0.7f, 0.7f, 0.7f},
                                      {0.0f, 0.0f, 0.0f},
                                      30.0f,
                                      1.0f};

// The ambient colour is not grey: red 0.1402, green and blue 0.1429.
constexpr PresetValues kDefaultPreset = {{0.0f, 0.0f, 0.0f},
                                         {0.1402f, 0.1429f, 0.1429f},
                                         {0.5f, 0.5f, 0.5f},
                                         {0.1959f, 0.1959f, 0.1959f},
                                         60.0f,
                                         1.0f};

// Shared by both presets, which differ only in the values, id and name passed in. It only appends
// and clears nothing beforehand, so it is best called on a fresh material, as the two ZaModel
// functions do.
void applyPreset(ZaMaterial &material, const PresetValues &v, int id,
                 const ZtStr &name) {
  const float *e = v.emission, *a = v.ambient, *d = v.diffuse, *s = v.specular;
  material.addAttribute(ZaMatEmissionAttr(e[0], e[1], e[2]));
  material.addAttribute(ZaMatAmbientAttr(a[0], a[1], a[2]));
  material.addAttribute(ZaMatDiffuseAttr(d[0], d[1], d[2]));
  material.addAttribute(ZaMatSpecularAttr(s[0], s[1], s[2]));
  material.addAttribute(ZaMatShininessAttr(v.shininess));
  material.addAttribute(ZaMatAlphaAttr(v.alpha));
  material.id = id;
  material.name = name;
}

} // namespace

// The preset takes its name from this function too, so code that looks the material up by it stays
// in step with what was stored.
ZtStr boneMaterialName() { return ZtStr("bone_material"); }

ZtStr defaultMaterialName() { return ZtStr("default_material"); }

void ZaMaterial::setBonePreset(int id) {
  applyPreset(*this, kBonePreset, id, boneMaterialName());
}

void ZaMaterial::setDefaultPreset(int id) {
  applyPreset(*this, kDefaultPreset, id, defaultMaterialName());
}

// The preset is built in a local material and addMaterial stores a copy, so the local can go out
// of scope. The id is not checked here for being in use; with a duplicate, materialById finds
// whichever material comes first in the list.
void ZaModel::addBoneMaterial(int id) {
  ZaMaterial material;
  material.setBonePreset(id);
  addMaterial(material);
}

void ZaModel::addDefaultMaterial(int id) {
  ZaMaterial material;
  material.setDefaultPreset(id);
  addMaterial(material);
}
