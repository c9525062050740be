//===- model/ZaMaterial.h - Materials ---------------------------*- C++ -*-===//
//
// ZaMaterial says how the elements that name its id are drawn: colour and
// value attributes in the order added, textures and a flag. The material
// owns its attributes; copies and assignments copy attributes and textures.
// Materials are equal when their flags and attributes are (findEqualMaterial
// looks for one in a list).
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAMATERIAL_H
#define LW_MODEL_ZAMATERIAL_H

#include "model/ZaMatAttr.h"
#include "model/ZaTexture.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStr.h"

#include <cstdint>
#include <iosfwd>

class ZaMaterial {
public:
  static constexpr std::uint64_t kTag = 0xFF0972;

  /// The version of the version-1 file the material was read from; 0 when
  /// built otherwise.
  float fileVersion = 0.0f;
  int id = 0;
  ZtStr name;
  /// Owned, in the order added.
  ZtList<Za_MatAttr *> attributes;
  ZtDArray<ZaTexture> textures;
  bool flag = false;

  ZaMaterial() = default;
  /// File version, id, name, flag, copies of the attributes and textures.
  ZaMaterial(const ZaMaterial &other);
  /// clear, then copies as the copy constructor does.
  ZaMaterial &operator=(const ZaMaterial &other);
  ~ZaMaterial();

  /// Id 0, null name and every attribute deleted; the file version, the
  /// textures and the flag stay.
  void clear();

  /// Appends a copy of \p source built by its kind (0 to 5; another kind
  /// adds nothing) and returns the list's last attribute, or null.
  Za_MatAttr *addAttribute(const Za_MatAttr &source);
  /// Append a new attribute of colour (0, 0, 0) or value 0.
  ZaMatEmissionAttr *addEmission();
  ZaMatAmbientAttr *addAmbient();
  ZaMatDiffuseAttr *addDiffuse();
  ZaMatSpecularAttr *addSpecular();
  ZaMatShininessAttr *addShininess();
  ZaMatAlphaAttr *addAlpha();

  /// Equal flags and equal attributes pairwise in order (exact floats);
  /// ids, names, file versions and textures take no part.
  bool equalAttributes(const ZaMaterial &other) const;

  /// The material record of the version-1 model file, after its tag.
  void read(std::istream &is);
  void write(std::ostream &os) const;

  /// Append the six attributes of the bone or default preset, then set the
  /// id and the preset's name.
  void setBonePreset(int id);
  void setDefaultPreset(int id);

  std::uint64_t tag() const { return tag_; }

private:
  void copyFrom(const ZaMaterial &other);

  std::uint64_t tag_ = kTag;
};

/// The first material of \p materials whose attributes equal those of
/// \p probe and, when \p compareTextures is set, whose textures equal the
/// probe's position by position; null when there is none.
ZaMaterial *findEqualMaterial(const ZtList<ZaMaterial *> &materials,
                              const ZaMaterial &probe, bool compareTextures);

#endif // LW_MODEL_ZAMATERIAL_H
