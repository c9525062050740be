//===- toolkit/math/ZtRotation.cpp - Rotations and rigid transforms -------===//
//
// The in-place axis rotations of ZtMatrix3 and ZtCoordSystem, the rotation
// matrices and the tests and clean-up of rotation parts.
//
//===----------------------------------------------------------------------===//

#include "toolkit/math/ZtRotation.h"

#include <cmath>

namespace {

// The two rows (pre) or columns (post) that a rotation about each axis
// index mixes: X mixes 1 and 2, Y mixes 2 and 0, Z mixes 0 and 1.
constexpr int kPairA[3] = {1, 2, 0};
// Each pair follows its axis cyclically, so one sign pattern serves all three axes. For Y the pair
// is (2, 0), which puts s at row 2, column 0 and -s at row 0, column 2.
constexpr int kPairB[3] = {2, 0, 1};

// Rows a and b over the first `ncols` columns become c*ra + s*rb and
// c*rb - s*ra: the pre-rotation E * M.
void rotateRowPair(float *m, int stride, int ncols, int axis, float c,
                   float s) {
  float *ra = m + stride * kPairA[axis], *rb = m + stride * kPairB[axis];
  for (int j = 0; j < ncols; ++j) {
    // Both old values are read first because each new value needs both.
    float a = ra[j], b = rb[j];
    ra[j] = c * a + s * b;
    rb[j] = -s * a + c * b;
  }
}

// Columns a and b of the first `nrows` rows become c*ka - s*kb and
// s*ka + c*kb: the post-rotation M * E.
void rotateColumnPair(float *m, int stride, int nrows, int axis, float c,
                      float s) {
  int ka = kPairA[axis], kb = kPairB[axis];
  for (int i = 0; i < nrows; ++i) {
    float *row = m + stride * i;
    float a = row[ka], b = row[kb];
    row[ka] = c * a - s * b;
    row[kb] = s * a + c * b;
  }
}

void preRotate(float *m, int stride, int ncols, int axis, float angle) {
  float s, c;
  sincosf(angle, &s, &c);
  rotateRowPair(m, stride, ncols, axis, c, s);
}

void postRotate(float *m, int stride, int nrows, int axis, float angle) {
  float s, c;
  sincosf(angle, &s, &c);
  rotateColumnPair(m, stride, nrows, axis, c, s);
}

// Rows 0 to 2 over the first `ncols` columns become R * (those rows).
void preMultiplyRows(ZtCoordSystem &m, const ZtMatrix3 &r, int ncols) {
  // The copy keeps the old rows, since each result row mixes all three of them.
  ZtCoordSystem src(m);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < ncols; ++j)
      m(i, j) = r(i, 0) * src(0, j) + r(i, 1) * src(1, j) + r(i, 2) * src(2, j);
}

// Columns 0 to 2 of all four rows become M * R.
void postMultiplyColumns(ZtCoordSystem &m, const ZtMatrix3 &r) {
  for (int i = 0; i < 4; ++i) {
    // A result row depends only on its own old row, so three saved values replace a full copy. Row
    // 3 is included, so the translation is rotated as well.
    float a = m(i, 0), b = m(i, 1), c = m(i, 2);
    for (int j = 0; j < 3; ++j)
      m(i, j) = a * r(0, j) + b * r(1, j) + c * r(2, j);
  }
}

float rowLength(const float *row) {
  return std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
}

// Divides the first three elements of a row by its length and returns the
// length; a row of length 0 is left as it is.
float normalizeRow(float *row) {
  float len = rowLength(row);
  if (len != 0.0f)
    for (int j = 0; j < 3; ++j)
      row[j] /= len;
  return len;
}

} // namespace

void ZtMatrix3::preRotateX(float angle) { preRotate(m, 3, 3, 0, angle); }
void ZtMatrix3::preRotateY(float angle) { preRotate(m, 3, 3, 1, angle); }
void ZtMatrix3::preRotateZ(float angle) { preRotate(m, 3, 3, 2, angle); }
void ZtMatrix3::postRotateX(float angle) { postRotate(m, 3, 3, 0, angle); }
void ZtMatrix3::postRotateY(float angle) { postRotate(m, 3, 3, 1, angle); }
void ZtMatrix3::postRotateZ(float angle) { postRotate(m, 3, 3, 2, angle); }

// Stride 4 steps over whole rows, while the count of 3 leaves column 3 alone. The translation in
// row 3 takes no part in a pre-rotation.
void ZtCoordSystem::preRotateX(float angle) { preRotate(m, 4, 3, 0, angle); }
void ZtCoordSystem::preRotateY(float angle) { preRotate(m, 4, 3, 1, angle); }
void ZtCoordSystem::preRotateZ(float angle) { preRotate(m, 4, 3, 2, angle); }
// Four rows, so the translation turns with the axes: (1, 0, 0) becomes (0, 1, 0) under
// postRotateZ(pi/2).
void ZtCoordSystem::postRotateX(float angle) { postRotate(m, 4, 4, 0, angle); }
void ZtCoordSystem::postRotateY(float angle) { postRotate(m, 4, 4, 1, angle); }
void ZtCoordSystem::postRotateZ(float angle) { postRotate(m, 4, 4, 2, angle); }

void ZtCoordSystem::preRotateAxis(const ZtPoint &u, float angle) {
  ZtMatrix3 r;
  zt::axisAngleRotation(r, u, angle);
  // Four columns here, so column 3 of rows 0 to 2 is mixed too; preMultiplyRotation passes 3 and
  // leaves it as it is.
  preMultiplyRows(*this, r, 4);
}

void ZtCoordSystem::postRotateAxis(const ZtPoint &u, float angle) {
  ZtMatrix3 r;
  zt::axisAngleRotation(r, u, angle);
  postMultiplyColumns(*this, r);
}

void ZtCoordSystem::preMultiplyRotation(const ZtMatrix3 &r) {
  preMultiplyRows(*this, r, 3);
}

void ZtCoordSystem::postMultiplyRotation(const ZtMatrix3 &r) {
  postMultiplyColumns(*this, r);
}

// Column 3 is compared exactly, so even a rounding error there makes the result false.
bool ZtCoordSystem::isAffine() const {
  return hasNoNaN() && m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f &&
         m[15] == 1.0f;
}

bool ZtCoordSystem::hasUnitRows() const {
  if (!(m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f))
    return false;
  // Only lengths are tested, not the angles between rows. A length of 1.00005 passes and 1.0002
  // fails; the negated comparison also rejects a NaN length.
  for (int r = 0; r < 3; ++r)
    if (!(static_cast<double>(std::fabs(rowLength(m + 4 * r) - 1.0f)) < 1e-4))
      return false;
  return true;
}

bool ZtMatrix3::hasOrthogonalRows() const {
  // Dividing a copy by its row lengths turns the dot products into cosines, so the tolerance does
  // not depend on scale: rows (2,0,0), (0,3,0), (0,0,5) pass. A zero row becomes NaN, fails the
  // comparisons and yields false.
  ZtMatrix3 n(*this);
  for (int r = 0; r < 3; ++r) {
    float len = rowLength(n.m + 3 * r);
    for (int j = 0; j < 3; ++j)
      n(r, j) /= len;
  }
  auto rowDot = [&n](int a, int b) {
    return n(a, 0) * n(b, 0) + n(a, 1) * n(b, 1) + n(a, 2) * n(b, 2);
  };
  return static_cast<double>(std::fabs(rowDot(0, 1))) <= 1e-4 &&
         static_cast<double>(std::fabs(rowDot(0, 2))) <= 1e-4 &&
         static_cast<double>(std::fabs(rowDot(1, 2))) <= 1e-4;
}

// Each pass evens out row lengths, then column lengths, then averages the matrix with its
// cofactors. A rotation equals its own cofactor matrix, so it stays put while a near-rotation is
// drawn towards one. Rows and columns must not have length 0, and the matrix must not be a mirror
// image, whose cofactors would cancel it.
void ZtMatrix3::orthonormalize() {
  for (int pass = 0; pass < 2; ++pass) {
    for (int r = 0; r < 3; ++r) {
      float len = rowLength(m + 3 * r);
      for (int j = 0; j < 3; ++j)
        (*this)(r, j) /= len;
    }
    for (int c = 0; c < 3; ++c) {
      float len =
          std::sqrt(m[c] * m[c] + m[3 + c] * m[3 + c] + m[6 + c] * m[6 + c]);
      for (int i = 0; i < 3; ++i)
        (*this)(i, c) /= len;
    }
    // The cofactors must come from unchanged elements, so they are read from a copy.
    ZtMatrix3 n(*this);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        // Cyclic indices build the cofactor sign in: for (0, 1) they give n12 * n20 - n10 * n22,
        // with no separate factor of -1.
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
        float cof = n(i1, j1) * n(i2, j2) - n(i1, j2) * n(i2, j1);
        (*this)(i, j) = (n(i, j) + cof) / 2.0f;
      }
  }
}

namespace zt {

void elementaryRotation(ZtMatrix3 &out, int axis, float c, float s) {
  if (axis < 0 || axis > 2)
    return;
  out.setScalar(1.0f);
  int a = kPairA[axis], b = kPairB[axis];
  out(a, a) = c;
  out(a, b) = s;
  out(b, a) = -s;
  out(b, b) = c;
}

void axisAngleRotation(ZtMatrix3 &out, const ZtPoint &u, float angle) {
  float s, c;
  sincosf(angle, &s, &c);
  // With u = (0, 0, 1) the last diagonal element is h + c = 1 and the rest is E_Z. An axis of
  // another length does not give a rotation, since the squares must sum to 1.
  float x = u.x, y = u.y, z = u.z, h = 1.0f - c;
  float r[9] = {x * x * h + c,     x * y * h + z * s, x * z * h - y * s,
                x * y * h - z * s, y * y * h + c,     y * z * h + x * s,
                x * z * h + y * s, y * z * h - x * s, z * z * h + c};
  for (int i = 0; i < 9; ++i)
    out.m[i] = r[i];
}

} // namespace zt

void invertRigid(ZtCoordSystem &out, const ZtCoordSystem &m) {
  // The copy allows out and m to be the same object, as in the one-argument form.
  ZtCoordSystem src(m);
  const float t0 = src.m[12], t1 = src.m[13], t2 = src.m[14];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      out(r, c) = src(c, r);
  // For a quarter turn about Z with translation (1, 2, 3), the rows are (0,1,0), (-1,0,0), (0,0,1)
  // and the new translation is (-2, 1, -3).
  for (int i = 0; i < 3; ++i)
    out(3, i) = -(t0 * src(i, 0) + t1 * src(i, 1) + t2 * src(i, 2));
  out.m[3] = out.m[7] = out.m[11] = 0.0f;
  out.m[15] = 1.0f;
}

void invertRigid(ZtCoordSystem &m) { invertRigid(m, m); }

void invertScaledRigid(ZtCoordSystem &out, const ZtCoordSystem &m) {
  // Unit rows are needed before invertRigid, whose transpose inverts only a rotation. The scales
  // are undone afterwards on the columns, translation included: with row lengths 2, 4, 1 along the
  // axes and translation (6, 8, 0), the rigid inverse has (-6, -8, 0) and the final one (-3, -2,
  // 0).
  ZtCoordSystem r(m);
  float inverseScale[3];
  for (int i = 0; i < 3; ++i) {
    float len = normalizeRow(r.m + 4 * i);
    inverseScale[i] = (len != 0.0f) ? 1.0f / len : 0.0f;
  }
  invertRigid(r);
  r.postScale(inverseScale[0], inverseScale[1], inverseScale[2]);
  out = r;
}

void invertScaledRigid(ZtCoordSystem &m) { invertScaledRigid(m, m); }

bool zt::isScaledRigidInvertible(const ZtCoordSystem &m) {
  for (float e : m.m)
    if (!std::isfinite(e))
      return false;
  for (int r = 0; r < 3; ++r) {
    const float length = rowLength(m.m + 4 * r);
    // Finite elements can still have an unusable length: the square of 1e20 overflows to infinity,
    // and that of 1e-30 underflows to 0. Orthogonality is not tested here.
    if (length == 0.0f || !std::isfinite(length))
      return false;
  }
  return true;
}

void invertAffine(ZtCoordSystem &out, const ZtCoordSystem &m) {
  ZtMatrix3 r;
  m.getRotation(r);
  invertMatrix3(r, r);
  ZtPoint t;
  // Undoing p * R + t gives (p - t) * R^-1, so the new translation is -t times the inverse.
  mulPointMatrix3(t, m.translation(), r);
  ZtCoordSystem inv(r, ZtPoint(-t.x, -t.y, -t.z));
  out = inv;
}

// The coefficients of the binomial series of (1 + x)^(-1/2).
static const float kInverseSqrtSeries[9] = {
    -1.0f / 2,      3.0f / 8,        -5.0f / 16,
    35.0f / 128,    -63.0f / 256,    231.0f / 1024,
    -429.0f / 2048, 6435.0f / 32768, -12155.0f / 65536};

void nearestRotation(ZtMatrix3 &a) {
  ZtMatrix3 at, x;
  transposeMatrix3(at, a);
  mulMatrix3(x, at, a);
  subtractMatrix3(x, x, matrix3Identity);
  // sum starts at the identity as the constant term of the series, so the first coefficient
  // belongs to x itself.
  ZtMatrix3 sum(matrix3Identity), power(matrix3Identity), term;
  for (float coefficient : kInverseSqrtSeries) {
    // power holds x^k in round k, one multiplication per term.
    mulMatrix3(power, power, x);
    scaleMatrix3(term, power, coefficient);
    sum += term;
  }
  mulMatrix3(a, a, sum);
}

void nearestRotation(ZtCoordSystem &a) {
  ZtMatrix3 r;
  a.getRotation(r);
  nearestRotation(r);
  a.setRotation(r);
}
