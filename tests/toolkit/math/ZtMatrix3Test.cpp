/*
 * Tests 3x3 matrices: construction, comparison, element-wise arithmetic, products, inverse and
 * text output. Most checks use one sample matrix with unequal elements, so swapped rows and
 * columns change the numbers. Operations that write to an output argument are first run with a
 * separate output and then with an input as output, and both results must be identical.
 */
#include "toolkit/math/ZtMatrix3.h"

#include "MathTestUtil.h"
#include "toolkit/math/ZtPoint.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace {

// Filled row by row, so m(1, 0) is 3. The determinant is 40 + 17 - 2 = 55, not zero, which the
// inverse test needs.
ZtMatrix3 sampleMatrix() {
  ZtMatrix3 m;
  const float v[9] = {2, -1, 0.5f, 3, 4, -2, 1, 0, 5};
  for (int i = 0; i < 9; ++i)
    m.m[i] = v[i];
  return m;
}

TEST(ZtMatrix3Test, ConstructionAndScalars) {
  ZtMatrix3 zero;
  for (float e : zero.m)
    EXPECT_EQ(e, 0.0f);
  ZtMatrix3 d(2.0f);
  EXPECT_EQ(d(0, 0), 2.0f);
  EXPECT_EQ(d(1, 1), 2.0f);
  EXPECT_EQ(d(2, 2), 2.0f);
  EXPECT_EQ(d(0, 1), 0.0f);
  EXPECT_TRUE(ZtMatrix3(1.0f) == matrix3Identity);
  ZtMatrix3 m = sampleMatrix();
  // Setting the diagonal keeps the other elements, while setScalar below also clears them.
  m.setDiagonal(7.0f);
  EXPECT_EQ(m(1, 1), 7.0f);
  EXPECT_EQ(m(1, 0), 3.0f);
  EXPECT_TRUE(m.setScalar(1.0f) == matrix3Identity);
}

TEST(ZtMatrix3Test, EqualityIsExactAndHasNoNaNLetsInfinitiesPass) {
  ZtMatrix3 a(1.0f), b(1.0f);
  // Negative zero equals zero as a float although its bits differ, so comparing raw memory would
  // give the wrong answer.
  b(0, 1) = -0.0f;
  EXPECT_TRUE(a == b);
  b(0, 1) = 1e-7f;
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(approxEqualMatrix3(a, b));
  b(0, 1) = std::numeric_limits<float>::quiet_NaN();
  // NaN is unequal even to itself, so a matrix holding one matches nothing, with or without a
  // tolerance.
  EXPECT_FALSE(b == b);
  EXPECT_FALSE(approxEqualMatrix3(b, b));
  EXPECT_FALSE(b.hasNoNaN());
  b(0, 1) = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(b.hasNoNaN());
}

TEST(ZtMatrix3Test, ApproxEqualAllowsExactly1em4) {
  ZtMatrix3 a(1.0f), b(1.0f);
  // The difference from zero is exactly the tolerance, so this case fails if the comparison is
  // strict.
  b(2, 1) = 0.0001f;
  EXPECT_TRUE(approxEqualMatrix3(a, b));
  b(2, 1) = 0.00011f;
  EXPECT_FALSE(approxEqualMatrix3(a, b));
}

TEST(ZtMatrix3Test, ElementWiseOperations) {
  ZtMatrix3 m = sampleMatrix(), out;
  scaleMatrix3(out, m, 2.0f);
  EXPECT_EQ(out(1, 0), 6.0f);
  // The scalar goes to each element, not just the diagonal: element (0, 1) becomes -1 + 1 = 0.
  addScalarMatrix3(out, m, 1.0f);
  EXPECT_EQ(out(0, 1), 0.0f);
  subtractScalarMatrix3(out, m, 1.0f);
  EXPECT_EQ(out(2, 2), 4.0f);
  addMatrix3(out, m, matrix3Identity);
  EXPECT_EQ(out(0, 0), 3.0f);
  subtractMatrix3(out, m, matrix3Identity);
  EXPECT_EQ(out(0, 0), 1.0f);
  ZtMatrix3 n = m;
  n *= 0.5f;
  EXPECT_EQ(n(2, 2), 2.5f);
  n += m;
  EXPECT_EQ(n(2, 2), 7.5f);
  EXPECT_EQ(m.determinant(), 2 * 20 - (-1) * (15 + 2) + 0.5f * (0 - 4));
}

TEST(ZtMatrix3Test, ProductTransposeAndPointsAllowAliasing) {
  ZtMatrix3 a = sampleMatrix(), b = sampleRotation(), expected;
  mulMatrix3(expected, a, b);
  EXPECT_FLOAT_EQ(expected(1, 2),
                  a(1, 0) * b(0, 2) + a(1, 1) * b(1, 2) + a(1, 2) * b(2, 2));
  // Each element of a product needs a whole row and column, so writing straight into an operand
  // would spoil later elements. Both operand positions are tried.
  ZtMatrix3 x = a;
  mulMatrix3(x, x, b);
  EXPECT_TRUE(matricesIdentical(x, expected));
  x = b;
  mulMatrix3(x, a, x);
  EXPECT_TRUE(matricesIdentical(x, expected));

  ZtMatrix3 t;
  transposeMatrix3(t, a);
  EXPECT_EQ(t(0, 1), a(1, 0));
  x = a;
  x.transpose();
  EXPECT_TRUE(matricesIdentical(x, t));

  ZtPoint p(1, 2, 3), row, column;
  // The point is a row vector here and uses the matrix columns, so x is 2 + 6 + 3 = 11. As a
  // column vector below it uses the rows, so x is 1.5. The operator *= must match the first form
  // and preMultiply the second.
  mulPointMatrix3(row, p, a);
  EXPECT_EQ(row.x, 1 * 2 + 2 * 3 + 3 * 1.0f);
  mulMatrix3Point(column, a, p);
  EXPECT_EQ(column.x, 2 - 2 + 1.5f);
  ZtPoint q = p;
  q *= a;
  EXPECT_EQ(q.y, row.y);
  q = p;
  q.preMultiply(a);
  EXPECT_EQ(q.z, column.z);
}

TEST(ZtMatrix3Test, InverseTimesMatrixIsTheIdentity) {
  for (const ZtMatrix3 &m : {sampleMatrix(), sampleRotation()}) {
    ZtMatrix3 inv, product;
    invertMatrix3(inv, m);
    mulMatrix3(product, inv, m);
    EXPECT_TRUE(matricesNear(product, matrix3Identity, 1e-5f));
    // Inverting in place must not read elements already replaced by the result.
    ZtMatrix3 inPlace = m;
    invertMatrix3(inPlace, inPlace);
    EXPECT_TRUE(matricesIdentical(inPlace, inv));
  }
}

TEST(ZtMatrix3Test, TextForms) {
  std::ostringstream dump;
  writeMatrix3(matrix3Identity, dump);
  const std::string one = "             1  ", zero = "             0  ";
  EXPECT_EQ(dump.str(), "[\n[" + one + zero + zero + "]\n [" + zero + one +
                            zero + "]\n [" + zero + zero + one + "]\n]");
  std::ostringstream floats;
  // Passing the bare element array must print the same text as passing the matrix.
  writeMatrix3(matrix3Identity.m, floats);
  EXPECT_EQ(floats.str(), dump.str());
  EXPECT_EQ(matrixText(sampleMatrix()),
            "[\n  [ 2 -1 0.5 ]\n  [ 3 4 -2 ]\n  [ 1 0 5 ]\n\n]");
}

} // namespace
