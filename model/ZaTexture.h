//===- model/ZaTexture.h - A material's texture entry -----------*- C++ -*-===//
//
// ZaTexture is one texture of a material, held by value in the material's
// texture array: an image from a file (kind 0) or an explicit image (kind 1,
// whose data no form of the system carries), a texture type (0 "2D_DECAL",
// 1 "2D_ENV", 2 "CUBE_ENV") and the file name.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZATEXTURE_H
#define LW_MODEL_ZATEXTURE_H

#include "toolkit/text/ZtStr.h"

#include <cstdint>
#include <iosfwd>

class ZaTexture {
public:
  static constexpr std::uint64_t kTag = 0x9827A;

  enum Kind { FileImage = 0, ExplicitImage = 1 };

  int kind = FileImage;
  int type = 0;
  /// -1 in every texture the system builds; copied and compared, no other
  /// use.
  int third = -1;
  ZtStr fileName;

  ZaTexture() = default;
  ZaTexture(const ZaTexture &other) { *this = other; }
  /// Kind, file name, type and third integer.
  ZaTexture &operator=(const ZaTexture &other);
  ~ZaTexture();

  /// Kind, type and third integer equal and the file names the same text
  /// (a null name counting as empty).
  bool operator==(const ZaTexture &other) const;
  bool operator!=(const ZaTexture &other) const { return !(*this == other); }

  /// Called first by the destructor; does nothing.
  void onDestroy();

  /// The texture entry of the version-1 material record, after its code.
  void read(std::istream &is);
  void write(std::ostream &os) const;

  std::uint64_t tag() const { return tag_; }

private:
  std::uint64_t tag_ = kTag;
};

#endif // LW_MODEL_ZATEXTURE_H
