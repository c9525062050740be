//===- rig/retarget/ZaFrameFitting.h - Interpolating, fitting ---*- C++ -*-===//
//
// The two building blocks of the motion operations above plain copying.
//
// Interpolation makes a frame between two frames of one mapping: values
// blend linearly, a body with three rotations turns along the shortest
// rotation between its two poses (and takes the Euler triple nearest to the
// first frame's angles), locked and combined degrees of freedom keep their
// locked variables, body attributes and the master timecode are blended,
// and tags are taken from the nearer frame or merged from both.
//
// Fitting goes the other way: given a desired rotation and translation of
// a body relative to its rest system, it chooses Euler angles in the body's
// own rotation order (continuing a reference frame's angles), writes them
// and the matching translations into a frame through the body map, and with
// verify set it checks how far the result is from the request, pushing the
// differences as errors.
//
// Both stay silent about frames that are too short: a value beyond a frame
// reads 0 and a write beyond it is dropped. Each call costs one pass over
// the body map's transforms (interpolateFrames: over the frame's values and
// every body map of the mapping) and a few 3x3 products.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_RETARGET_ZAFRAMEFITTING_H
#define LW_RIG_RETARGET_ZAFRAMEFITTING_H

#include "rig/pose/ZaBodyMapWrapper.h"

class ZaFrame;
class ZaUnlockedBodyMap;
class ZaUnlockedMapping;
class ZtCoordSystem;
class ZtMatrix3;
class ZtPoint;

/// How a fit is made and checked. The library's own callers use the
/// defaults: no check, stop on failure, 0.1 radians and 0.1 length units.
struct ZaFitOptions {
  /// Check the result and push the differences as errors.
  bool verify = false;
  /// Read by retargeting, not by the fit: a failed body stops the walk.
  bool stopOnFailure = true;
  /// Radians.
  float rotationTolerance = 0.1f;
  /// Length units (the messages say inches).
  float translationTolerance = 0.1f;
};

/// out := the frame a fraction x of the way from a (x = 0) to b (x = 1)
/// for every value out holds and every body map of the mapping. Without
/// mergeTags, out takes the master timecode, fraction and tags of b for
/// x >= 0.5 (and for a NaN x), else of a; with mergeTags it merges a's and
/// then b's tags into its own, leaving out the attribute tags. When both
/// frames have a master timecode, out's is blended between them.
void interpolateFrames(ZaFrame &out, const ZaFrame &a, const ZaFrame &b,
                       const ZaUnlockedMapping &mapping, bool mergeTags,
                       float x);
/// Writes into out the DOFs and numeric attributes of the wrapper's body
/// blended between a and b; locked variables stay.
void interpolateBodyValues(ZaFrame &out, const ZaFrame &a, const ZaFrame &b,
                           ZaWritableBodyMapWrapper wrapper, float x);

/// Writes into out the Euler angles (in the body's rotation order, nearest
/// to the reference frame's angles or to zeros) and the translations that
/// give the body the desired motion rotation and translation, as far as its
/// DOFs allow. Returns false only when verify is set and the result is off
/// by more than a tolerance; the frame is written in any case.
bool fitBodyDofs(const ZtMatrix3 &rotation, const ZtPoint &translation,
                 ZaFrame &out, ZaWritableBodyMapWrapper wrapper,
                 const ZaFrame *reference, ZaFitOptions options);
/// fitBodyDofs with the system's rotation part and translation.
bool fitBodyDofsToCoordSystem(const ZtCoordSystem &system, ZaFrame &out,
                              ZaWritableBodyMapWrapper wrapper,
                              const ZaFrame *reference, ZaFitOptions options);

namespace zarig {

class BodyDofs;

/// fitBodyDofs through the body map laid out once, for fits of one body on
/// many frames.
bool fitBodyDofs(const BodyDofs &dofs, const ZtMatrix3 &rotation,
                 const ZtPoint &translation, ZaFrame &out,
                 const ZaFrame *reference, ZaFitOptions options);
/// Whether the body map has a mapped rotation about each of X, Y and Z.
bool hasThreeRotations(const ZaUnlockedBodyMap &bodyMap);

} // namespace zarig

#endif // LW_RIG_RETARGET_ZAFRAMEFITTING_H
