#include "toolkit/math/ZtCoordSystem.h"

#include "MathTestUtil.h"
#include "toolkit/math/ZtVector4.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace {

ZtCoordSystem translationBy(float x, float y, float z) {
  ZtCoordSystem m(coordSystemIdentity);
  m.setTranslation(ZtPoint(x, y, z));
  return m;
}

ZtCoordSystem sampleGeneral() {
  ZtCoordSystem m;
  const float v[16] = {2, 1, 0, 0.5f, -1, 3, 1, 0, 0, 2, 4, 1, 1, -2, 0.5f, 3};
  for (int i = 0; i < 16; ++i)
    m.m[i] = v[i];
  return m;
}

ZtCoordSystem sampleAffine() {
  ZtCoordSystem m(sampleRotation(), ZtPoint(1, -2, 3));
  return m;
}

TEST(ZtCoordSystemTest, IdentityAndEquality) {
  ZtCoordSystem zero;
  for (float e : zero.m)
    EXPECT_EQ(e, 0.0f);
  ZtCoordSystem id;
  id.setScalar(1.0f);
  EXPECT_TRUE(id == coordSystemIdentity);
  id.m[4] = -0.0f;
  EXPECT_TRUE(id == coordSystemIdentity);
  EXPECT_EQ(coordSystemProduct, &mulCoordSystem);

  ZtCoordSystem b(coordSystemIdentity);
  b.m[6] = 0.0001f;
  EXPECT_TRUE(approxEqualCoordSystem(coordSystemIdentity, b));
  b.m[6] = 0.00011f;
  EXPECT_FALSE(approxEqualCoordSystem(coordSystemIdentity, b));
  b.m[6] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(b == b);
  EXPECT_FALSE(approxEqualCoordSystem(b, b));
  EXPECT_FALSE(b.hasNoNaN());
  b.m[6] = -std::numeric_limits<float>::infinity();
  EXPECT_TRUE(b.hasNoNaN());
}

TEST(ZtCoordSystemTest, RotationAndTranslationParts) {
  ZtCoordSystem m = sampleGeneral();
  ZtMatrix3 r;
  m.getRotation(r);
  EXPECT_EQ(r(1, 1), 3.0f);
  EXPECT_EQ(r(2, 0), 0.0f);
  m.setRotation(matrix3Identity);
  EXPECT_EQ(m.m[3], 0.5f);  // column 3 stays
  EXPECT_EQ(m.m[12], 1.0f); // row 3 stays
  EXPECT_EQ(m.m[15], 3.0f);
  m.setTranslation(ZtPoint(7, 8, 9));
  ZtPoint t;
  m.getTranslation(t);
  EXPECT_EQ(t.y, 8.0f);
  EXPECT_EQ(m.translation().z, 9.0f);
  EXPECT_EQ(m.m[15], 3.0f);

  ZtCoordSystem built(sampleRotation(), ZtPoint(1, 2, 3));
  EXPECT_EQ(built.m[3], 0.0f);
  EXPECT_EQ(built.m[11], 0.0f);
  EXPECT_EQ(built.m[15], 1.0f);
  EXPECT_EQ(built.m[13], 2.0f);
  EXPECT_EQ(built.m[9], sampleRotation()(2, 1));
}

TEST(ZtCoordSystemTest, WorldMatrixMultipliesAncestorsOnTheRight) {
  ZtCoordSystem body = translationBy(0, 2, 0), parent = translationBy(5, 0, 0);
  ZtCoordSystem world;
  mulCoordSystem(world, body, parent);
  ZtPoint p(1, 0, 0);
  mulPointCoordSystem(p, p, world);
  EXPECT_EQ(p.x, 6.0f);
  EXPECT_EQ(p.y, 2.0f);
  EXPECT_EQ(p.z, 0.0f);
}

TEST(ZtCoordSystemTest, ProductsAndTransposeAllowAliasing) {
  ZtCoordSystem a = sampleGeneral(), b = sampleAffine(), expected;
  mulCoordSystem(expected, a, b);
  ZtCoordSystem x = a;
  mulCoordSystem(x, x, b);
  EXPECT_TRUE(matricesIdentical(x, expected));
  x = b;
  coordSystemProduct(x, a, x);
  EXPECT_TRUE(matricesIdentical(x, expected));
  mulCoordSystem(x, a, a);
  ZtCoordSystem y = a;
  mulCoordSystem(y, y, y);
  EXPECT_TRUE(matricesIdentical(x, y));

  ZtCoordSystem t;
  transposeCoordSystem(t, a);
  EXPECT_EQ(t.m[1], a.m[4]);
  EXPECT_EQ(t.m[14], a.m[11]);
  x = a;
  x.transpose();
  EXPECT_TRUE(matricesIdentical(x, t));
}

TEST(ZtCoordSystemTest, ElementWiseOperations) {
  ZtCoordSystem a = sampleGeneral(), out;
  addScalarCoordSystem(out, a, 1.0f);
  EXPECT_EQ(out.m[15], 4.0f);
  addCoordSystem(out, a, coordSystemIdentity);
  EXPECT_EQ(out.m[0], 3.0f);
  subtractCoordSystem(out, a, a);
  for (float e : out.m)
    EXPECT_EQ(e, 0.0f);
  a *= 2.0f;
  EXPECT_EQ(a.m[3], 1.0f);
  a.setDiagonal(9.0f);
  EXPECT_EQ(a.m[10], 9.0f);
  EXPECT_EQ(a.m[11], 2.0f);
}

TEST(ZtCoordSystemTest, PointAndVectorTransforms) {
  ZtCoordSystem m = translationBy(1, 2, 3);
  ZtPoint p(4, 5, 6), out;
  mulPointCoordSystem(out, p, coordSystemIdentity);
  EXPECT_EQ(out.x, 4.0f);
  EXPECT_EQ(out.z, 6.0f);
  mulPointCoordSystem(out, p, m);
  EXPECT_EQ(out.x, 5.0f);
  EXPECT_EQ(out.y, 7.0f);
  EXPECT_EQ(out.z, 9.0f);
  // The column form takes w from the translation row.
  mulCoordSystemPoint(out, m, ZtPoint(0, 0, 0));
  EXPECT_EQ(out.x, 0.0f);
  EXPECT_EQ(out.y, 0.0f);
  mulCoordSystemPoint(out, m, ZtPoint(1, 0, 0));
  EXPECT_EQ(out.x, 0.5f);
  EXPECT_EQ(out.y, 0.0f);
  EXPECT_EQ(out.z, 0.0f);
  // In place, through the ZtPoint members.
  ZtPoint q = p;
  q *= m;
  EXPECT_EQ(q.z, 9.0f);
  q = ZtPoint(1, 0, 0);
  q.preMultiply(m);
  EXPECT_EQ(q.x, 0.5f);
  // A perspective row divides by w.
  ZtCoordSystem persp(coordSystemIdentity);
  persp.m[3] = 1.0f;
  mulPointCoordSystem(out, ZtPoint(3, 0, 0), persp);
  EXPECT_EQ(out.x, 0.75f);

  ZtCoordSystem g = sampleGeneral();
  ZtVector4 v(1, 2, 3, 4), row, column;
  mulVector4CoordSystem(row, v, g);
  EXPECT_EQ(row.y, 1 * 1 + 2 * 3 + 3 * 2 + 4 * -2.0f);
  mulCoordSystemVector4(column, g, v);
  EXPECT_EQ(column.w, 1 * 1 - 2 * 2 + 3 * 0.5f + 4 * 3);
  mulVector4CoordSystem(v, v, g);
  EXPECT_EQ(v.y, row.y);
  EXPECT_EQ(v.w, row.w);
}

TEST(ZtCoordSystemTest, PreOperationsUseOwnAxesPostOperationsParentAxes) {
  ZtCoordSystem m(coordSystemIdentity);
  m.preRotateZ(1.5707964f); // own X axis now points along parent Y
  ZtCoordSystem pre = m, post = m;
  pre.preTranslateX(2.0f);
  EXPECT_NEAR(pre.m[12], 0.0f, 1e-6f);
  EXPECT_NEAR(pre.m[13], 2.0f, 1e-6f);
  post.postTranslateX(2.0f);
  EXPECT_EQ(post.m[12], 2.0f);
  EXPECT_EQ(post.m[13], 0.0f);

  ZtCoordSystem a = sampleAffine();
  ZtCoordSystem b = a;
  b.preTranslate(1, 2, 3);
  ZtCoordSystem c = a;
  c.preTranslateX(1);
  c.preTranslateY(2);
  c.preTranslateZ(3);
  EXPECT_TRUE(matricesNear(b, c, 1e-6f));
  b = a;
  b.postTranslate(ZtPoint(1, 2, 3));
  c = a;
  c.postTranslateX(1);
  c.postTranslateY(2);
  c.postTranslateZ(3);
  EXPECT_TRUE(matricesIdentical(b, c));
  EXPECT_EQ(b.m[14], a.m[14] + 3.0f);

  b = a;
  b.preScale(2, 3, 4);
  EXPECT_EQ(b.m[4], a.m[4] * 3.0f);
  EXPECT_EQ(b.m[12], a.m[12]);
  b = a;
  b.postScale(ZtPoint(2, 3, 4));
  EXPECT_EQ(b.m[12], a.m[12] * 2.0f);
  EXPECT_EQ(b.m[14], a.m[14] * 4.0f);
  EXPECT_EQ(b.m[15], a.m[15]);
}

TEST(ZtCoordSystemTest, MultiplyAffineMatchesTheFullProduct) {
  ZtCoordSystem a = sampleAffine(), b = translationBy(4, 5, 6);
  b.preRotateX(0.3f);
  ZtCoordSystem full, x = a;
  mulCoordSystem(full, a, b);
  x.multiplyAffine(b);
  EXPECT_TRUE(matricesNear(x, full, 1e-6f));
  // Column 3 of this matrix stays as it was.
  ZtCoordSystem y = a;
  y.m[7] = 0.25f;
  y.multiplyAffine(b);
  EXPECT_EQ(y.m[7], 0.25f);
  x = a;
  x.multiplyAffine(x);
  mulCoordSystem(full, a, a);
  EXPECT_TRUE(matricesNear(x, full, 1e-6f));
}

TEST(ZtCoordSystemTest, ApplyAboutPointKeepsTheCentre) {
  ZtPoint c(1, 2, 3), out;
  ZtCoordSystem m(sampleRotation(), ZtPoint(0, 0, 0));
  m.applyAboutPoint(c);
  mulPointCoordSystem(out, c, m);
  EXPECT_TRUE(out == c);
  ZtCoordSystem n(sampleRotation(), ZtPoint(10, 20, 30));
  n.applyAboutPoint(c);
  mulPointCoordSystem(out, c, n);
  EXPECT_TRUE(out == ZtPoint(11, 22, 33));
}

TEST(ZtCoordSystemTest, InversesTimesMatrixGiveTheIdentity) {
  for (const ZtCoordSystem &m : {sampleGeneral(), sampleAffine()}) {
    ZtCoordSystem closed, adj = m, product;
    invertCoordSystem(closed, m);
    mulCoordSystem(product, m, closed);
    EXPECT_TRUE(matricesNear(product, coordSystemIdentity, 1e-5f));
    mulCoordSystem(product, closed, m);
    EXPECT_TRUE(matricesNear(product, coordSystemIdentity, 1e-5f));
    invertCoordSystemByAdjugate(adj);
    EXPECT_TRUE(matricesNear(adj, closed, 1e-5f));
    ZtCoordSystem inPlace = m;
    invertCoordSystem(inPlace, inPlace);
    EXPECT_TRUE(matricesIdentical(inPlace, closed));
  }
}

TEST(ZtCoordSystemTest, DeterminantCofactorsAndAdjugate) {
  ZtCoordSystem m = sampleGeneral();
  float det = determinantCoordSystem(m);
  EXPECT_EQ(det, determinantCoordSystem(m.m));
  // Expansion along any row gives the same determinant.
  for (int r = 0; r < 4; ++r) {
    float sum = 0.0f;
    for (int c = 0; c < 4; ++c)
      sum += m(r, c) * cofactorCoordSystem(m, r, c);
    EXPECT_NEAR(sum, det, 1e-4f);
  }
  EXPECT_EQ(cofactorCoordSystem(m, 1, 2), cofactorCoordSystem(m.m, 1, 2));
  const int rows[2] = {1, 3}, cols[2] = {0, 2};
  EXPECT_EQ(indexedDeterminant(m, rows, cols, 2),
            m(1, 0) * m(3, 2) - m(1, 2) * m(3, 0));
  EXPECT_EQ(indexedDeterminant(m.m, rows, cols, 1), m(1, 0));
  EXPECT_EQ(determinantCoordSystem(coordSystemIdentity), 1.0f);

  ZtCoordSystem adj = m, product;
  adj.adjugate();
  mulCoordSystem(product, m, adj);
  ZtCoordSystem scaled(coordSystemIdentity);
  scaled *= det;
  EXPECT_TRUE(matricesNear(product, scaled, 1e-4f));
  EXPECT_EQ(adj(2, 1), cofactorCoordSystem(m, 1, 2));
}

TEST(ZtCoordSystemTest, TextForms) {
  std::ostringstream dump;
  writeCoordSystem(coordSystemIdentity, dump);
  const std::string one = "             1  ", zero = "             0  ";
  EXPECT_EQ(dump.str(), "[\n[" + one + zero + zero + zero + "]\n [" + zero +
                            one + zero + zero + "]\n [" + zero + zero + one +
                            zero + "]\n [" + zero + zero + zero + one + "]\n]");
  EXPECT_EQ(matrixText(translationBy(1.5f, -2, 0)),
            "[\n  [ 1 0 0 0 ]\n  [ 0 1 0 0 ]\n  [ 0 0 1 0 ]\n"
            "  [ 1.5 -2 0 1 ]\n\n]");
}

} // namespace
