//===- rig/retarget/ZaKeyFrameSpline.h - Filling between keys ---*- C++ -*-===//
//
// fillBodyMotionBetweenKeys regenerates one body's motion between key
// frames: it takes the body's motion systems at the keys, runs a
// Catmull-Rom spline of coordinate systems through them and fits the body's
// DOFs on every frame between the keys to the spline's value, each fit
// continuing the Euler angles of the frame before.
//
// ZtCatmullRomSpline<ZtCoordSystem> is that spline: knots (frame numbers,
// ascending) with one coordinate system each. Between two inner knots its
// value blends linearly the two three-point (Lagrange) interpolations of
// the knot triples on either side, rotations on the rotation group and
// translations component by component; the end segments extrapolate with
// their three-point interpolation. With fewer than four knots it is the
// three-point, linear or constant interpolation of its keys. Finding a
// segment costs a binary search over the knots (on a walk over ascending
// x, through unadjustedPose, constant time); a value costs a few 3x3
// rotation logarithms and exponentials.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_RETARGET_ZAKEYFRAMESPLINE_H
#define LW_RIG_RETARGET_ZAKEYFRAMESPLINE_H

#include "rig/pose/ZaBodyMapWrapper.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/math/ZtInterpolation.h"

#include <vector>

class ZaMotion;

template <typename T> class ZtCatmullRomSpline;

template <> class ZtCatmullRomSpline<ZtCoordSystem> {
public:
  /// The knots and the key systems, one per knot in knot order; the keys
  /// are not copied and must outlive the spline.
  ZtCatmullRomSpline(const ZtArray<float> &knots,
                     const ZtArray<ZtCoordSystem> *keySystems)
      : knots(knots), keySystems(keySystems) {}

  /// Called on each of the two partial values of an inner segment before
  /// they are blended; leaves them as computed.
  virtual void adjustValue(ZtCoordSystem &value, float x) const;
  virtual ~ZtCatmullRomSpline() = default;

  /// The spline's system at x; outside the knots the end segments
  /// extrapolate. Without knots (or with fewer keys than knots) out is left
  /// unchanged. The key triples are prepared on the first call: the knots
  /// and keys must not change while the spline is used.
  void value(ZtCoordSystem &out, float x) const;
  /// The rotation part and the translation of value(x) with the partial
  /// values left as computed (adjustValue is not called), for a walk over
  /// x: cursor, 0 at the start, keeps the segment found, so that ascending
  /// x cost constant time each instead of a binary search.
  void unadjustedPose(ZtMatrix3 &rotation, ZtPoint &translation, float x,
                      int &cursor) const;

  /// Knot positions, ascending.
  ZtArray<float> knots;
  /// One system per knot; not owned.
  const ZtArray<ZtCoordSystem> *keySystems;

private:
  /// value for two knots or more, adjusted or not.
  void poseAt(ZtMatrix3 &rotation, ZtPoint &translation, float x, int &cursor,
              bool adjusted) const;

  /// Triple j: the three-point interpolation of keys j to j + 2.
  mutable std::vector<zt::QuadraticCoordSystemKeys> triples_;
};

/// The value between k1 and k2 of the segment of the keys s0 to s3 at the
/// knots k0 to k3: before k1 the three-point interpolation of s0, s1, s2,
/// after k2 that of s1, s2, s3, and between them the two blended linearly,
/// each first given to the spline's adjustValue.
void catmullRomSegment(ZtCoordSystem &out, const ZtCoordSystem &s0,
                       const ZtCoordSystem &s1, const ZtCoordSystem &s2,
                       const ZtCoordSystem &s3, float k0, float k1, float k2,
                       float k3, float x,
                       const ZtCatmullRomSpline<ZtCoordSystem> &spline);

/// Refits the wrapper's body on every frame strictly between the first and
/// the last key (key frames keep their values) to the spline through the
/// body's motion systems at the keys; locked variables stay. The keys must
/// be strictly ascending ids of frames of the motion, at least one; the
/// body map's variables must lie within the frames. Otherwise the error
/// and "Unable to fill the motion between key frames." are pushed and
/// nothing changes.
void fillBodyMotionBetweenKeys(ZaMotion &motion, const ZtArray<int> &keys,
                               ZaWritableBodyMapWrapper wrapper);

#endif // LW_RIG_RETARGET_ZAKEYFRAMESPLINE_H
