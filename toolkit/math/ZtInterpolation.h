//===- toolkit/math/ZtInterpolation.h - Interpolating keys ------*- C++ -*-===//
//
// Interpolation of scalars, rotations and coordinate systems between two
// keys (linear) or through three keys (quadratic, by Lagrange's formula),
// and sampling of a float table as a curve. Rotations are blended as
// rotation vectors of rotations taken relative to a key, so a blended
// rotation stays a rotation and takes the shorter way; translations blend
// component by component. Interpolated coordinate systems start from the
// identity, so their column 3 is (0, 0, 0, 1).
//
// The quadratic forms need three different key times. When two of them are
// equal they interpolate linearly between the middle key and the outer key
// of the other time; when all three are equal they give the middle key.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTINTERPOLATION_H
#define LW_TOOLKIT_MATH_ZTINTERPOLATION_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/math/ZtMatrix3.h"

/// The value at t of the parabola through (t0, y0), (t1, y1), (t2, y2).
float quadraticInterpolate(float t0, float y0, float t1, float y1, float t2,
                           float y2, float t);

/// The rotation at t through the keys r0, r1, r2 at the times t0, t1, t2.
void quadraticInterpolateRotationTo(ZtMatrix3 &out, const ZtMatrix3 &r0,
                                    const ZtMatrix3 &r1, const ZtMatrix3 &r2,
                                    float t0, float t1, float t2, float t);
ZtMatrix3 quadraticInterpolateRotation(const ZtMatrix3 &r0, const ZtMatrix3 &r1,
                                       const ZtMatrix3 &r2, float t0, float t1,
                                       float t2, float t);

/// The coordinate system at t through three keys: rotation parts as
/// quadraticInterpolateRotation, translations as quadraticInterpolate.
void quadraticInterpolateCoordSystemTo(ZtCoordSystem &out,
                                       const ZtCoordSystem &k0,
                                       const ZtCoordSystem &k1,
                                       const ZtCoordSystem &k2, float t0,
                                       float t1, float t2, float t);
ZtCoordSystem quadraticInterpolateCoordSystem(const ZtCoordSystem &k0,
                                              const ZtCoordSystem &k1,
                                              const ZtCoordSystem &k2, float t0,
                                              float t1, float t2, float t);

/// The rotation a fraction t of the way from a (t = 0) to b (t = 1).
void linearInterpolateRotationTo(ZtMatrix3 &out, const ZtMatrix3 &a,
                                 const ZtMatrix3 &b, float t);
ZtMatrix3 linearInterpolateRotation(const ZtMatrix3 &a, const ZtMatrix3 &b,
                                    float t);

/// The coordinate system a fraction t of the way from a to b.
void linearInterpolateCoordSystemTo(ZtCoordSystem &out, const ZtCoordSystem &a,
                                    const ZtCoordSystem &b, float t);
/// Its rotation part and translation, from those of a and b.
void linearInterpolatePoseTo(ZtMatrix3 &rotation, ZtPoint &translation,
                             const ZtMatrix3 &ra, const ZtPoint &ta,
                             const ZtMatrix3 &rb, const ZtPoint &tb, float t);
ZtCoordSystem linearInterpolateCoordSystem(const ZtCoordSystem &a,
                                           const ZtCoordSystem &b, float t);

namespace zt {

// Three keys prepared for interpolating at many times: what depends on the
// keys alone (the rotation vectors of the outer keys relative to the middle
// one, the parabola's coefficients) is computed once. at(t) gives exactly
// what the one-shot function of the same keys gives at t.

/// The parabola of quadraticInterpolate.
class QuadraticScalarKeys {
public:
  QuadraticScalarKeys(float t0, float y0, float t1, float y1, float t2,
                      float y2);
  float at(float t) const;

private:
  bool fallback_ = false, constant_ = false;
  float a_ = 0, b_ = 0, c_ = 0, ta_ = 0, tb_ = 0;
};

/// The rotation of quadraticInterpolateRotationTo.
class QuadraticRotationKeys {
public:
  QuadraticRotationKeys(const ZtMatrix3 &r0, const ZtMatrix3 &r1,
                        const ZtMatrix3 &r2, float t0, float t1, float t2);
  void at(ZtMatrix3 &out, float t) const;

private:
  bool fallback_ = false, constant_ = false;
  ZtMatrix3 from_, to_;
  ZtPoint w0_, w2_;
  float t0_, t1_, t2_, c_ = 0;
};

/// The coordinate system of quadraticInterpolateCoordSystemTo.
class QuadraticCoordSystemKeys {
public:
  QuadraticCoordSystemKeys(const ZtCoordSystem &k0, const ZtCoordSystem &k1,
                           const ZtCoordSystem &k2, float t0, float t1,
                           float t2);
  void at(ZtCoordSystem &out, float t) const;
  /// Its rotation part and translation.
  void at(ZtMatrix3 &rotation, ZtPoint &translation, float t) const;

private:
  static ZtMatrix3 rotationOf(const ZtCoordSystem &k);
  QuadraticRotationKeys rotation_;
  QuadraticScalarKeys x_, y_, z_;
};

} // namespace zt

/// 1 minus the table's value at t, linear between neighbouring entries; the
/// n entries sit evenly over [0, 1] (a single entry covers the whole range).
/// Positions outside the table are clamped to it, so the first and last
/// entries are held beyond the ends (a NaN t reads the first entry), and an
/// empty table gives 1.
float oneMinusLinearSample(const ZtArray<float> &table, float t);

#endif // LW_TOOLKIT_MATH_ZTINTERPOLATION_H
