//===- tests/driver/RetargetCommands.cpp - Retargeting commands -----------===//
//
//   retarget SRC_MODEL SRC_MAPPING MOTION DST_MODEL DST_MAPPING SCALE OUT
//            [--rest-relative] [--motion-only] [--warn-missing] [--verify]
//            [--no-stop] [--tolerance RTOL TTOL] [--dst-lock IDS]
//   change-body DST_MODEL DST_MAPPING DST_MOTION DST_BODY SRC_MODEL
//               SRC_MAPPING SRC_MOTION SRC_BODY DEST_START DEST_END
//               SOURCE_START OUT [--descendants] [--base MOTION MODE]
//               [--dofs LIST] [--dst-lock IDS]
//   world-systems MODEL MAPPING MOTION FRAME
//
// Bodies are ids; LIST names DOFs "tx" to "rz", comma-separated. OUT is
// saved in the kind of the first motion read, only when no error stands.
// world-systems takes "-" for no mapping or no motion and prints "first",
// "last", "next" (the id after FRAME), then for every filled body slot
// "body I NAME" with the 3x3 and the translation of its world system.
//
//===----------------------------------------------------------------------===//

#include "DriverCommands.h"
#include "MotionOpsSupport.h"

#include "model/ZaBody.h"
#include "model/ZaModel.h"
#include "rig/motion/ZaMotion.h"
#include "rig/retarget/ZaBodyMotionChange.h"
#include "rig/retarget/ZaCharacter.h"
#include "rig/retarget/ZaRetarget.h"
#include "rig/transform/ZaArrayAppend.h"
#include "rig/transform/ZaDofCodes.h"
#include "toolkit/math/ZtCoordSystem.h"

#include <cstring>
#include <string>

using driver::Options;

namespace {

/// "tx,ry,..." as DOF indices (code - 1).
bool dofList(const char *text, ZtArray<int> *dofs) {
  // A std::string must not be built from a null pointer, so null becomes empty text here.
  const std::string list = text ? text : "";
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type comma = list.find(',', start);
    // For "tx,ry" the first pass takes 2 characters from 0. The second starts at 3 and finds no
    // comma, so the length is npos - 3, which substr cuts to the end of the text.
    const int code =
        dofCodeFromName(ZtStr(list.substr(start, comma - start).c_str()));
    // One unknown name refuses the whole list, though the entries before it have already been
    // appended to dofs.
    if (code < 1)
      return false;
    zarig::append(*dofs, code - 1);
    if (comma == std::string::npos)
      return true;
    // After a trailing comma start equals the length of the list, which substr still accepts as a
    // position.
    start = comma + 1;
  }
}

} // namespace

// Checks the whole command line before it opens a file, so a Usage answer means nothing was read
// or saved. A failed read answers Done, and the error messages on the list then decide the exit
// status.
DriverStatus motionRetarget(const DriverArgs &args) {
  float scale = 0;
  Options options;
  // The count test comes first because args[5] is read right after it. Options start at 7, behind
  // the seven positional arguments.
  if (args.count() < 7 || !driver::number(args[5], &scale) ||
      !options.parse(args, 7,
                     {{"--rest-relative", 0},
                      {"--motion-only", 0},
                      {"--warn-missing", 0},
                      {"--verify", 0},
                      {"--no-stop", 0},
                      {"--tolerance", 2},
                      {"--dst-lock", 1}}))
    return DriverStatus::Usage;
  ZaFitOptions fit;
  fit.verify = options.has("--verify");
  fit.stopOnFailure = !options.has("--no-stop");
  // Without the option both tolerances keep the defaults of ZaFitOptions. When it is given, the
  // arity of 2 ensures that both values exist, and each must be a whole number text.
  if (options.has("--tolerance") &&
      (!options.number("--tolerance", 0, &fit.rotationTolerance) ||
       !options.number("--tolerance", 1, &fit.translationTolerance)))
    return DriverStatus::Usage;
  ZaModel sourceModel, targetModel;
  ZaLockedMapping sourceMapping, targetMapping;
  ZaMotion motion, out;
  // The chain stops at the first read that fails. The lock list goes to the target mapping alone;
  // the source mapping is read without one.
  if (!readModel(sourceModel, args[0]) ||
      !driver::readMapping(sourceMapping, args[1]) ||
      !readMotion(motion, args[2]) || !readModel(targetModel, args[3]) ||
      !driver::readMapping(targetMapping, args[4], options.value("--dst-lock")))
    return DriverStatus::Done;
  retargetMotion(out, sourceModel, sourceMapping, motion, targetModel,
                 targetMapping, scale, options.has("--rest-relative"),
                 options.has("--motion-only"), fit,
                 options.has("--warn-missing"));
  // The result is a separate motion that was not read from a file, so the kind is taken from the
  // source motion.
  driver::saveOutput(out, motion.fileKind, args[6]);
  return DriverStatus::Done;
}

// Works on the destination motion in place: it is read, changed over the frame range and then
// saved to OUT, while the file it came from is written only if OUT names it.
DriverStatus motionChangeBody(const DriverArgs &args) {
  int destinationId = 0, sourceId = 0, destStart = 0, destEnd = 0,
      sourceStart = 0, mode = 0;
  ZtArray<int> dofs;
  Options options;
  // Everything that can be judged from the text alone is settled here, before any file is read.
  // Value 1 of "--base" is the mode and value 0 the path, which is used later; without the option
  // mode stays 0.
  if (args.count() < 12 || !args.integer(3, &destinationId) ||
      !args.integer(7, &sourceId) || !args.integer(8, &destStart) ||
      !args.integer(9, &destEnd) || !args.integer(10, &sourceStart) ||
      !options.parse(args, 12,
                     {{"--descendants", 0},
                      {"--base", 2},
                      {"--dofs", 1},
                      {"--dst-lock", 1}}) ||
      (options.has("--base") && !options.integer("--base", 1, &mode)) ||
      (options.has("--dofs") && !dofList(options.value("--dofs"), &dofs)))
    return DriverStatus::Usage;
  ZaModel destinationModel, sourceModel;
  ZaLockedMapping destinationMapping, sourceMapping;
  ZaMotion destination, source, base;
  // The base motion is read last, and only when it was asked for. The lock list applies to the
  // destination mapping only.
  if (!readModel(destinationModel, args[0]) ||
      !driver::readMapping(destinationMapping, args[1],
                           options.value("--dst-lock")) ||
      !readMotion(destination, args[2]) || !readModel(sourceModel, args[4]) ||
      !driver::readMapping(sourceMapping, args[5]) ||
      !readMotion(source, args[6]) ||
      (options.has("--base") && !readMotion(base, options.value("--base"))))
    return DriverStatus::Done;
  // Both bodies are looked up before either result is tested, so two wrong ids give two messages
  // in one run.
  const ZaBody *destinationBody =
      driver::bodyOf(destinationModel, destinationId);
  const ZaBody *sourceBody = driver::bodyOf(sourceModel, sourceId);
  if (!destinationBody || !sourceBody)
    return DriverStatus::Done;
  // A null base or DOF list tells the operation that the option was not given, which keeps that
  // case apart from an empty motion or list.
  changeBodyMotion(*destinationBody, destinationMapping, destination,
                   *sourceBody, sourceMapping, source, destStart, destEnd,
                   sourceStart, options.has("--descendants"),
                   options.has("--base") ? &base : nullptr, mode,
                   options.has("--dofs") ? &dofs : nullptr);
  driver::saveOutput(destination, destination.fileKind, args[11]);
  return DriverStatus::Done;
}

// FRAME is only checked to be an integer; it is not looked up in the motion here.
DriverStatus motionWorldSystems(const DriverArgs &args) {
  int frameId = 0;
  if (args.count() != 4 || !args.integer(3, &frameId))
    return DriverStatus::Usage;
  ZaModel model;
  ZaLockedMapping mapping;
  ZaMotion motion;
  // The two "-" flags decide both whether a file is read and whether the character gets a pointer
  // or null.
  const bool hasMapping = std::strcmp(args[1], "-") != 0;
  const bool hasMotion = std::strcmp(args[2], "-") != 0;
  if (!readModel(model, args[0]) ||
      (hasMapping && !driver::readMapping(mapping, args[1])) ||
      (hasMotion && !readMotion(motion, args[2])))
    return DriverStatus::Done;
  // The character is given the addresses of the locals above, so they must stay alive as long as
  // it is used.
  ZaCharacter character;
  character.model = &model;
  character.mapping = hasMapping ? &mapping : nullptr;
  character.motion = hasMotion ? &motion : nullptr;
  ResultLine("first") << character.firstFrameId();
  ResultLine("last") << character.lastFrameId();
  ResultLine("next") << character.nextFrameId(frameId);
  // The slot index doubles as the body id passed on and printed. Empty slots are skipped without
  // renumbering, so filled slots 0 and 2 print as "body 0" and "body 2".
  for (int i = 0; i < model.bodies.count(); ++i) {
    if (!model.bodies[i])
      continue;
    ZtCoordSystem world;
    character.worldCoordSystemAt(world, i, frameId);
    ResultLine("body") << i << model.bodies[i]->name().cStr() << world;
  }
  return DriverStatus::Done;
}
