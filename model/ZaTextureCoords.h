//===- model/ZaTextureCoords.h - Texture coordinate pairs -------*- C++ -*-===//
//
// ZaTextureCoords is one (u, v) texture coordinate of a textured polygon's
// or textured triangle mesh's vertex.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZATEXTURECOORDS_H
#define LW_MODEL_ZATEXTURECOORDS_H

#include <cstdint>

class ZaTextureCoords {
public:
  static constexpr std::uint64_t kTag = 0x97819;

  float u = 0.0f;
  float v = 0.0f;

  ZaTextureCoords() = default;
  ZaTextureCoords(float pu, float pv) : u(pu), v(pv) {}
  ZaTextureCoords(const ZaTextureCoords &o) : u(o.u), v(o.v) {}
  /// Copies u and v only.
  ZaTextureCoords &operator=(const ZaTextureCoords &o) {
    u = o.u;
    v = o.v;
    return *this;
  }
  ~ZaTextureCoords() { tag_ = 0; }

  /// The key order of texture-coordinate maps: by u, then by v when the u
  /// are equal or unordered.
  bool operator<(const ZaTextureCoords &o) const {
    if (u < o.u)
      return true;
    if (o.u < u)
      return false;
    return v < o.v;
  }

  std::uint64_t tag() const { return tag_; }

private:
  std::uint64_t tag_ = kTag;
};

#endif // LW_MODEL_ZATEXTURECOORDS_H
