//===- model/ZaLight.h - Lights ---------------------------------*- C++ -*-===//
//
// ZaLight is a numbered on/off light with its attributes: colours, position,
// spot direction and spot parameters (and attenuation, which copies drop).
// It owns its attributes; four ready-made sets make point, directional,
// spot and ambient lights.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZALIGHT_H
#define LW_MODEL_ZALIGHT_H

#include "model/ZaLightAttr.h"
#include "toolkit/containers/ZtList.h"

#include <iosfwd>

class ZaLight {
public:
  int id = 0;
  bool on = false;
  /// Copied with the light and cleared with it; nothing else uses it.
  bool secondFlag = false;
  /// Owned, in the order added.
  ZtList<Za_LightAttr *> attributes;

  ZaLight() = default;
  /// Id, on and the second flag, then copies of the attributes of kinds 0,
  /// 1, 2, 3, 6 and 7 in list order.
  ZaLight(const ZaLight &other);
  /// clear, then copies as the copy constructor does.
  ZaLight &operator=(const ZaLight &other);
  virtual ~ZaLight();

  /// Id 0, off, second flag false and every attribute deleted.
  void clear();

  /// The first attribute of \p kind in list order, or null.
  Za_LightAttr *findAttribute(int kind) const;
  ZaLightDiffuseAttr *findDiffuse() const;
  ZaLightSpecularAttr *findSpecular() const;
  ZaLightPosAttr *findPosition() const;
  ZaLightAttenuationAttr *findAttenuation() const;
  ZaLightSpotDirectionAttr *findSpotDirection() const;
  ZaLightSpotLightAttr *findSpotLight() const;

  /// Appends a copy of \p source for kinds 0, 1, 2, 3, 5, 6 and 7; a
  /// local-viewer or unknown attribute adds nothing.
  void addAttribute(const Za_LightAttr &source);
  /// Append the ready-made attribute sets; attributes already present stay.
  void addPointLightAttributes();
  void addDirectionalLightAttributes();
  void addSpotLightAttributes();
  void addAmbientLightAttributes();

  /// The light record of the version-1 model file, after its tag.
  void read(std::istream &is);
  void write(std::ostream &os) const;

private:
  void copyFrom(const ZaLight &other);
};

#endif // LW_MODEL_ZALIGHT_H
