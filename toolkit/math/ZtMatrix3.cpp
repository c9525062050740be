//===- toolkit/math/ZtMatrix3.cpp - 3x3 float matrices --------------------===//

#include "toolkit/math/ZtMatrix3.h"

#include "toolkit/math/ZtMatrixText.h"
#include "toolkit/math/ZtPoint.h"

#include <cmath>

// Implements 3x3 matrix arithmetic on nine floats, along with comparison, inversion, products with
// points and text output. The in-place members pass the object to the free functions as both input
// and output. Those functions therefore either work entry by entry or finish a local result before
// storing it, a rule that any change here has to keep.
const ZtMatrix3 matrix3Identity(1.0f);

void ZtMatrix3::setDiagonal(float d) { m[0] = m[4] = m[8] = d; }

ZtMatrix3 &ZtMatrix3::transpose() {
  transposeMatrix3(*this, *this);
  return *this;
}

ZtMatrix3 &ZtMatrix3::operator*=(float s) {
  scaleMatrix3(*this, *this, s);
  return *this;
}

void ZtMatrix3::operator+=(const ZtMatrix3 &o) { addMatrix3(*this, *this, o); }

// Exact comparison: 0 equals -0, and a matrix holding a NaN is unequal even to itself.
bool ZtMatrix3::operator==(const ZtMatrix3 &o) const {
  for (int i = 0; i < 9; ++i)
    if (!(m[i] == o.m[i]))
      return false;
  return true;
}

bool ZtMatrix3::hasNoNaN() const {
  for (float e : m)
    if (std::isnan(e))
      return false;
  return true;
}

// Expands along the first three entries; the middle bracket has its terms swapped, so its minus
// sign is already included.
float ZtMatrix3::determinant() const {
  return m[0] * (m[4] * m[8] - m[5] * m[7]) +
         m[1] * (m[5] * m[6] - m[3] * m[8]) +
         m[2] * (m[3] * m[7] - m[4] * m[6]);
}

void mulMatrix3(ZtMatrix3 &out, const ZtMatrix3 &a, const ZtMatrix3 &b) {
  ZtMatrix3 p;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      p(r, c) = a(r, 0) * b(0, c) + a(r, 1) * b(1, c) + a(r, 2) * b(2, c);
  out = p;
}

void scaleMatrix3(ZtMatrix3 &out, const ZtMatrix3 &m, float s) {
  for (int i = 0; i < 9; ++i)
    out.m[i] = m.m[i] * s;
}

void addScalarMatrix3(ZtMatrix3 &out, const ZtMatrix3 &m, float s) {
  for (int i = 0; i < 9; ++i)
    out.m[i] = m.m[i] + s;
}

void subtractScalarMatrix3(ZtMatrix3 &out, const ZtMatrix3 &m, float s) {
  for (int i = 0; i < 9; ++i)
    out.m[i] = m.m[i] - s;
}

void addMatrix3(ZtMatrix3 &out, const ZtMatrix3 &a, const ZtMatrix3 &b) {
  for (int i = 0; i < 9; ++i)
    out.m[i] = a.m[i] + b.m[i];
}

void subtractMatrix3(ZtMatrix3 &out, const ZtMatrix3 &a, const ZtMatrix3 &b) {
  for (int i = 0; i < 9; ++i)
    out.m[i] = a.m[i] - b.m[i];
}

void transposeMatrix3(ZtMatrix3 &out, const ZtMatrix3 &m) {
  // A local copy is needed because writing straight into out would overwrite entries still to be
  // read when out is m.
  ZtMatrix3 t;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      t(r, c) = m(c, r);
  out = t;
}

// The cofactor at (i, j), indices taken mod 3.
static float cofactor3(const ZtMatrix3 &m, int i, int j) {
  // Cyclic indices build the cofactor's sign in. For (0, 1) they give m(1, 2) * m(2, 0) - m(1, 0)
  // * m(2, 2), already negated.
  int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
  return m(i1, j1) * m(i2, j2) - m(i1, j2) * m(i2, j1);
}

// Divides the transposed cofactors by the determinant, hence the swapped (c, r). Callers must rule
// out a zero determinant, which yields infinite or NaN entries.
void invertMatrix3(ZtMatrix3 &out, const ZtMatrix3 &m) {
  float det = m.determinant();
  ZtMatrix3 inv;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      inv(r, c) = cofactor3(m, c, r) / det;
  out = inv;
}

bool approxEqualMatrix3(const ZtMatrix3 &a, const ZtMatrix3 &b) {
  // The tolerance is absolute, whatever the size of the entries. The negated test rejects NaN
  // differences, so two equal infinities do not match here although operator== accepts them.
  for (int i = 0; i < 9; ++i)
    if (!(static_cast<double>(std::fabs(a.m[i] - b.m[i])) <= 1e-4))
      return false;
  return true;
}

// Treats p as a row vector, with m[0] to m[2] as the first row; mulMatrix3Point() treats it as a
// column. For a pure rotation the two turn p in opposite directions.
void mulPointMatrix3(ZtPoint &out, const ZtPoint &p, const ZtMatrix3 &r) {
  ZtPoint q(p.x * r.m[0] + p.y * r.m[3] + p.z * r.m[6],
            p.x * r.m[1] + p.y * r.m[4] + p.z * r.m[7],
            p.x * r.m[2] + p.y * r.m[5] + p.z * r.m[8]);
  out = q;
}

void mulMatrix3Point(ZtPoint &out, const ZtMatrix3 &r, const ZtPoint &p) {
  ZtPoint q(r.m[0] * p.x + r.m[1] * p.y + r.m[2] * p.z,
            r.m[3] * p.x + r.m[4] * p.y + r.m[5] * p.z,
            r.m[6] * p.x + r.m[7] * p.y + r.m[8] * p.z);
  out = q;
}

ZtPoint &ZtPoint::operator*=(const ZtMatrix3 &r) {
  mulPointMatrix3(*this, *this, r);
  return *this;
}

ZtPoint &ZtPoint::preMultiply(const ZtMatrix3 &r) {
  mulMatrix3Point(*this, r, *this);
  return *this;
}

void writeMatrix3(const ZtMatrix3 &m, std::ostream &os) {
  zt::writeMatrixDump(os, m.m, 3);
}

// Needs nine readable floats, laid out as in ZtMatrix3::m.
void writeMatrix3(const float m[9], std::ostream &os) {
  zt::writeMatrixDump(os, m, 3);
}

std::ostream &operator<<(std::ostream &os, const ZtMatrix3 &m) {
  return zt::printMatrix(os, m.m, 3);
}
