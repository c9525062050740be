//===- model/ZaMatAttr.cpp - Material attributes --------------------------===//

#include "model/ZaMatAttr.h"

#include "model/ZaAttributeWords.h"
#include "toolkit/text/ZtStatus.h"

// Implements packing, assignment and cloning for material attributes. The colour and value bases
// do the packing and assigning for their whole family, while each concrete class supplies its file
// code and a clone of its own type.
Za_MatAttr::~Za_MatAttr() {}

namespace {

void refuseOtherFamily(const Za_MatAttr &to, const Za_MatAttr &from) {
  // The source's kind is printed first, the reverse of the parameter order: assigning a shininess
  // to a diffuse colour reports 4, then 2.
  ztError("Unable to assign a material attribute of kind %d to one of kind "
          "%d.",
          from.kind(), to.kind());
}

} // namespace

std::uint32_t *Za_MatRGBAttr::pack(std::uint32_t *buffer, int room) const {
  return za::packAttributeWords(buffer, room, fileCode(), {red, green, blue});
}

void Za_MatRGBAttr::assign(const Za_MatAttr &other) {
  // Tests for the colour family only, so the kinds may differ. A refused assignment leaves this
  // attribute unchanged.
  const auto *colour = dynamic_cast<const Za_MatRGBAttr *>(&other);
  if (!colour) {
    refuseOtherFamily(*this, other);
    return;
  }
  // Only the values are taken: a diffuse attribute assigned from a specular one stays kind 2 and
  // still packs code 3.
  red = colour->red;
  green = colour->green;
  blue = colour->blue;
}

std::uint32_t *Za_MatFAttr::pack(std::uint32_t *buffer, int room) const {
  // Takes two words, the code and the value.
  return za::packAttributeWords(buffer, room, fileCode(), {value});
}

void Za_MatFAttr::assign(const Za_MatAttr &other) {
  const auto *valued = dynamic_cast<const Za_MatFAttr *>(&other);
  if (!valued) {
    refuseOtherFamily(*this, other);
    return;
  }
  value = valued->value;
}

// Codes are one above the kind up to shininess, but alpha is kind 5 and code 7, so a code cannot
// be computed from the kind.
int ZaMatEmissionAttr::fileCode() const { return 1; }
int ZaMatAmbientAttr::fileCode() const { return 2; }
int ZaMatDiffuseAttr::fileCode() const { return 3; }
int ZaMatSpecularAttr::fileCode() const { return 4; }
int ZaMatShininessAttr::fileCode() const { return 5; }
int ZaMatAlphaAttr::fileCode() const { return 7; }

// Each class overrides clone because the copy must have the concrete type; the copy constructor
// carries kind and values over.
Za_MatAttr *ZaMatEmissionAttr::clone() const {
  return new ZaMatEmissionAttr(*this);
}
Za_MatAttr *ZaMatAmbientAttr::clone() const {
  return new ZaMatAmbientAttr(*this);
}
Za_MatAttr *ZaMatDiffuseAttr::clone() const {
  return new ZaMatDiffuseAttr(*this);
}
Za_MatAttr *ZaMatSpecularAttr::clone() const {
  return new ZaMatSpecularAttr(*this);
}
Za_MatAttr *ZaMatShininessAttr::clone() const {
  return new ZaMatShininessAttr(*this);
}
Za_MatAttr *ZaMatAlphaAttr::clone() const { return new ZaMatAlphaAttr(*this); }
