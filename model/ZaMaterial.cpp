//===- model/ZaMaterial.cpp - Materials -----------------------------------===//

#include "model/ZaMaterial.h"

#include "toolkit/containers/ZtOwnedList.h"

// Stores a material's attributes as owned copies, builds them by kind and compares materials.
// Copying runs every attribute through addAttribute, the same path that callers use, and needs an
// empty list because that path appends. Equality compares flags and attributes in list order, and
// findEqualMaterial builds on it, adding textures on request.
ZaMaterial::ZaMaterial(const ZaMaterial &other) { copyFrom(other); }

ZaMaterial &ZaMaterial::operator=(const ZaMaterial &other) {
  // Guards against clear deleting the attributes and releasing the name that copyFrom would then
  // read.
  if (this == &other)
    return *this;
  clear();
  copyFrom(other);
  return *this;
}

ZaMaterial::~ZaMaterial() {
  clear();
  textures.clear();
  name.release();
  tag_ = 0;
}

void ZaMaterial::copyFrom(const ZaMaterial &other) {
  fileVersion = other.fileVersion;
  id = other.id;
  name = other.name;
  flag = other.flag;
  // Null entries are skipped, as is an attribute whose family does not fit its kind. The result of
  // addAttribute is not needed here.
  for (ZtListIter<Za_MatAttr *> it(other.attributes); !it.atEnd(); it.next())
    if (Za_MatAttr *attr = *it.data())
      addAttribute(*attr);
  // The cast selects the assignment of the ZtArray base. Since clear leaves the textures alone,
  // this line meets the target's old ones when a material is assigned.
  static_cast<ZtArray<ZaTexture> &>(textures) = other.textures;
}

void ZaMaterial::clear() {
  id = 0;
  name.release();
  zt::deleteOwned(attributes);
}

namespace {

/// A new attribute of the class that \p source's kind names with its values,
/// or null for another kind or a source of the wrong family.
Za_MatAttr *copyByKind(const Za_MatAttr &source) {
  // The kind chooses the class to build and these casts supply its values. A shininess kind on a
  // colour object leaves valued null, so nothing is built.
  const auto *colour = dynamic_cast<const Za_MatRGBAttr *>(&source);
  const auto *valued = dynamic_cast<const Za_MatFAttr *>(&source);
  switch (source.kind()) {
  case Za_MatAttr::Emission:
    return colour ? new ZaMatEmissionAttr(*colour) : nullptr;
  case Za_MatAttr::Ambient:
    return colour ? new ZaMatAmbientAttr(*colour) : nullptr;
  case Za_MatAttr::Diffuse:
    return colour ? new ZaMatDiffuseAttr(*colour) : nullptr;
  case Za_MatAttr::Specular:
    return colour ? new ZaMatSpecularAttr(*colour) : nullptr;
  case Za_MatAttr::Shininess:
    return valued ? new ZaMatShininessAttr(valued->value) : nullptr;
  case Za_MatAttr::Alpha:
    return valued ? new ZaMatAlphaAttr(valued->value) : nullptr;
  default:
    return nullptr;
  }
}

/// Appends \p attr to \p list and returns it.
template <typename T> T *appendAttribute(ZtList<Za_MatAttr *> &list, T *attr) {
  // T keeps the concrete type, so addEmission and its siblings return typed pointers without a
  // cast. The list owns the object, and the pointer dies with it at the next clear.
  list.append(attr);
  return attr;
}

} // namespace

Za_MatAttr *ZaMaterial::addAttribute(const Za_MatAttr &source) {
  if (Za_MatAttr *copy = copyByKind(source))
    return appendAttribute(attributes, copy);
  // Nothing was added, so a non-null result may be an older attribute: with one diffuse in the
  // list, a source of kind 9 returns that diffuse. A change in attributes.count() tells the cases
  // apart.
  return zt::lastOwned(attributes);
}

// The new attribute starts black; the caller sets the colour through the returned pointer. A
// second call appends a second emission rather than reusing the first.
ZaMatEmissionAttr *ZaMaterial::addEmission() {
  return appendAttribute(attributes, new ZaMatEmissionAttr);
}
ZaMatAmbientAttr *ZaMaterial::addAmbient() {
  return appendAttribute(attributes, new ZaMatAmbientAttr);
}
ZaMatDiffuseAttr *ZaMaterial::addDiffuse() {
  return appendAttribute(attributes, new ZaMatDiffuseAttr);
}
ZaMatSpecularAttr *ZaMaterial::addSpecular() {
  return appendAttribute(attributes, new ZaMatSpecularAttr);
}
ZaMatShininessAttr *ZaMaterial::addShininess() {
  return appendAttribute(attributes, new ZaMatShininessAttr);
}
ZaMatAlphaAttr *ZaMaterial::addAlpha() {
  return appendAttribute(attributes, new ZaMatAlphaAttr);
}

namespace {

/// Equal kinds and, for colour and value attributes, exactly equal values.
bool sameAttribute(const Za_MatAttr *a, const Za_MatAttr *b) {
  // Two null entries count as equal; a null and an attribute do not.
  if (!a || !b)
    return a == b;
  if (a->kind() != b->kind())
    return false;
  const auto *ca = dynamic_cast<const Za_MatRGBAttr *>(a);
  const auto *cb = dynamic_cast<const Za_MatRGBAttr *>(b);
  // Comparison is exact, so a tiny rounding difference separates two colours, and a NaN component
  // makes an attribute unequal even to itself.
  if (ca && cb)
    return ca->red == cb->red && ca->green == cb->green && ca->blue == cb->blue;
  const auto *fa = dynamic_cast<const Za_MatFAttr *>(a);
  const auto *fb = dynamic_cast<const Za_MatFAttr *>(b);
  if (fa && fb)
    return fa->value == fb->value;
  // With equal kinds but no shared colour or value family, the kinds alone decide.
  return true;
}

} // namespace

bool ZaMaterial::equalAttributes(const ZaMaterial &other) const {
  // The count test is needed because the loop stops at the shorter list: without it, a list of two
  // would equal a list of three that starts with the same two.
  if (flag != other.flag || attributes.count() != other.attributes.count())
    return false;
  ZtListIter<Za_MatAttr *> mine(attributes);
  ZtListIter<Za_MatAttr *> theirs(other.attributes);
  // Both lists advance together, so order matters: diffuse then alpha does not equal alpha then
  // diffuse.
  for (; !mine.atEnd() && !theirs.atEnd(); mine.next(), theirs.next())
    if (!sameAttribute(*mine.data(), *theirs.data()))
      return false;
  return true;
}

namespace {

bool sameTextures(const ZaMaterial &a, const ZaMaterial &b) {
  // Equal counts also keep the index within b's array in the loop below.
  if (a.textures.count() != b.textures.count())
    return false;
  for (int i = 0; i < a.textures.count(); ++i)
    if (!(a.textures[i] == b.textures[i]))
      return false;
  return true;
}

} // namespace

ZaMaterial *findEqualMaterial(const ZtList<ZaMaterial *> &materials,
                              const ZaMaterial &probe, bool compareTextures) {
  for (ZtListIter<ZaMaterial *> it(materials); !it.atEnd(); it.next()) {
    ZaMaterial *m = *it.data();
    // Textures are compared only after flags and attributes match. The result is the list's own
    // material, whose id and name may differ from the probe's; a probe that is itself in the list
    // can be found.
    if (m && m->equalAttributes(probe) &&
        (!compareTextures || sameTextures(*m, probe)))
      return m;
  }
  return nullptr;
}
