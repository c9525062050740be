//===- rig/retarget/ZaCharacter.cpp - Characters, curves, placements ------===//

#include "rig/retarget/ZaCharacter.h"

#include "model/ZaBody.h"
#include "model/ZaBodyTree.h"
#include "model/ZaModel.h"
#include "rig/motion/ZaMotion.h"
#include "rig/pose/ZaBodyPose.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/math/ZtInterpolation.h"

//===--- Curves -----------------------------------------------------------===//

ZtInterpFloatArrayCurve::ZtInterpFloatArrayCurve(const ZtArray<float> &values) {
  samples.setSize(values.count());
  for (int i = 0; i < values.count(); ++i)
    samples[i] = values[i];
}

void ZtInterpFloatArrayCurve::value(float x, float &result) const {
  result = oneMinusLinearSample(samples, x);
}

ZtInterpCurve *ZtInterpFloatArrayCurve::clone() const {
  // The constructor copies the samples value by value, so the clone keeps evaluating after this
  // curve is changed or destroyed.
  return new ZtInterpFloatArrayCurve(samples);
}

//===--- Questions about the motion ---------------------------------------===//

int ZaCharacter::firstFrameId() const {
  // The emptiness test has to come before the index, since an empty motion has no frame 0 to read.
  return motion && !motion->isEmpty() ? motion->frames[0]->frameId : -1;
}

int ZaCharacter::lastFrameId() const {
  return motion && !motion->isEmpty()
             ? motion->frames[motion->frameCount() - 1]->frameId
             : -1;
}

int ZaCharacter::nextFrameId(int id) const {
  return motion ? motion->idAfter(id, 1) : -1;
}

void ZaCharacter::worldCoordSystemAt(ZtCoordSystem &out, int index,
                                     int frameId) const {
  // The identity is set first because two paths below leave it untouched: a missing body, and a
  // frame id the motion does not hold.
  out.setScalar(1.0f);
  // The tests short-circuit from left to right, so a null model or an index outside the array
  // never reaches the element access.
  const ZaBody *body = model && index >= 0 && index < model->bodies.count()
                           ? model->bodies[index]
                           : nullptr;
  if (!body)
    return;
  if (!mapping || !motion) {
    out = restWorldCoordSystem(*body);
    return;
  }
  if (const ZaFrame *frame = motion->findFrame(frameId))
    posedWorldCoordSystem(out, *frame, *mapping, *body);
}

//===--- Placements -------------------------------------------------------===//

void coordSystemFromParts(const zarig::Placement &placement,
                          ZtCoordSystem &out) {
  out.setScalar(1.0f);
  out.setTranslation(placement.translation);
  // Each pre-operation acts on a point before everything already in the system. The calls
  // therefore run opposite to the order a point meets them: scale is written last and applied
  // first, translation the reverse.
  out.preRotateZ(placement.angles[2]);
  out.preRotateY(placement.angles[1]);
  out.preRotateX(placement.angles[0]);
  out.preScale(placement.scale[0], placement.scale[1], placement.scale[2]);
}
