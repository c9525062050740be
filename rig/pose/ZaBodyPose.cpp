//===- rig/pose/ZaBodyPose.cpp - Body poses and world systems -------------===//

#include "rig/pose/ZaBodyPose.h"

#include "model/ZaBodyTree.h"
#include "model/ZaGenericBody.h"
#include "rig/mapping/ZaUnlockedMapping.h"
#include "rig/motion/ZaFrame.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/math/ZtMatrix3.h"
#include "toolkit/math/ZtQuaternion.h"
#include "toolkit/math/ZtRotation.h"

namespace {

/// Calls fn(transform) for the mapped transforms of the body map that are
/// rotations (or translations) about a valid axis, in list order.
template <typename Fn>
void forEachMapped(const ZaUnlockedBodyMap &bodyMap, bool rotations, Fn fn) {
  // The axis range matters to the callers: valuesByAxis indexes a three-element array with it, and
  // rotationMatrixFromDofs treats whatever is neither 0 nor 1 as Z.
  zt::forEachIn(bodyMap.transforms, [&](const ZaUnlockedTransform *t) {
    if (t->isRotation() == rotations && zarig::isMapped(*t) && t->axis >= 0 &&
        t->axis <= 2)
      fn(*t);
  });
}

/// The values of the mapped transforms of one kind, by axis.
void valuesByAxis(float out[3], const ZaFrame &frame,
                  const ZaUnlockedBodyMap &bodyMap, bool rotations) {
  // An axis without a mapped transform reads as 0. Transforms on the same axis overwrite each
  // other instead of adding up: two X rotations of 10 and 20 give out[0] = 20.
  out[0] = out[1] = out[2] = 0.0f;
  forEachMapped(bodyMap, rotations, [&](const ZaUnlockedTransform &t) {
    out[t.axis] = t.value(frame);
  });
}

/// out = p * inverse(world), the inverse taken as scaled rigid.
void pointToBody(ZtPoint &out, const ZtCoordSystem &world, const ZtPoint &p) {
  // The shortcut inverse holds for a rotation, a uniform scale and a translation; a sheared or
  // unevenly scaled world system would give a wrong point. With a world system that just moves by
  // (0, 0, 5), the point (1, 2, 7) becomes (1, 2, 2).
  ZtCoordSystem inverse;
  invertScaledRigid(inverse, world);
  mulPointCoordSystem(out, p, inverse);
}

} // namespace

//===--- A frame through a body map ---------------------------------------===//

void rotationAngles(float out[3], const ZaFrame &frame,
                    const ZaUnlockedBodyMap &bodyMap) {
  valuesByAxis(out, frame, bodyMap, true);
}

void rotationMatrixFromDofs(ZtMatrix3 &out, const ZaFrame &frame,
                            const ZaUnlockedBodyMap &bodyMap) {
  out.setScalar(1.0f);
  // Rotations are composed in list order, and that order matters because turns about different
  // axes do not commute. Unlike rotationAngles, repeated axes all contribute to the result.
  forEachMapped(bodyMap, true, [&](const ZaUnlockedTransform &t) {
    const float angle = t.value(frame);
    if (t.axis == 0)
      out.preRotateX(angle);
    else if (t.axis == 1)
      out.preRotateY(angle);
    else
      out.preRotateZ(angle);
  });
}

void translationFromDofs(const ZaFrame &frame, const ZaUnlockedBodyMap &bodyMap,
                         float out[3]) {
  valuesByAxis(out, frame, bodyMap, false);
}

void bodyMapCoordSystem(ZtCoordSystem &out, const ZaFrame &frame,
                        const ZaUnlockedBodyMap &bodyMap) {
  out.setScalar(1.0f);
  // Every transform is applied here, without the mapped and axis filter of forEachMapped, and
  // rotations and translations mix in list order.
  zt::forEachIn(bodyMap.transforms,
                [&](const ZaUnlockedTransform *t) { t->apply(frame, out); });
}

void bodyMapPose(ZtMatrix3 &rotation, ZtPoint &translation,
                 const ZaFrame &frame, const ZaUnlockedBodyMap &bodyMap) {
  // Both parts come from the composed system, so the translation includes the effect of rotations
  // in the list and can differ from the raw per-axis values of translationFromDofs.
  ZtCoordSystem system;
  bodyMapCoordSystem(system, frame, bodyMap);
  system.getRotation(rotation);
  system.getTranslation(translation);
}

void bodyMapQuaternion(const ZaUnlockedBodyMap &bodyMap, ZtQuaternion &out,
                       const ZaFrame &frame) {
  ZtMatrix3 rotation;
  // Needed just to call bodyMapPose; the quaternion takes the rotation alone.
  ZtPoint translation;
  bodyMapPose(rotation, translation, frame, bodyMap);
  matrixToQuaternion(rotation, out);
}

void bodyPoseDifference(ZtMatrix3 &rotation, ZtPoint &translation,
                        const ZaUnlockedBodyMap &bodyMap, const ZaFrame &a,
                        const ZaFrame &b, int mode) {
  ZtMatrix3 ra, rb, s;
  ZtPoint ta, tb;
  bodyMapPose(ra, ta, a, bodyMap);
  bodyMapPose(rb, tb, b, bodyMap);
  // The transpose stands in for the inverse of rb, which is valid as long as rb is a pure
  // rotation.
  transposeMatrix3(s, rb);
  // Equal rotations give the exact identity, free of the rounding a product would leave.
  // Otherwise, with points as row vectors, mode 1 gives the turn that follows rb to reach ra, and
  // other modes give the turn that precedes rb.
  if (ra == rb)
    rotation.setScalar(1.0f);
  else if (mode == 1)
    mulMatrix3(rotation, s, ra);
  else
    mulMatrix3(rotation, ra, s);
  const ZtPoint d(ta.x - tb.x, ta.y - tb.y, ta.z - tb.z);
  // Mode 2 turns the offset by the inverse of b's rotation, expressing it in b's axes; the other
  // modes leave it in the axes the two translations share.
  if (mode == 2)
    mulPointMatrix3(translation, d, s);
  else
    translation = d;
}

//===--- Rest world systems -----------------------------------------------===//

void bodyWorldCoordSystem(ZtCoordSystem &out, const ZaGenericBody &body) {
  out = restWorldCoordSystem(body);
}

void bodyWorldOrigin(ZtPoint &out, const ZaGenericBody &body) {
  restWorldCoordSystem(body).getTranslation(out);
}

void worldPointToBody(ZtPoint &out, const ZaGenericBody &body,
                      const ZtPoint &point) {
  // Uses the rest pose, so no frame takes part; bodyPointToWorld is the opposite direction.
  pointToBody(out, restWorldCoordSystem(body), point);
}

void bodyPointToWorld(ZtPoint &out, const ZaGenericBody &body,
                      const ZtPoint &point) {
  mulPointCoordSystem(out, point, restWorldCoordSystem(body));
}

//===--- Posed world systems of one body ----------------------------------===//

void posedWorldCoordSystem(ZtCoordSystem &out, const ZaFrame &frame,
                           const ZaUnlockedMapping &mapping,
                           const ZaGenericBody &body) {
  out.setScalar(1.0f);
  ZtCoordSystem step;
  const ZaGenericBody *node = &body;
  // Walks from the body up to the root, multiplying each factor on the right. For a body B with
  // parent A the result is motion(B) * rest(B) * motion(A) * rest(A), so a row-vector point meets
  // B's own motion first. Swapping the two products in the loop would apply the motion in the
  // parent's axes.
  for (int n = za::bodyChainLength(node); n > 0; --n) {
    // A body without body map does not move, but its rest transform below still counts.
    if (const ZaUnlockedBodyMap *bodyMap = mapping.byBodyId(node->id())) {
      bodyMapCoordSystem(step, frame, *bodyMap);
      mulCoordSystem(out, out, step);
    }
    node->getTransform(step);
    mulCoordSystem(out, out, step);
    node = node->parent();
  }
  // Sets the homogeneous corner to exactly 1, whatever the chain of products left there.
  out.m[15] = 1.0f;
}

void posedWorldPointToBody(ZtPoint &out, const ZaFrame &frame,
                           const ZaUnlockedMapping &mapping,
                           const ZaGenericBody &body, const ZtPoint &point) {
  ZtCoordSystem world;
  // Each call walks the whole parent chain again. For many points of one body and frame, computing
  // the world system once and reusing it gives the same result for less work.
  posedWorldCoordSystem(world, frame, mapping, body);
  pointToBody(out, world, point);
}

void posedBodyPointToWorld(ZtPoint &out, const ZaFrame &frame,
                           const ZaUnlockedMapping &mapping,
                           const ZaGenericBody &body, const ZtPoint &point) {
  ZtCoordSystem world;
  posedWorldCoordSystem(world, frame, mapping, body);
  mulPointCoordSystem(out, point, world);
}
