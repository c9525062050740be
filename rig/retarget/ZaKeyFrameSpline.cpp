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

namespace {

/// The first of the four knots whose segment holds x (n >= 4): the first
/// segment up to k2, the last from k(n-3) on, otherwise the segment around
/// the interval [k(j-1), k(j)) that holds x, so that at an inner knot the
/// later interval's segment is taken.
int segmentStart(const ZtArray<float> &knots, float x) {
  const int n = knots.count();
  if (x <= knots[2])
    return 0;
  if (x >= knots[n - 3])
    return n - 4;
  const int j =
      int(std::upper_bound(knots.begin(), knots.end(), x) - knots.begin());
  return std::min(std::max(j, 3), n - 3) - 2;
}

/// The segment value of catmullRomSegment from its two prepared triples:
/// first of s0, s1, s2 and second of s1, s2, s3.
void segmentValue(ZtCoordSystem &out, const zt::QuadraticCoordSystemKeys &first,
                  const zt::QuadraticCoordSystemKeys &second, float k1,
                  float k2, float x,
                  const ZtCatmullRomSpline<ZtCoordSystem> &spline) {
  if (x < k1) {
    first.at(out, x);
    return;
  }
  if (x > k2) {
    second.at(out, x);
    return;
  }
  ZtCoordSystem p, q;
  first.at(p, x);
  spline.adjustValue(p, x);
  second.at(q, x);
  spline.adjustValue(q, x);
  linearInterpolateCoordSystemTo(out, p, q, (x - k1) / (k2 - k1));
}

/// The position of the first frame at or after position from whose id is
/// at least id: steps doubling from there, then a binary search, so that
/// keys met in ascending order cost the logarithm of their distance.
int lowerBoundFrom(const ZaMotion &motion, int from, int id) {
  const int n = motion.frameCount();
  int lo = from, bound = from, step = 1;
  while (bound < n && motion.frames[bound]->frameId < id) {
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

/// The first variable the body writes; 0 for none.
int firstSysVarOf(const zarig::BodyDofs &dofs) {
  int first = 0;
  for (const zarig::BodyDofs::Dof &dof : dofs)
    if (dof.simpleSysVarId > 0 && (first == 0 || dof.simpleSysVarId < first))
      first = dof.simpleSysVarId;
  return first;
}

/// Asks for the frames ahead of position i while frame i is refitted: the
/// frame far ahead, and the values of a nearer one (whose frame was asked
/// for before), so that a motion larger than the caches streams in.
void prefetchAhead(const ZaMotion &motion, int i, int firstSysVar) {
  constexpr int kFrameAhead = 8, kValuesAhead = 4;
  if (i + kFrameAhead < motion.frameCount())
    __builtin_prefetch(motion.frames[i + kFrameAhead]);
  if (firstSysVar > 0 && i + kValuesAhead < motion.frameCount()) {
    const ZaFrame &ahead = *motion.frames[i + kValuesAhead];
    if (firstSysVar <= ahead.count())
      __builtin_prefetch(ahead.data() + (firstSysVar - 1), 1);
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
  const ZtArray<ZtCoordSystem> &s = *keySystems;
  const ZtArray<float> &k = knots;
  if (n == 1) {
    out = s[0];
    return;
  }
  if (n == 2) {
    linearInterpolateCoordSystemTo(out, s[0], s[1], (x - k[0]) / (k[1] - k[0]));
    return;
  }
  if (triples_.empty()) {
    triples_.reserve(std::size_t(n - 2));
    for (int j = 0; j + 2 < n; ++j)
      triples_.emplace_back(s[j], s[j + 1], s[j + 2], k[j], k[j + 1], k[j + 2]);
  }
  if (n == 3) {
    triples_[0].at(out, x);
    return;
  }
  const int f = segmentStart(k, x);
  segmentValue(out, triples_[std::size_t(f)], triples_[std::size_t(f) + 1],
               k[f + 1], k[f + 2], x, *this);
}

void catmullRomSegment(ZtCoordSystem &out, const ZtCoordSystem &s0,
                       const ZtCoordSystem &s1, const ZtCoordSystem &s2,
                       const ZtCoordSystem &s3, float k0, float k1, float k2,
                       float k3, float x,
                       const ZtCatmullRomSpline<ZtCoordSystem> &spline) {
  segmentValue(out, zt::QuadraticCoordSystemKeys(s0, s1, s2, k0, k1, k2),
               zt::QuadraticCoordSystemKeys(s1, s2, s3, k1, k2, k3), k1, k2, x,
               spline);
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
  const int firstSysVar = firstSysVarOf(dofs);

  // Only existing frames are refitted: walk them, the first of equal ids.
  const int last = keys[keys.count() - 1];
  const ZaFrame *prev = nullptr;
  int j = 0;
  for (int i = motion.lowerBound(keys[0]);
       i < motion.frameCount() && motion.frames[i]->frameId <= last; ++i) {
    prefetchAhead(motion, i, firstSysVar);
    ZaFrame &frame = *motion.frames[i];
    if (prev && prev->frameId == frame.frameId)
      continue;
    if (j < keys.count() && frame.frameId == keys[j]) {
      ++j;
    } else {
      ZtCoordSystem c;
      spline.value(c, float(frame.frameId));
      ZtMatrix3 rotation;
      c.getRotation(rotation);
      zarig::fitBodyDofs(dofs, rotation, c.translation(), frame, prev,
                         ZaFitOptions());
    }
    prev = &frame;
  }
}
