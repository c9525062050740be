/*
 * Checks rotations, inverses and structure tests of the 3x3 matrix and the 4x4 coordinate system,
 * mostly against the general matrix product. Points are row vectors, so the translation sits in
 * elements 12 to 14, pre-operations act before the existing transform and post-operations after
 * it. Tests run over the three axes through tables of member function pointers. Many start from
 * one sample rotation and then damage it on purpose, by shear, scale, noise or a bad element, to
 * show what each function accepts, keeps or ignores.
 */
#include "toolkit/math/ZtRotation.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kHalfPi = 1.5707964f;

ZtCoordSystem translated(const ZtMatrix3 &r, float x, float y, float z) {
  return ZtCoordSystem(r, ZtPoint(x, y, z));
}

TEST(ZtRotationTest, ElementaryRotationsTurnRightHanded) {
  // Each row pairs the two forms about one axis with the quarter turn that fixes its sense: z
  // takes x to y, x takes y to z, and y takes z to x.
  struct Case {
    void (ZtMatrix3::*pre)(float);
    void (ZtMatrix3::*post)(float);
    ZtPoint from, to;
  } cases[] = {
      {&ZtMatrix3::preRotateZ, &ZtMatrix3::postRotateZ, {1, 0, 0}, {0, 1, 0}},
      {&ZtMatrix3::preRotateX, &ZtMatrix3::postRotateX, {0, 1, 0}, {0, 0, 1}},
      {&ZtMatrix3::preRotateY, &ZtMatrix3::postRotateY, {0, 0, 1}, {1, 0, 0}},
  };
  for (const Case &c : cases) {
    ZtMatrix3 pre(1.0f), post(1.0f);
    (pre.*c.pre)(kHalfPi);
    (post.*c.post)(kHalfPi);
    // On the identity E*M and M*E are both E, so the two forms must agree.
    EXPECT_TRUE(pre == post);
    ZtPoint p;
    mulPointMatrix3(p, c.from, pre);
    EXPECT_TRUE(p == c.to);
  }
  // The factor agrees with elementaryRotation.
  ZtMatrix3 e, r(1.0f);
  float s, co;
  sincosf(0.3f, &s, &co);
  // Axis 1 is y. The cosine is passed before the sine, the reverse of the order in which sincosf
  // stores them.
  zt::elementaryRotation(e, 1, co, s);
  r.preRotateY(0.3f);
  EXPECT_TRUE(matricesIdentical(e, r));
  // An axis outside 0 to 2 must leave the matrix as it was.
  ZtMatrix3 untouched(2.0f);
  zt::elementaryRotation(untouched, 3, co, s);
  EXPECT_TRUE(untouched == ZtMatrix3(2.0f));
}

TEST(ZtRotationTest, PreAndPostMatchTheProducts) {
  ZtMatrix3 m = sampleRotation();
  m(0, 1) += 0.5f; // not a rotation: pre and post must still be E*M, M*E
  for (int axis = 0; axis < 3; ++axis) {
    // E*M mixes the rows of M and M*E its columns, so each form is held against its own product.
    ZtMatrix3 e(1.0f), pre = m, post = m, expectPre, expectPost;
    void (ZtMatrix3::*preOps[3])(float) = {
        &ZtMatrix3::preRotateX, &ZtMatrix3::preRotateY, &ZtMatrix3::preRotateZ};
    void (ZtMatrix3::*postOps[3])(float) = {&ZtMatrix3::postRotateX,
                                            &ZtMatrix3::postRotateY,
                                            &ZtMatrix3::postRotateZ};
    (e.*preOps[axis])(0.8f);
    (pre.*preOps[axis])(0.8f);
    (post.*postOps[axis])(0.8f);
    mulMatrix3(expectPre, e, m);
    mulMatrix3(expectPost, m, e);
    EXPECT_TRUE(matricesNear(pre, expectPre, 1e-6f)) << axis;
    EXPECT_TRUE(matricesNear(post, expectPost, 1e-6f)) << axis;
  }
}

TEST(ZtRotationTest, CoordSystemRotationsAndTheTranslation) {
  ZtCoordSystem m = translated(matrix3Identity, 1, 0, 0);
  ZtCoordSystem post = m, pre = m;
  // A post-rotation acts after the translation and carries the origin with it, from (1, 0, 0) to
  // (0, 1, 0). The pre-rotation below acts first and leaves the origin in place.
  post.postRotateZ(kHalfPi);
  EXPECT_TRUE(post.translation() == ZtPoint(0, 1, 0));
  pre.preRotateZ(kHalfPi);
  EXPECT_EQ(pre.translation().x, 1.0f);
  EXPECT_EQ(pre.translation().y, 0.0f);

  // Per-axis pre-rotations leave column 3; the axis form works over all
  // four columns. On an affine matrix they agree.
  ZtCoordSystem a = translated(sampleRotation(), 1, 2, 3);
  for (int axis = 0; axis < 3; ++axis) {
    // The comparisons become 1 or 0 and give the unit vector of the current axis.
    ZtPoint u(axis == 0, axis == 1, axis == 2);
    ZtCoordSystem p1 = a, p2 = a, q1 = a, q2 = a;
    void (ZtCoordSystem::*preOps[3])(float) = {&ZtCoordSystem::preRotateX,
                                               &ZtCoordSystem::preRotateY,
                                               &ZtCoordSystem::preRotateZ};
    void (ZtCoordSystem::*postOps[3])(float) = {&ZtCoordSystem::postRotateX,
                                                &ZtCoordSystem::postRotateY,
                                                &ZtCoordSystem::postRotateZ};
    (p1.*preOps[axis])(0.6f);
    p2.preRotateAxis(u, 0.6f);
    (q1.*postOps[axis])(0.6f);
    q2.postRotateAxis(u, 0.6f);
    EXPECT_TRUE(matricesNear(p1, p2, 1e-6f)) << axis;
    EXPECT_TRUE(matricesNear(q1, q2, 1e-6f)) << axis;
  }
  ZtCoordSystem b = a;
  // A non-zero element in the last column makes the two pre-rotation forms differ. Row 1 becomes
  // cos * row 1 - sin * row 0, so the axis form moves 0.5 into elements 3 and 7 as about 0.413 and
  // -0.282, while preRotateZ leaves both alone.
  b.m[3] = 0.5f;
  ZtCoordSystem c = b;
  b.preRotateZ(0.6f);
  EXPECT_EQ(b.m[3], 0.5f);
  EXPECT_EQ(b.m[7], 0.0f);
  c.preRotateAxis(ZtPoint(0, 0, 1), 0.6f);
  EXPECT_NEAR(c.m[3], 0.5f * std::cos(0.6f), 1e-6f);
  EXPECT_NEAR(c.m[7], -0.5f * std::sin(0.6f), 1e-6f);
  EXPECT_EQ(c.m[15], 1.0f);
}

TEST(ZtRotationTest, MultiplyRotation) {
  ZtCoordSystem a = translated(sampleRotation(), 1, 2, 3);
  ZtMatrix3 r(1.0f);
  r.preRotateY(0.9f);
  // The rotation with a zero translation, so that the general product can supply the expected
  // result.
  ZtCoordSystem rc(r, ZtPoint(0, 0, 0)), expected, pre = a, post = a;
  pre.preMultiplyRotation(r);
  mulCoordSystem(expected, rc, a);
  EXPECT_TRUE(matricesNear(pre, expected, 1e-6f));
  EXPECT_TRUE(pre.translation() == a.translation());
  post.postMultiplyRotation(r);
  mulCoordSystem(expected, a, rc);
  EXPECT_TRUE(matricesNear(post, expected, 1e-6f));
}

TEST(ZtRotationTest, RigidAndScaledRigidInverses) {
  ZtCoordSystem rigid = translated(sampleRotation(), 1, -2, 3), inv, product;
  invertRigid(inv, rigid);
  mulCoordSystem(product, rigid, inv);
  EXPECT_TRUE(matricesNear(product, coordSystemIdentity, 1e-6f));
  ZtCoordSystem inPlace = rigid;
  invertRigid(inPlace);
  EXPECT_TRUE(matricesIdentical(inPlace, inv));

  ZtCoordSystem scaled = rigid;
  // Scaling from the left stretches the rows but keeps them at right angles, which is the form the
  // scaled rigid inverse is meant for.
  scaled.preScale(2, 3, 4);
  invertScaledRigid(inv, scaled);
  mulCoordSystem(product, scaled, inv);
  EXPECT_TRUE(matricesNear(product, coordSystemIdentity, 1e-6f));
  // Both orders are checked, because the scale sits on different sides of the rotation in the
  // system and its inverse.
  mulCoordSystem(product, inv, scaled);
  EXPECT_TRUE(matricesNear(product, coordSystemIdentity, 1e-6f));
  inPlace = scaled;
  invertScaledRigid(inPlace);
  EXPECT_TRUE(matricesIdentical(inPlace, inv));

  ZtCoordSystem affine = rigid;
  affine.m[1] += 0.7f; // shear: only the affine inverse applies
  affine.m[3] = 0.25f;
  invertAffine(inv, affine);
  // The inverse was taken with 0.25 in the last column, yet it must invert the matrix that has 0
  // there: that column is treated as (0, 0, 0, 1).
  affine.m[3] = 0.0f;
  mulCoordSystem(product, affine, inv);
  EXPECT_TRUE(matricesNear(product, coordSystemIdentity, 1e-5f));
  EXPECT_EQ(inv.m[3], 0.0f);
  EXPECT_EQ(inv.m[15], 1.0f);
}

TEST(ZtRotationTest, ScaledRigidInverseOfAZeroRowIsFinite) {
  ZtCoordSystem m = translated(matrix3Identity, 1, 2, 3), inv;
  m.preScale(2, 0, 4);
  invertScaledRigid(inv, m);
  EXPECT_TRUE(inv.hasNoNaN());
  for (float e : inv.m)
    EXPECT_TRUE(std::isfinite(e));
  ZtPoint p(2, 0, 4), local;
  // The point goes to (1*2 + 1, 5*0 + 2, 1*4 + 3) = (3, 2, 7). Going back gives (3 - 1) / 2 = 1
  // and (7 - 3) / 4 = 1, while the 5 is lost with the zero row.
  mulPointCoordSystem(p, ZtPoint(1, 5, 1), m);
  mulPointCoordSystem(local, p, inv);
  EXPECT_TRUE(local == ZtPoint(1, 0, 1)); // the flattened axis maps to 0
  // A finite result does not mean that the system was inverted; this predicate tells the
  // difference.
  EXPECT_FALSE(zt::isScaledRigidInvertible(m));
}

TEST(ZtRotationTest, WhichSystemsTheScaledRigidInverseInverts) {
  ZtCoordSystem scaled = translated(sampleRotation(), 1, -2, 3);
  // The square of 1e-20 is about 1e-40, below the smallest normal float, but the row is not zero
  // and must still count as invertible.
  scaled.preScale(2, 3, 1e-20f);
  EXPECT_TRUE(zt::isScaledRigidInvertible(scaled));
  struct Case {
    int element;
    float value;
  } cases[] = {
      {13, std::nanf("")}, // a translation that is not a number
      {2, HUGE_VALF},      // an infinite element
      {15, -HUGE_VALF},
  };
  for (const Case &c : cases) {
    // A fresh copy for each case, so that one bad element alone causes the refusal.
    ZtCoordSystem m = scaled;
    m.m[c.element] = c.value;
    EXPECT_FALSE(zt::isScaledRigidInvertible(m)) << c.element;
  }
  ZtCoordSystem overflowing = coordSystemIdentity;
  // Both elements are finite, but the row length is 3e38 * sqrt(2), about 4.2e38 and above the
  // largest float.
  overflowing.m[4] = overflowing.m[5] = 3e38f; // its length is infinite
  EXPECT_FALSE(zt::isScaledRigidInvertible(overflowing));
}

TEST(ZtRotationTest, StructureTests) {
  ZtCoordSystem m = translated(sampleRotation(), 1, 2, 3);
  EXPECT_TRUE(m.isAffine());
  EXPECT_TRUE(m.hasUnitRows());
  m.m[15] = 0.99999f;
  EXPECT_FALSE(m.isAffine());
  EXPECT_FALSE(m.hasUnitRows());
  m.m[15] = 1.0f;
  // The last column is compared exactly; even 1e-30 makes the system not affine.
  m.m[7] = 1e-30f;
  EXPECT_FALSE(m.isAffine());
  m.m[7] = 0.0f;
  m.m[13] = std::nanf("");
  EXPECT_FALSE(m.isAffine());
  // The row test does not look at the translation, so the NaN there matters only to isAffine.
  EXPECT_TRUE(m.hasUnitRows());

  ZtCoordSystem skew(coordSystemIdentity);
  // Row 0 becomes (0.707, 0.707, 0) beside row 1 = (0, 1, 0): both have length 1, but their dot
  // product is 0.707.
  skew.m[1] = std::sqrt(0.5f);
  skew.m[0] = std::sqrt(0.5f);
  EXPECT_TRUE(skew.hasUnitRows()); // unit rows, not orthogonal
  ZtMatrix3 r;
  skew.getRotation(r);
  EXPECT_FALSE(r.hasOrthogonalRows());
  EXPECT_TRUE(sampleRotation().hasOrthogonalRows());
  ZtMatrix3 stretched = sampleRotation();
  // Stretching one whole row changes its length but not its angles, so orthogonality must not
  // depend on unit length.
  stretched(1, 0) *= 3.0f;
  stretched(1, 1) *= 3.0f;
  stretched(1, 2) *= 3.0f;
  EXPECT_TRUE(stretched.hasOrthogonalRows());
  skew.preScale(1.0f, 1.0001f, 1.0f);
  EXPECT_FALSE(skew.hasUnitRows());
}

TEST(ZtRotationTest, NearestRotationAndOrthonormalize) {
  ZtMatrix3 exact = sampleRotation();
  ZtMatrix3 a = exact, b = exact;
  nearestRotation(a);
  b.orthonormalize();
  EXPECT_TRUE(matricesNear(a, exact, 1e-6f));
  EXPECT_TRUE(matricesNear(b, exact, 1e-6f));

  const float noise[9] = {1e-3f, -1e-3f, 5e-4f,  -8e-4f, 1e-3f,
                          2e-4f, 1e-3f,  -6e-4f, -1e-3f};
  ZtMatrix3 drift = exact;
  for (int i = 0; i < 9; ++i)
    drift.m[i] += noise[i];
  a = drift;
  b = drift;
  nearestRotation(a);
  b.orthonormalize();
  // The two methods may settle on different rotations, so each result is tested by itself:
  // orthonormal to 1e-5, and within 2e-3 of the start after noise of at most 1e-3 per element.
  for (const ZtMatrix3 &m : {a, b}) {
    ZtMatrix3 mt, product;
    transposeMatrix3(mt, m);
    mulMatrix3(product, m, mt);
    EXPECT_TRUE(matricesNear(product, matrix3Identity, 1e-5f));
    EXPECT_TRUE(matricesNear(m, exact, 2e-3f));
  }

  ZtCoordSystem c(drift, ZtPoint(1, 2, 3));
  // Only the 3x3 part may be replaced; this element and the translation must come through
  // unchanged.
  c.m[3] = 0.5f;
  nearestRotation(c);
  ZtMatrix3 cr;
  c.getRotation(cr);
  EXPECT_TRUE(matricesIdentical(cr, a));
  EXPECT_EQ(c.m[3], 0.5f);
  EXPECT_EQ(c.m[13], 2.0f);
}

} // namespace
