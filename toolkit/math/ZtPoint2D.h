//===- toolkit/math/ZtPoint2D.h - Points in the plane -----------*- C++ -*-===//
//
// ZtPoint2D is the vertex type of the 2D polygon tests.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTPOINT2D_H
#define LW_TOOLKIT_MATH_ZTPOINT2D_H

/// A point in the plane: two floats.
struct ZtPoint2D {
  float x = 0.0f;
  float y = 0.0f;

  constexpr ZtPoint2D() = default;
  constexpr ZtPoint2D(float px, float py) : x(px), y(py) {}
};

#endif // LW_TOOLKIT_MATH_ZTPOINT2D_H
