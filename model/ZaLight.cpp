//===- model/ZaLight.cpp - Lights -----------------------------------------===//

#include "model/ZaLight.h"

#include "toolkit/containers/ZtOwnedList.h"

// Keeps a light's attribute list, which holds heap copies made for it, so a caller's object, even
// a temporary, does not enter the list. Copy construction and assignment share copyFrom, which
// appends and so needs an empty list. The typed finders narrow the result of one search by kind,
// and the ready-made sets pass their attributes one by one through addAttribute.
ZaLight::ZaLight(const ZaLight &other) { copyFrom(other); }

ZaLight &ZaLight::operator=(const ZaLight &other) {
  // Without this test, clear would delete the very attributes that copyFrom is about to read.
  if (this == &other)
    return *this;
  clear();
  copyFrom(other);
  return *this;
}

ZaLight::~ZaLight() { clear(); }

namespace {

/// The kinds a copied light keeps: all but local viewer and attenuation.
bool copiedWithLight(int kind) {
  // Kinds 4 and 5 lie inside the range and need their own tests. Kind 6 passes, while kind 5 fails
  // although addAttribute accepts it.
  return kind >= Za_LightAttr::Diffuse && kind <= Za_LightAttr::SpotLight &&
         kind != Za_LightAttr::LocalViewer && kind != Za_LightAttr::Attenuation;
}

} // namespace

void ZaLight::copyFrom(const ZaLight &other) {
  id = other.id;
  on = other.on;
  secondFlag = other.secondFlag;
  for (ZtListIter<Za_LightAttr *> it(other.attributes); !it.atEnd();
       it.next()) {
    const Za_LightAttr *attr = *it.data();
    // Null entries are skipped, and so is an attribute whose class does not match its kind, for
    // which copyLightAttr returns null. The copy can therefore be shorter than the source list.
    if (attr && copiedWithLight(attr->kind()))
      if (Za_LightAttr *copy = za::copyLightAttr(*attr))
        attributes.append(copy);
  }
}

void ZaLight::clear() {
  id = 0;
  on = false;
  secondFlag = false;
  // Assignment relies on the list being empty after this, since copyFrom only appends.
  zt::deleteOwned(attributes);
}

Za_LightAttr *ZaLight::findAttribute(int kind) const {
  return za::findLightAttr(attributes, kind);
}

ZaLightDiffuseAttr *ZaLight::findDiffuse() const {
  // A dynamic_cast of null gives null, so a missing attribute and one of another class look the
  // same to the caller. The result still belongs to the light.
  return dynamic_cast<ZaLightDiffuseAttr *>(
      findAttribute(Za_LightAttr::Diffuse));
}
ZaLightSpecularAttr *ZaLight::findSpecular() const {
  return dynamic_cast<ZaLightSpecularAttr *>(
      findAttribute(Za_LightAttr::Specular));
}
ZaLightPosAttr *ZaLight::findPosition() const {
  return dynamic_cast<ZaLightPosAttr *>(findAttribute(Za_LightAttr::Position));
}
ZaLightAttenuationAttr *ZaLight::findAttenuation() const {
  return dynamic_cast<ZaLightAttenuationAttr *>(
      findAttribute(Za_LightAttr::Attenuation));
}
ZaLightSpotDirectionAttr *ZaLight::findSpotDirection() const {
  return dynamic_cast<ZaLightSpotDirectionAttr *>(
      findAttribute(Za_LightAttr::SpotDirection));
}
ZaLightSpotLightAttr *ZaLight::findSpotLight() const {
  return dynamic_cast<ZaLightSpotLightAttr *>(
      findAttribute(Za_LightAttr::SpotLight));
}

void ZaLight::addAttribute(const Za_LightAttr &source) {
  // copyLightAttr would copy kind 4 as well, so it has to be turned away before the call.
  if (source.kind() == Za_LightAttr::LocalViewer)
    return;
  if (Za_LightAttr *copy = za::copyLightAttr(source))
    attributes.append(copy);
}

void ZaLight::addPointLightAttributes() {
  // The temporary dies at the end of the statement; the light keeps the copy. On a light that
  // already has a position, findPosition goes on returning the older one.
  addAttribute(ZaLightPosAttr(0, 0, 1, 1));
  addAttribute(ZaLightAmbientAttr(0, 0, 0));
  addAttribute(ZaLightDiffuseAttr(1, 1, 1));
  addAttribute(ZaLightSpecularAttr(0, 0, 0));
  addAttribute(ZaLightAttenuationAttr(1, 0, 0));
}

void ZaLight::addDirectionalLightAttributes() {
  addAttribute(ZaLightAmbientAttr(0, 0, 0));
  addAttribute(ZaLightDiffuseAttr(1, 1, 1));
  addAttribute(ZaLightSpecularAttr(1, 1, 1));
  addAttribute(ZaLightAttenuationAttr(1, 0, 0));
  // The last argument, w = 0, makes (0, 0, 1) a direction, where the point and spot sets pass 1.
  addAttribute(ZaLightPosAttr(0, 0, 1, 0));
}

void ZaLight::addSpotLightAttributes() {
  addAttribute(ZaLightPosAttr(0, 0, 1, 1));
  addAttribute(ZaLightSpotDirectionAttr(0, 0, -1));
  addAttribute(ZaLightSpotLightAttr(0, 20));
  addAttribute(ZaLightAmbientAttr(0, 0, 0));
  addAttribute(ZaLightDiffuseAttr(1, 1, 1));
  addAttribute(ZaLightSpecularAttr(0, 0, 0));
  addAttribute(ZaLightAttenuationAttr(1, 0, 0));
}

void ZaLight::addAmbientLightAttributes() {
  // Adds no position, so findPosition stays null on a light that had none.
  addAttribute(ZaLightAmbientAttr(1, 1, 1));
  addAttribute(ZaLightDiffuseAttr(0, 0, 0));
  addAttribute(ZaLightSpecularAttr(0, 0, 0));
}
