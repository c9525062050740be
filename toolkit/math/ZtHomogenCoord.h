//===- toolkit/math/ZtHomogenCoord.h - Homogeneous coordinates --*- C++ -*-===//
//
// ZtHomogenCoord is a homogeneous coordinate {x, y, z, w}; a light's position
// attribute derives from it.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTHOMOGENCOORD_H
#define LW_TOOLKIT_MATH_ZTHOMOGENCOORD_H

#include "toolkit/math/ZtVector4.h"

#include <iosfwd>

/// A homogeneous coordinate; a new one is (0, 0, 0, 0).
class ZtHomogenCoord {
public:
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  ZtHomogenCoord() = default;
  ZtHomogenCoord(float px, float py, float pz, float pw);
  ZtHomogenCoord(const ZtHomogenCoord &o) = default;
  ZtHomogenCoord &operator=(const ZtHomogenCoord &o) = default;
  virtual ~ZtHomogenCoord();

  void set(float px, float py, float pz, float pw);
  void set(const ZtVector4 &v);
  void get(ZtVector4 &out) const;

  /// Replaces the coordinate c, a row vector, by c * H, where H is the 4x4
  /// matrix whose rows are the four given coordinates.
  void transform(const ZtHomogenCoord rows[4]);
};

/// Sets the stream's format flags to exactly scientific (not restored) and
/// writes "x  y  z  w".
std::ostream &operator<<(std::ostream &os, const ZtHomogenCoord &c);

#endif // LW_TOOLKIT_MATH_ZTHOMOGENCOORD_H
