//===- model/ZaLightAttr.h - Light attributes -------------------*- C++ -*-===//
//
// The attributes of lights and lighting models: diffuse, ambient and
// specular colours, a position in homogeneous coordinates, a local-viewer
// value, attenuation terms, a spot direction and spot parameters. Each has a
// kind that selects its class and, separately, a code of the version-1
// light records.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZALIGHTATTR_H
#define LW_MODEL_ZALIGHTATTR_H

#include "toolkit/containers/ZtList.h"
#include "toolkit/math/ZtFColor.h"
#include "toolkit/math/ZtHomogenCoord.h"
#include "toolkit/math/ZtPoint.h"

#include <cstdint>

/// The abstract base of all light attributes.
class Za_LightAttr {
public:
  enum Kind {
    Diffuse = 0,
    Ambient = 1,
    Specular = 2,
    Position = 3,
    LocalViewer = 4,
    Attenuation = 5,
    SpotDirection = 6,
    SpotLight = 7
  };

  virtual ~Za_LightAttr();

  /// The code of the attribute in the version-1 light records.
  virtual int fileCode() const = 0;
  /// Writes the file code as a 32-bit integer, then the packed values as
  /// the bit patterns of the floats, one word each, into the \p room words
  /// at \p buffer. Returns the position after the last word, or null
  /// (nothing written) when the room is too small.
  virtual std::uint32_t *pack(std::uint32_t *buffer, int room) const = 0;

  int kind() const { return kind_; }

protected:
  explicit Za_LightAttr(int kind) : kind_(kind) {}
  Za_LightAttr(const Za_LightAttr &other) = default;
  Za_LightAttr &operator=(const Za_LightAttr &) { return *this; }

private:
  int kind_;
};

/// A colour attribute: r, g, b.
class Za_LightRGBAttr : public Za_LightAttr, public ZtFColor {
public:
  Za_LightRGBAttr(int kind, float r, float g, float b)
      : Za_LightAttr(kind), ZtFColor(r, g, b) {}

  std::uint32_t *pack(std::uint32_t *buffer, int room) const override;
};

/// A direction attribute: x, y, z.
class Za_LightVectorAttr : public Za_LightAttr, public ZtPoint {
public:
  Za_LightVectorAttr(int kind, float px, float py, float pz)
      : Za_LightAttr(kind), ZtPoint(px, py, pz) {}

  std::uint32_t *pack(std::uint32_t *buffer, int room) const override;
};

/// The diffuse colour (kind 0, code 101).
class ZaLightDiffuseAttr : public Za_LightRGBAttr {
public:
  ZaLightDiffuseAttr(float r, float g, float b)
      : Za_LightRGBAttr(Diffuse, r, g, b) {}
  int fileCode() const override;
};

/// The ambient colour (kind 1, code 2).
class ZaLightAmbientAttr : public Za_LightRGBAttr {
public:
  ZaLightAmbientAttr(float r, float g, float b)
      : Za_LightRGBAttr(Ambient, r, g, b) {}
  int fileCode() const override;
};

/// The specular colour (kind 2). The light records carry no specular entry;
/// its code is that of the diffuse colour, 101.
class ZaLightSpecularAttr : public Za_LightRGBAttr {
public:
  ZaLightSpecularAttr(float r, float g, float b)
      : Za_LightRGBAttr(Specular, r, g, b) {}
  int fileCode() const override;
};

/// The position (kind 3, code 102): w = 1 for a light at a point, w = 0 for
/// a directional light.
class ZaLightPosAttr : public Za_LightAttr, public ZtHomogenCoord {
public:
  ZaLightPosAttr(float px, float py, float pz, float pw)
      : Za_LightAttr(Position), ZtHomogenCoord(px, py, pz, pw) {}
  int fileCode() const override;
  std::uint32_t *pack(std::uint32_t *buffer, int room) const override;
};

/// The local-viewer value (kind 4, code 201).
class ZaLightLocalViewerAttr : public Za_LightAttr {
public:
  float value;

  explicit ZaLightLocalViewerAttr(float v)
      : Za_LightAttr(LocalViewer), value(v) {}
  int fileCode() const override;
  std::uint32_t *pack(std::uint32_t *buffer, int room) const override;
};

/// The three attenuation terms (kind 5, code 202); only the first two are
/// packed.
class ZaLightAttenuationAttr : public Za_LightAttr {
public:
  float first;
  float second;
  float third;

  ZaLightAttenuationAttr(float a, float b, float c)
      : Za_LightAttr(Attenuation), first(a), second(b), third(c) {}
  int fileCode() const override;
  std::uint32_t *pack(std::uint32_t *buffer, int room) const override;
};

/// The spot direction (kind 6, code 103).
class ZaLightSpotDirectionAttr : public Za_LightVectorAttr {
public:
  ZaLightSpotDirectionAttr(float px, float py, float pz)
      : Za_LightVectorAttr(SpotDirection, px, py, pz) {}
  int fileCode() const override;
};

/// The spot exponent (0 to 128) and cutoff (kind 7, code 104).
class ZaLightSpotLightAttr : public Za_LightAttr {
public:
  float exponent;
  float cutoff;

  ZaLightSpotLightAttr(float e, float c)
      : Za_LightAttr(SpotLight), exponent(e), cutoff(c) {}
  int fileCode() const override;
  std::uint32_t *pack(std::uint32_t *buffer, int room) const override;
};

namespace za {

/// A new attribute of the class that \p source's kind names, with its
/// values; null when the kind is unknown or the source is not of that
/// class. Owned by the caller.
Za_LightAttr *copyLightAttr(const Za_LightAttr &source);

/// A new diffuse attribute with the colour of \p source, or null when
/// \p source has no colour. Owned by the caller.
Za_LightAttr *copyLightAttrAsDiffuse(const Za_LightAttr &source);

/// The first attribute of \p kind in \p list, or null.
Za_LightAttr *findLightAttr(const ZtList<Za_LightAttr *> &list, int kind);

} // namespace za

#endif // LW_MODEL_ZALIGHTATTR_H
