//===- toolkit/math/ZtVector4.h - Four-component vectors --------*- C++ -*-===//
//
// ZtVector4 is the plain four-float operand of the 4x4 vector products.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTVECTOR4_H
#define LW_TOOLKIT_MATH_ZTVECTOR4_H

/// Four floats x, y, z, w.
struct ZtVector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr ZtVector4() = default;
  constexpr ZtVector4(float px, float py, float pz, float pw)
      : x(px), y(py), z(pz), w(pw) {}
};

#endif // LW_TOOLKIT_MATH_ZTVECTOR4_H
