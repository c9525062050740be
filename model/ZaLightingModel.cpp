//===- model/ZaLightingModel.cpp - The lighting model ---------------------===//

#include "model/ZaLightingModel.h"

#include "toolkit/containers/ZtOwnedList.h"

// Keeps the scene-wide attributes as heap copies owned by the model. Adding accepts more kinds
// than copying keeps, so a copied model can hold fewer attributes than its source. Assignment
// clears first because copyFrom appends.
ZaLightingModel::ZaLightingModel(const ZaLightingModel &other) {
  copyFrom(other);
}

ZaLightingModel &ZaLightingModel::operator=(const ZaLightingModel &other) {
  // Self-assignment must stop here, before clear deletes the attributes to be copied.
  if (this == &other)
    return *this;
  clear();
  copyFrom(other);
  return *this;
}

ZaLightingModel::~ZaLightingModel() { clear(); }

void ZaLightingModel::copyFrom(const ZaLightingModel &other) {
  id = other.id;
  on = other.on;
  for (ZtListIter<Za_LightAttr *> it(other.attributes); !it.atEnd();
       it.next()) {
    const Za_LightAttr *attr = *it.data();
    if (!attr)
      continue;
    int kind = attr->kind();
    // A diffuse or position attribute that addAttribute took in is dropped here.
    if (kind == Za_LightAttr::Ambient || kind == Za_LightAttr::LocalViewer ||
        kind == Za_LightAttr::Attenuation)
      if (Za_LightAttr *copy = za::copyLightAttr(*attr))
        attributes.append(copy);
  }
}

void ZaLightingModel::clear() {
  id = 0;
  on = false;
  zt::deleteOwned(attributes);
}

ZaLightAmbientAttr *ZaLightingModel::findAmbient() const {
  return dynamic_cast<ZaLightAmbientAttr *>(
      za::findLightAttr(attributes, Za_LightAttr::Ambient));
}

void ZaLightingModel::addAttribute(const Za_LightAttr &source) {
  int kind = source.kind();
  // Kinds 1 to 7 keep their class. Kind 0 fails this test but still becomes a diffuse attribute by
  // the other route, as does a colour of kind 9.
  bool named = kind >= Za_LightAttr::Ambient && kind <= Za_LightAttr::SpotLight;
  Za_LightAttr *copy =
      named ? za::copyLightAttr(source) : za::copyLightAttrAsDiffuse(source);
  if (copy)
    attributes.append(copy);
}
