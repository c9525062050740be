//===- toolkit/math/ZtInterpolation.cpp - Interpolating keys --------------===//

#include "toolkit/math/ZtInterpolation.h"

#include "toolkit/math/ZtRotationVector.h"

namespace {

// The keys to interpolate linearly between when the three key times are
// not all different: `from` and `to` are key indices, equal when all three
// times coincide.
struct LinearFallback {
  bool needed;
  int from, to;
};

LinearFallback linearFallback(float t0, float t1, float t2) {
  if (t0 != t1 && t1 != t2 && t0 != t2)
    return {false, 1, 1};
  if (t0 == t1 && t1 == t2)
    return {true, 1, 1};
  if (t0 == t1)
    return {true, 1, 2};
  return {true, 0, 1};
}

// The fraction of the way from ta to tb at which t lies.
float fractionBetween(float ta, float tb, float t) {
  return (t - ta) / (tb - ta);
}

// The rotation vector of a * b^T: the rotation from b to a.
ZtPoint relativeRotationVector(const ZtMatrix3 &a, const ZtMatrix3 &b) {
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
  mulMatrix3(out, r, base);
}

} // namespace

float quadraticInterpolate(float t0, float y0, float t1, float y1, float t2,
                           float y2, float t) {
  LinearFallback f = linearFallback(t0, t1, t2);
  if (f.needed) {
    const float ts[3] = {t0, t1, t2}, ys[3] = {y0, y1, y2};
    if (f.from == f.to)
      return ys[f.from];
    float u = fractionBetween(ts[f.from], ts[f.to], t);
    return ys[f.from] + (ys[f.to] - ys[f.from]) * u;
  }
  float d12 = t1 - t2, d20 = t2 - t0, d01 = t0 - t1;
  float r = (t1 * t2 - (t1 + t2 - t0) * t0) * d12;
  float a = (d12 * y0 + d20 * y1 + d01 * y2) / r;
  float b = ((t2 * t2 - t1 * t1) * y0 + (t0 * t0 - t2 * t2) * y1 +
             (t1 * t1 - t0 * t0) * y2) /
            r;
  float c = (d12 * t1 * t2 * y0 + t2 * t0 * d20 * y1 + t0 * t1 * d01 * y2) / r;
  return a * t * t + b * t + c;
}

void quadraticInterpolateRotationTo(ZtMatrix3 &out, const ZtMatrix3 &r0,
                                    const ZtMatrix3 &r1, const ZtMatrix3 &r2,
                                    float t0, float t1, float t2, float t) {
  LinearFallback f = linearFallback(t0, t1, t2);
  if (f.needed) {
    const ZtMatrix3 *keys[3] = {&r0, &r1, &r2};
    const float ts[3] = {t0, t1, t2};
    if (f.from == f.to)
      out = *keys[f.from];
    else
      linearInterpolateRotationTo(out, *keys[f.from], *keys[f.to],
                                  fractionBetween(ts[f.from], ts[f.to], t));
    return;
  }
  ZtPoint w0 = relativeRotationVector(r0, r1);
  ZtPoint w2 = relativeRotationVector(r2, r1);
  float c = (t0 - t1) * (t2 - t1) * (t2 - t0);
  float l0 = (t2 - t1) * (t - t1) * (t2 - t) / c;
  float l2 = (t0 - t1) * (t - t1) * (t - t0) / c;
  ZtPoint w(l0 * w0.x + l2 * w2.x, l0 * w0.y + l2 * w2.y,
            l0 * w0.z + l2 * w2.z);
  applyRotationVector(out, w, r1);
}

ZtMatrix3 quadraticInterpolateRotation(const ZtMatrix3 &r0, const ZtMatrix3 &r1,
                                       const ZtMatrix3 &r2, float t0, float t1,
                                       float t2, float t) {
  ZtMatrix3 out;
  quadraticInterpolateRotationTo(out, r0, r1, r2, t0, t1, t2, t);
  return out;
}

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
  ZtMatrix3 r0, r1, r2;
  k0.getRotation(r0);
  k1.getRotation(r1);
  k2.getRotation(r2);
  ZtPoint a = k0.translation(), b = k1.translation(), c = k2.translation();
  ZtCoordSystem result(coordSystemIdentity);
  result.setRotation(quadraticInterpolateRotation(r0, r1, r2, t0, t1, t2, t));
  result.setTranslation(
      ZtPoint(quadraticInterpolate(t0, a.x, t1, b.x, t2, c.x, t),
              quadraticInterpolate(t0, a.y, t1, b.y, t2, c.y, t),
              quadraticInterpolate(t0, a.z, t1, b.z, t2, c.z, t)));
  out = result;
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
  ZtMatrix3 ra, rb;
  a.getRotation(ra);
  b.getRotation(rb);
  ZtPoint ta = a.translation(), tb = b.translation();
  ZtCoordSystem result(coordSystemIdentity);
  result.setRotation(linearInterpolateRotation(ra, rb, t));
  result.setTranslation(ZtPoint((tb.x - ta.x) * t + ta.x,
                                (tb.y - ta.y) * t + ta.y,
                                (tb.z - ta.z) * t + ta.z));
  out = result;
}

ZtCoordSystem linearInterpolateCoordSystem(const ZtCoordSystem &a,
                                           const ZtCoordSystem &b, float t) {
  ZtCoordSystem out;
  linearInterpolateCoordSystemTo(out, a, b, t);
  return out;
}

float oneMinusLinearSample(const ZtArray<float> &table, float t) {
  int n = table.count();
  if (n == 0)
    return 1.0f;
  float last = static_cast<float>(n - 1);
  float x = last * t;
  if (x > last)
    x = last;
  else if (!(x >= 0.0f))
    x = 0.0f;
  int i = static_cast<int>(x);
  float a = table[i];
  float b = (i + 1 < n) ? table[i + 1] : a;
  float f = x - static_cast<float>(i);
  return 1.0f - ((1.0f - f) * a + f * b);
}
