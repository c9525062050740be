//===- rig/retarget/ZaSixChannelBake.h - Six-channel baking -----*- C++ -*-===//
//
// Baking turns the motion of a mapped model (the source: a model, its
// mapping and a motion) into a motion for another model with the same body
// ids (the target) under the simplest mapping there is: every baked body
// gets a body map of six simple transforms in the order tx, ty, tz, rz, ry,
// rx, each driven by a variable of its own. The source body's motion in
// each frame is expressed in the target body's rest frame and split into a
// translation and three angles (order Z, Y, X).
//
// Row vectors throughout (p' = p * M). With L(b) a body's local system and
// P(b) the rest world system of its parent (bodyWorldCoordSystem; the
// identity without a parent), the rest change of a source body a and its
// target body b is
//   R = L(a) * P(a) * inverse(P(b)) * inverse(L(b))
// (scaled-rigid inverses), and a frame's motion D of a becomes
// N = inverse(R) * D * R in b's body coordinates.
//
// Variables are handed out body by body in slot order: the three
// translation variables first when the source body map maps a translation
// (else tx, ty and tz stay unmapped), then rz, ry and rx. A source body is
// left out when it has no body map and its rest orientation equals the
// target body's exactly (R's rotation is the identity), when the target
// model has no body of its id, or when a rest system cannot be inverted.
//
// Nothing is reported. Cost: each body's rest systems once (linear in its
// depth), then one pass over the frames, the variables sized once, with a
// few 4x4 products and one Euler split per baked body and frame.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_RETARGET_ZASIXCHANNELBAKE_H
#define LW_RIG_RETARGET_ZASIXCHANNELBAKE_H

class ZaModel;
class ZaMotion;
class ZaUnlockedBodyMap;
class ZaUnlockedMapping;
class ZaUnlockedTransform;

/// For the DOF codes 1 to 6 (tx, ty, tz, rx, ry, rz) in order, the body
/// map's first transform of that DOF when it is mapped (combined, or simple
/// with a variable other than 0); null for an unmapped or missing DOF and
/// for every DOF without a body map.
void mappedChannelTransforms(const ZaUnlockedTransform *out[6],
                             const ZaUnlockedBodyMap *bodyMap);

/// Bakes the source motion: outMotion becomes a copy of it (frame ids,
/// timecodes, fractions and tags) whose values are the baked variables,
/// and a body map per baked body is added to outMapping, which is not
/// emptied first (its variable count is recounted). The source model,
/// mapping and motion are not changed; outMotion may be the source motion.
void bakeSixChannelMotion(ZaUnlockedMapping &outMapping, ZaMotion &outMotion,
                          const ZaModel &source, const ZaModel &target,
                          const ZaUnlockedMapping &sourceMapping,
                          const ZaMotion &sourceMotion);

#endif // LW_RIG_RETARGET_ZASIXCHANNELBAKE_H
