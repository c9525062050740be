//===- rig/retarget/ZaFrameInterpolation.cpp - Frames between frames ------===//

#include "rig/retarget/ZaFrameFitting.h"

#include "rig/mapping/ZaUnlockedMapping.h"
#include "rig/motion/ZaFrame.h"
#include "rig/retarget/ZaBodyDofs.h"
#include "rig/transform/ZaDofCodes.h"
#include "rig/transform/ZaLockedTransform.h"
#include "toolkit/math/ZtEuler.h"
#include "toolkit/math/ZtInterpolation.h"
#include "toolkit/math/ZtMatrix3.h"

#include <cmath>
#include <set>

namespace {

/// Element i of the frame; 0 beyond it.
float valueAt(const ZaFrame &frame, int i) {
  return i < frame.count() ? float(frame[i]) : 0.0f;
}

bool isNumericAttribute(const ZaBodyMapAttribute &attribute) {
  return attribute.valueType >= 1 && attribute.valueType <= 4;
}

/// The rotations of a body remembered by axis while its transforms are
/// interpolated: how many were met, and the last one of each axis with its
/// blended value.
struct RememberedRotations {
  int count = 0;
  float values[3] = {0.0f, 0.0f, 0.0f};
  /// By axis, the value in a of the last rotation about it.
  float reference[3] = {0.0f, 0.0f, 0.0f};
  /// The first three in list order: axis and the values in a and b.
  int axes[3] = {0, 0, 0};
  float inA[3] = {0.0f, 0.0f, 0.0f}, inB[3] = {0.0f, 0.0f, 0.0f};

  void remember(int axis, float va, float vb, float v) {
    if (count < 3) {
      axes[count] = axis;
      inA[count] = va;
      inB[count] = vb;
    }
    ++count;
    values[axis] = v;
    reference[axis] = va;
  }
  /// rotationMatrixFromDofs of a (or b) from the values read: the mapped
  /// rotations, pre-multiplied in list order.
  void matrixOf(ZtMatrix3 &out, const float *angles) const {
    out.setScalar(1.0f);
    for (int i = 0; i < 3; ++i)
      rotateAboutAxis(out, axes[i], angles[i]);
  }
};

/// Writes the blended value v of a translation, leaving its locked
/// variables as they are.
void setTranslationValue(ZaFrame &out, const zarig::BodyDofs::Dof &dof,
                         const ZaLockSet *locks, float v) {
  // The effective type: a simple transform whose variable is locked counts
  // as combined.
  const bool lockedSimple =
      !dof.combination && dof.simpleSysVarId > 0 && dof.locked;
  if (!lockedSimple && dof.type == ZaUnlockedTransform::TranslationType) {
    dof.setValue(out, v);
    return;
  }
  ZaCombTranslation free(dof.axis, ZtArray<float>(), ZtArray<int>(), 0.0f);
  lockedCombTranslation(free, {dof.transform, locks}, out);
  free.setValue(out, v);
}

/// The rotations of a body with all three axes: the geodesic blend of the
/// two rotations, as the Euler triple in the body's order nearest to a's.
void interpolateThreeRotations(ZaFrame &out, const zarig::BodyDofs &dofs,
                               const RememberedRotations &rotations, float x) {
  ZtMatrix3 ra, rb, r;
  rotations.matrixOf(ra, rotations.inA);
  rotations.matrixOf(rb, rotations.inB);
  linearInterpolateRotationTo(r, ra, rb, x);
  const int *order = dofs.rotationOrder();
  float angles[3] = {0.0f, 0.0f, 0.0f};
  matrixToEuler(angles, order, r);
  closestEulerAngles(angles, rotations.reference, angles, order);
  dofs.setRotationAngles(out, angles);
}

/// a + x (b - a) of every numeric attribute present in a or b.
void interpolateAttributes(ZaFrame &out, const ZaFrame &a, const ZaFrame &b,
                           const ZaUnlockedBodyMap &bodyMap, float x) {
  for (const ZaBodyMapAttribute &attribute : bodyMap.attributes) {
    if (!isNumericAttribute(attribute))
      continue;
    double va = 0.0, vb = 0.0;
    const bool hasA = attribute.getValue(&va, bodyMap.bodyId, a);
    const bool hasB = attribute.getValue(&vb, bodyMap.bodyId, b);
    if (hasA && hasB)
      attribute.setValue(out, bodyMap.bodyId, va + double(x) * (vb - va));
    else if (hasA || hasB)
      attribute.setValue(out, bodyMap.bodyId, hasA ? va : vb);
  }
}

/// interpolateBodyValues through the laid-out body map.
void interpolateDofs(ZaFrame &out, const ZaFrame &a, const ZaFrame &b,
                     const zarig::BodyDofs &dofs, float x) {
  const ZaUnlockedBodyMap *bodyMap = dofs.wrapper().bodyMap;
  if (!bodyMap)
    return;
  RememberedRotations rotations;
  for (const zarig::BodyDofs::Dof &dof : dofs) {
    if (!dof.combined && dof.simpleSysVarId == 0)
      continue;
    const float va = dof.value(a), vb = dof.value(b);
    const float v = va + x * (vb - va);
    if (!dof.rotation)
      setTranslationValue(out, dof, dofs.wrapper().locks, v);
    else if (dof.hasValidAxis())
      rotations.remember(dof.axis, va, vb, v);
  }
  // More than three rotations are neither: their values stay as they are.
  if (rotations.count == 3)
    interpolateThreeRotations(out, dofs, rotations, x);
  else if (rotations.count > 0 && rotations.count < 3)
    dofs.setRotationAngles(out, rotations.values);
  interpolateAttributes(out, a, b, *bodyMap, x);
}

void interpolateInto(ZaFrame &out, const ZaFrame &a, const ZaFrame &b,
                     const ZaUnlockedMapping &mapping, bool mergeTags,
                     float x) {
  for (int i = 0; i < out.count(); ++i)
    out[i] = valueAt(a, i) * (1.0f - x) + x * valueAt(b, i);
  if (!mergeTags) {
    const ZaFrame &s = x >= 0.5f || std::isnan(x) ? b : a;
    out.masterTimecode = s.masterTimecode;
    out.masterFraction = s.masterFraction;
    out.setTags(s.tags);
  }
  std::set<ZtStr> attributeTags;
  zt::forEachIn(mapping.bodyMaps, [&](ZaUnlockedBodyMap *bodyMap) {
    interpolateDofs(out, a, b, zarig::BodyDofs({bodyMap, nullptr}), x);
    if (mergeTags)
      for (const ZaBodyMapAttribute &attribute : bodyMap->attributes)
        if (isNumericAttribute(attribute))
          attributeTags.insert(attributeKey(attribute, bodyMap->bodyId));
  });
  if (!a.masterTimecode.isNull() && !b.masterTimecode.isNull()) {
    ZtTimecode timecode = *a.masterTimecode.value();
    float fraction = a.masterFraction;
    interpolateMasterTimecode(&timecode, &fraction, a, b, x);
    out.masterTimecode = timecode;
    out.masterFraction = fraction;
  }
  if (mergeTags) {
    out.mergeTags(a, &attributeTags);
    out.mergeTags(b, &attributeTags);
  }
}

} // namespace

void interpolateFrames(ZaFrame &out, const ZaFrame &a, const ZaFrame &b,
                       const ZaUnlockedMapping &mapping, bool mergeTags,
                       float x) {
  if (&out != &a && &out != &b) {
    interpolateInto(out, a, b, mapping, mergeTags, x);
    return;
  }
  // The keys are read after out is written: blend from copies.
  const ZaFrame ka(a), kb(b);
  interpolateInto(out, ka, kb, mapping, mergeTags, x);
}

void interpolateBodyValues(ZaFrame &out, const ZaFrame &a, const ZaFrame &b,
                           ZaWritableBodyMapWrapper wrapper, float x) {
  interpolateDofs(out, a, b, zarig::BodyDofs(wrapper), x);
}
