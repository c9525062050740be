//===- model/ZaLightAttr.cpp - Light attributes ---------------------------===//

#include "model/ZaLightAttr.h"

#include "model/ZaAttributeWords.h"

// Packs light attributes into 32-bit words, copies them by kind and searches lists of them. Each
// pack hands its virtual file code and its values to one shared helper, so the colour and vector
// bases serve their derived classes with a single body. Copying first switches on the stored kind,
// then checks with dynamic_cast that the source really carries the matching data, so a mismatch
// ends in null.
Za_LightAttr::~Za_LightAttr() {}

// The derived class supplies fileCode. An ambient colour (1, 1, 1) becomes four words: the integer
// 2, then the bits of 1.0f three times, so room must be at least 4.
std::uint32_t *Za_LightRGBAttr::pack(std::uint32_t *buffer, int room) const {
  return za::packAttributeWords(buffer, room, fileCode(), {red, green, blue});
}

std::uint32_t *Za_LightVectorAttr::pack(std::uint32_t *buffer, int room) const {
  return za::packAttributeWords(buffer, room, fileCode(), {x, y, z});
}

// Takes five words, one more than a colour or a direction, because w is packed too.
std::uint32_t *ZaLightPosAttr::pack(std::uint32_t *buffer, int room) const {
  return za::packAttributeWords(buffer, room, fileCode(), {x, y, z, w});
}

std::uint32_t *ZaLightLocalViewerAttr::pack(std::uint32_t *buffer,
                                            int room) const {
  return za::packAttributeWords(buffer, room, fileCode(), {value});
}

std::uint32_t *ZaLightAttenuationAttr::pack(std::uint32_t *buffer,
                                            int room) const {
  return za::packAttributeWords(buffer, room, fileCode(), {first, second});
}

std::uint32_t *ZaLightSpotLightAttr::pack(std::uint32_t *buffer,
                                          int room) const {
  return za::packAttributeWords(buffer, room, fileCode(), {exponent, cutoff});
}

// These codes form the first packed word and are not the Kind values used for searching: a
// position is kind 3 but code 102.
int ZaLightDiffuseAttr::fileCode() const { return 101; }
int ZaLightAmbientAttr::fileCode() const { return 2; }
int ZaLightSpecularAttr::fileCode() const { return 101; }
int ZaLightPosAttr::fileCode() const { return 102; }
int ZaLightLocalViewerAttr::fileCode() const { return 201; }
int ZaLightAttenuationAttr::fileCode() const { return 202; }
int ZaLightSpotDirectionAttr::fileCode() const { return 103; }
int ZaLightSpotLightAttr::fileCode() const { return 104; }

namespace {

/// A new attribute of class \p Attr from the colour of \p source, or null
/// when \p source has no colour.
template <typename Attr> Za_LightAttr *fromColour(const Za_LightAttr &source) {
  // The cast asks for the colour base, not for Attr, so any colour attribute will do. The new
  // object's kind comes from Attr's constructor, not from the source.
  const auto *c = dynamic_cast<const Za_LightRGBAttr *>(&source);
  return c ? new Attr(c->red, c->green, c->blue) : nullptr;
}

/// A copy of \p source when it is of class \p Attr, else null.
template <typename Attr> Za_LightAttr *sameClass(const Za_LightAttr &source) {
  const auto *a = dynamic_cast<const Attr *>(&source);
  // Uses the copy constructor, so every member is carried over, including the third attenuation
  // term that pack leaves out.
  return a ? new Attr(*a) : nullptr;
}

} // namespace

namespace za {

Za_LightAttr *copyLightAttr(const Za_LightAttr &source) {
  switch (source.kind()) {
  case Za_LightAttr::Diffuse:
    return fromColour<ZaLightDiffuseAttr>(source);
  case Za_LightAttr::Ambient:
    return fromColour<ZaLightAmbientAttr>(source);
  case Za_LightAttr::Specular:
    return fromColour<ZaLightSpecularAttr>(source);
  case Za_LightAttr::Position: {
    // Casts sideways from the attribute base to the coordinate base of the same object, which
    // works because Za_LightAttr is polymorphic.
    const auto *h = dynamic_cast<const ZtHomogenCoord *>(&source);
    return h ? new ZaLightPosAttr(h->x, h->y, h->z, h->w) : nullptr;
  }
  case Za_LightAttr::LocalViewer:
    return sameClass<ZaLightLocalViewerAttr>(source);
  case Za_LightAttr::Attenuation:
    return sameClass<ZaLightAttenuationAttr>(source);
  case Za_LightAttr::SpotDirection: {
    const auto *v = dynamic_cast<const Za_LightVectorAttr *>(&source);
    return v ? new ZaLightSpotDirectionAttr(v->x, v->y, v->z) : nullptr;
  }
  case Za_LightAttr::SpotLight:
    return sameClass<ZaLightSpotLightAttr>(source);
  // Reached for kinds outside 0 to 7; callers must be ready for null here as well as for a class
  // mismatch.
  default:
    return nullptr;
  }
}

// Ignores the source's kind: an ambient (0.2, 0.2, 0.2) comes back as kind 0 with the same colour,
// and a position gives null.
Za_LightAttr *copyLightAttrAsDiffuse(const Za_LightAttr &source) {
  return fromColour<ZaLightDiffuseAttr>(source);
}

Za_LightAttr *findLightAttr(const ZtList<Za_LightAttr *> &list, int kind) {
  for (ZtListIter<Za_LightAttr *> it(list); !it.atEnd(); it.next()) {
    Za_LightAttr *attr = *it.data();
    // With two attributes of one kind the earlier wins. The pointer returned is the list's own
    // entry, not a copy.
    if (attr && attr->kind() == kind)
      return attr;
  }
  return nullptr;
}

} // namespace za
