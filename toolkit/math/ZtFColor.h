//===- toolkit/math/ZtFColor.h - RGB colours --------------------*- C++ -*-===//
//
// ZtFColor is an RGB colour of three floats; the colour attributes of
// materials and lights derive from it.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTFCOLOR_H
#define LW_TOOLKIT_MATH_ZTFCOLOR_H

/// An RGB colour; a new one is (0, 0, 0).
class ZtFColor {
public:
  float red = 0.0f;
  float green = 0.0f;
  float blue = 0.0f;

  ZtFColor() = default;
  ZtFColor(float r, float g, float b);
  ZtFColor(const ZtFColor &o) = default;
  ZtFColor &operator=(const ZtFColor &o) = default;
  virtual ~ZtFColor();
};

#endif // LW_TOOLKIT_MATH_ZTFCOLOR_H
