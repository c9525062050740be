//===- rig/retarget/ZaRetarget.h - Motion from model to model ---*- C++ -*-===//
//
// retargetMotion transfers a whole motion from one model and mapping (the
// source) to another (the target). Bodies are matched by name (the source
// body of the lowest id with the target body's name). For every source
// frame the source model is posed; then the target tree is walked from the
// root, a body before its children, and each mapped target body with a
// source body is fitted so that it takes the source body's world pose (its
// position scaled), under its parent as already fitted. With restRelative
// the motion is carried relative to the two models' rest orientations, and
// the scaled rest origins must agree.
//
// The result is a motion of the target mapping with the source frames'
// ids, timecodes and tags. Failures go through the message list: matching
// failures change nothing, a failed frame stops the transfer after the
// frames already inserted. The matching costs one pass over the source
// body maps (bodyHasMotion a pass over the frames for each body asked
// about); each frame costs a pass over both body trees, a fit per target
// body.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_RETARGET_ZARETARGET_H
#define LW_RIG_RETARGET_ZARETARGET_H

#include "rig/pose/ZaBodyMapWrapper.h"
#include "rig/pose/ZaBodyPose.h"
#include "rig/retarget/ZaFrameFitting.h"
#include "toolkit/containers/ZtArray.h"

class ZaBody;
class ZaFrame;
class ZaGenericBody;
class ZaLockedMapping;
class ZaModel;
class ZaMotion;
class ZaUnlockedMapping;
class ZtCoordSystem;

/// What a retargeting needs of the target model, indexed by target body id
/// (sized to the target model's body array).
struct ZaTargetBodyTable {
  /// The source body of the target body's name; null when there is none or
  /// the target slot is empty.
  ZtDArray<ZaBody *> sourceBodies;
  /// The target mapping's body maps with its locks.
  zarig::WritableWrappers wrappers;
  /// The target model's rest world systems, filled from its root.
  ZaWorldCoordSystemTable targetRest;
};

/// Fills the table for the target model, the source model and the target
/// mapping.
void makeTargetBodyTable(ZaTargetBodyTable &table, const ZaModel &target,
                         const ZaModel &source,
                         const ZaLockedMapping &targetMapping);

/// Inserts into output the source motion retargeted onto the target model
/// and mapping. motionOnly asks only the bodies that move in the source
/// motion to be present and mapped in the target (a target leaf whose
/// source body does not move is then not fitted); warnMissing makes a
/// source body missing from the target a warning instead of an error.
/// Success: no error pushed.
void retargetMotion(ZaMotion &output, const ZaModel &sourceModel,
                    const ZaUnlockedMapping &sourceMapping,
                    const ZaMotion &sourceMotion, const ZaModel &targetModel,
                    const ZaLockedMapping &targetMapping, float scale,
                    bool restRelative, bool motionOnly, ZaFitOptions options,
                    bool warnMissing);

/// Poses the source model by the source frame and fits the target bodies
/// into out, from the target root.
void retargetFrame(float scale, ZaFrame &out, const ZaModel &sourceModel,
                   const ZaUnlockedMapping &sourceMapping,
                   const ZaFrame &sourceFrame, const ZaModel &targetModel,
                   const ZaWorldCoordSystemTable &sourceRest,
                   const ZaTargetBodyTable &table, bool restRelative,
                   ZaFitOptions options);

/// Fits the body and every body below it into out, the body's parent
/// having the world system parentWorld. A body counts as having a source
/// body only when the source body has an entry in the posed table.
void retargetBody(ZaFrame &out, const ZaWorldCoordSystemTable &sourcePosed,
                  const ZaWorldCoordSystemTable &sourceRest,
                  const ZaTargetBodyTable &table, const ZaGenericBody &body,
                  float scale, const ZtCoordSystem &parentWorld,
                  bool restRelative, ZaFitOptions options);

/// Whether a variable of the body's body map takes in some frame another
/// value than in the first frame (NaN counting as another); false without
/// a body map or without frames.
bool bodyHasMotion(int bodyId, const ZaUnlockedMapping &mapping,
                   const ZaMotion &motion);

#endif // LW_RIG_RETARGET_ZARETARGET_H
