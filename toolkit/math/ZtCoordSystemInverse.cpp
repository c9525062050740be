//===- toolkit/math/ZtCoordSystemInverse.cpp - General 4x4 inverses -------===//
//
// The closed-formula inverse, the determinant and cofactors by index lists,
// the adjugate and the adjugate inverse of ZtCoordSystem.
//
//===----------------------------------------------------------------------===//

#include "toolkit/math/ZtCoordSystem.h"

// Computes determinants, cofactors, adjugates and inverses of general 4x4 matrices along two
// separate paths. The closed form works directly from twelve 2x2 minors. The other path rests on
// indexedDeterminant and indexedCofactor, which call each other with ever shorter index lists
// until one element is left; the ZtCoordSystem overloads forward to the array versions. Both
// inverses divide by a determinant they do not test, so a determinant of 0 yields infinities or
// NaNs instead of an error.
void invertCoordSystem(ZtCoordSystem &out, const ZtCoordSystem &m) {
  const float *a = m.m;
  // s0 to s5 are the 2x2 minors of rows 0 and 1, c0 to c5 those of rows 2 and 3, both over the
  // column pairs 01, 02, 03, 12, 13, 23.
  float s0 = a[0] * a[5] - a[1] * a[4], s1 = a[0] * a[6] - a[2] * a[4];
  float s2 = a[0] * a[7] - a[3] * a[4], s3 = a[1] * a[6] - a[2] * a[5];
  float s4 = a[1] * a[7] - a[3] * a[5], s5 = a[2] * a[7] - a[3] * a[6];
  float c0 = a[8] * a[13] - a[9] * a[12], c1 = a[8] * a[14] - a[10] * a[12];
  float c2 = a[8] * a[15] - a[11] * a[12], c3 = a[9] * a[14] - a[10] * a[13];
  float c4 = a[9] * a[15] - a[11] * a[13], c5 = a[10] * a[15] - a[11] * a[14];
  // Each minor of the upper rows meets the one on the complementary columns. For the diagonal
  // matrix (2, 4, 5, 1) only s0 * c5 = 8 * 5 = 40 remains, and b[0] becomes 4 * 5 / 40 = 0.5.
  float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;

  ZtCoordSystem inv;
  float *b = inv.m;
  b[0] = (a[5] * c5 - a[6] * c4 + a[7] * c3) / det;
  b[1] = (a[2] * c4 - a[1] * c5 - a[3] * c3) / det;
  b[2] = (a[13] * s5 - a[14] * s4 + a[15] * s3) / det;
  b[3] = (a[10] * s4 - a[9] * s5 - a[11] * s3) / det;
  b[4] = (a[6] * c2 - a[4] * c5 - a[7] * c1) / det;
  b[5] = (a[0] * c5 - a[2] * c2 + a[3] * c1) / det;
  b[6] = (a[14] * s2 - a[12] * s5 - a[15] * s1) / det;
  b[7] = (a[8] * s5 - a[10] * s2 + a[11] * s1) / det;
  b[8] = (a[4] * c4 - a[5] * c2 + a[7] * c0) / det;
  b[9] = (a[1] * c2 - a[0] * c4 - a[3] * c0) / det;
  b[10] = (a[12] * s4 - a[13] * s2 + a[15] * s0) / det;
  b[11] = (a[9] * s2 - a[8] * s4 - a[11] * s0) / det;
  b[12] = (a[5] * c1 - a[4] * c3 - a[6] * c0) / det;
  b[13] = (a[0] * c3 - a[1] * c1 + a[2] * c0) / det;
  b[14] = (a[13] * s1 - a[12] * s3 - a[14] * s0) / det;
  b[15] = (a[8] * s3 - a[9] * s1 + a[10] * s0) / det;
  out = inv;
}

// Copies the n entries of `list` except the one at position `skip`.
static void listWithout(int *out, const int *list, int n, int skip) {
  for (int i = 0, k = 0; i < n; ++i)
    if (i != skip)
      out[k++] = list[i];
}

// The cofactor at list positions (r, c).
static float indexedCofactor(const float m[16], const int *rows,
                             const int *cols, int n, int r, int c) {
  // Four entries suffice because both callers keep n at 4 or less. The sign below follows the
  // positions r and c in the lists, not the matrix indices stored there.
  int subRows[4], subCols[4];
  listWithout(subRows, rows, n, r);
  listWithout(subCols, cols, n, c);
  float minor = indexedDeterminant(m, subRows, subCols, n - 1);
  return ((r + c) % 2 == 0) ? minor : -minor;
}

float indexedDeterminant(const float m[16], const int *rows, const int *cols,
                         int n) {
  if (n <= 0 || n > 4)
    return 0.0f;
  // This ends the recursion; without it the expansion would go on to n = 0 and every determinant
  // would come out as 0.
  if (n == 1)
    return m[4 * rows[0] + cols[0]];
  float det = 0.0f;
  // Expands along the first listed row, so four indices unfold into 4 * 3 * 2 = 24 products.
  for (int c = 0; c < n; ++c)
    det += m[4 * rows[0] + cols[c]] * indexedCofactor(m, rows, cols, n, 0, c);
  return det;
}

static const int kAllIndices[4] = {0, 1, 2, 3};

float determinantCoordSystem(const float m[16]) {
  return indexedDeterminant(m, kAllIndices, kAllIndices, 4);
}

float cofactorCoordSystem(const float m[16], int r, int c) {
  if (r < 0 || r > 3 || c < 0 || c > 3)
    return 0.0f;
  return indexedCofactor(m, kAllIndices, kAllIndices, 4, r, c);
}

float indexedDeterminant(const ZtCoordSystem &m, const int *rows,
                         const int *cols, int n) {
  return indexedDeterminant(m.m, rows, cols, n);
}

float determinantCoordSystem(const ZtCoordSystem &m) {
  return determinantCoordSystem(m.m);
}

float cofactorCoordSystem(const ZtCoordSystem &m, int r, int c) {
  return cofactorCoordSystem(m.m, r, c);
}

// Every element (i, j) of the result is the cofactor of the transpose of m
// at (i, j), divided by `divisor`.
static void adjugateDividedBy(ZtCoordSystem &m, float divisor) {
  // Transposing first lets the loop write (i, j) from the cofactor at (i, j). The results go to
  // adj because the later cofactors still read m.
  m.transpose();
  ZtCoordSystem adj;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      adj(i, j) = cofactorCoordSystem(m, i, j) / divisor;
  m = adj;
}

void ZtCoordSystem::adjugate() { adjugateDividedBy(*this, 1.0f); }

void invertCoordSystemByAdjugate(ZtCoordSystem &m) {
  // The determinant is taken from m before the call starts to change it, and is passed by value.
  adjugateDividedBy(m, determinantCoordSystem(m));
}
