//===- rig/retarget/ZaPoseDifference.cpp - Poses and their changes --------===//

#include "rig/retarget/ZaBodyMotionChange.h"

#include "rig/mapping/ZaLockedMapping.h"
#include "rig/motion/ZaFrame.h"
#include "rig/pose/ZaBodyPose.h"
#include "rig/retarget/ZaFrameFitting.h"
#include "rig/retarget/ZaSubtreeWalk.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/math/ZtMatrix3.h"

namespace {

/// out := the angles of a and b by axis, added (sign 1) or subtracted.
void combineAngles(float out[3], const ZaFrame &a, const ZaFrame &b,
                   const ZaUnlockedBodyMap &bodyMap, float sign) {
  float va[3], vb[3];
  rotationAngles(va, a, bodyMap);
  rotationAngles(vb, b, bodyMap);
  // Angles are combined axis by axis as plain numbers, not composed as rotations. The callers use
  // the result for bodies with fewer than three rotations.
  for (int axis = 0; axis < 3; ++axis)
    out[axis] = va[axis] + sign * vb[axis];
}

} // namespace

namespace zarig {

std::vector<BodyPair> subtreePairs(const ZaGenericBody &source,
                                   const ZaGenericBody &destination,
                                   bool recurse) {
  std::vector<BodyPair> pairs;
  // The pairs are gathered into a list so that copyPoses can run over it without walking the two
  // hierarchies again.
  walkPairedSubtrees(source, destination, recurse,
                     [&](const ZaGenericBody &s, const ZaGenericBody &d) {
                       pairs.emplace_back(&s, &d);
                       return WalkStep::Descend;
                     });
  return pairs;
}

std::vector<const ZaGenericBody *> subtreeBodies(const ZaGenericBody &body,
                                                 bool recurse) {
  std::vector<const ZaGenericBody *> bodies;
  walkSubtree(body, recurse, [&](const ZaGenericBody &b) {
    bodies.push_back(&b);
    return WalkStep::Descend;
  });
  return bodies;
}

void copyPoses(const std::vector<BodyPair> &pairs,
               const ZaUnlockedMapping &sourceMapping, const ZaFrame &s,
               const ZaLockedMapping &destinationMapping, ZaFrame &out) {
  for (const BodyPair &pair : pairs) {
    const ZaUnlockedBodyMap *sm = sourceMapping.byBodyId(pair.first->id());
    ZaUnlockedBodyMap *dm = destinationMapping.byBodyId(pair.second->id());
    // A pair lacking a body map on either side is passed over, and the variables of the
    // destination body keep the values out already had.
    if (!sm || !dm)
      continue;
    ZtCoordSystem c;
    bodyMapCoordSystem(c, s, *sm);
    // The pose is fitted instead of copying variable values, because the two mappings may drive
    // the body through different variables. The locks of the destination mapping go along with its
    // body map.
    fitBodyDofsToCoordSystem(c, out, {dm, &destinationMapping.locks}, nullptr,
                             ZaFitOptions());
  }
}

void addPoseDifferences(ZaFrame &out,
                        const std::vector<const ZaGenericBody *> &bodies,
                        const ZaLockedMapping &mapping, const ZaFrame &p,
                        const ZaFrame &q, int mode) {
  for (const ZaGenericBody *body : bodies)
    if (ZaUnlockedBodyMap *bodyMap = mapping.byBodyId(body->id()))
      addBodyPoseDifference(out, {bodyMap, &mapping.locks}, p, q, mode);
}

} // namespace zarig

void copySubtreePoses(const ZaGenericBody &source,
                      const ZaUnlockedMapping &sourceMapping, const ZaFrame &s,
                      const ZaGenericBody &destination,
                      const ZaLockedMapping &destinationMapping, ZaFrame &out,
                      bool recurse) {
  zarig::copyPoses(zarig::subtreePairs(source, destination, recurse),
                   sourceMapping, s, destinationMapping, out);
}

void setBodyPoseDifference(ZaFrame &out, ZaWritableBodyMapWrapper wrapper,
                           const ZaFrame &a, const ZaFrame &b, int mode) {
  if (!wrapper.bodyMap)
    return;
  ZtMatrix3 r;
  ZtPoint t;
  bodyPoseDifference(r, t, *wrapper.bodyMap, a, b, mode);
  // The angles are read before out is written: out may be a or b.
  float angles[3];
  // Sign -1 gives a minus b: 30 degrees in a and 10 in b leave 20 on that axis.
  combineAngles(angles, a, b, *wrapper.bodyMap, -1.0f);
  const bool three = zarig::hasThreeRotations(*wrapper.bodyMap);
  // With fewer than three rotations the matrix is replaced by the identity, so the fit below
  // serves the translation and the rotation variables come from the angle differences.
  if (!three)
    r.setScalar(1.0f);
  // The fit has to come before setRotationAngles, since it may write rotation variables too and
  // would overwrite the angles set for a body with fewer than three rotations.
  fitBodyDofs(r, t, out, wrapper, nullptr, ZaFitOptions());
  if (!three)
    setRotationAngles(out, wrapper, angles);
}

bool composeBodyPose(ZaFrame &out, ZaWritableBodyMapWrapper wrapper,
                     const ZtMatrix3 &r, const ZtPoint &t, const ZaFrame &q,
                     int mode) {
  if (!wrapper.bodyMap)
    return true;
  ZtMatrix3 rq, rotation;
  ZtPoint tq, translation;
  // The pose of q is taken into locals before the fit writes, so out may be the same frame as q.
  bodyMapPose(rq, tq, q, *wrapper.bodyMap);
  // Mode 1 puts r on the right of q's rotation and adds t unturned; other modes put r on the left
  // and first turn t by q's rotation. With tq = (1, 0, 0), t = (2, 0, 0) and a half turn about z
  // in q, mode 1 gives x = 3 and the others x = -1.
  if (mode == 1) {
    mulMatrix3(rotation, rq, r);
    translation = ZtPoint(tq.x + t.x, tq.y + t.y, tq.z + t.z);
  } else {
    mulMatrix3(rotation, r, rq);
    ZtPoint turned;
    mulPointMatrix3(turned, t, rq);
    translation = ZtPoint(tq.x + turned.x, tq.y + turned.y, tq.z + turned.z);
  }
  return fitBodyDofs(rotation, translation, out, wrapper, nullptr,
                     ZaFitOptions());
}

bool addBodyPoseDifference(ZaFrame &out, ZaWritableBodyMapWrapper wrapper,
                           const ZaFrame &p, const ZaFrame &q, int mode) {
  if (!wrapper.bodyMap)
    return true;
  // The identity in r stands unless the body has three rotations; composeBodyPose then combines
  // only the translation of p with the pose of q.
  ZtMatrix3 r(1.0f), rp;
  ZtPoint t;
  bodyMapPose(rp, t, p, *wrapper.bodyMap);
  float angles[3];
  // The sums are taken before composeBodyPose writes to out, which may be p or q; read afterwards,
  // they could include values already changed.
  combineAngles(angles, q, p, *wrapper.bodyMap, 1.0f);
  const bool three = zarig::hasThreeRotations(*wrapper.bodyMap);
  if (three)
    r = rp;
  const bool fitted = composeBodyPose(out, wrapper, r, t, q, mode);
  if (three)
    return fitted;
  setRotationAngles(out, wrapper, angles);
  return false;
}

void addPoseDifferenceToSubtree(ZaFrame &out, const ZaGenericBody &body,
                                const ZaLockedMapping &mapping,
                                const ZaFrame &p, const ZaFrame &q, int mode,
                                bool recurse) {
  zarig::addPoseDifferences(out, zarig::subtreeBodies(body, recurse), mapping,
                            p, q, mode);
}
