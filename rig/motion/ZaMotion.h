//===- rig/motion/ZaMotion.h - Motion: frames in id order -------*- C++ -*-===//
//
// A motion is a character's movement as a sequence of frames (ZaFrame),
// kept in ascending order of frame id, every frame holding numSysVars
// values. The motion owns its frames and deletes them when it is cleared,
// assigned or destroyed.
//
// Lookups are one lower-bound binary search over the frame ids
// (logarithmic); frames with equal ids may stand side by side after
// insertFrame or merge, and a lookup then finds the first of them.
// Appending a frame costs amortised constant time (the frame array grows
// geometrically); inserting shifts frame pointers, not frames. The editing
// operations that renumber or delete work in one pass over the frames, and
// the range forms of the deletes count the listed ids of a gap at once,
// so deleting the odd ids from 1 to 2^31 costs what the frames cost.
//
// Id arithmetic is done in 64 bits: an operation whose new ids would leave
// the int range changes nothing. Operations that take frame ids as bounds
// do nothing when the frames are missing, as each states.
//
// The system-variable files (text, binary and prediction) are read and
// written by the members at the end, defined with the formats
// (ZaSysVar*.cpp); the functions by path are in ZaSysVarFile.h.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_MOTION_ZAMOTION_H
#define LW_RIG_MOTION_ZAMOTION_H

#include "rig/motion/ZaFrame.h"
#include "toolkit/containers/ZtArray.h"

#include <cstdint>
#include <iosfwd>
#include <set>

class ZtIntArray;

namespace zarig {
class FrameIdSet;
} // namespace zarig

class ZaMotion {
public:
  /// No frames, no variables, text kind.
  ZaMotion() = default;
  /// Frames 1 to frameCount with numSysVars values 0 each.
  ZaMotion(int numSysVars, int frameCount);
  /// One frame with the analyzed frame's id and values.
  explicit ZaMotion(const ZaAnalyzedFrame &analyzed);
  /// Deep copies of the frames, fileKind and numSysVars.
  ZaMotion(const ZaMotion &other);
  ZaMotion &operator=(const ZaMotion &other);
  ~ZaMotion();

  //===--- The whole motion -----------------------------------------------===//

  /// Deletes every frame; numSysVars becomes 0; fileKind stays.
  void clear();
  bool isEmpty() const { return frames.count() == 0; }
  int frameCount() const { return frames.count(); }
  /// Every motion is valid.
  bool isValid() const;
  /// Equal frame counts, numSysVars and frames pairwise (ZaFrame::operator==);
  /// fileKind is not compared.
  bool operator==(const ZaMotion &other) const;
  bool operator!=(const ZaMotion &other) const { return !(*this == other); }
  /// Every frame gets n values (new ones 0).
  void setNumSysVars(int n);
  /// ZaFrame::selectSysVars on every frame; false, nothing changed, when an
  /// id is not a variable of every frame.
  bool selectSysVars(const ZtIntArray &ids);
  /// Removes the tag of that name from every frame.
  void removeTag(const ZtStr &name);
  /// Adds the timecode names of every frame ("master" when there is one).
  void timecodeNames(std::set<ZtStr> &names) const;
  /// "master": whether a frame has a master timecode; another name: whether
  /// it is among timecodeNames.
  bool hasTimecode(const ZtStr &name) const;
  /// Spreads the frames that share one value of the named timecode evenly
  /// over its timecode frame (ZaMotionFractions.cpp).
  void computeTimecodeFractions(const ZtStr &name);
  /// The same for every name of timecodeNames, in byte order.
  void computeTimecodeFractions();

  //===--- Size estimates -------------------------------------------------===//

  /// 4 * numSysVars + 28.
  std::int64_t bytesPerFrame() const;
  /// 4 * frame count * (numSysVars + 7).
  std::int64_t totalBytes() const;
  /// The same for any counts; saturates at the limits of 64 bits.
  static std::int64_t bytesFor(int numSysVars, int frameCount);

  //===--- Lookups --------------------------------------------------------===//

  /// The index of the first frame whose id is not less than id; the frame
  /// count when there is none.
  int lowerBound(int id) const;
  /// The (first) frame with that id, or null.
  ZaFrame *findFrame(int id);
  const ZaFrame *findFrame(int id) const;
  /// The number of frames with a <= id <= b.
  int countFramesInRange(int a, int b) const;
  /// k = 0: id itself. Otherwise the id of the frame k places after id (1:
  /// the smallest id greater than id); -1 when there is none or k < 0.
  int idAfter(int id, int k) const;
  /// The same before id.
  int idBefore(int id, int k) const;
  /// id when a frame has it, else the nearer of its neighbours; at a tie
  /// direction 0 gives the later and 1 the earlier frame, any other
  /// direction writes "Invalid search direction." to standard error and
  /// gives -1. -1 without frames.
  int nearestFrame(int id, int direction) const;
  /// The last id of the run of consecutive ids starting at the frame with
  /// that id; -1 when no frame has it.
  int lastConsecutiveId(int id) const;
  /// The smallest id greater than id that no frame has; -1 beyond the int
  /// range.
  int nextFreeId(int id) const;
  /// Appends every id between the frame ids a < b that has no frame.
  void missingIds(int a, int b, ZtIntArray &out) const;

  //===--- Adding and replacing (the motion stores copies) ----------------===//

  /// A copy after the last frame, without an order check; an empty motion
  /// takes the frame's value count. Gives the stored copy.
  ZaFrame *appendFrame(const ZaFrame &frame);
  /// A copy after every frame with a smaller or equal id.
  ZaFrame *insertFrame(const ZaFrame &frame);
  /// The frame with the same id becomes a copy of frame; null (nothing
  /// changed) when there is none.
  ZaFrame *replaceFrame(const ZaFrame &frame);
  /// Sets or inserts the frame of the analyzed frame's id; a record count
  /// other than numSysVars in a non-empty motion is an error.
  void putAnalyzedFrame(const ZaAnalyzedFrame &analyzed);
  /// Appends copies of the other's frames, the first one getting firstId
  /// and the others their distance from it; false (nothing appended) when
  /// an id would leave the int range.
  bool appendShifted(const ZaMotion &other, int firstId);
  /// appendShifted after the last id (from 1 in an empty motion); gives the
  /// first id, or -1 (nothing appended) when ids would leave the int range.
  int appendAfterLast(const ZaMotion &other);

  //===--- Ranges (ZaMotionEditing.cpp) -----------------------------------===//

  /// Copies the frames from the frame id a to the frame id b into the
  /// destination, replacing the frames with the same ids there.
  void putRange(int a, int b, ZaMotion &destination) const;
  /// The destination's frames become copies of the frames with ids in
  /// [a, b] (when there is one), and its numSysVars this motion's.
  void copyRangeTo(ZaMotion &destination, int a, int b) const;
  /// Adds c to the ids of the frames from the frame id a to the frame id b.
  void shiftIds(int a, int b, int c);
  /// byPosition: the k-th frame from the frame id a on gets table[k]; else
  /// each frame id x in [a, b] gets table[x - a]. Stops at the table's end.
  void renumberIds(int a, int b, const ZtIntArray &table, bool byPosition);
  /// Turns the frames with ids in [a, b] end for end, id x becoming
  /// a + b - x.
  void reverseRange(int a, int b);
  /// Merges the other's frames in by id (the other's first at equal ids);
  /// the other is left without frames.
  void merge(ZaMotion &other);

  //===--- Deleting (ZaMotionEditing.cpp) ---------------------------------===//
  // Each gives the number of listed ids passed: deleted or without a frame,
  // up to the last frame reached. closeGaps renumbers the later frames so
  // that the ids passed leave no gap.

  /// ids in ascending order; an unsorted list deletes nothing.
  int deleteFrames(const ZtIntArray &ids, bool closeGaps);
  int deleteOddFrames(int a, int b, bool closeGaps);
  int deleteEvenFrames(int a, int b, bool closeGaps);
  /// The ids 1 to a - 1 and b + 1 to the last frame id (a, b swapped when
  /// a > b).
  int deleteFramesOutside(int a, int b, bool closeGaps);
  /// a, a + step, ... up to b (swapped when a > b); nothing for step < 1.
  int deleteEveryNthFrame(int a, int b, int step, bool closeGaps);
  int deleteFrame(int id, bool closeGaps);
  /// The frame with id gets newId and moves to its place.
  void moveFrame(int id, int newId);

  //===--- System-variable files on streams (ZaSysVar*.cpp) ---------------===//
  // Failures are pushed on the process-wide message list.

  /// Refuses a motion that would not read back, else the header and the
  /// body of fileKind.
  void write(std::ostream &os) const;
  /// The title of kind (1 text, otherwise binary) and the version line;
  /// leaves the stream in fixed notation with left adjustment.
  void writeHeader(std::ostream &os, int kind) const;
  /// writeText for kind 1, writeBinary for kind 2.
  void writeBody(std::ostream &os, int kind) const;
  void writeText(std::ostream &os) const;
  void writeBinary(std::ostream &os) const;
  /// Each frame in the text layout and an empty line, on the stream's own
  /// adjustment.
  std::ostream &printFrames(std::ostream &os) const;

  /// The header, setting fileKind (0 when it is rejected, the frames then
  /// kept), then the body of that kind.
  void read(std::istream &is);
  /// readText for kind 1, readBinary for kind 2.
  void readBody(std::istream &is, int kind);
  /// Clear, then a body of its own format; after an error or a cancel the
  /// motion is empty.
  void readText(std::istream &is);
  void readBinary(std::istream &is);
  /// The prediction header, then readPredictionFrame.
  void readPrediction(std::istream &is);
  /// Clear, then the one frame of a prediction file.
  void readPredictionFrame(std::istream &is);
  /// Reads the frame at position index of a body of fileKind into slot
  /// index (index at most the frame count; the frame count appends).
  void readFrame(std::istream &is, int index, bool hasTimecode, int frameSize);

  /// 1 text, 2 binary: the format write() uses.
  int fileKind = 1;
  /// Owned frames in ascending id order.
  ZtDArray<ZaFrame *> frames;
  int numSysVars = 0;
  /// The ids of the frames met while a file is read; null otherwise.
  zarig::FrameIdSet *readIdSet = nullptr;

private:
  /// Deletes the frames and empties the array.
  void releaseFrames();
  /// Reads one frame of the given format into slot index; false after an
  /// error.
  bool readFrameOfKind(std::istream &is, int kind, int index, bool hasTimecode,
                       int frameSize);
  /// The frame loop of a body: count frames, then the fractions.
  void readFrames(std::istream &is, int kind, int count, bool hasTimecode,
                  int frameSize);
  /// Inserts an owned frame at index.
  void insertAt(int index, ZaFrame *frame);
};

#endif // LW_RIG_MOTION_ZAMOTION_H
