//===- rig/motion/ZaMotion.cpp - Frames, lookups, adding frames -----------===//

#include "rig/motion/ZaMotion.h"

#include "rig/motion/ZaFrameIdSet.h"
#include "toolkit/containers/ZtIntArray.h"
#include "toolkit/text/ZtStatus.h"

#include <climits>
#include <cstring>
#include <iostream>

//===--- Construction and the whole motion --------------------------------===//

ZaMotion::ZaMotion(int n, int frameCount) : numSysVars(n < 0 ? 0 : n) {
  // numSysVars is already set here, so a motion without frames still keeps its variable count.
  if (frameCount <= 0)
    return;
  frames.setSize(frameCount);
  for (int i = 0; i < frameCount; ++i)
    frames[i] = new ZaFrame(i + 1, numSysVars);
}

ZaMotion::ZaMotion(const ZaAnalyzedFrame &analyzed) {
  putAnalyzedFrame(analyzed);
}

// readIdSet is left null in the copy: each motion deletes its own set, so sharing the pointer
// would free it twice.
ZaMotion::ZaMotion(const ZaMotion &other)
    : fileKind(other.fileKind), numSysVars(other.numSysVars) {
  frames.setSize(other.frames.count());
  for (int i = 0; i < frames.count(); ++i)
    frames[i] = new ZaFrame(*other.frames[i]);
}

ZaMotion &ZaMotion::operator=(const ZaMotion &other) {
  if (this == &other)
    return *this;
  // The old frames are freed before the copies are made, so the self-assignment test above is
  // essential; without it the source frames would be gone.
  releaseFrames();
  fileKind = other.fileKind;
  numSysVars = other.numSysVars;
  frames.setSize(other.frames.count());
  for (int i = 0; i < frames.count(); ++i)
    frames[i] = new ZaFrame(*other.frames[i]);
  return *this;
}

ZaMotion::~ZaMotion() {
  releaseFrames();
  delete readIdSet;
}

void ZaMotion::releaseFrames() {
  for (ZaFrame *frame : frames)
    delete frame;
  frames.clear();
}

void ZaMotion::clear() {
  releaseFrames();
  numSysVars = 0;
  delete readIdSet;
  readIdSet = nullptr;
}

bool ZaMotion::isValid() const {
  for (const ZaFrame *frame : frames)
    frame->isValid();
  return true;
}

bool ZaMotion::operator==(const ZaMotion &other) const {
  if (frames.count() != other.frames.count() || numSysVars != other.numSysVars)
    return false;
  for (int i = 0; i < frames.count(); ++i)
    if (*frames[i] != *other.frames[i])
      return false;
  return true;
}

void ZaMotion::setNumSysVars(int n) {
  for (ZaFrame *frame : frames)
    frame->setNumSysVars(n);
  numSysVars = n < 0 ? 0 : n;
}

bool ZaMotion::selectSysVars(const ZtIntArray &ids) {
  // Every id is checked against every frame before the first one changes, so a refusal cannot
  // leave some frames selected and others not.
  for (const ZaFrame *frame : frames)
    for (int id : ids)
      if (id < 1 || id > frame->count())
        return false;
  for (ZaFrame *frame : frames)
    frame->selectSysVars(ids);
  numSysVars = ids.count();
  return true;
}

void ZaMotion::removeTag(const ZtStr &name) {
  for (ZaFrame *frame : frames)
    if (frame->tags)
      frame->setTag(name, ZtStr());
}

//===--- Size estimates ---------------------------------------------------===//

std::int64_t ZaMotion::bytesPerFrame() const {
  return 4 * std::int64_t(numSysVars) + 28;
}

std::int64_t ZaMotion::totalBytes() const {
  return bytesFor(numSysVars, frames.count());
}

std::int64_t ZaMotion::bytesFor(int n, int frameCount) {
  // The factor 4 * frameCount always fits in 64 bits; only the final product can overflow. Ten
  // frames of 93 variables give 40 * 100 = 4000 bytes.
  std::int64_t bytes = 0;
  if (__builtin_mul_overflow(4 * std::int64_t(frameCount), std::int64_t(n) + 7,
                             &bytes))
    return (frameCount < 0) == (n + 7LL < 0) ? INT64_MAX : INT64_MIN;
  return bytes;
}

//===--- Lookups ----------------------------------------------------------===//

namespace {

/// The index of the first frame whose id is greater than id.
int upperBound(const ZtDArray<ZaFrame *> &frames, int id) {
  // Frames before lo have ids up to id, and frames from hi on have greater ones; the search ends
  // when the two meet. It relies on frames being in ascending id order.
  int lo = 0, hi = frames.count();
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (frames[mid]->frameId > id)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

bool inIntRange(std::int64_t v) { return v >= INT_MIN && v <= INT_MAX; }

} // namespace

int ZaMotion::lowerBound(int id) const {
  int lo = 0, hi = frames.count();
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (frames[mid]->frameId >= id)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

ZaFrame *ZaMotion::findFrame(int id) {
  const int i = lowerBound(id);
  return i < frames.count() && frames[i]->frameId == id ? frames[i] : nullptr;
}

const ZaFrame *ZaMotion::findFrame(int id) const {
  return const_cast<ZaMotion *>(this)->findFrame(id);
}

// The two searches bracket all frames with equal ids: for ids 1, 3, 3, 7 and the range 3 to 6 this
// is 3 - 1 = 2.
int ZaMotion::countFramesInRange(int a, int b) const {
  return a > b ? 0 : upperBound(frames, b) - lowerBound(a);
}

int ZaMotion::idAfter(int id, int k) const {
  if (k <= 0)
    return k == 0 ? id : -1;
  // upperBound is already the first place after id, hence the - 1. With ids 10, 20, 30,
  // idAfter(15, 2) looks at index 1 + 2 - 1 = 2 and gives 30. The 64-bit sum keeps a large k from
  // overflowing.
  const std::int64_t i = std::int64_t(upperBound(frames, id)) + k - 1;
  return i < frames.count() ? frames[int(i)]->frameId : -1;
}

int ZaMotion::idBefore(int id, int k) const {
  if (k <= 0)
    return k == 0 ? id : -1;
  const std::int64_t i = std::int64_t(lowerBound(id)) - k;
  return i >= 0 ? frames[int(i)]->frameId : -1;
}

int ZaMotion::nearestFrame(int id, int direction) const {
  if (findFrame(id))
    return id;
  const int p = idBefore(id, 1), q = idAfter(id, 1);
  if (p == -1 || q == -1)
    return p == -1 ? q : p;
  // No frame has id here, so both distances are at least 1. With neighbours 10 and 20, id 13 gives
  // 10 (3 against 7), while 15 is a tie that direction decides.
  const std::int64_t toP = std::int64_t(id) - p, toQ = std::int64_t(q) - id;
  if (toP != toQ)
    return toP < toQ ? p : q;
  if (direction == 0 || direction == 1)
    return direction == 0 ? q : p;
  std::cerr << "Invalid search direction.\n";
  return -1;
}

int ZaMotion::lastConsecutiveId(int id) const {
  int i = lowerBound(id);
  if (i == frames.count() || frames[i]->frameId != id)
    return -1;
  while (i + 1 < frames.count() &&
         std::int64_t(frames[i + 1]->frameId) == frames[i]->frameId + 1LL)
    ++i;
  return frames[i]->frameId;
}

int ZaMotion::nextFreeId(int id) const {
  // The candidate moves up while frames occupy it. For ids 3, 4, 4, 5, 8 and id 3 it goes 4, 5, 6
  // and stops at 8, giving 6; the second 4 is below the candidate and changes nothing.
  std::int64_t candidate = std::int64_t(id) + 1;
  // Frames with equal ids may stand side by side; each id counts once.
  for (int i = upperBound(frames, id); i < frames.count(); ++i) {
    const std::int64_t f = frames[i]->frameId;
    if (f > candidate)
      break;
    if (f == candidate)
      ++candidate;
  }
  return inIntRange(candidate) ? int(candidate) : -1;
}

void ZaMotion::missingIds(int a, int b, ZtIntArray &out) const {
  if (a >= b || !findFrame(a) || !findFrame(b))
    return;
  // next is the lowest id not yet accounted for. With frames 2, 5, 9 and the bounds 2 and 9, frame
  // 5 adds 3 and 4, then frame 9 adds 6, 7 and 8. A repeated id adds nothing, since next is
  // already past it.
  std::int64_t next = std::int64_t(a) + 1;
  for (int i = upperBound(frames, a); i < frames.count(); ++i) {
    const std::int64_t f = frames[i]->frameId;
    for (; next < f && next < b; ++next) {
      out.setSize(out.count() + 1);
      out[out.count() - 1] = int(next);
    }
    if (f >= b)
      return;
    next = f + 1;
  }
}

//===--- Adding and replacing ---------------------------------------------===//

void ZaMotion::insertAt(int index, ZaFrame *frame) {
  const int n = frames.count();
  frames.setSize(n + 1);
  // The data pointer is fetched after setSize, which may move the array. memmove is needed because
  // the ranges overlap; with index equal to n it moves nothing.
  ZaFrame **slots = frames.data();
  std::memmove(slots + index + 1, slots + index,
               sizeof(ZaFrame *) * std::size_t(n - index));
  slots[index] = frame;
}

ZaFrame *ZaMotion::appendFrame(const ZaFrame &frame) {
  if (frames.count() == 0)
    numSysVars = frame.count();
  ZaFrame *copy = new ZaFrame(frame);
  insertAt(frames.count(), copy);
  return copy;
}

// An empty motion goes through appendFrame so that numSysVars is taken from the frame.
ZaFrame *ZaMotion::insertFrame(const ZaFrame &frame) {
  if (frames.count() == 0)
    return appendFrame(frame);
  ZaFrame *copy = new ZaFrame(frame);
  insertAt(upperBound(frames, frame.frameId), copy);
  return copy;
}

// The frame is assigned in place, so pointers to it stay valid, and its tags and timecodes are
// replaced along with the values.
ZaFrame *ZaMotion::replaceFrame(const ZaFrame &frame) {
  ZaFrame *found = findFrame(frame.frameId);
  if (found)
    *found = frame;
  return found;
}

void ZaMotion::putAnalyzedFrame(const ZaAnalyzedFrame &analyzed) {
  // An empty motion accepts any count and adopts it below, once the values have been taken
  // successfully.
  if (frames.count() != 0 && analyzed.count != numSysVars) {
    ztError("The shipped analyzed frame's number of system variables (%d) "
            "does not match the current motion's number of system variables "
            "(%d).",
            analyzed.count, numSysVars);
    return;
  }
  if (ZaFrame *found = findFrame(analyzed.frameId)) {
    found->setValuesFromAnalyzed(analyzed);
    return;
  }
  ZaFrame *frame = new ZaFrame();
  frame->frameId = analyzed.frameId;
  if (!frame->setValuesFromAnalyzed(analyzed)) {
    delete frame;
    return;
  }
  if (frames.count() == 0)
    numSysVars = analyzed.count;
  // No frame has this id, as findFrame has just shown, so lowerBound gives the one place that
  // keeps the order.
  insertAt(lowerBound(analyzed.frameId), frame);
}

bool ZaMotion::appendShifted(const ZaMotion &other, int firstId) {
  const int n = other.frames.count();
  if (n == 0)
    return true;
  // One shift for all frames preserves their spacing: ids 1, 2, 5 with firstId 10 become 10, 11,
  // 14. All new ids are checked before anything is appended.
  const std::int64_t shift = std::int64_t(firstId) - other.frames[0]->frameId;
  for (const ZaFrame *frame : other.frames)
    if (!inIntRange(frame->frameId + shift))
      return false;
  if (frames.count() == 0)
    numSysVars = other.numSysVars;
  const int start = frames.count();
  // n was read before this resize; when other is this motion its count grows here, and the loop
  // must copy only the original frames.
  frames.setSize(start + n);
  // Index access: other may be this motion, whose array just moved.
  for (int i = 0; i < n; ++i) {
    ZaFrame *copy = new ZaFrame(*other.frames[i]);
    copy->frameId = int(copy->frameId + shift);
    frames[start + i] = copy;
  }
  return true;
}

int ZaMotion::appendAfterLast(const ZaMotion &other) {
  // The sum is 64-bit, so a last id at the int maximum yields an out-of-range value that is
  // refused below instead of wrapping. For an empty other nothing is appended, yet the id that
  // would come next is still returned.
  const std::int64_t first =
      frames.count() == 0 ? 1 : frames[frames.count() - 1]->frameId + 1LL;
  if (!inIntRange(first) || !appendShifted(other, int(first)))
    return -1;
  return int(first);
}
