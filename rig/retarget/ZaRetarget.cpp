//===- rig/retarget/ZaRetarget.cpp - Motion from model to model -----------===//

#include "rig/retarget/ZaRetarget.h"

#include "model/ZaBody.h"
#include "model/ZaModel.h"
#include "rig/mapping/ZaLockedMapping.h"
#include "rig/motion/ZaMotion.h"
#include "rig/retarget/ZaMotionChecks.h"
#include "rig/transform/ZaArrayAppend.h"
#include "toolkit/math/ZtRotation.h"
#include "toolkit/streams/ZtSStream.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

/// The bodies of a model by name, the lowest id for a name used twice (as
/// bodyByName finds them); a null name is the empty text.
class BodiesByName {
public:
  explicit BodiesByName(const ZaModel &model) {
    // Bodies are visited in ascending id and emplace leaves an existing entry alone, which is what
    // makes the lowest id win. Plain assignment would let the highest id win.
    for (ZaBody *body : model.bodies)
      if (body)
        byName_.emplace(body->name().cStr(), body);
  }
  ZaBody *find(const ZtStr &name) const {
    const auto found = byName_.find(name.cStr());
    return found == byName_.end() ? nullptr : found->second;
  }

private:
  // The keys are copies of the names, but the bodies are borrowed, so the model must outlive this
  // index.
  std::unordered_map<std::string, ZaBody *> byName_;
};

/// The root of a model (id 0); null when it has none.
const ZaBody *rootOf(const ZaModel &model) {
  // The slot itself may hold null, so callers test the result even for a model that has bodies.
  return model.bodies.count() > 0 ? model.bodies[0] : nullptr;
}

/// Every message pushed since the mark becomes a warning.
void warnSince(const ZtStatusMessage *mark) {
  // The list runs from the newest message back to the mark, which was the head when it was taken.
  // Older messages keep their severity; a null mark means the list was empty then, so all of it is
  // converted.
  for (ZtStatusMessage *m = ztStatus.head(); m && m != mark; m = m->next())
    m->setWarning();
}

/// The world pose the target body is to take: the source body's posed
/// world system, its position scaled, relative to the rest orientations
/// with restRelative.
ZtCoordSystem desiredWorld(const ZtCoordSystem &sourceWorld, int sourceId,
                           int targetId,
                           const ZaWorldCoordSystemTable &sourceRest,
                           const ZaTargetBodyTable &table, float scale,
                           bool restRelative) {
  ZtCoordSystem w = sourceWorld;
  // Elements 12 to 14 hold the translation. Scaling only these leaves the orientation intact: at
  // scale 0.5 a position of (10, 90, 0) becomes (5, 45, 0).
  for (int i = 12; i < 15; ++i)
    w.m[i] *= scale;
  const ZtCoordSystem *sr = sourceRest.find(sourceId);
  const ZtCoordSystem *tr = table.targetRest.find(targetId);
  // Without a rest system on both sides there is no offset to remove, so the scaled source pose is
  // used as it is.
  if (!restRelative || !sr || !tr)
    return w;
  ZtCoordSystem targetInverse, o, oInverse, d;
  invertRigid(targetInverse, *tr);
  // The offset o is the source's rest orientation times the inverse of the target's. Applying its
  // inverse to a source at rest gives the target's rest orientation. About one shared axis, with
  // the source resting at 90 degrees and the target at 0, a source posed at 120 asks the target
  // for 30.
  mulCoordSystem(o, *sr, targetInverse);
  // Clearing the translation makes o a pure rotation, so the product below turns the body but
  // keeps the scaled position of w.
  o.setTranslation(ZtPoint(0.0f, 0.0f, 0.0f));
  invertRigid(oInverse, o);
  mulCoordSystem(d, oInverse, w);
  return d;
}

/// Fits one target body; false when the walk must stop.
bool fitTargetBody(ZaFrame &out, const ZtCoordSystem &world,
                   const ZaGenericBody &body, const ZtCoordSystem &rest,
                   const ZtCoordSystem &parentWorld,
                   const ZaWritableBodyMapWrapper &wrapper,
                   ZaFitOptions options) {
  ZtCoordSystem p, pInverse, m;
  // Here p is where the body would stand in the world if its DOFs added nothing. The world pose is
  // m times p, so multiplying the wanted world pose by the inverse of p leaves the part that the
  // DOFs must supply.
  mulCoordSystem(p, rest, parentWorld);
  invertAffine(pInverse, p);
  mulCoordSystem(m, world, pInverse);
  // The mark is taken before the fit so that messages pushed by the fit are covered by warnSince
  // as well as the one pushed here.
  const ZtStatusMessage *mark = ztStatus.head();
  if (fitBodyDofsToCoordSystem(m, out, wrapper, nullptr, options))
    return true;
  ztError(ZtStr("Couldn't accurately set the position of body ") + body.name());
  // When stopping, the messages stay errors, which retargetMotion detects after the frame.
  // Otherwise they are turned into warnings, so the frame still counts as converted and the walk
  // goes on to the children.
  if (options.stopOnFailure)
    return false;
  warnSince(mark);
  return true;
}

/// The matching of the source bodies with the target's; false after the
/// error that stops it.
struct Matching {
  const ZaModel &source;
  const ZaUnlockedMapping &sourceMapping;
  const ZaMotion &motion;
  const ZaLockedMapping &targetMapping;
  const BodiesByName &targets;
  float scale;
  bool restRelative, motionOnly, warnMissing;
  float tolerance;
  // Answers of bodyHasMotion by source body id. Each may cost a scan over every frame, and
  // retargetMotion asks again after the matching.
  std::unordered_map<int, bool> moves;

  bool hasMotion(int id) {
    const auto found = moves.find(id);
    if (found != moves.end())
      return found->second;
    return moves[id] = bodyHasMotion(id, sourceMapping, motion);
  }

  // The result tells match whether to go on: a warning lets the matching continue, an error ends
  // it.
  bool missing(const ZtStr &text) {
    if (warnMissing)
      ztWarning(text);
    else
      ztError(text);
    return warnMissing;
  }

  bool sameOrigin(const ZaBody &s, const ZaBody &t) {
    ZtPoint so, to;
    bodyWorldOrigin(so, s);
    bodyWorldOrigin(to, t);
    // The source origin is scaled like the posed positions before the comparison. At scale 2, a
    // source at (0, 10, 0) and a target at (0, 20.5, 0) are 0.5 apart and pass only with a
    // tolerance of at least 0.5.
    so = ZtPoint(so.x * scale, so.y * scale, so.z * scale);
    const float dx = to.x - so.x, dy = to.y - so.y, dz = to.z - so.z;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) <= tolerance)
      return true;
    ZtOSStream text;
    text << "The source body has a global position of " << so
         << ", but the target body has a global position of " << to << "\n";
    ztError(ZtStr(text.text()));
    ztError(ZtStr("The origin of body ") + s.name() +
            " is not in the same position in the source and target models.");
    return false;
  }

  bool match(const ZaUnlockedBodyMap &bodyMap) {
    const int id = bodyMap.bodyId;
    // The id comes from the mapping and indexes the body array below, so it is checked against the
    // array's range first.
    if (id < 0 || id >= source.bodies.count()) {
      ztError("The source dof specifies a body id (%d) that doesn't exist in "
              "the source model.",
              id);
      return false;
    }
    const ZaBody *s = source.bodies[id];
    // An empty slot in the source model gives no name to look up, so its body map is accepted and
    // the matching goes on.
    if (!s)
      return true;
    const ZaBody *t = targets.find(s->name());
    const ZtStr body = ZtStr("Body ") + s->name();
    if (!t) {
      if (!motionOnly)
        return missing(body + " exists in the source " +
                       "but does not exist in the target.");
      // With motionOnly a missing target body matters only if the source body moves; the short
      // circuit also avoids reporting a body that stands still.
      return !hasMotion(id) || missing(body + " has motion in the source " +
                                       "but does not exist in the target.");
    }
    // Unlike a missing body, an unmapped one is an error whatever warnMissing says. With
    // motionOnly a body that stands still is let through, but its origin is still compared below.
    if (!targetMapping.byBodyId(t->id())) {
      if (!motionOnly) {
        ztError(body + " is mapped in the source " +
                "but is not mapped in the target.");
        return false;
      }
      if (hasMotion(id)) {
        ztError(body + " has motion in the source " +
                "but is not mapped in the target.");
        return false;
      }
    }
    return !restRelative || sameOrigin(*s, *t);
  }
};

/// The entry checks: new frames that fit the output, body maps within the
/// frames they act on.
bool framesFit(const ZaMotion &output, const ZaUnlockedMapping &sourceMapping,
               const ZaMotion &sourceMotion, const ZaModel &targetModel,
               const ZaLockedMapping &targetMapping) {
  const int width = targetMapping.numSysVars;
  if (!zarig::checkNewFrameWidth(width) ||
      !zarig::checkFrameWidth(output, width))
    return false;
  // A motion without frames has no variables to read, so its width is not held against the source
  // mapping.
  if (!sourceMotion.isEmpty() &&
      !zarig::checkSysVarsWithin(sourceMapping, sourceMotion.numSysVars))
    return false;
  // Body maps of bodies the target lacks are never used.
  return zt::forEachWhile(targetMapping.bodyMaps, [&](ZaUnlockedBodyMap *m) {
    return !targetModel.bodyById(m->bodyId) ||
           zarig::checkSysVarsWithin(*m, width);
  });
}

/// Poses the source by the frame and fits the target from its root.
void poseAndFit(float scale, ZaFrame &out, const ZaModel &sourceModel,
                const zarig::ReadOnlyWrappers &sourceWrappers,
                const ZaFrame &sourceFrame, const ZaModel &targetModel,
                const ZaWorldCoordSystemTable &sourceRest,
                const ZaTargetBodyTable &table, bool restRelative,
                ZaFitOptions options) {
  // The table is new for every frame, so no pose of an earlier frame can remain in it for a body
  // this frame does not reach.
  ZaWorldCoordSystemTable posed(sourceModel.bodies.count());
  if (const ZaBody *root = rootOf(sourceModel))
    posedWorldCoordSystems(posed, *root, sourceWrappers, sourceFrame);
  if (const ZaBody *root = rootOf(targetModel))
    retargetBody(out, posed, sourceRest, table, *root, scale,
                 coordSystemIdentity, restRelative, options);
}

zarig::ReadOnlyWrappers sourceWrappersOf(const ZaModel &model,
                                         const ZaUnlockedMapping &mapping) {
  zarig::ReadOnlyWrappers wrappers;
  // The list gets one slot per body of the model before it is filled, as the wrappers are looked
  // up by body id.
  wrappers.resize(model.bodies.count());
  fillBodyMapWrappers(wrappers, mapping);
  return wrappers;
}

} // namespace

void makeTargetBodyTable(ZaTargetBodyTable &table, const ZaModel &target,
                         const ZaModel &source,
                         const ZaLockedMapping &targetMapping) {
  const int n = target.bodies.count();
  const BodiesByName sources(source);
  table.sourceBodies.setSize(n);
  // The slots are indexed by target id but hold source bodies. Null marks a target body without a
  // namesake, which retargetBody passes through without fitting.
  for (int id = 0; id < n; ++id)
    table.sourceBodies[id] =
        target.bodies[id] ? sources.find(target.bodies[id]->name()) : nullptr;
  // Emptying the list first drops the wrappers of an earlier use; a resize alone would keep them
  // for bodies the new mapping does not drive.
  table.wrappers.setSize(0);
  table.wrappers.resize(n);
  fillBodyMapWrappers(table.wrappers, targetMapping);
  table.targetRest = ZaWorldCoordSystemTable(n);
  if (const ZaBody *root = rootOf(target))
    restWorldCoordSystems(table.targetRest, *root);
}

bool bodyHasMotion(int bodyId, const ZaUnlockedMapping &mapping,
                   const ZaMotion &motion) {
  const ZaUnlockedBodyMap *bodyMap = mapping.byBodyId(bodyId);
  if (!bodyMap || motion.isEmpty())
    return false;
  ZtDArray<int> ids;
  bodyMap->sysVarIds(ids);
  // Every frame is compared with the first, not with its neighbour, so values of 0, 0, 5, 0 count
  // as motion at the third frame.
  const ZaFrame &first = *motion.frames[0];
  auto valueOf = [](const ZaFrame &f, int id) {
    return id >= 1 && id <= f.count() ? float(f[id - 1]) : 0.0f;
  };
  for (const ZaFrame *frame : motion.frames)
    for (int id : ids) {
      const float v = valueOf(*frame, id), v0 = valueOf(first, id);
      // The comparison is exact, without a tolerance, and a NaN counts as motion even in the first
      // frame. A motion of one frame without NaN therefore has none.
      if (!(v == v0) || std::isnan(v))
        return true;
    }
  return false;
}

void retargetBody(ZaFrame &out, const ZaWorldCoordSystemTable &sourcePosed,
                  const ZaWorldCoordSystemTable &sourceRest,
                  const ZaTargetBodyTable &table, const ZaGenericBody &body,
                  float scale, const ZtCoordSystem &parentWorld,
                  bool restRelative, ZaFitOptions options) {
  // Each pending body carries its parent's world system by value, so the stack needs no access to
  // bodies already finished.
  struct Step {
    const ZaGenericBody *body;
    ZtCoordSystem parentWorld;
  };
  const int n = table.sourceBodies.count();
  // Marks the target ids already visited, so that a body reached twice is fitted once and a loop
  // in the hierarchy cannot keep the walk running.
  std::vector<char> seen(std::size_t(n), 0);
  std::vector<Step> stack(1, Step{&body, parentWorld});
  while (!stack.empty()) {
    const Step step = stack.back();
    stack.pop_back();
    const int id = step.body->id();
    // The range test must come first, because the id indexes seen here and the tables below.
    if (id < 0 || id >= n || seen[std::size_t(id)])
      continue;
    seen[std::size_t(id)] = 1;
    ZtCoordSystem rest, motion;
    step.body->getTransform(rest);
    const ZaWritableBodyMapWrapper *w = zarig::wrapperOf(table.wrappers, id);
    const ZaBody *sb = table.sourceBodies[id];
    const ZtCoordSystem *posed = sb ? sourcePosed.find(sb->id()) : nullptr;
    // A body without a posed source or without a wrapper is not fitted, but its system is still
    // computed below so that its children get the right parent.
    if (posed && w) {
      const ZtCoordSystem world = desiredWorld(*posed, sb->id(), id, sourceRest,
                                               table, scale, restRelative);
      if (!fitTargetBody(out, world, *step.body, rest, step.parentWorld, *w,
                         options))
        return;
    }
    Step child{nullptr, {}};
    motion.setScalar(1.0f);
    // The DOFs are read back from out after the fit, so children build on the pose the body
    // reached, not on the one wanted. A child can then make up for what its parent missed. This is
    // why parents must be handled before their children.
    if (w)
      bodyMapCoordSystem(motion, out, *w->bodyMap);
    // Own motion, then rest transform, then parent: the same order by which fitTargetBody splits a
    // world pose.
    mulCoordSystem(child.parentWorld, motion, rest);
    mulCoordSystem(child.parentWorld, child.parentWorld, step.parentWorld);
    // Children are pushed last to first so that child 0 is popped first. The assignment inside the
    // condition skips null children.
    for (int c = step.body->childCount() - 1; c >= 0; --c)
      if ((child.body = step.body->child(c)))
        stack.push_back(child);
  }
}

void retargetFrame(float scale, ZaFrame &out, const ZaModel &sourceModel,
                   const ZaUnlockedMapping &sourceMapping,
                   const ZaFrame &sourceFrame, const ZaModel &targetModel,
                   const ZaWorldCoordSystemTable &sourceRest,
                   const ZaTargetBodyTable &table, bool restRelative,
                   ZaFitOptions options) {
  // The source wrappers are built anew on each call; for many frames retargetMotion builds them
  // once and calls poseAndFit directly.
  poseAndFit(scale, out, sourceModel,
             sourceWrappersOf(sourceModel, sourceMapping), sourceFrame,
             targetModel, sourceRest, table, restRelative, options);
}

void retargetMotion(ZaMotion &output, const ZaModel &sourceModel,
                    const ZaUnlockedMapping &sourceMapping,
                    const ZaMotion &sourceMotion, const ZaModel &targetModel,
                    const ZaLockedMapping &targetMapping, float scale,
                    bool restRelative, bool motionOnly, ZaFitOptions options,
                    bool warnMissing) {
  // Errors are counted from here, so ones pushed before the call do not stop the conversion.
  const ZtStatusMark mark;
  if (!framesFit(output, sourceMapping, sourceMotion, targetModel,
                 targetMapping))
    return;
  const BodiesByName targets(targetModel);
  Matching matching{sourceModel,
                    sourceMapping,
                    sourceMotion,
                    targetMapping,
                    targets,
                    scale,
                    restRelative,
                    motionOnly,
                    warnMissing,
                    options.translationTolerance,
                    {}};
  // The result is not needed: a body map that stops the matching has pushed an error, which the
  // mark finds below. Missing bodies reported as warnings do not count there.
  zt::forEachWhile(sourceMapping.bodyMaps, [&](ZaUnlockedBodyMap *bodyMap) {
    return matching.match(*bodyMap);
  });
  if (mark.errorSince())
    return;

  ZaWorldCoordSystemTable sourceRest(sourceModel.bodies.count());
  if (const ZaBody *root = rootOf(sourceModel))
    restWorldCoordSystems(sourceRest, *root);
  ZaTargetBodyTable table;
  makeTargetBodyTable(table, targetModel, sourceModel, targetMapping);
  // With motionOnly, a target body without children whose source stands still loses its wrapper,
  // so retargetBody leaves its variables alone. Bodies with children keep theirs, because their
  // pose carries down to the bodies below.
  if (motionOnly)
    for (int id = 0; id < table.wrappers.count(); ++id) {
      const ZaBody *target = targetModel.bodies[id];
      const ZaBody *source = table.sourceBodies[id];
      if (!table.wrappers[id].isEmpty() && target &&
          target->childCount() == 0 && source &&
          !matching.hasMotion(source->id()))
        table.wrappers[id] = ZtWrapperPtr<ZaWritableBodyMapWrapper>();
    }

  const zarig::ReadOnlyWrappers sourceWrappers =
      sourceWrappersOf(sourceModel, sourceMapping);
  for (const ZaFrame *frame : sourceMotion.frames) {
    ZaFrame out(frame->frameId, targetMapping.numSysVars);
    // A mark per frame separates an error of this frame from earlier messages; fits that were only
    // turned into warnings do not trip it.
    const ZtStatusMark frameMark;
    poseAndFit(scale, out, sourceModel, sourceWrappers, *frame, targetModel,
               sourceRest, table, restRelative, options);
    // The frame is inserted only after this test. On an error, frames converted before it stay in
    // the output, while this one and the rest are not added.
    if (frameMark.errorSince()) {
      ztError("Could not convert frame %d", frame->frameId);
      return;
    }
    out.masterTimecode = frame->masterTimecode;
    out.masterFraction = frame->masterFraction;
    out.setTags(frame->tags);
    output.insertFrame(out);
  }
}
