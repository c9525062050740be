//===- rig/retarget/ZaTransition.cpp - Transitions between frames ---------===//

#include "rig/retarget/ZaCharacter.h"

#include "rig/mapping/ZaUnlockedMapping.h"
#include "rig/motion/ZaMotion.h"
#include "rig/retarget/ZaFrameFitting.h"
#include "rig/retarget/ZaMotionChecks.h"
#include "toolkit/text/ZtStatus.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace {

/// The samples of the easing curve.
constexpr int kCurveSamples = 100;
/// The most frames a transition makes.
constexpr double kMostFrames = 10000000.0;
/// The largest frame id a transition takes: source positions are floats,
/// exact for whole numbers up to 2^24.
constexpr int kLargestId = 1 << 24;

/// trunc(float(b - a) / ((vs + ve) * 0.5) + 1.5), the division in float
/// and the addition in double.
double frameCountOf(int a, int b, float vs, float ve) {
  const float span = float(std::int64_t(b) - a);
  return std::trunc(double(span / ((vs + ve) * 0.5f)) + 1.5);
}

/// Whether every id from a to b has a frame.
bool hasEveryFrame(const ZaMotion &motion, int a, int b, int *missing) {
  std::int64_t next = a;
  for (int i = motion.lowerBound(a);
       i < motion.frameCount() && motion.frames[i]->frameId <= b; ++i)
    if (motion.frames[i]->frameId == next)
      ++next;
  *missing = int(next);
  return next > b;
}

/// The last id the transition gives: the later frames follow the new id of
/// frame b (c >= 2) or of the first frame after b.
std::int64_t lastNewId(const ZaMotion &motion, int a, int b, double c) {
  const ZaFrame &last = *motion.frames[motion.frameCount() - 1];
  if (c >= 2)
    return std::int64_t(a) + std::int64_t(c) - 1 + (last.frameId - b);
  const int after = motion.idAfter(b, 1);
  return after < 0 ? std::int64_t(a) + std::int64_t(c)
                   : std::int64_t(a) + std::int64_t(c) + (last.frameId - after);
}

/// The refusals every transition builder makes; false after the error.
bool checkTransition(const ZaCharacter &character, int a, int b, double c,
                     const ZaMotion &result) {
  int missing = 0;
  if (!character.motion || !character.mapping)
    ztError("The character has no motion or no mapping.");
  else if (a >= b)
    ztError("A transition needs a first frame id below the last, not %d and "
            "%d.",
            a, b);
  else if (b > kLargestId)
    ztError("A transition takes frame ids up to %d, not %d.", kLargestId, b);
  else if (!result.isEmpty())
    ztError("The result of a transition must start empty.");
  else if (!(c >= 0.0 && c <= kMostFrames))
    ztError("A transition of %g frames is outside 0 to %.0f.", c, kMostFrames);
  else if (!hasEveryFrame(*character.motion, a, b, &missing))
    ztError("The motion has no frame %d for the transition.", missing);
  else if (lastNewId(*character.motion, a, b, c) > INT_MAX)
    ztError("The transition would give frame ids beyond %d.", INT_MAX);
  else
    return zarig::checkSysVarsWithin(*character.mapping,
                                     character.motion->numSysVars);
  return false;
}

/// The position of the first frame whose id is greater than id.
int positionAfter(const ZaMotion &motion, int id) {
  int i = motion.lowerBound(id);
  while (i < motion.frameCount() && motion.frames[i]->frameId == id)
    ++i;
  return i;
}

/// Appends copies of the frames from position from on, the first taking
/// the id firstId and the others their distance from it.
void appendRenumbered(ZaMotion &result, const ZaMotion &motion, int from,
                      std::int64_t firstId) {
  if (from >= motion.frameCount())
    return;
  const int base = motion.frames[from]->frameId;
  for (int i = from; i < motion.frameCount(); ++i) {
    ZaFrame &copy = *result.appendFrame(*motion.frames[i]);
    copy.frameId = int(firstId + (std::int64_t(copy.frameId) - base));
  }
}

/// The frame at the whole part of the position a + (b - a) * curve(x) (x
/// without a curve), which *pos receives; null when the position is not a
/// number, lies beyond the int range or names no frame.
const ZaFrame *frameAtPosition(const ZaMotion &motion, int a, int b,
                               const ZtInterpCurve *curve, float x,
                               float *pos) {
  if (curve)
    curve->value(x, x);
  *pos = float(a) + float(std::int64_t(b) - a) * x;
  if (!(*pos >= float(INT_MIN) && *pos < 2147483648.0f))
    return nullptr;
  return motion.findFrame(int(std::trunc(*pos)));
}

/// Whether the curve takes each of the c - 2 in-between frames of a
/// transition from a to b to a frame of the motion; false after the error.
bool checkCurvePositions(const ZaMotion &motion, int a, int b, int c,
                         const ZtInterpCurve &curve) {
  for (int i = 1; i <= c - 2; ++i) {
    float pos = 0;
    if (!frameAtPosition(motion, a, b, &curve, float(i) / float(c - 1), &pos)) {
      ztError("The curve of the transition leads frame %d to the position "
              "%g, where the motion has no frame.",
              a + i, double(pos));
      return false;
    }
  }
  return true;
}

} // namespace

int transitionFrameCount(int a, int b, float vs, float ve) {
  const double c = frameCountOf(a, b, vs, ve);
  if (std::isnan(c))
    return -1;
  return c < INT_MIN ? INT_MIN : c > INT_MAX ? INT_MAX : int(c);
}

void transitionFrame(ZaFrame &out, const ZaMotion &motion,
                     const ZaUnlockedMapping &mapping, int a, int b,
                     const ZtInterpCurve *curve, float x) {
  float pos = 0;
  const ZaFrame *frame = frameAtPosition(motion, a, b, curve, x, &pos);
  if (!frame)
    return;
  const int d = frame->frameId;
  out = *frame;
  const float fraction = pos - float(d);
  const ZaFrame *next = d < INT_MAX ? motion.findFrame(d + 1) : nullptr;
  if (fraction > 0.0f && next)
    interpolateFrames(out, *frame, *next, mapping, false, fraction);
}

int copyFramesUpTo(ZaMotion &destination, const ZaMotion &source, int a,
                   int b) {
  int i = source.lowerBound(a);
  if (i >= source.frameCount())
    return -1;
  // Only ids that have a frame are met: the walk starts at a frame.
  a = source.frames[i]->frameId;
  while (a <= b) {
    destination.appendFrame(*source.frames[i]);
    while (i < source.frameCount() && source.frames[i]->frameId == a)
      ++i;
    if (i >= source.frameCount())
      return -1;
    a = source.frames[i]->frameId;
  }
  return a;
}

bool ZaCharacter::makeTransition(int a, int b, ZaMotion &result,
                                 ZaTransitionCallback callback, void *argument,
                                 float vs, float ve) {
  const float sum = vs + ve;
  if (!(sum > 0.0f) || !std::isfinite(sum)) {
    ztError("The speeds of a transition must add up to a positive finite "
            "number.");
    ztError("Unable to make the transition.");
    return false;
  }
  const double c = frameCountOf(a, b, vs, ve);
  if (!checkTransition(*this, a, b, c, result)) {
    ztError("Unable to make the transition.");
    return false;
  }
  return makeTransitionFrames(a, b, int(c), result, callback, vs, ve, argument);
}

bool ZaCharacter::makeTransitionFrames(int a, int b, int c, ZaMotion &result,
                                       ZaTransitionCallback callback, float vs,
                                       float ve, void *argument) {
  if (c < 2)
    return buildTransition(a, b, c, result, nullptr, callback, argument);
  ZtInterpFloatArrayCurve curve;
  curve.samples.setSize(kCurveSamples);
  const float d = float(b) - float(a), f = float(c) - 1.0f;
  curve.samples[0] = 1.0f;
  curve.samples[kCurveSamples - 1] = 0.0f;
  for (int i = 1; i < kCurveSamples - 1; ++i) {
    const float t = float(i) * f / float(kCurveSamples - 1);
    float p = ((((-2.0f * d / f + vs + ve) / f) * t +
                (3.0f * d / f - 2.0f * vs - ve)) *
                   t / f +
               vs) *
              t;
    if (!(p >= 0.0f))
      p = 0.0f;
    else if (p > d)
      p = d;
    curve.samples[i] = 1.0f - p / d;
  }
  return buildTransition(a, b, c, result, &curve, callback, argument);
}

bool ZaCharacter::buildTransition(int a, int b, int c, ZaMotion &result,
                                  const ZtInterpCurve *curve,
                                  ZaTransitionCallback callback,
                                  void *argument) {
  if (!checkTransition(*this, a, b, c, result) ||
      (curve && !checkCurvePositions(*motion, a, b, c, *curve))) {
    ztError("Unable to make the transition.");
    return false;
  }
  const ZaMotion &m = *motion;
  const int first = m.frames[0]->frameId;
  if (c >= 2) {
    copyFramesUpTo(result, m, first, a);
    ZaFrame frame;
    for (int i = 1; i <= c - 2; ++i) {
      const int id = a + i;
      if (callback && !callback(*this, result, argument, id))
        return false;
      transitionFrame(frame, m, *mapping, a, b, curve, float(i) / float(c - 1));
      frame.frameId = id;
      result.appendFrame(frame);
    }
    appendRenumbered(result, m, m.lowerBound(b), std::int64_t(a) + c - 1);
    return true;
  }
  if (a > first)
    copyFramesUpTo(result, m, first, a - 1);
  if (c == 1) {
    ZaFrame frame;
    transitionFrame(frame, m, *mapping, a, b, nullptr, 0.5f);
    frame.frameId = a;
    result.appendFrame(frame);
  }
  appendRenumbered(result, m, positionAfter(m, b), std::int64_t(a) + c);
  return true;
}
