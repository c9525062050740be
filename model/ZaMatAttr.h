//===- model/ZaMatAttr.h - Material attributes ------------------*- C++ -*-===//
//
// The colour and value attributes of a material: emission, ambient, diffuse
// and specular colours, shininess and alpha. Each attribute has a kind that
// selects its class and, separately, the code of the version-1 material
// record (alpha is 7; no attribute has code 6).
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAMATATTR_H
#define LW_MODEL_ZAMATATTR_H

#include "toolkit/math/ZtFColor.h"

#include <cstdint>

/// The abstract base of all material attributes.
class Za_MatAttr {
public:
  enum Kind {
    Emission = 0,
    Ambient = 1,
    Diffuse = 2,
    Specular = 3,
    Shininess = 4,
    Alpha = 5
  };

  virtual ~Za_MatAttr();

  /// The code of the attribute in the version-1 material record.
  virtual int fileCode() const = 0;
  /// Writes the file code as a 32-bit integer, then the values as the bit
  /// patterns of the floats, one word each, into the \p room words at
  /// \p buffer. Returns the position after the last word, or null (nothing
  /// written) when the room is too small.
  virtual std::uint32_t *pack(std::uint32_t *buffer, int room) const = 0;
  /// A new attribute of the same class and values, owned by the caller.
  virtual Za_MatAttr *clone() const = 0;
  /// Takes the values of \p other, which must be of the same family (colour
  /// or value); the kind stays. Another family is refused with an error.
  virtual void assign(const Za_MatAttr &other) = 0;

  int kind() const { return kind_; }

protected:
  explicit Za_MatAttr(int kind) : kind_(kind) {}
  Za_MatAttr(const Za_MatAttr &other) = default;
  Za_MatAttr &operator=(const Za_MatAttr &) { return *this; }

private:
  int kind_;
};

/// A colour attribute: r, g, b.
class Za_MatRGBAttr : public Za_MatAttr, public ZtFColor {
public:
  Za_MatRGBAttr(int kind, float r, float g, float b)
      : Za_MatAttr(kind), ZtFColor(r, g, b) {}
  Za_MatRGBAttr(int kind, const ZtFColor &c) : Za_MatAttr(kind), ZtFColor(c) {}
  /// Colour (0, 0, 0).
  explicit Za_MatRGBAttr(int kind) : Za_MatAttr(kind) {}

  std::uint32_t *pack(std::uint32_t *buffer, int room) const override;
  void assign(const Za_MatAttr &other) override;
};

/// A value attribute: one float.
class Za_MatFAttr : public Za_MatAttr {
public:
  float value;

  Za_MatFAttr(int kind, float v) : Za_MatAttr(kind), value(v) {}

  std::uint32_t *pack(std::uint32_t *buffer, int room) const override;
  void assign(const Za_MatAttr &other) override;
};

/// The emission colour (kind Emission).
class ZaMatEmissionAttr : public Za_MatRGBAttr {
public:
  ZaMatEmissionAttr() : Za_MatRGBAttr(Emission) {}
  ZaMatEmissionAttr(float r, float g, float b)
      : Za_MatRGBAttr(Emission, r, g, b) {}
  explicit ZaMatEmissionAttr(const ZtFColor &c) : Za_MatRGBAttr(Emission, c) {}
  int fileCode() const override;
  Za_MatAttr *clone() const override;
};

/// The ambient colour (kind Ambient).
class ZaMatAmbientAttr : public Za_MatRGBAttr {
public:
  ZaMatAmbientAttr() : Za_MatRGBAttr(Ambient) {}
  ZaMatAmbientAttr(float r, float g, float b)
      : Za_MatRGBAttr(Ambient, r, g, b) {}
  explicit ZaMatAmbientAttr(const ZtFColor &c) : Za_MatRGBAttr(Ambient, c) {}
  int fileCode() const override;
  Za_MatAttr *clone() const override;
};

/// The diffuse colour (kind Diffuse).
class ZaMatDiffuseAttr : public Za_MatRGBAttr {
public:
  ZaMatDiffuseAttr() : Za_MatRGBAttr(Diffuse) {}
  ZaMatDiffuseAttr(float r, float g, float b)
      : Za_MatRGBAttr(Diffuse, r, g, b) {}
  explicit ZaMatDiffuseAttr(const ZtFColor &c) : Za_MatRGBAttr(Diffuse, c) {}
  int fileCode() const override;
  Za_MatAttr *clone() const override;
};

/// The specular colour (kind Specular).
class ZaMatSpecularAttr : public Za_MatRGBAttr {
public:
  ZaMatSpecularAttr() : Za_MatRGBAttr(Specular) {}
  ZaMatSpecularAttr(float r, float g, float b)
      : Za_MatRGBAttr(Specular, r, g, b) {}
  explicit ZaMatSpecularAttr(const ZtFColor &c) : Za_MatRGBAttr(Specular, c) {}
  int fileCode() const override;
  Za_MatAttr *clone() const override;
};

/// The shininess (kind Shininess).
class ZaMatShininessAttr : public Za_MatFAttr {
public:
  explicit ZaMatShininessAttr(float v = 0.0f) : Za_MatFAttr(Shininess, v) {}
  int fileCode() const override;
  Za_MatAttr *clone() const override;
};

/// The alpha (opacity) (kind Alpha).
class ZaMatAlphaAttr : public Za_MatFAttr {
public:
  explicit ZaMatAlphaAttr(float v = 0.0f) : Za_MatFAttr(Alpha, v) {}
  int fileCode() const override;
  Za_MatAttr *clone() const override;
};

#endif // LW_MODEL_ZAMATATTR_H
