//===- toolkit/math/ZtInterpolation.cpp - Interpolating keys --------------===//

#include "toolkit/math/ZtInterpolation.h"

#include "toolkit/math/ZtRotationVector.h"

namespace {

// The keys to interpolate linearly between when the three key times are
// not all different: `from` and `to` are key indices, equal when all three
// times coincide.
struct LinearFallback {
  // When false, from and to carry no choice, so both key classes test this before using them.
  bool needed;
  int from, to;
};

// Scalar and rotation keys both choose their fallback here, so equal times lead to the same pair
// of keys in each. Unless all three times coincide, the chosen pair has different times, which
// keeps the divisor in fractionBetween() from being zero.
LinearFallback linearFallback(float t0, float t1, float t2) {
  if (t0 != t1 && t1 != t2 && t0 != t2)
    return {false, 1, 1};
  if (t0 == t1 && t1 == t2)
    return {true, 1, 1};
  // Times 0, 0, 5 give keys 1 and 2, so t = 2 lies 0.4 of the way from the middle key to the last.
  if (t0 == t1)
    return {true, 1, 2};
  // Here t2 equals t1 or t0, and t0 differs from t1. Times 0, 3, 0 therefore blend from key 0 to
  // key 1.
  return {true, 0, 1};
}

// The fraction of the way from ta to tb at which t lies.
float fractionBetween(float ta, float tb, float t) {
  // The result is not clamped: with ta = 2 and tb = 6, t = 3 gives 0.25 and t = 8 gives 1.5, which
  // extrapolates past tb. The two times must differ.
  return (t - ta) / (tb - ta);
}

// The rotation vector of a * b^T: the rotation from b to a.
ZtPoint relativeRotationVector(const ZtMatrix3 &a, const ZtMatrix3 &b) {
  // The transpose stands in for the inverse, which holds only when b is a pure rotation without
  // scale or shear.
  ZtMatrix3 bt, d;
  transposeMatrix3(bt, b);
  mulMatrix3(d, a, bt);
  ZtPoint w;
  matrixToRotationVector(d, w);
  return w;
}

// out = R(w) * base.
void applyRotationVector(ZtMatrix3 &out, const ZtPoint &w,
                         const ZtMatrix3 &base) {
  ZtMatrix3 r;
  rotationVectorToMatrix(r, w);
  // mulMatrix3() finishes the product before storing it, so out may be the same matrix as base.
  mulMatrix3(out, r, base);
}

} // namespace

//===--- Prepared keys ----------------------------------------------------===//

zt::QuadraticScalarKeys::QuadraticScalarKeys(float t0, float y0, float t1,
                                             float y1, float t2, float y2) {
  const LinearFallback f = linearFallback(t0, t1, t2);
  const float ts[3] = {t0, t1, t2}, ys[3] = {y0, y1, y2};
  fallback_ = f.needed;
  if (f.needed) {
    // a: the value at from; b: the value at to; ta, tb their times.
    a_ = ys[f.from];
    b_ = ys[f.to];
    ta_ = ts[f.from];
    tb_ = ts[f.to];
    constant_ = f.from == f.to;
    return;
  }
  // The divisor r expands to (t0 - t1)(t0 - t2)(t1 - t2), which is why equal times had to leave
  // through the fallback above.
  float d12 = t1 - t2, d20 = t2 - t0, d01 = t0 - t1;
  float r = (t1 * t2 - (t1 + t2 - t0) * t0) * d12;
  // These are Lagrange's terms gathered by powers of t. Keys (0, 0), (1, 1), (2, 4) give d12 = -1,
  // d20 = 2, d01 = -1 and r = -2, hence a = 1, b = 0 and c = 0, the parabola t * t.
  a_ = (d12 * y0 + d20 * y1 + d01 * y2) / r;
  b_ = ((t2 * t2 - t1 * t1) * y0 + (t0 * t0 - t2 * t2) * y1 +
        (t1 * t1 - t0 * t0) * y2) /
       r;
  c_ = (d12 * t1 * t2 * y0 + t2 * t0 * d20 * y1 + t0 * t1 * d01 * y2) / r;
}

float zt::QuadraticScalarKeys::at(float t) const {
  if (!fallback_)
    return a_ * t * t + b_ * t + c_;
  // This has to come before the fraction: with all times equal, ta_ and tb_ are the same and the
  // division would be by zero.
  if (constant_)
    return a_;
  float u = fractionBetween(ta_, tb_, t);
  return a_ + (b_ - a_) * u;
}

// Normally stores the middle rotation and the outer two as rotation vectors relative to it; in the
// fallback it stores just the two chosen keys. at() must therefore branch on fallback_ before
// reading any member.
zt::QuadraticRotationKeys::QuadraticRotationKeys(const ZtMatrix3 &r0,
                                                 const ZtMatrix3 &r1,
                                                 const ZtMatrix3 &r2, float t0,
                                                 float t1, float t2)
    : t0_(t0), t1_(t1), t2_(t2) {
  const LinearFallback f = linearFallback(t0, t1, t2);
  fallback_ = f.needed;
  if (f.needed) {
    const ZtMatrix3 *keys[3] = {&r0, &r1, &r2};
    const float ts[3] = {t0, t1, t2};
    from_ = *keys[f.from];
    to_ = *keys[f.to];
    // In the fallback t0_ and t2_ take the times of from_ and to_, replacing the values set by the
    // initialisers; at() then uses neither t1_ nor c_.
    t0_ = ts[f.from];
    t2_ = ts[f.to];
    constant_ = f.from == f.to;
    return;
  }
  from_ = r1;
  w0_ = relativeRotationVector(r0, r1);
  w2_ = relativeRotationVector(r2, r1);
  // Common denominator of both weights in at(); it needs three different times to be non-zero.
  c_ = (t0 - t1) * (t2 - t1) * (t2 - t0);
}

void zt::QuadraticRotationKeys::at(ZtMatrix3 &out, float t) const {
  if (fallback_) {
    if (constant_)
      out = from_;
    else
      linearInterpolateRotationTo(out, from_, to_,
                                  fractionBetween(t0_, t2_, t));
    return;
  }
  // Lagrange weights of the outer keys. The middle key's own relative vector is zero, so its
  // weight is not needed. Times 0, 1, 2 at t = 0.5 give c_ = -2, l0 = 0.375 and l2 = -0.125. At t0
  // the weights are 1 and 0, at t1 both are 0, and at t2 they are 0 and 1.
  float l0 = (t2_ - t1_) * (t - t1_) * (t2_ - t) / c_;
  float l2 = (t0_ - t1_) * (t - t1_) * (t - t0_) / c_;
  ZtPoint w(l0 * w0_.x + l2 * w2_.x, l0 * w0_.y + l2 * w2_.y,
            l0 * w0_.z + l2 * w2_.z);
  applyRotationVector(out, w, from_);
}

// The rotation and the three translation components get the same times, so they all take the
// fallback together or not at all. Elements 12, 13 and 14 of m are the translation.
zt::QuadraticCoordSystemKeys::QuadraticCoordSystemKeys(const ZtCoordSystem &k0,
                                                       const ZtCoordSystem &k1,
                                                       const ZtCoordSystem &k2,
                                                       float t0, float t1,
                                                       float t2)
    : rotation_(rotationOf(k0), rotationOf(k1), rotationOf(k2), t0, t1, t2),
      x_(t0, k0.m[12], t1, k1.m[12], t2, k2.m[12]),
      y_(t0, k0.m[13], t1, k1.m[13], t2, k2.m[13]),
      z_(t0, k0.m[14], t1, k1.m[14], t2, k2.m[14]) {}

ZtMatrix3 zt::QuadraticCoordSystemKeys::rotationOf(const ZtCoordSystem &k) {
  ZtMatrix3 r;
  k.getRotation(r);
  return r;
}

void zt::QuadraticCoordSystemKeys::at(ZtCoordSystem &out, float t) const {
  ZtMatrix3 r;
  ZtPoint p;
  at(r, p, t);
  ZtCoordSystem result(coordSystemIdentity);
  result.setRotation(r);
  result.setTranslation(p);
  out = result;
}

// Evaluates rotation and translation separately; the overload above builds its coordinate system
// from this result.
void zt::QuadraticCoordSystemKeys::at(ZtMatrix3 &rotation, ZtPoint &translation,
                                      float t) const {
  rotation_.at(rotation, t);
  translation = ZtPoint(x_.at(t), y_.at(t), z_.at(t));
}

//===--- One-shot interpolation -------------------------------------------===//

float quadraticInterpolate(float t0, float y0, float t1, float y1, float t2,
                           float y2, float t) {
  return zt::QuadraticScalarKeys(t0, y0, t1, y1, t2, y2).at(t);
}

// The constructor takes what it needs from the keys before at() writes, so out may be one of r0,
// r1 or r2.
void quadraticInterpolateRotationTo(ZtMatrix3 &out, const ZtMatrix3 &r0,
                                    const ZtMatrix3 &r1, const ZtMatrix3 &r2,
                                    float t0, float t1, float t2, float t) {
  zt::QuadraticRotationKeys(r0, r1, r2, t0, t1, t2).at(out, t);
}

ZtMatrix3 quadraticInterpolateRotation(const ZtMatrix3 &r0, const ZtMatrix3 &r1,
                                       const ZtMatrix3 &r2, float t0, float t1,
                                       float t2, float t) {
  ZtMatrix3 out;
  quadraticInterpolateRotationTo(out, r0, r1, r2, t0, t1, t2, t);
  return out;
}

// Scaling the relative rotation vector by t keeps its axis and scales its angle: if b is a quarter
// turn from a, t = 1/3 turns a by 30 degrees. Values of t outside [0, 1] continue the turn.
void linearInterpolateRotationTo(ZtMatrix3 &out, const ZtMatrix3 &a,
                                 const ZtMatrix3 &b, float t) {
  ZtPoint w = relativeRotationVector(b, a);
  applyRotationVector(out, ZtPoint(t * w.x, t * w.y, t * w.z), a);
}

ZtMatrix3 linearInterpolateRotation(const ZtMatrix3 &a, const ZtMatrix3 &b,
                                    float t) {
  ZtMatrix3 out;
  linearInterpolateRotationTo(out, a, b, t);
  return out;
}

void quadraticInterpolateCoordSystemTo(ZtCoordSystem &out,
                                       const ZtCoordSystem &k0,
                                       const ZtCoordSystem &k1,
                                       const ZtCoordSystem &k2, float t0,
                                       float t1, float t2, float t) {
  zt::QuadraticCoordSystemKeys(k0, k1, k2, t0, t1, t2).at(out, t);
}

ZtCoordSystem quadraticInterpolateCoordSystem(const ZtCoordSystem &k0,
                                              const ZtCoordSystem &k1,
                                              const ZtCoordSystem &k2, float t0,
                                              float t1, float t2, float t) {
  ZtCoordSystem out;
  quadraticInterpolateCoordSystemTo(out, k0, k1, k2, t0, t1, t2, t);
  return out;
}

void linearInterpolateCoordSystemTo(ZtCoordSystem &out, const ZtCoordSystem &a,
                                    const ZtCoordSystem &b, float t) {
  ZtMatrix3 ra, rb, r;
  a.getRotation(ra);
  b.getRotation(rb);
  ZtPoint p;
  linearInterpolatePoseTo(r, p, ra, a.translation(), rb, b.translation(), t);
  ZtCoordSystem result(coordSystemIdentity);
  result.setRotation(r);
  result.setTranslation(p);
  // Assigned last, after both inputs have been read, so out may be a or b.
  out = result;
}

void linearInterpolatePoseTo(ZtMatrix3 &rotation, ZtPoint &translation,
                             const ZtMatrix3 &ra, const ZtPoint &ta,
                             const ZtMatrix3 &rb, const ZtPoint &tb, float t) {
  linearInterpolateRotationTo(rotation, ra, rb, t);
  // With finite inputs, t = 0 gives ta exactly, while t = 1 can differ from tb by rounding. t is
  // not clamped.
  translation = ZtPoint((tb.x - ta.x) * t + ta.x, (tb.y - ta.y) * t + ta.y,
                        (tb.z - ta.z) * t + ta.z);
}

ZtCoordSystem linearInterpolateCoordSystem(const ZtCoordSystem &a,
                                           const ZtCoordSystem &b, float t) {
  ZtCoordSystem out;
  linearInterpolateCoordSystemTo(out, a, b, t);
  return out;
}

// Scales t to a position in the table, blends the two entries around it and subtracts the blend
// from 1. For entries 0, 0.2, 0.6 and t = 0.75, x is 1.5, the blend is 0.4 and the result 0.6.
float oneMinusLinearSample(const ZtArray<float> &table, float t) {
  int n = table.count();
  if (n == 0)
    return 1.0f;
  float last = static_cast<float>(n - 1);
  float x = last * t;
  // Clamping must precede the conversion to int, which is undefined for NaN or values out of
  // range. The negated comparison also catches NaN.
  if (x > last)
    x = last;
  else if (!(x >= 0.0f))
    x = 0.0f;
  int i = static_cast<int>(x);
  float a = table[i];
  // At the last entry there is no right neighbour, so the entry is blended with itself.
  float b = (i + 1 < n) ? table[i + 1] : a;
  float f = x - static_cast<float>(i);
  return 1.0f - ((1.0f - f) * a + f * b);
}
