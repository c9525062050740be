// The messages of every motion operation, in one table: each case runs an
// operation on a small character, states the message list it must leave
// (newest first, "E: " errors, "W: " warnings) and whether its output is
// as it should be afterwards (unchanged after a refusal).

#include "rig/retarget/ZaBodyMotionChange.h"
#include "rig/retarget/ZaCharacter.h"
#include "rig/retarget/ZaFrameFitting.h"
#include "rig/retarget/ZaKeyFrameSpline.h"
#include "rig/retarget/ZaMotionConversion.h"
#include "rig/retarget/ZaRetarget.h"

#include "model/ZaBody.h"

#include "rig/retarget/RetargetTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>

namespace {

using namespace retarget;

/// Bodies 1 to 3 (1 with the children 2 and 3), six DOFs each, and a
/// smooth motion of four frames.
struct Character {
  ZaModel model;
  // The constructor replaces this default, so the mapping covers the same number of bodies as the
  // model and the motion do.
  std::unique_ptr<ZaLockedMapping> mapping = sixDofMapping(3);
  ZaMotion motion;
  // The width of 6 * bodies gives each mapped variable a place in the frames: three bodies use
  // variables 1 to 18, with body 2 on 7 to 12. Several expected messages quote these numbers, so
  // changing the layout changes them too.
  Character(int bodies = 3) {
    chainModel(model, bodies);
    mapping = sixDofMapping(bodies);
    smoothMotion(motion, 6 * bodies, 4);
  }
  // The id must exist in the model, because the lookup result is dereferenced unchecked.
  const ZaBody &body(int id) const { return *model.bodyById(id); }
};

//===--- Runs of each operation, answering whether the output is right ----===//

bool convertRefused(const ZaLockedMapping &source,
                    const ZaLockedMapping &destination) {
  // The output already holds one frame of the destination's width. A refusal therefore comes from
  // the mappings or the source frames, not from a width clash, and the comparison with the copy
  // shows that nothing was appended or altered.
  Character c;
  ZaMotion out;
  out.appendFrame(ZaFrame(1, destination.numSysVars));
  const ZaMotion before = out;
  convertMotionByMapping(out, c.motion, source, destination);
  return out == before;
}

bool resampleRefused(float a, float b) {
  Character c;
  ZaMotion out;
  resampleMotion(out, c.motion, a, b);
  return out.isEmpty();
}

// The six variables of body 1 start at firstVar, so 14 spreads them over 14 to 19, one past the 18
// that the frames hold.
bool fillRefused(std::vector<int> keys, int firstVar = 1) {
  Character c;
  auto mapping = mappingOf({sixDofRecord(1, firstVar)});
  const ZaMotion before = c.motion;
  // The motion is filled in place, which is why the comparison needs a copy taken before the call.
  fillBodyMotionBetweenKeys(c.motion, arrayOf<int>(keys),
                            {mapping->byBodyId(1), nullptr});
  return c.motion == before;
}

/// Retargets the three-body character onto a target; with frames, whether
/// the output has all four frames, else whether it stayed empty.
bool retarget(const ZaModel &target, const ZaLockedMapping &targetMapping,
              bool frames, ZaFitOptions options = {}, bool motionOnly = false,
              bool warnMissing = false, bool restRelative = false,
              const ZaUnlockedMapping *sourceMapping = nullptr) {
  // A null sourceMapping stands for the character's own mapping of three bodies. Cases pass
  // another one to narrow the source to body 1 or to name a body that the model lacks.
  Character c;
  ZaMotion out;
  // Both arms of the conditional are lvalues and the locked mapping converts to its base by
  // reference, so neither mapping is copied or sliced.
  retargetMotion(out, c.model, sourceMapping ? *sourceMapping : *c.mapping,
                 c.motion, target, targetMapping, 1, restRelative, motionOnly,
                 options, warnMissing);
  return frames ? out.frameCount() == 4 : out.isEmpty();
}

// With stop, an unreachable pose is reported as errors and ends the operation. Without it, the
// same findings become warnings and the remaining frames are still made.
ZaFitOptions verifying(bool stop) {
  ZaFitOptions options;
  options.verify = true;
  options.stopOnFailure = stop;
  return options;
}

/// Changes body 2's motion (descendants with recurse) by body 1's.
bool changeRefused(const ZaLockedMapping &destination,
                   const std::vector<int> *dofs, bool recurse,
                   int destinationWidth = 18, const ZaMotion *base = nullptr) {
  // The character's motion is the source and a separate motion of destinationWidth variables is
  // the destination. A width of 8 is too narrow for body 2, whose variables reach 12.
  Character c;
  ZaMotion out;
  smoothMotion(out, destinationWidth, 4);
  const ZaMotion before = out;
  // A null dofs must reach the operation as a null pointer, not as an empty list, so the list is
  // built in either case but its address is passed just when dofs is given. It is a named local
  // because the call takes a pointer to it.
  const ZtArray<int> list = arrayOf<int>(dofs ? *dofs : std::vector<int>());
  changeBodyMotion(c.body(2), destination, out, c.body(1), *c.mapping, c.motion,
                   1, 4, 1, recurse, base, 1, dofs ? &list : nullptr);
  return out == before;
}

/// makeTransitionFrames with that many frames; makeTransition (by the
/// speeds) for kBySpeeds.
constexpr int kBySpeeds = INT_MIN;

// The frame count is either given or follows from the speeds: going from frame 1 to 4 with both
// speeds at 1e-7 asks for 3 / 1e-7 = 3e+07 frames, which is over the limit. kBySpeeds is INT_MIN
// so that -1 stays free for the negative count case.
bool transitionRefused(int a, int b, int frames, float vs = 1, float ve = 1,
                       bool filled = false) {
  Character c;
  ZaCharacter character;
  // The character gets raw pointers into c, so c has to be declared first and outlive it.
  character.mapping = c.mapping.get();
  character.motion = &c.motion;
  ZaMotion result;
  if (filled)
    result.appendFrame(ZaFrame(1, 18));
  // The copy is taken after the optional frame is added, so a result that was filled beforehand
  // must also come back as it was.
  const ZaMotion before = result;
  const bool made =
      frames == kBySpeeds
          ? character.makeTransition(a, b, result, nullptr, nullptr, vs, ve)
          : character.makeTransitionFrames(a, b, frames, result, nullptr, vs,
                                           ve, nullptr);
  // Both halves matter: the call has to report failure, and it must not leave a partial transition
  // behind.
  return !made && result == before;
}

/// A model of body 1 alone (named body1), at the given rest origin.
void oneBody(ZaModel &model, float y) {
  // The source character's body 1 rests at (0.25, 2, 0.1). A y of 2 therefore gives matching rest
  // origins, and a y of 3 sets them one unit apart.
  buildModel(model, translation(0, 0, 0),
             {{1, 0, translation(0.25f, y, 0.1f)}});
}

// The text in what names the case in a failure trace, run does the work and answers whether the
// output is right, and messages is compared whole, including order and severity.
struct Case {
  const char *what;
  std::function<bool()> run;
  std::vector<std::string> messages;
};

// The general message of an operation is reported after the specific cause, so it stands first in
// the newest-first lists. These strings must be defined above kCases, which copies them during
// static initialization in order of definition.
const std::string kConvert = "E: Unable to convert motion.";
const std::string kIncompatible = "E: Body mappings are incompatible.";
const std::string kResample = "E: Unable to resample motion.";
const std::string kSpacing =
    "E: The frame spacings of a resampling must be positive and finite.";
const std::string kFill = "E: Unable to fill the motion between key frames.";
const std::string kChange =
    "E: Unable to change the motion of body 'body2' and descendants.";
const std::string kTransition = "E: Unable to make the transition.";
// DOF lists count from zero, so 3 is the x rotation, which has code 4 in the body map records.
const std::vector<int> kRx = {3};

// The lambdas capture nothing and build their objects when run, so cases share no state except the
// global status log.
const Case kCases[] = {
    // Fitting with the checks: a body with a Z rotation and an X
    // translation only, asked for a rotation about X and a move along Y.
    {"fit: rotation and translation out of reach",
     [] {
       // The variables are listed by DOF code (tx, ty, tz, rx, ry, rz), and 0 means none. Here tx
       // has variable 1 and rz variable 6, so the x of 1 is reached while the y of 2 and the x
       // rotation of 0.5 are missed entirely.
       auto bodyMap = sixDofs(1, "1 2 3 6 5 4", {1, 0, 0, 0, 0, 6});
       const ZtCoordSystem c = eulerSystem(0.5f, 0, 0, ZtPoint(1, 2, 0));
       ZaFrame frame(1, 6);
       return !fitBodyDofsToCoordSystem(c, frame, {bodyMap.get(), nullptr},
                                        nullptr, verifying(true));
     },
     {"E: Desired translation: 1,2,0\nActual translation: 1,0,0",
      "E: Translation would be off by 2 inches.",
      "E: Rotation would be off by 0.5 radians.\n",
      "E: Desired angles = 0.5,-0,0\nModified angles = 0,0,0\n"}},

    // Converting and resampling.
    {"convert: no source body map",
     [] { return convertRefused(*sixDofMapping(2), *sixDofMapping(3)); },
     {kConvert, kIncompatible, "E: Could not find mapping for body id 3."}},
    {"convert: locked source translation",
     [] {
       // Variable 7 is the x translation of body 2, so body 1 still matches and body 2 is the one
       // named.
       return convertRefused(*sixDofMapping(3, lockSet(true, {7})),
                             *sixDofMapping(3));
     },
     {kConvert, kIncompatible, "E: The body maps for body 2 do not match."}},
    {"convert: rotation facing translation",
     [] {
       // Both sides map the same six DOFs of body 2, but the source lists its rotations before its
       // translations. The order alone is enough for a mismatch.
       return convertRefused(
           *mappingOf({sixDofRecord(1, 1), "2 6 5 4 1 2 3 7 8 9 10 11 12"}),
           *sixDofMapping(2));
     },
     {kConvert, kIncompatible, "E: The body maps for body 2 do not match."}},
    {"convert: source beyond the frames",
     [] {
       return convertRefused(*mappingOf({sixDofRecord(1, 14)}),
                             *sixDofMapping(1));
     },
     {kConvert, "E: Body 1 is driven by system variable 19, but the frames "
                "hold 18 variables."}},
    {"convert: frames of another width",
     [] {
       // This case calls the operation directly because convertRefused always prepares an output
       // of the matching width.
       Character c;
       ZaMotion out;
       out.appendFrame(frameOf({1, 2}));
       convertMotionByMapping(out, c.motion, *c.mapping, *c.mapping);
       return out.frameCount() == 1;
     },
     {kConvert, "E: Frames of 18 system variables cannot join a motion of 2 "
                "variables."}},
    {"resample: zero spacing",
     [] { return resampleRefused(0, 1); },
     {kResample, kSpacing}},
    {"resample: negative spacing",
     [] { return resampleRefused(1, -1); },
     {kResample, kSpacing}},
    {"resample: NaN",
     [] { return resampleRefused(std::nanf(""), 1); },
     {kResample, kSpacing}},
    {"resample: infinite",
     [] { return resampleRefused(1, std::numeric_limits<float>::infinity()); },
     {kResample, kSpacing}},
    // 10,000,001 * 3e-7 + 0.5 rounds down to 3: an id past the limit.
    {"resample: ids past the limit",
     [] { return resampleRefused(1, 3e-7f); },
     {kResample, "E: Resampling would make frame ids beyond 10000000."}},

    // Filling between keys.
    {"fill: no keys",
     [] { return fillRefused({}); },
     {kFill, "E: No key frames are given."}},
    {"fill: repeated key",
     [] {
       // Equal neighbours are refused as well as descending ones, since the order must be strict.
       return fillRefused({1, 3, 3});
     },
     {kFill, "E: The key frame ids are not in strictly ascending order."}},
    {"fill: descending keys",
     [] {
       return fillRefused({3, 1});
     },
     {kFill, "E: The key frame ids are not in strictly ascending order."}},
    {"fill: key without frame",
     [] {
       // The motion has frames 1 to 4, so key 5 is in order but has no frame.
       return fillRefused({1, 5});
     },
     {kFill, "E: The motion has no key frame 5."}},
    {"fill: body beyond the frames",
     [] {
       // Keys 1 and 4 are valid, which leaves the variable range as the one reason to refuse.
       return fillRefused({1, 4}, 14);
     },
     {kFill, "E: Body 1 is driven by system variable 19, but the frames hold "
             "18 variables."}},

    // Retargeting.
    {"retarget: source body id beyond the model",
     [] {
       // Body 9 uses variables 7 to 12, which lie within the frames, so the unknown body id is
       // what gets reported.
       Character c;
       auto source = mappingOf({sixDofRecord(1, 1), sixDofRecord(9, 7)});
       return retarget(c.model, *c.mapping, false, {}, false, false, false,
                       source.get());
     },
     {"E: The source dof specifies a body id (9) that doesn't exist in the "
      "source model."}},
    {"retarget: body missing in the target",
     [] {
       Character two(2);
       return retarget(two.model, *two.mapping, false);
     },
     {"E: Body body3 exists in the source but does not exist in the "
      "target."}},
    {"retarget: missing body as a warning",
     [] {
       // This is the same pair of models as in the case before, but with warnMissing the missing
       // body becomes a warning and all four frames are made.
       Character two(2);
       return retarget(two.model, *two.mapping, true, {}, false, true);
     },
     {"W: Body body3 exists in the source but does not exist in the "
      "target."}},
    {"retarget: moving body missing, motion only",
     [] {
       // With motionOnly, the message speaks of motion, because a missing body matters here when
       // it moves in the source.
       Character two(2);
       return retarget(two.model, *two.mapping, false, {}, true);
     },
     {"E: Body body3 has motion in the source but does not exist in the "
      "target."}},
    {"retarget: body not mapped in the target",
     [] {
       // The target model does have body 3. Only its mapping stops at body 2, which is reported
       // differently from a missing body.
       Character c;
       return retarget(c.model, *sixDofMapping(2), false);
     },
     {"E: Body body3 is mapped in the source but is not mapped in the "
      "target."}},
    {"retarget: moving body not mapped, motion only",
     [] {
       Character c;
       return retarget(c.model, *sixDofMapping(2), false, {}, true);
     },
     {"E: Body body3 has motion in the source but is not mapped in the "
      "target."}},
    {"retarget: rest origins apart",
     [] {
       ZaModel target;
       oneBody(target, 3);
       // Mapping body 1 alone keeps bodies 2 and 3, which the target lacks, from being reported
       // before the rest origins are compared.
       auto source = sixDofMapping(1);
       return retarget(target, *source, false, {}, false, false, true,
                       source.get());
     },
     {"E: The origin of body body1 is not in the same position in the source "
      "and target models.",
      "E: The source body has a global position of [ 0.25  2  0.1 ], but the "
      "target body has a global position of [ 0.25  3  0.1 ]\n"}},
    {"retarget: unreachable pose stops the frames",
     [] {
       ZaModel target;
       oneBody(target, 2);
       // The zeros leave the target without x and y rotations. The reported error is the angle of
       // those two lost turns combined, not their sum: 2 * acos(cos(0.669519 / 2) * cos(0.229982 /
       // 2)) is about 0.7065.
       auto rzOnly = mappingOf({"1 1 2 3 6 5 4 1 2 3 0 0 6"});
       // The temporary mapping lives until the end of the full expression, so the pointer stays
       // valid throughout the call.
       return retarget(target, *rzOnly, false, verifying(true), false, false,
                       false, sixDofMapping(1).get());
     },
     {"E: Could not convert frame 1",
      "E: Couldn't accurately set the position of body body1",
      "E: Rotation would be off by 0.706509 radians.\n",
      "E: Desired angles = 0.669519,0.229982,-0.317719\n"
      "Modified angles = 0,0,-0.317719\n"}},
    {"retarget: unreachable pose warned, frames go on",
     [] {
       ZaModel target;
       oneBody(target, 2);
       auto rzOnly = mappingOf({"1 1 2 3 6 5 4 1 2 3 0 0 6"});
       Character one(1);
       // Frames 2 to 4 are zeroed because a pose without x and y rotation can be reached by this
       // target. Only frame 1 then warns, and the list holds a single set of messages.
       one.motion.frames[1]->fill(0);
       one.motion.frames[2]->fill(0);
       one.motion.frames[3]->fill(0);
       ZaMotion out;
       retargetMotion(out, one.model, *one.mapping, one.motion, target, *rzOnly,
                      1, false, false, verifying(false), false);
       return out.frameCount() == 4;
     },
     {"W: Couldn't accurately set the position of body body1",
      "W: Rotation would be off by 0.706509 radians.\n",
      "W: Desired angles = 0.669519,0.229982,-0.317719\n"
      "Modified angles = 0,0,-0.317719\n"}},

    // Changing a body's motion (body 2 has no children, body 1 two).
    {"change: child counts",
     [] { return changeRefused(*sixDofMapping(3), nullptr, true); },
     {kChange, "E: The number of children (2) of body body1 does not match "
               "the number of children (0) of body body2."}},
    {"change: destination lacks the x rotation",
     [] {
       // The 0 in the fourth variable place takes the x rotation from body 2. The child counts
       // differ in this call too, so the expected message also fixes that the transformations are
       // checked before the children.
       auto m = mappingOf({sixDofRecord(1, 1), "2 1 2 3 6 5 4 7 8 9 0 11 12",
                           sixDofRecord(3, 13)});
       return changeRefused(*m, &kRx, true);
     },
     {kChange, "E: The destination body 'body2' does not have an x "
               "rotation."}},
    {"change: destination x rotation locked",
     [] {
       // Variable 10 is the x rotation of body 2. A locked rotation is reported as a mismatch of
       // the transformation order, not as a missing rotation.
       auto m = sixDofMapping(3, lockSet(true, {10}));
       return changeRefused(*m, &kRx, true);
     },
     {kChange, "E: The transformation order for the source body 'body1' and "
               "the destination body 'body2' do not match."}},
    {"change: destination without transformations",
     [] {
       // Body 2 has no body map at all here, which has a message of its own.
       auto m = mappingOf({sixDofRecord(1, 1), sixDofRecord(3, 13)});
       return changeRefused(*m, &kRx, true);
     },
     {kChange, "E: Destination body 'body2' has no transformations, but the "
               "source body 'body1' does."}},
    {"change: different numbers of children",
     [] { return changeRefused(*sixDofMapping(3), &kRx, true); },
     {kChange, "E: Source body 'body1' and destination body 'body2' have a "
               "different number of children."}},
    {"change: base motion without a frame",
     [] {
       // The base has frames 1 and 2, so frame 3 is the first one missing. Without recurse the
       // general message does not mention descendants, so kChange does not fit here.
       ZaMotion base;
       smoothMotion(base, 18, 2);
       return changeRefused(*sixDofMapping(3), nullptr, false, 18, &base);
     },
     {"E: Unable to change the motion of body 'body2'.",
      "E: The base motion has no frame 3."}},
    {"change: destination beyond its frames",
     [] { return changeRefused(*sixDofMapping(3), nullptr, false, 8); },
     {"E: Unable to change the motion of body 'body2'.",
      "E: Body 2 is driven by system variable 12, but the frames hold 8 "
      "variables."}},

    // Transitions.
    {"transition: a not below b",
     [] { return transitionRefused(3, 3, 2); },
     {kTransition, "E: A transition needs a first frame id below the last, "
                   "not 3 and 3."}},
    {"transition: result not empty",
     [] { return transitionRefused(1, 3, 2, 1, 1, true); },
     {kTransition, "E: The result of a transition must start empty."}},
    {"transition: frame missing",
     [] { return transitionRefused(2, 6, 2); },
     {kTransition, "E: The motion has no frame 5 for the transition."}},
    {"transition: too many frames",
     [] { return transitionRefused(1, 4, 10000001); },
     {kTransition, "E: A transition of 1e+07 frames is outside 0 to "
                   "10000000."}},
    {"transition: negative count",
     [] { return transitionRefused(1, 4, -1); },
     {kTransition, "E: A transition of -1 frames is outside 0 to 10000000."}},
    {"transition: speeds",
     [] { return transitionRefused(1, 4, kBySpeeds, 1, -1); },
     {kTransition, "E: The speeds of a transition must add up to a positive "
                   "finite number."}},
    {"transition: curve past the frames",
     [] {
       // transitionRefused passes no curve, so this case calls buildTransition itself. Frames 1 to
       // 3 exist, and it is the curve that leads to position 11, beyond the last frame, 4.
       Character c;
       ZaCharacter character;
       character.mapping = c.mapping.get();
       character.motion = &c.motion;
       const ZtInterpFloatArrayCurve curve(arrayOf<float>({-4, -4}));
       ZaMotion result;
       return !character.buildTransition(1, 3, 3, result, &curve, nullptr,
                                         nullptr) &&
              result.isEmpty();
     },
     {kTransition, "E: The curve of the transition leads frame 2 to the "
                   "position 11, where the motion has no frame."}},
    {"transition: slow speeds",
     [] { return transitionRefused(1, 4, kBySpeeds, 1e-7f, 1e-7f); },
     {kTransition, "E: A transition of 3e+07 frames is outside 0 to "
                   "10000000."}},
};

TEST(MotionOperationMessages, EveryCase) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.what);
    // The status log is global, so messages left by an earlier case would otherwise be counted in
    // this one.
    ztStatus.clear();
    // The operation must run before the log is read. Both checks are non-fatal, so one failing
    // case does not hide the results of those after it.
    EXPECT_TRUE(c.run());
    EXPECT_EQ(statusLines(), c.messages);
  }
  // Clearing once more keeps the last case's errors from reaching whichever test runs next.
  ztStatus.clear();
}

} // namespace
