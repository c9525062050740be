//===- tests/driver/MotionOpsCommands.cpp - Motion-operation commands -----===//
//
//   convert MOTION SRC_MAPPING DST_MAPPING OUT [--src-lock IDS]
//           [--dst-lock IDS]
//   resample MOTION A B OUT
//   interpolate MAPPING MOTION ID_A ID_B X OUT [--merge-tags]
//   fit MAPPING MOTION FRAME BODY C1..C12 OUT [--ref ID]
//       [--verify RTOL TTOL] [--lock IDS]
//   fill-keys MAPPING MOTION BODY KEYS OUT [--lock IDS]
//   transition MAPPING MOTION A B VS VE OUT [--count C] [--stop-at ID]
//
// Mappings are read with their includes resolved; a lock option gives the
// mapping an active lock set of the comma-separated ids. OUT is saved in
// the kind of the first motion read, and only when no error stands
// (transition: also after the callback stopped it). interpolate saves one
// frame of id ID_A; fit prints "result true|false" and "system" (the
// body's motion system after the fit); transition prints "count C" and
// "result true|false", its callback answering false for --stop-at's id.
//
//===----------------------------------------------------------------------===//

#include "DriverCommands.h"
#include "MotionOpsSupport.h"

#include "rig/motion/ZaMotion.h"
#include "rig/pose/ZaBodyPose.h"
#include "rig/retarget/ZaCharacter.h"
#include "rig/retarget/ZaFrameFitting.h"
#include "rig/retarget/ZaKeyFrameSpline.h"
#include "rig/retarget/ZaMotionConversion.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/text/ZtStatus.h"

using driver::Options;

namespace {

/// The frame of that id; null after an error.
const ZaFrame *frameOf(const ZaMotion &motion, int id) {
  const ZaFrame *frame = motion.findFrame(id);
  if (!frame)
    ztError("The motion has no frame %d.", id);
  return frame;
}

/// The argument i as a float.
bool numberAt(const DriverArgs &args, int i, float *value) {
  return i < args.count() && driver::number(args[i], value);
}

bool stopAt(ZaCharacter &, ZaMotion &, void *argument, int frameId) {
  return frameId != *static_cast<const int *>(argument);
}

} // namespace

DriverStatus motionConvert(const DriverArgs &args) {
  Options options;
  if (args.count() < 4 ||
      !options.parse(args, 4, {{"--src-lock", 1}, {"--dst-lock", 1}}))
    return DriverStatus::Usage;
  ZaMotion motion, out;
  ZaLockedMapping source, destination;
  if (!readMotion(motion, args[0]) ||
      !driver::readMapping(source, args[1], options.value("--src-lock")) ||
      !driver::readMapping(destination, args[2], options.value("--dst-lock")))
    return DriverStatus::Done;
  convertMotionByMapping(out, motion, source, destination);
  driver::saveOutput(out, motion.fileKind, args[3]);
  return DriverStatus::Done;
}

DriverStatus motionResample(const DriverArgs &args) {
  float a = 0, b = 0;
  if (args.count() != 4 || !numberAt(args, 1, &a) || !numberAt(args, 2, &b))
    return DriverStatus::Usage;
  ZaMotion motion, out;
  if (!readMotion(motion, args[0]))
    return DriverStatus::Done;
  resampleMotion(out, motion, a, b);
  driver::saveOutput(out, motion.fileKind, args[3]);
  return DriverStatus::Done;
}

DriverStatus motionInterpolate(const DriverArgs &args) {
  int ida = 0, idb = 0;
  float x = 0;
  Options options;
  if (args.count() < 6 || !args.integer(2, &ida) || !args.integer(3, &idb) ||
      !numberAt(args, 4, &x) || !options.parse(args, 6, {{"--merge-tags", 0}}))
    return DriverStatus::Usage;
  ZaLockedMapping mapping;
  ZaMotion motion;
  if (!driver::readMapping(mapping, args[0]) || !readMotion(motion, args[1]))
    return DriverStatus::Done;
  const ZaFrame *a = frameOf(motion, ida), *b = a ? frameOf(motion, idb) : a;
  if (!b)
    return DriverStatus::Done;
  ZaFrame frame(ida, motion.numSysVars);
  interpolateFrames(frame, *a, *b, mapping, options.has("--merge-tags"), x);
  ZaMotion out;
  out.appendFrame(frame);
  driver::saveOutput(out, motion.fileKind, args[5]);
  return DriverStatus::Done;
}

DriverStatus motionFit(const DriverArgs &args) {
  int frameId = 0, bodyId = 0, referenceId = 0;
  ZtCoordSystem desired;
  desired.setScalar(1.0f);
  Options options;
  if (args.count() < 17 || !args.integer(2, &frameId) ||
      !args.integer(3, &bodyId) ||
      !options.parse(args, 17, {{"--ref", 1}, {"--verify", 2}, {"--lock", 1}}))
    return DriverStatus::Usage;
  // C1..C9 the 3x3 by rows, C10..C12 the translation.
  for (int i = 0; i < 12; ++i)
    if (!numberAt(args, 4 + i, &desired.m[i < 9 ? i / 3 * 4 + i % 3 : i + 3]))
      return DriverStatus::Usage;
  ZaFitOptions fit;
  fit.verify = options.has("--verify");
  if ((options.has("--ref") && !options.integer("--ref", 0, &referenceId)) ||
      (fit.verify &&
       (!options.number("--verify", 0, &fit.rotationTolerance) ||
        !options.number("--verify", 1, &fit.translationTolerance))))
    return DriverStatus::Usage;
  ZaLockedMapping mapping;
  ZaMotion motion;
  if (!driver::readMapping(mapping, args[0], options.value("--lock")) ||
      !readMotion(motion, args[1]))
    return DriverStatus::Done;
  ZaFrame *frame = motion.findFrame(frameId);
  const ZaFrame *reference =
      options.has("--ref") ? frameOf(motion, referenceId) : nullptr;
  ZaUnlockedBodyMap *bodyMap = driver::bodyMapOf(mapping, bodyId);
  if (!frame)
    frameOf(motion, frameId);
  if (!frame || !bodyMap || (options.has("--ref") && !reference))
    return DriverStatus::Done;
  const ZaFrame before = reference ? *reference : ZaFrame();
  const bool result =
      fitBodyDofsToCoordSystem(desired, *frame, {bodyMap, &mapping.locks},
                               reference ? &before : nullptr, fit);
  ResultLine("result") << (result ? "true" : "false");
  ZtCoordSystem system;
  bodyMapCoordSystem(system, *frame, *bodyMap);
  ResultLine("system") << system;
  driver::saveOutput(motion, motion.fileKind, args[16]);
  return DriverStatus::Done;
}

DriverStatus motionFillKeys(const DriverArgs &args) {
  int bodyId = 0;
  ZtArray<int> keys;
  Options options;
  if (args.count() < 5 || !args.integer(2, &bodyId) ||
      !driver::intList(args[3], &keys) ||
      !options.parse(args, 5, {{"--lock", 1}}))
    return DriverStatus::Usage;
  ZaLockedMapping mapping;
  ZaMotion motion;
  if (!driver::readMapping(mapping, args[0], options.value("--lock")) ||
      !readMotion(motion, args[1]))
    return DriverStatus::Done;
  if (ZaUnlockedBodyMap *bodyMap = driver::bodyMapOf(mapping, bodyId))
    fillBodyMotionBetweenKeys(motion, keys, {bodyMap, &mapping.locks});
  driver::saveOutput(motion, motion.fileKind, args[4]);
  return DriverStatus::Done;
}

DriverStatus motionTransition(const DriverArgs &args) {
  int a = 0, b = 0, count = 0, stop = 0;
  float vs = 0, ve = 0;
  Options options;
  if (args.count() < 7 || !args.integer(2, &a) || !args.integer(3, &b) ||
      !numberAt(args, 4, &vs) || !numberAt(args, 5, &ve) ||
      !options.parse(args, 7, {{"--count", 1}, {"--stop-at", 1}}) ||
      (options.has("--count") && !options.integer("--count", 0, &count)) ||
      (options.has("--stop-at") && !options.integer("--stop-at", 0, &stop)))
    return DriverStatus::Usage;
  ZaLockedMapping mapping;
  ZaMotion motion, out;
  if (!driver::readMapping(mapping, args[0]) || !readMotion(motion, args[1]))
    return DriverStatus::Done;
  ZaCharacter character;
  character.mapping = &mapping;
  character.motion = &motion;
  const ZaTransitionCallback callback =
      options.has("--stop-at") ? stopAt : nullptr;
  bool result = false;
  if (options.has("--count")) {
    result = character.makeTransitionFrames(a, b, count, out, callback, vs, ve,
                                            &stop);
  } else {
    count = transitionFrameCount(a, b, vs, ve);
    result = character.makeTransition(a, b, out, callback, &stop, vs, ve);
  }
  ResultLine("count") << count;
  ResultLine("result") << (result ? "true" : "false");
  driver::saveOutput(out, motion.fileKind, args[6]);
  return DriverStatus::Done;
}
