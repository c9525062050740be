//===- toolkit/math/ZtCoordSystem.cpp - 4x4 coordinate systems ------------===//
//
// Element access, affine editing, products and point transforms. The
// inverses and determinants are in ZtCoordSystemInverse.cpp, the rotations
// in ZtRotation.cpp.
//
//===----------------------------------------------------------------------===//

#include "toolkit/math/ZtCoordSystem.h"

#include "toolkit/math/ZtMatrixText.h"
#include "toolkit/math/ZtVector4.h"

#include <cmath>

// Edits and combines 4x4 matrices and carries points and vectors through them, with no state
// beyond the matrices passed in. Member edits work in place: the single-axis translations go
// through two static helpers, and applyAboutPoint chains a pre- and a post-translation. Matrix
// products and point or vector transforms gather their result in a local and assign it last, which
// lets operator*= and preMultiply of ZtPoint pass one point as both input and output. Element-wise
// sums need no such local, since each output element depends only on the inputs at its own index.
static constexpr ZtCoordSystem makeIdentity() {
  ZtCoordSystem c;
  c.setScalar(1.0f);
  return c;
}

// The constexpr initialiser sets this before any dynamic initialisation runs, so static objects in
// other translation units can copy it from their own constructors.
const ZtCoordSystem coordSystemIdentity = makeIdentity();
const ZtCoordSystemProductFn coordSystemProduct = mulCoordSystem;

ZtCoordSystem::ZtCoordSystem(const ZtMatrix3 &r, const ZtPoint &t) {
  setRotation(r);
  setTranslation(t);
  // Neither setter writes elements 3, 7 and 11; they keep the zeros of the member initialiser,
  // which completes column 3.
  m[15] = 1.0f;
}

void ZtCoordSystem::setDiagonal(float d) { m[0] = m[5] = m[10] = m[15] = d; }

void ZtCoordSystem::transpose() { transposeCoordSystem(*this, *this); }

ZtCoordSystem &ZtCoordSystem::operator*=(float s) {
  for (float &e : m)
    e *= s;
  return *this;
}

bool ZtCoordSystem::operator==(const ZtCoordSystem &o) const {
  for (int i = 0; i < 16; ++i)
    if (!(m[i] == o.m[i]))
      return false;
  return true;
}

bool ZtCoordSystem::hasNoNaN() const {
  for (float e : m)
    if (std::isnan(e))
      return false;
  return true;
}

void ZtCoordSystem::getRotation(ZtMatrix3 &out) const {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      out(r, c) = (*this)(r, c);
}

void ZtCoordSystem::setRotation(const ZtMatrix3 &r) {
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 3; ++c)
      (*this)(i, c) = r(i, c);
}

void ZtCoordSystem::getTranslation(ZtPoint &out) const { out = translation(); }

ZtPoint ZtCoordSystem::translation() const {
  return ZtPoint(m[12], m[13], m[14]);
}

void ZtCoordSystem::setTranslation(const ZtPoint &t) {
  m[12] = t.x;
  m[13] = t.y;
  m[14] = t.z;
}

// Row 3 += d * row `axis`, over all four columns.
static void addRowToTranslation(ZtCoordSystem &m, int axis, float d) {
  // Column 3 takes part too, so the result is T * M even for a matrix that is not affine. With row
  // 0 = (0, 1, 0, 0), axis 0 and d = 2, element 13 grows by 2: a step along the matrix's own x
  // moves it along the parent's y.
  for (int c = 0; c < 4; ++c)
    m(3, c) += d * m(axis, c);
}

void ZtCoordSystem::preTranslateX(float d) { addRowToTranslation(*this, 0, d); }
void ZtCoordSystem::preTranslateY(float d) { addRowToTranslation(*this, 1, d); }
void ZtCoordSystem::preTranslateZ(float d) { addRowToTranslation(*this, 2, d); }

void ZtCoordSystem::preTranslate(float a, float b, float c) {
  // Rows 0 to 2 are only read and row 3 only written, so the update needs no copy of the matrix.
  for (int j = 0; j < 4; ++j)
    m[12 + j] += a * m[j] + b * m[4 + j] + c * m[8 + j];
}

void ZtCoordSystem::preTranslate(const ZtPoint &t) {
  preTranslate(t.x, t.y, t.z);
}

void ZtCoordSystem::preScale(float a, float b, float c) {
  const float s[3] = {a, b, c};
  for (int r = 0; r < 3; ++r)
    for (int j = 0; j < 4; ++j)
      (*this)(r, j) *= s[r];
}

void ZtCoordSystem::preScale(const ZtPoint &s) { preScale(s.x, s.y, s.z); }

// Column `axis` += d * column 3, in all four rows.
static void addColumn3ToColumn(ZtCoordSystem &m, int axis, float d) {
  for (int r = 0; r < 4; ++r)
    m(r, axis) += d * m(r, 3);
}

void ZtCoordSystem::postTranslateX(float d) { addColumn3ToColumn(*this, 0, d); }
void ZtCoordSystem::postTranslateY(float d) { addColumn3ToColumn(*this, 1, d); }
void ZtCoordSystem::postTranslateZ(float d) { addColumn3ToColumn(*this, 2, d); }

void ZtCoordSystem::postTranslate(float a, float b, float c) {
  for (int r = 0; r < 4; ++r) {
    // Column 3 is not written in this loop. In an affine matrix w is 0 for rows 0 to 2 and 1 for
    // row 3, so only the translation moves, by (a, b, c).
    float w = (*this)(r, 3);
    (*this)(r, 0) += a * w;
    (*this)(r, 1) += b * w;
    (*this)(r, 2) += c * w;
  }
}

void ZtCoordSystem::postTranslate(const ZtPoint &t) {
  postTranslate(t.x, t.y, t.z);
}

void ZtCoordSystem::postScale(float a, float b, float c) {
  for (int r = 0; r < 4; ++r) {
    (*this)(r, 0) *= a;
    (*this)(r, 1) *= b;
    (*this)(r, 2) *= c;
  }
}

void ZtCoordSystem::postScale(const ZtPoint &s) { postScale(s.x, s.y, s.z); }

void ZtCoordSystem::multiplyAffine(const ZtCoordSystem &o) {
  // Starting from a copy carries column 3 over unchanged. Because *this is assigned only at the
  // end, o may be this same matrix.
  ZtCoordSystem p(*this);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      p(r, c) = (*this)(r, 0) * o(0, c) + (*this)(r, 1) * o(1, c) +
                (*this)(r, 2) * o(2, c);
  // Adding o's translation to row 3 alone treats column 3 of this as (0, 0, 0, 1), whatever it
  // holds. A translation (1, 0, 0) times a scale by 2 with translation (0, 5, 0) gives (2, 0, 0) +
  // (0, 5, 0) = (2, 5, 0).
  for (int c = 0; c < 3; ++c)
    p(3, c) += o(3, c);
  *this = p;
}

void ZtCoordSystem::applyAboutPoint(const ZtPoint &c) {
  // For a quarter turn with rows (0, 1, 0) and (-1, 0, 0) about c = (1, 0, 0), this step makes the
  // translation (0, -1, 0) and the next (1, -1, 0); c then maps to (0, 1, 0) + (1, -1, 0), which
  // is c again.
  preTranslate(-c.x, -c.y, -c.z);
  postTranslate(c);
}

void mulCoordSystem(ZtCoordSystem &out, const ZtCoordSystem &a,
                    const ZtCoordSystem &b) {
  // Each element of a and b is read for four results, so writing straight into out would spoil
  // later sums when out is a or b.
  ZtCoordSystem p;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      p(r, c) = a(r, 0) * b(0, c) + a(r, 1) * b(1, c) + a(r, 2) * b(2, c) +
                a(r, 3) * b(3, c);
  out = p;
}

void addScalarCoordSystem(ZtCoordSystem &out, const ZtCoordSystem &m, float s) {
  for (int i = 0; i < 16; ++i)
    out.m[i] = m.m[i] + s;
}

void addCoordSystem(ZtCoordSystem &out, const ZtCoordSystem &a,
                    const ZtCoordSystem &b) {
  for (int i = 0; i < 16; ++i)
    out.m[i] = a.m[i] + b.m[i];
}

void subtractCoordSystem(ZtCoordSystem &out, const ZtCoordSystem &a,
                         const ZtCoordSystem &b) {
  for (int i = 0; i < 16; ++i)
    out.m[i] = a.m[i] - b.m[i];
}

void transposeCoordSystem(ZtCoordSystem &out, const ZtCoordSystem &m) {
  // The copy is what makes an in-place transpose work; without it, (0, 1) would be overwritten
  // before (1, 0) reads it.
  ZtCoordSystem src(m);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      out(r, c) = src(c, r);
}

bool approxEqualCoordSystem(const ZtCoordSystem &a, const ZtCoordSystem &b) {
  // The negated test also rejects a NaN difference, so two equal infinities count as different.
  // The tolerance is absolute: near 100000 neighbouring floats are about 0.008 apart, so there
  // only identical elements pass.
  for (int i = 0; i < 16; ++i)
    if (!(static_cast<double>(std::fabs(a.m[i] - b.m[i])) <= 1e-4))
      return false;
  return true;
}

void mulVector4CoordSystem(ZtVector4 &out, const ZtVector4 &v,
                           const ZtCoordSystem &m) {
  float r[4];
  for (int j = 0; j < 4; ++j)
    r[j] = v.x * m(0, j) + v.y * m(1, j) + v.z * m(2, j) + v.w * m(3, j);
  out = ZtVector4(r[0], r[1], r[2], r[3]);
}

void mulCoordSystemVector4(ZtVector4 &out, const ZtCoordSystem &m,
                           const ZtVector4 &v) {
  float r[4];
  for (int i = 0; i < 4; ++i)
    r[i] = m(i, 0) * v.x + m(i, 1) * v.y + m(i, 2) * v.z + m(i, 3) * v.w;
  out = ZtVector4(r[0], r[1], r[2], r[3]);
}

void mulPointCoordSystem(ZtPoint &out, const ZtPoint &p,
                         const ZtCoordSystem &m) {
  const float *e = m.m;
  // For an affine matrix w is 1 and the division changes nothing. A w of 0 is not caught and gives
  // infinities or NaNs. With the identity except m15 = 2, the point (4, 0, 0) maps to (2, 0, 0).
  float w = p.x * e[3] + p.y * e[7] + p.z * e[11] + e[15];
  ZtPoint q((p.x * e[0] + p.y * e[4] + p.z * e[8] + e[12]) / w,
            (p.x * e[1] + p.y * e[5] + p.z * e[9] + e[13]) / w,
            (p.x * e[2] + p.y * e[6] + p.z * e[10] + e[14]) / w);
  out = q;
}

void mulCoordSystemPoint(ZtPoint &out, const ZtCoordSystem &m,
                         const ZtPoint &p) {
  const float *e = m.m;
  // The translation elements enter only here, while column 3 supplies the offsets below. With
  // identity axes and translation (1, 0, 0), the point (1, 0, 0) gives w = 2 and the result (0.5,
  // 0, 0).
  float w = e[12] * p.x + e[13] * p.y + e[14] * p.z + e[15];
  ZtPoint q((e[0] * p.x + e[1] * p.y + e[2] * p.z + e[3]) / w,
            (e[4] * p.x + e[5] * p.y + e[6] * p.z + e[7]) / w,
            (e[8] * p.x + e[9] * p.y + e[10] * p.z + e[11]) / w);
  out = q;
}

ZtPoint &ZtPoint::operator*=(const ZtCoordSystem &m) {
  mulPointCoordSystem(*this, *this, m);
  return *this;
}

ZtPoint &ZtPoint::preMultiply(const ZtCoordSystem &m) {
  mulCoordSystemPoint(*this, m, *this);
  return *this;
}

void writeCoordSystem(const ZtCoordSystem &m, std::ostream &os) {
  zt::writeMatrixDump(os, m.m, 4);
}

std::ostream &operator<<(std::ostream &os, const ZtCoordSystem &m) {
  return zt::printMatrix(os, m.m, 4);
}
