//===- rig/motion/ZaMotionFractions.cpp - Timecodes and fractions ---------===//
//
// A motion sampled faster than its timecode rate has runs of frames that
// share one timecode value. The fractions spread each run evenly over its
// timecode frame: the first pass measures the average run length (leaving
// out the run the motion may start inside and the run still open at the
// end), the second walks the frames with a step of one over that length,
// pulling the step back whenever a fraction would leave the frame. All
// arithmetic is in 32-bit floats.
//
//===----------------------------------------------------------------------===//

#include "rig/motion/ZaMotion.h"

namespace {

bool isMaster(const ZtStr &name) { return name == zarig::kMasterTimecode; }

/// The average run length of the named timecode's values; false when no
/// run counts.
bool averageRunLength(const ZtDArray<ZaFrame *> &frames, const ZtStr &name,
                      float *average) {
  int start = -1;
  bool first = true;
  int total = 0, runs = 0;
  ZtTimecode startValue = 0;
  for (int i = 0; i < frames.count(); ++i) {
    const ZaFrame &frame = *frames[i];
    if (!frame.hasTimecode(name)) {
      if (start >= 0) {
        total += i - start;
        ++runs;
        start = -1;
      }
      continue;
    }
    const ZtTimecode value = frame.getTimecode(name);
    if (start < 0) {
      start = i;
      startValue = value;
      continue;
    }
    if (value == startValue)
      continue;
    if (first) {
      first = false;
    } else {
      total += i - start;
      ++runs;
    }
    start = i;
    startValue = value;
  }
  if (runs == 0)
    return false;
  *average = float(total) / float(runs);
  return true;
}

} // namespace

void ZaMotion::timecodeNames(std::set<ZtStr> &names) const {
  if (frames.count() == 0)
    return;
  names.insert(ZtStr(zarig::kMasterTimecode));
  for (const ZaFrame *frame : frames)
    if (frame->tags)
      frame->timecodeNames(names);
}

bool ZaMotion::hasTimecode(const ZtStr &name) const {
  if (isMaster(name)) {
    for (const ZaFrame *frame : frames)
      if (!frame->masterTimecode.isNull())
        return true;
    return false;
  }
  std::set<ZtStr> names;
  timecodeNames(names);
  return names.count(name) != 0;
}

void ZaMotion::computeTimecodeFractions(const ZtStr &name) {
  float average = 0.0f;
  if (!averageRunLength(frames, name, &average))
    return;
  float step = 1.0f / average;
  float fraction = step * 0.5f;
  ZtTimecode previous = packTimecodeValues(0, 0, 0, 0, 0);
  bool started = false;
  for (ZaFrame *frame : frames) {
    if (!frame->hasTimecode(name))
      continue;
    const ZtTimecode value = frame->getTimecode(name);
    if (started && value != previous)
      fraction -= 1.0f;
    if (fraction <= 0.0f) {
      step += -0.5f * fraction;
      fraction = 0.01f;
    } else if (fraction >= 1.0f) {
      step += -0.5f * (fraction - 1.0f);
      fraction = 0.99f;
    }
    previous = value;
    frame->setTimecode(name, value, fraction);
    started = true;
    fraction += step;
  }
}

void ZaMotion::computeTimecodeFractions() {
  std::set<ZtStr> names;
  timecodeNames(names);
  for (const ZtStr &name : names)
    computeTimecodeFractions(name);
}
