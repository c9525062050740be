//===- rig/motion/ZaMotionEditing.cpp - Ranges, merge and deletes ---------===//
//
// Deleting walks the frames once against the listed ids, both ascending:
//
//   frame id f < listed id x   the frame stays (with closeGaps its id drops
//                              by the ids passed so far)
//   f = x                      the frame goes; one id passed
//   f > x                      every listed id below f is passed
//
// and the frames that stay close up as the walk goes. The listed ids are an
// explicit sorted list or up to two arithmetic runs (odd, even, every n-th,
// outside a range); a run counts the ids of a gap at once, so its cost does
// not depend on how many ids it lists. Ids are counted in 64 bits.
//
//===----------------------------------------------------------------------===//

#include "rig/motion/ZaMotion.h"

#include "toolkit/containers/ZtIntArray.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

bool inIntRange(std::int64_t v) { return v >= INT_MIN && v <= INT_MAX; }

/// The index of the first frame with that id, or -1.
int indexOf(const ZaMotion &motion, int id) {
  const int i = motion.lowerBound(id);
  return i < motion.frames.count() && motion.frames[i]->frameId == id ? i : -1;
}

/// The index of the first frame whose id is greater than id.
int upperIndex(const ZaMotion &motion, int id) {
  return id == INT_MAX ? motion.frames.count() : motion.lowerBound(id + 1);
}

//===--- Listed ids -------------------------------------------------------===//

/// An explicit ascending list.
class ListIds {
public:
  explicit ListIds(const ZtIntArray &ids) : ids_(ids) {
    for (int i = 1; i < ids.count(); ++i)
      repeats_ = repeats_ || ids[i] == ids[i - 1];
  }
  bool done() const { return next_ >= ids_.count(); }
  std::int64_t current() const { return ids_[next_]; }
  void take() { ++next_; }
  /// Passes every listed id below f; gives how many.
  std::int64_t passBelow(std::int64_t f) {
    const int from = next_;
    while (next_ < ids_.count() && ids_[next_] < f)
      ++next_;
    return next_ - from;
  }
  /// A bound on the ids passed before any frame, when they can outnumber
  /// the ids below it (only a list with repeated ids can); else 0.
  std::int64_t repeatBound() const { return repeats_ ? ids_.count() : 0; }

private:
  const ZtIntArray &ids_;
  int next_ = 0;
  bool repeats_ = false;
};

/// Up to two runs first, first + step, ... up to last.
class RunIds {
public:
  void add(std::int64_t first, std::int64_t last, std::int64_t step) {
    if (first > last)
      return;
    last = first + (last - first) / step * step;
    runs_[count_++] = Run{first, last, step};
  }
  bool done() const { return at_ >= count_; }
  std::int64_t current() const { return runs_[at_].next; }
  void take() { advance(1); }
  std::int64_t passBelow(std::int64_t f) {
    std::int64_t passed = 0;
    while (!done() && current() < f) {
      const Run &run = runs_[at_];
      const std::int64_t below = f > run.last
                                     ? (run.last - run.next) / run.step + 1
                                     : (f - run.next + run.step - 1) / run.step;
      advance(below);
      passed += below;
    }
    return passed;
  }
  /// Distinct ids never pass more ids than lie below a frame.
  std::int64_t repeatBound() const { return 0; }

private:
  struct Run {
    std::int64_t next, last, step;
  };
  void advance(std::int64_t n) {
    Run &run = runs_[at_];
    run.next += n * run.step;
    if (run.next > run.last)
      ++at_;
  }
  Run runs_[2] = {};
  int count_ = 0;
  int at_ = 0;
};

/// The walk of the file comment; gives the ids passed.
template <typename Ids>
int deleteListed(ZaMotion &motion, Ids ids, bool closeGaps) {
  ZtDArray<ZaFrame *> &frames = motion.frames;
  const int n = frames.count();
  if (ids.done() || n == 0)
    return 0;
  int r = motion.lowerBound(motion.nearestFrame(int(ids.current()), 0));
  // Distinct listed ids keep every new id at or above the int minimum; a
  // list with repeats is refused before any change when the smallest id
  // that may drop could leave the int range.
  if (closeGaps && r < n && !inIntRange(frames[r]->frameId - ids.repeatBound()))
    return 0;
  int w = r;
  std::int64_t passed = 0;
  while (r < n && !ids.done()) {
    ZaFrame *frame = frames[r];
    const std::int64_t f = frame->frameId, x = ids.current();
    if (f < x) {
      if (closeGaps)
        frame->frameId = int(f - passed);
      frames[w++] = frame;
      ++r;
    } else if (f == x) {
      delete frame;
      ++r;
      ++passed;
      ids.take();
    } else {
      passed += ids.passBelow(f);
    }
  }
  for (; r < n; ++r) {
    if (closeGaps)
      frames[r]->frameId = int(frames[r]->frameId - passed);
    frames[w++] = frames[r];
  }
  frames.setSize(w);
  return passed > INT_MAX ? INT_MAX : int(passed);
}

/// The ids from a to b with the parity of odd.
int deleteByParity(ZaMotion &motion, int a, int b, bool odd, bool closeGaps) {
  auto matches = [odd](std::int64_t v) { return (v % 2 != 0) == odd; };
  const std::int64_t first = matches(a) ? a : a + 1LL;
  const std::int64_t last = matches(b) ? b : b - 1LL;
  RunIds ids;
  ids.add(first, last, 2);
  return deleteListed(motion, ids, closeGaps);
}

} // namespace

//===--- Deleting ---------------------------------------------------------===//

int ZaMotion::deleteFrames(const ZtIntArray &ids, bool closeGaps) {
  for (int i = 1; i < ids.count(); ++i)
    if (ids[i] < ids[i - 1])
      return 0;
  return deleteListed(*this, ListIds(ids), closeGaps);
}

int ZaMotion::deleteOddFrames(int a, int b, bool closeGaps) {
  return deleteByParity(*this, a, b, true, closeGaps);
}

int ZaMotion::deleteEvenFrames(int a, int b, bool closeGaps) {
  return deleteByParity(*this, a, b, false, closeGaps);
}

int ZaMotion::deleteFramesOutside(int a, int b, bool closeGaps) {
  if (frames.count() == 0)
    return 0;
  if (a > b)
    std::swap(a, b);
  RunIds ids;
  ids.add(1, a - 1LL, 1);
  ids.add(b + 1LL, frames[frames.count() - 1]->frameId, 1);
  return deleteListed(*this, ids, closeGaps);
}

int ZaMotion::deleteEveryNthFrame(int a, int b, int step, bool closeGaps) {
  if (step < 1)
    return 0;
  if (a > b)
    std::swap(a, b);
  RunIds ids;
  ids.add(a, b, step);
  return deleteListed(*this, ids, closeGaps);
}

int ZaMotion::deleteFrame(int id, bool closeGaps) {
  RunIds ids;
  ids.add(id, id, 1);
  return deleteListed(*this, ids, closeGaps);
}

void ZaMotion::moveFrame(int id, int newId) {
  const int i = indexOf(*this, id);
  if (i < 0)
    return;
  ZaFrame *frame = frames[i];
  ZaFrame **slots = frames.data();
  std::memmove(slots + i, slots + i + 1,
               sizeof(ZaFrame *) * std::size_t(frames.count() - i - 1));
  frames.setSize(frames.count() - 1);
  frame->frameId = newId;
  insertAt(upperIndex(*this, newId), frame);
}

//===--- Ranges -----------------------------------------------------------===//

void ZaMotion::putRange(int a, int b, ZaMotion &destination) const {
  if (indexOf(*this, a) < 0 || indexOf(*this, b) < 0)
    return;
  for (int i = lowerBound(a); i < frames.count() && frames[i]->frameId <= b;
       ++i)
    if (!destination.replaceFrame(*frames[i]))
      destination.insertFrame(*frames[i]);
}

void ZaMotion::copyRangeTo(ZaMotion &destination, int a, int b) const {
  const int first = lowerBound(a), end = upperIndex(*this, b);
  if (first >= end)
    return;
  ZtDArray<ZaFrame *> copies;
  copies.setSize(end - first);
  for (int i = first; i < end; ++i)
    copies[i - first] = new ZaFrame(*frames[i]);
  destination.releaseFrames();
  destination.frames = std::move(copies);
  destination.numSysVars = numSysVars;
}

void ZaMotion::shiftIds(int a, int b, int c) {
  const int first = indexOf(*this, a), last = indexOf(*this, b);
  if (c == 0 || first < 0 || last < first)
    return;
  for (int i = first; i <= last; ++i)
    if (!inIntRange(std::int64_t(frames[i]->frameId) + c))
      return;
  for (int i = first; i <= last; ++i)
    frames[i]->frameId += c;
}

void ZaMotion::renumberIds(int a, int b, const ZtIntArray &table,
                           bool byPosition) {
  if (byPosition) {
    const int first = indexOf(*this, a);
    if (first < 0)
      return;
    const int b1 = indexOf(*this, b);
    const int last = b1 < 0 ? first : b1;
    for (int i = first; i <= last && i - first < table.count(); ++i)
      frames[i]->frameId = table[i - first];
    return;
  }
  const int first = lowerBound(a), end = upperIndex(*this, b);
  for (int i = first; i < end; ++i) {
    const std::int64_t k = std::int64_t(frames[i]->frameId) - a;
    if (k >= table.count())
      return;
    frames[i]->frameId = table[int(k)];
  }
}

void ZaMotion::reverseRange(int a, int b) {
  int lo = lowerBound(a), hi = upperIndex(*this, b) - 1;
  const std::int64_t sum = std::int64_t(a) + b;
  for (; lo < hi; ++lo, --hi) {
    std::swap(frames[lo], frames[hi]);
    frames[lo]->frameId = int(sum - frames[lo]->frameId);
    frames[hi]->frameId = int(sum - frames[hi]->frameId);
  }
  if (lo == hi)
    frames[lo]->frameId = int(sum - frames[lo]->frameId);
}

void ZaMotion::merge(ZaMotion &other) {
  if (this == &other)
    return;
  const int n = frames.count(), m = other.frames.count();
  if (n + m == 0)
    return;
  // From the back, in place: at equal ids this motion's frame goes last,
  // so that the other's comes first.
  frames.setSize(n + m);
  int i = n - 1, j = m - 1, k = n + m - 1;
  while (j >= 0)
    frames[k--] = i >= 0 && frames[i]->frameId >= other.frames[j]->frameId
                      ? frames[i--]
                      : other.frames[j--];
  other.frames.clear();
  numSysVars = frames[0]->count();
}
