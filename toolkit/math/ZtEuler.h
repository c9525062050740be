//===- toolkit/math/ZtEuler.h - Euler angles --------------------*- C++ -*-===//
//
// Conversions between rotation matrices and Euler angles in any rotation
// order, the choice among equivalent triples that best continues a
// reference triple, and the module's two process-wide settings.
//
// Angle triples are indexed by axis (the angle about the axis of code k at
// index k - 1). The matrix of a triple a under the order o is
//   R = E(o[2], a[o[2]-1]) * E(o[1], a[o[1]-1]) * E(o[0], a[o[0]-1])
// with the elementary rotations of ZtRotation.h. An order whose codes are
// not all 1, 2 or 3 is refused: the output is left untouched.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTEULER_H
#define LW_TOOLKIT_MATH_ZTEULER_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/math/ZtMatrix3.h"
#include "toolkit/math/ZtPoint.h"
#include "toolkit/math/ZtRotationOrder.h"

/// out = the matrix of the triple `angles` under `order`.
void eulerToMatrix(ZtMatrix3 &out, const float angles[3],
                   const ZtRotationOrder order);

/// The same with the angles and the order as arrays of three; shorter
/// arrays leave out untouched.
void eulerArrayToMatrix(ZtMatrix3 &out, const ZtArray<float> &angles,
                        const ZtArray<int> &order);
/// The same with the angles about X, Y and Z as the point's x, y and z.
void eulerPointToMatrix(ZtMatrix3 &out, const ZtPoint &angles,
                        const ZtArray<int> &order);

/// The angles of a rotation matrix, written by axis. For an order of three
/// different axes the middle angle lies in [-pi/2, pi/2]; for an order whose
/// first and third codes are equal that axis's slot holds the third angle.
void matrixToEuler(float angles[3], const ZtRotationOrder order,
                   const ZtMatrix3 &r);
/// matrixToEuler with the arguments in this order.
void rotationToEuler(const ZtMatrix3 &r, float angles[3],
                     const ZtRotationOrder order);

/// out = single-precision atan2(y, x); also returns it.
float storeAtan2(float &out, float y, float x);

/// out = the triple equivalent to `angles` (itself or, in order sequence,
/// (first + pi, pi - middle, third + pi), each shifted by whole turns) that
/// best continues `reference`, by the rule the continuity mode selects.
/// All three triples are indexed by axis; out may alias either input.
void closestEulerAngles(float out[3], const float reference[3],
                        const float angles[3], const ZtRotationOrder order);
/// The same with arrays of three; out is given three elements when it has
/// fewer, and shorter inputs leave it untouched.
void closestEulerAngles(ZtArray<float> &out, const ZtArray<float> &reference,
                        const ZtArray<float> &angles,
                        const ZtArray<int> &order);
/// The same choice for triples already in order sequence.
void closestEulerTriple(float out[3], const float reference[3],
                        const float candidate[3]);
void closestEulerTriple(ZtArray<float> &out, const ZtArray<float> &reference,
                        const ZtArray<float> &candidate);

/// The angle shifted by whole turns to within pi of the reference.
/// Infinite and NaN angles are returned unchanged.
float wrapAngleNear(float reference, float angle);

/// Replaces a rotation by its rotation about one coordinate axis (0 X, 1 Y,
/// 2 Z); any other index leaves r untouched.
void extractAxisRotation(ZtMatrix3 &r, int axis);

/// An angle in [-pi/2, 3pi/2] from its sine (clamped to [-1, 1]) and the
/// sign of its cosine.
float angleFromSine(float s, float c);

/// The continuity mode: 1 selects the half-range rule, anything else the
/// least-squares rule. Initially 1.
void setEulerContinuityMode(int mode);
int eulerContinuityMode();

/// A second setting kept for callers; no operation reads it. Initially 438.
void setRotationSetting(int value);
int rotationSetting();

#endif // LW_TOOLKIT_MATH_ZTEULER_H
