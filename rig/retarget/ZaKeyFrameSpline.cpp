//===- rig/retarget/ZaKeyFrameSpline.cpp - Filling between keys -----------===//

#include "rig/retarget/ZaKeyFrameSpline.h"

#include "rig/mapping/ZaUnlockedBodyMap.h"
#include "rig/motion/ZaMotion.h"
#include "rig/pose/ZaBodyPose.h"
#include "rig/retarget/ZaBodyDofs.h"
#include "rig/retarget/ZaFrameFitting.h"
#include "rig/retarget/ZaMotionChecks.h"
#include "toolkit/math/ZtInterpolation.h"
#include "toolkit/text/ZtStatus.h"

#include <algorithm>
#include <cstdint>

namespace {

/// The first of the four knots whose segment holds x (n >= 4): the first
/// segment up to k2, the last from k(n-3) on, otherwise the segment around
/// the interval [k(j-1), k(j)) that holds x, so that at an inner knot the
/// later interval's segment is taken. j, the first knot above x, is found
/// from the cursor on when x has not gone back past it (a walk over
/// ascending x), otherwise by a binary search; the cursor keeps it. Never
/// outside the segments, whatever x.
int segmentStart(const ZtArray<float> &knots, float x, int &cursor) {
  const int n = knots.count();
  if (x <= knots[2])
    return 0;
  if (x >= knots[n - 3])
    return n - 4;
  if (cursor >= 1 && cursor <= n && knots[cursor - 1] <= x) {
    while (cursor < n && knots[cursor] <= x)
      ++cursor;
  } else {
    cursor =
        int(std::upper_bound(knots.begin(), knots.end(), x) - knots.begin());
  }
  // Only an x that is not a number (or knots out of order) gets here with
  // four knots: it takes the first segment.
  return std::max(std::min(std::max(cursor, 3), n - 3) - 2, 0);
}

/// A coordinate system's rotation part and translation.
struct Pose {
  ZtMatrix3 rotation;
  ZtPoint translation;

  void toCoordSystem(ZtCoordSystem &out) const {
    ZtCoordSystem result(coordSystemIdentity);
    result.setRotation(rotation);
    result.setTranslation(translation);
    out = result;
  }
};

/// The partial value of a prepared triple at x, given to the spline's
/// adjustValue when there is a spline to ask.
void partialValue(Pose &out, const zt::QuadraticCoordSystemKeys &keys, float x,
                  const ZtCatmullRomSpline<ZtCoordSystem> *spline) {
  keys.at(out.rotation, out.translation, x);
  if (!spline)
    return;
  ZtCoordSystem value;
  out.toCoordSystem(value);
  spline->adjustValue(value, x);
  value.getRotation(out.rotation);
  out.translation = value.translation();
}

/// The segment value of catmullRomSegment from its two prepared triples:
/// first of s0, s1, s2 and second of s1, s2, s3.
void segmentValue(Pose &out, const zt::QuadraticCoordSystemKeys &first,
                  const zt::QuadraticCoordSystemKeys &second, float k1,
                  float k2, float x,
                  const ZtCatmullRomSpline<ZtCoordSystem> *spline) {
  if (x < k1) {
    first.at(out.rotation, out.translation, x);
    return;
  }
  if (x > k2) {
    second.at(out.rotation, out.translation, x);
    return;
  }
  Pose p, q;
  partialValue(p, first, x, spline);
  partialValue(q, second, x, spline);
  linearInterpolatePoseTo(out.rotation, out.translation, p.rotation,
                          p.translation, q.rotation, q.translation,
                          (x - k1) / (k2 - k1));
}

/// The position of the first frame at or after position from whose id is
/// at least id. Ids mostly step by one, so the position as many frames on
/// as the id is ahead is tried first (two frames read when it holds);
/// otherwise steps double from position from, then a binary search, so
/// that keys met in ascending order cost the logarithm of their distance.
/// Every probe reads a frame of its own, a cache miss on a large motion.
int lowerBoundFrom(const ZaMotion &motion, int from, int id) {
  const int n = motion.frameCount();
  const auto idAt = [&motion](int i) { return motion.frames[i]->frameId; };
  if (from >= n || idAt(from) >= id)
    return from;
  const std::int64_t guess =
      std::min<std::int64_t>(from + (std::int64_t(id) - idAt(from)), n);
  if (guess < n && idAt(int(guess)) >= id && idAt(int(guess) - 1) < id)
    return int(guess);
  int lo = from, bound = from, step = 1;
  while (bound < n && idAt(bound) < id) {
    lo = bound + 1;
    bound = lo + std::min(step, n - lo);
    step *= 2;
  }
  const auto first = motion.frames.begin();
  return int(
      std::lower_bound(first + lo, first + std::min(bound, n), id,
                       [](const ZaFrame *f, int v) { return f->frameId < v; }) -
      first);
}

/// The indices of the first and the last frame value the body's simple
/// transforms use; -1 for none.
struct ValueSpan {
  int first = -1, last = -1;
};

ValueSpan valueSpanOf(const zarig::BodyDofs &dofs) {
  ValueSpan span;
  for (const zarig::BodyDofs::Dof &dof : dofs)
    if (dof.slot >= 0) {
      span.first = span.first < 0 ? dof.slot : std::min(span.first, dof.slot);
      span.last = std::max(span.last, dof.slot);
    }
  return span;
}

/// Asks for what refitting the frames ahead of position i reads and writes:
/// the frame kFrameAhead on, and the body's values (both ends of the span)
/// in the frame kValuesAhead on, whose fields were asked for before. The
/// frames are blocks of their own that the hardware does not follow, and a
/// body touches a few values of each: without this, a motion larger than
/// the caches waits on memory at every frame. Always inlined: a function
/// whose only effect is prefetching counts as having none, and its calls
/// would be dropped.
[[gnu::always_inline]] inline void prefetchAhead(const ZaMotion &motion, int i,
                                                 ValueSpan span) {
  constexpr int kFrameAhead = 8, kValuesAhead = 4;
  if (i + kFrameAhead < motion.frameCount())
    __builtin_prefetch(motion.frames[i + kFrameAhead]);
  if (span.first >= 0 && i + kValuesAhead < motion.frameCount()) {
    const ZaFrame &ahead = *motion.frames[i + kValuesAhead];
    if (span.last < ahead.count()) {
      __builtin_prefetch(ahead.data() + span.first, 1);
      __builtin_prefetch(ahead.data() + span.last, 1);
    }
  }
}

/// The frames of the keys, in key order; false after pushing why the keys
/// cannot be used.
bool findKeyFrames(std::vector<const ZaFrame *> &out, const ZaMotion &motion,
                   const ZtArray<int> &keys) {
  if (keys.count() == 0) {
    ztError("No key frames are given.");
    return false;
  }
  out.reserve(std::size_t(keys.count()));
  int at = 0;
  for (int j = 0; j < keys.count(); ++j) {
    if (j > 0 && keys[j] <= keys[j - 1]) {
      ztError("The key frame ids are not in strictly ascending order.");
      return false;
    }
    at = lowerBoundFrom(motion, at, keys[j]);
    if (at == motion.frameCount() || motion.frames[at]->frameId != keys[j]) {
      ztError("The motion has no key frame %d.", keys[j]);
      return false;
    }
    out.push_back(motion.frames[at]);
  }
  return true;
}

} // namespace

//===--- The spline -------------------------------------------------------===//

void ZtCatmullRomSpline<ZtCoordSystem>::adjustValue(ZtCoordSystem &,
                                                    float) const {}

void ZtCatmullRomSpline<ZtCoordSystem>::value(ZtCoordSystem &out,
                                              float x) const {
  const int n = knots.count();
  if (n == 0 || !keySystems || keySystems->count() < n)
    return;
  if (n == 1) {
    out = (*keySystems)[0];
    return;
  }
  int cursor = 0;
  Pose pose;
  poseAt(pose.rotation, pose.translation, x, cursor, true);
  pose.toCoordSystem(out);
}

void ZtCatmullRomSpline<ZtCoordSystem>::unadjustedPose(ZtMatrix3 &rotation,
                                                       ZtPoint &translation,
                                                       float x,
                                                       int &cursor) const {
  const int n = knots.count();
  if (n == 0 || !keySystems || keySystems->count() < n)
    return;
  if (n == 1) {
    (*keySystems)[0].getRotation(rotation);
    translation = (*keySystems)[0].translation();
    return;
  }
  poseAt(rotation, translation, x, cursor, false);
}

void ZtCatmullRomSpline<ZtCoordSystem>::poseAt(ZtMatrix3 &rotation,
                                               ZtPoint &translation, float x,
                                               int &cursor,
                                               bool adjusted) const {
  const ZtArray<ZtCoordSystem> &s = *keySystems;
  const ZtArray<float> &k = knots;
  const int n = k.count();
  if (n == 2) {
    ZtMatrix3 r0, r1;
    s[0].getRotation(r0);
    s[1].getRotation(r1);
    linearInterpolatePoseTo(rotation, translation, r0, s[0].translation(), r1,
                            s[1].translation(), (x - k[0]) / (k[1] - k[0]));
    return;
  }
  if (triples_.empty()) {
    triples_.reserve(std::size_t(n - 2));
    for (int j = 0; j + 2 < n; ++j)
      triples_.emplace_back(s[j], s[j + 1], s[j + 2], k[j], k[j + 1], k[j + 2]);
  }
  if (n == 3) {
    triples_[0].at(rotation, translation, x);
    return;
  }
  const int f = segmentStart(k, x, cursor);
  Pose out;
  segmentValue(out, triples_[std::size_t(f)], triples_[std::size_t(f) + 1],
               k[f + 1], k[f + 2], x, adjusted ? this : nullptr);
  rotation = out.rotation;
  translation = out.translation;
}

void catmullRomSegment(ZtCoordSystem &out, const ZtCoordSystem &s0,
                       const ZtCoordSystem &s1, const ZtCoordSystem &s2,
                       const ZtCoordSystem &s3, float k0, float k1, float k2,
                       float k3, float x,
                       const ZtCatmullRomSpline<ZtCoordSystem> &spline) {
  Pose pose;
  segmentValue(pose, zt::QuadraticCoordSystemKeys(s0, s1, s2, k0, k1, k2),
               zt::QuadraticCoordSystemKeys(s1, s2, s3, k1, k2, k3), k1, k2, x,
               &spline);
  pose.toCoordSystem(out);
}

//===--- Filling a body's motion ------------------------------------------===//

void fillBodyMotionBetweenKeys(ZaMotion &motion, const ZtArray<int> &keys,
                               ZaWritableBodyMapWrapper wrapper) {
  std::vector<const ZaFrame *> keyFrames;
  if (!findKeyFrames(keyFrames, motion, keys) ||
      (wrapper.bodyMap &&
       !zarig::checkSysVarsWithin(*wrapper.bodyMap, motion.numSysVars))) {
    ztError("Unable to fill the motion between key frames.");
    return;
  }
  if (!wrapper.bodyMap)
    return;
  ZtArray<float> knots;
  ZtArray<ZtCoordSystem> systems;
  knots.setSize(keys.count());
  systems.setSize(keys.count());
  for (int j = 0; j < keys.count(); ++j) {
    knots[j] = float(keys[j]);
    bodyMapCoordSystem(systems[j], *keyFrames[std::size_t(j)],
                       *wrapper.bodyMap);
  }
  const ZtCatmullRomSpline<ZtCoordSystem> spline(knots, &systems);
  const zarig::BodyDofs dofs(wrapper);
  const ValueSpan span = valueSpanOf(dofs);

  // Only existing frames are refitted: walk them, the first of equal ids.
  const int last = keys[keys.count() - 1];
  const ZaFrame *prev = nullptr;
  int j = 0, cursor = 0;
  for (int i = motion.lowerBound(keys[0]);
       i < motion.frameCount() && motion.frames[i]->frameId <= last; ++i) {
    prefetchAhead(motion, i, span);
    ZaFrame &frame = *motion.frames[i];
    if (prev && prev->frameId == frame.frameId)
      continue;
    if (j < keys.count() && frame.frameId == keys[j]) {
      ++j;
    } else {
      ZtMatrix3 rotation;
      ZtPoint translation;
      spline.unadjustedPose(rotation, translation, float(frame.frameId),
                            cursor);
      zarig::fitBodyDofs(dofs, rotation, translation, frame, prev,
                         ZaFitOptions());
    }
    prev = &frame;
  }
}
