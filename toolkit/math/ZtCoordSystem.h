//===- toolkit/math/ZtCoordSystem.h - 4x4 coordinate systems ----*- C++ -*-===//
//
// ZtCoordSystem is the 4x4 float matrix of every coordinate system: a body's
// placement relative to its parent, world matrices and the rig's transforms.
// Row-major, used with row vectors (p' = p * M): rows 0 to 2 are the images
// of the axes and elements 12 to 14 the translation; A * B applies A first.
// Operations named pre... act in the matrix's own axes (E * M), post... in
// the parent's axes (M * E). Free operations take their out-parameter
// first, and every out-parameter may be one of the inputs.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTCOORDSYSTEM_H
#define LW_TOOLKIT_MATH_ZTCOORDSYSTEM_H

#include "toolkit/math/ZtMatrix3.h"
#include "toolkit/math/ZtPoint.h"
#include "toolkit/math/ZtRotationOrder.h"

#include <iosfwd>

struct ZtVector4;

/// A 4x4 float matrix, element (r, c) at index 4r + c. A new matrix holds
/// zeros; callers usually start from coordSystemIdentity.
class ZtCoordSystem {
public:
  float m[16] = {};

  constexpr ZtCoordSystem() = default;
  constexpr ZtCoordSystem(const ZtCoordSystem &o) = default;
  ZtCoordSystem &operator=(const ZtCoordSystem &o) = default;
  /// Rotation part r, translation t, column 3 = (0, 0, 0, 1).
  ZtCoordSystem(const ZtMatrix3 &r, const ZtPoint &t);

  float &operator()(int r, int c) { return m[4 * r + c]; }
  float operator()(int r, int c) const { return m[4 * r + c]; }

  /// All four diagonal elements d, the rest 0; d = 1 gives the identity.
  constexpr ZtCoordSystem &setScalar(float d) {
    for (float &e : m)
      e = 0.0f;
    m[0] = m[5] = m[10] = m[15] = d;
    return *this;
  }
  /// Sets elements 0, 5, 10, 15 to d and leaves the others.
  void setDiagonal(float d);
  void transpose();
  ZtCoordSystem &operator*=(float s);
  /// Exact element-wise comparison (0 equals -0, a NaN makes it false).
  bool operator==(const ZtCoordSystem &o) const;
  /// True when no element is NaN (infinities pass).
  bool hasNoNaN() const;
  /// Replaces the matrix by its adjugate.
  void adjugate();

  void getRotation(ZtMatrix3 &out) const;
  /// Overwrites the upper-left 3x3; row 3 and column 3 stay.
  void setRotation(const ZtMatrix3 &r);
  void getTranslation(ZtPoint &out) const;
  ZtPoint translation() const;
  /// Overwrites elements 12 to 14 and nothing else.
  void setTranslation(const ZtPoint &t);

  /// M = T * M: row 3 grows by d times row 0, 1 or 2 (all four columns).
  void preTranslateX(float d);
  void preTranslateY(float d);
  void preTranslateZ(float d);
  void preTranslate(float a, float b, float c);
  void preTranslate(const ZtPoint &t);
  /// M = S * M: rows 0, 1, 2 (all four columns) times a, b, c.
  void preScale(float a, float b, float c);
  void preScale(const ZtPoint &s);
  /// M = M * T: column 0, 1 or 2 grows by d times column 3.
  void postTranslateX(float d);
  void postTranslateY(float d);
  void postTranslateZ(float d);
  void postTranslate(float a, float b, float c);
  void postTranslate(const ZtPoint &t);
  /// M = M * S: columns 0, 1, 2 of all four rows times a, b, c (the
  /// translation row is scaled too).
  void postScale(float a, float b, float c);
  void postScale(const ZtPoint &s);
  /// this = this * o for affine matrices; column 3 of this stays.
  void multiplyAffine(const ZtCoordSystem &o);
  /// M = T(-c) * M * T(c): the transform acts about the point c.
  void applyAboutPoint(const ZtPoint &c);

  // Rotations in place (ZtRotation.cpp), angles in radians. The per-axis
  // pre-rotations change rows 0 to 2 over columns 0 to 2 only; the
  // post-rotations turn all four rows, the translation included.
  void preRotateX(float angle);
  void preRotateY(float angle);
  void preRotateZ(float angle);
  void postRotateX(float angle);
  void postRotateY(float angle);
  void postRotateZ(float angle);
  /// M = R(u, angle) * M on rows 0 to 2 over all four columns; u is used as
  /// given (not normalised).
  void preRotateAxis(const ZtPoint &u, float angle);
  /// M = M * R(u, angle) over columns 0 to 2 of all four rows.
  void postRotateAxis(const ZtPoint &u, float angle);
  /// Upper-left 3x3 = R * (upper-left 3x3).
  void preMultiplyRotation(const ZtMatrix3 &r);
  /// Columns 0 to 2 of all four rows = M * R.
  void postMultiplyRotation(const ZtMatrix3 &r);
  /// No NaN, elements 3, 7, 11 exactly 0 and element 15 exactly 1.
  bool isAffine() const;
  /// Column 3 exactly (0, 0, 0, 1) and rows 0 to 2 of length within 1e-4
  /// of 1; orthogonality is not tested.
  bool hasUnitRows() const;

  /// The Euler angles of the upper-left 3x3 (ZtEuler.cpp).
  void toEuler(float out[3], const ZtRotationOrder order) const;
};

/// The 4x4 identity, never changed.
extern const ZtCoordSystem coordSystemIdentity;

using ZtCoordSystemProductFn = void (*)(ZtCoordSystem &, const ZtCoordSystem &,
                                        const ZtCoordSystem &);
/// The 4x4 product used by the model-wide operations and the rig; it is
/// mulCoordSystem.
extern const ZtCoordSystemProductFn coordSystemProduct;

/// out = a * b.
void mulCoordSystem(ZtCoordSystem &out, const ZtCoordSystem &a,
                    const ZtCoordSystem &b);
void addScalarCoordSystem(ZtCoordSystem &out, const ZtCoordSystem &m, float s);
void addCoordSystem(ZtCoordSystem &out, const ZtCoordSystem &a,
                    const ZtCoordSystem &b);
void subtractCoordSystem(ZtCoordSystem &out, const ZtCoordSystem &a,
                         const ZtCoordSystem &b);
void transposeCoordSystem(ZtCoordSystem &out, const ZtCoordSystem &m);
/// The general inverse by the closed cofactor formula; the determinant is
/// not tested.
void invertCoordSystem(ZtCoordSystem &out, const ZtCoordSystem &m);
/// Inverts m in place as its adjugate divided by its determinant.
void invertCoordSystemByAdjugate(ZtCoordSystem &m);
/// True when every element differs by at most 1e-4.
bool approxEqualCoordSystem(const ZtCoordSystem &a, const ZtCoordSystem &b);

/// The determinant, by cofactor expansion over index lists.
float determinantCoordSystem(const ZtCoordSystem &m);
/// The signed cofactor at (r, c).
float cofactorCoordSystem(const ZtCoordSystem &m, int r, int c);
/// The determinant of the n x n submatrix of the rows and columns listed.
float indexedDeterminant(const ZtCoordSystem &m, const int *rows,
                         const int *cols, int n);
/// The same three for a plain row-major array of sixteen floats.
float determinantCoordSystem(const float m[16]);
float cofactorCoordSystem(const float m[16], int r, int c);
float indexedDeterminant(const float m[16], const int *rows, const int *cols,
                         int n);

/// out = v * M (row vector).
void mulVector4CoordSystem(ZtVector4 &out, const ZtVector4 &v,
                           const ZtCoordSystem &m);
/// out = M * v (column vector).
void mulCoordSystemVector4(ZtVector4 &out, const ZtCoordSystem &m,
                           const ZtVector4 &v);
/// out = (p, 1) * M divided by w = x*m3 + y*m7 + z*m11 + m15.
void mulPointCoordSystem(ZtPoint &out, const ZtPoint &p,
                         const ZtCoordSystem &m);
/// out = M * (p, 1) as a column divided by w, where w is taken from the
/// translation row: w = m12*x + m13*y + m14*z + m15.
void mulCoordSystemPoint(ZtPoint &out, const ZtCoordSystem &m,
                         const ZtPoint &p);

/// Dump layout of writeMatrix3 with four rows; flushes.
void writeCoordSystem(const ZtCoordSystem &m, std::ostream &os);
/// Print layout of the ZtMatrix3 operator<< with four rows; no flush.
std::ostream &operator<<(std::ostream &os, const ZtCoordSystem &m);

#endif // LW_TOOLKIT_MATH_ZTCOORDSYSTEM_H
