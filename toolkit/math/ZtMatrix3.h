//===- toolkit/math/ZtMatrix3.h - 3x3 float matrices ------------*- C++ -*-===//
//
// ZtMatrix3 is the 3x3 rotation matrix of the system: nine floats, row-major,
// used with row vectors (p' = p * R, the rows are the images of the axes).
// Every free operation takes its out-parameter first, and every
// out-parameter may be one of the inputs.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTMATRIX3_H
#define LW_TOOLKIT_MATH_ZTMATRIX3_H

#include <iosfwd>

class ZtPoint;

/// A 3x3 float matrix, element (r, c) at index 3r + c. A new matrix holds
/// zeros.
class ZtMatrix3 {
public:
  float m[9] = {};

  constexpr ZtMatrix3() = default;
  constexpr ZtMatrix3(const ZtMatrix3 &o) = default;
  ZtMatrix3 &operator=(const ZtMatrix3 &o) = default;
  /// The diagonal d and zeros elsewhere; d = 1 gives the identity.
  constexpr explicit ZtMatrix3(float d) { setScalar(d); }

  float &operator()(int r, int c) { return m[3 * r + c]; }
  float operator()(int r, int c) const { return m[3 * r + c]; }

  /// Diagonal d, every other element 0.
  constexpr ZtMatrix3 &setScalar(float d) {
    for (float &e : m)
      e = 0.0f;
    m[0] = m[4] = m[8] = d;
    return *this;
  }
  /// Sets the diagonal to d and leaves the other elements.
  void setDiagonal(float d);
  /// Transposes in place.
  ZtMatrix3 &transpose();
  ZtMatrix3 &operator*=(float s);
  void operator+=(const ZtMatrix3 &o);
  /// Exact element-wise comparison (0 equals -0, a NaN makes it false).
  bool operator==(const ZtMatrix3 &o) const;
  /// True when no element is NaN (infinities pass).
  bool hasNoNaN() const;
  /// Cofactor expansion along row 0.
  float determinant() const;

  // Rotations in place (ZtRotation.cpp). pre... is E * M (the matrix's own
  // axes), post... is M * E (the parent's axes); angles in radians.
  void preRotateX(float angle);
  void preRotateY(float angle);
  void preRotateZ(float angle);
  void postRotateX(float angle);
  void postRotateY(float angle);
  void postRotateZ(float angle);
  /// True when the rows, each normalised, have pairwise dot products of at
  /// most 1e-4 in magnitude.
  bool hasOrthogonalRows() const;
  /// Pulls a drifting matrix back to a rotation: two passes of row and
  /// column normalisation averaged with the cofactors.
  void orthonormalize();
};

/// The 3x3 identity, never changed.
extern const ZtMatrix3 matrix3Identity;

void mulMatrix3(ZtMatrix3 &out, const ZtMatrix3 &a, const ZtMatrix3 &b);
void scaleMatrix3(ZtMatrix3 &out, const ZtMatrix3 &m, float s);
void addScalarMatrix3(ZtMatrix3 &out, const ZtMatrix3 &m, float s);
void subtractScalarMatrix3(ZtMatrix3 &out, const ZtMatrix3 &m, float s);
void addMatrix3(ZtMatrix3 &out, const ZtMatrix3 &a, const ZtMatrix3 &b);
void subtractMatrix3(ZtMatrix3 &out, const ZtMatrix3 &a, const ZtMatrix3 &b);
void transposeMatrix3(ZtMatrix3 &out, const ZtMatrix3 &m);
/// The cofactor inverse; the determinant is not tested.
void invertMatrix3(ZtMatrix3 &out, const ZtMatrix3 &m);
/// True when every element differs by at most 1e-4.
bool approxEqualMatrix3(const ZtMatrix3 &a, const ZtMatrix3 &b);
/// out = p * R (row vector).
void mulPointMatrix3(ZtPoint &out, const ZtPoint &p, const ZtMatrix3 &r);
/// out = R * p (column vector).
void mulMatrix3Point(ZtPoint &out, const ZtMatrix3 &r, const ZtPoint &p);

/// Dump layout: "[\n", the rows joined by "\n " and "\n]", each value in a
/// field of width 14 followed by two blanks; flushes after each row.
void writeMatrix3(const ZtMatrix3 &m, std::ostream &os);
/// The same for nine floats in row-major order.
void writeMatrix3(const float m[9], std::ostream &os);

/// Writes "[\n", each row as "  [ v v v ]\n", then "\n]"; no flush.
std::ostream &operator<<(std::ostream &os, const ZtMatrix3 &m);

#endif // LW_TOOLKIT_MATH_ZTMATRIX3_H
