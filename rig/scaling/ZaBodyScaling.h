//===- rig/scaling/ZaBodyScaling.h - Body scalings --------------*- C++ -*-===//
//
// A body scaling says how one body of a character is scaled: three factors
// along the three axes that the rows of a rotation give, an origin-to-origin
// correction vector, and two references to other bodies (a weighted body and
// child bodies) that are kept, compared, copied and printed. A scaling set
// holds the scalings of a model by body id, with the INCLUDE entries of the
// scaling file it was read from, and reads and writes that file (the reader
// and writer are rig/scaling/ZaScalingReader.cpp and ZaScalingWriter.cpp;
// rig/scaling/ZaScalingFile.h has the header check).
//
// The set keeps one slot per body id up to the highest, so look-ups cost
// constant time and memory grows with the highest id, which the set keeps
// to at most kMaxBodyId (80 MB of slots at that limit).
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_SCALING_ZABODYSCALING_H
#define LW_RIG_SCALING_ZABODYSCALING_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/math/ZtMatrix3.h"
#include "toolkit/math/ZtPoint.h"
#include "toolkit/text/ZtStr.h"

#include <iosfwd>

class ZtCoordSystem;

namespace zarig {
class ScalingReader;
} // namespace zarig

/// The scaling of one body.
class ZaBodyScaling {
public:
  /// Body 0, weighted body 0, no child ids, the identity rotation and zero
  /// factors and correction.
  ZaBodyScaling();
  /// Copies every field, the child ids into an array of its own.
  ZaBodyScaling(const ZaBodyScaling &other);
  ZaBodyScaling &operator=(const ZaBodyScaling &other);
  ~ZaBodyScaling();

  void setRotation(const ZtMatrix3 &r) { rotation = r; }

  /// Equal ids, child ids (both absent, or equal position by position),
  /// rotation, factors and correction, all compared exactly (a NaN makes
  /// the scalings unequal).
  bool operator==(const ZaBodyScaling &other) const;
  bool operator!=(const ZaBodyScaling &other) const {
    return !(*this == other);
  }

  /// The scaling as a coordinate system: inverse(R) * S * R, with R the
  /// rotation and S the factors on the diagonal. A point p * out is
  /// expressed along the rows of the rotation, scaled and turned back.
  void matrix(ZtCoordSystem &out) const;

  /// The scaled body; equal to the scaling's slot in its set.
  int bodyId = 0;
  /// The "weighted body id": another body.
  int weightedBodyId = 0;
  /// The child body ids; owned, may be null.
  ZtArray<int> *childBodyIds;
  /// The scaling axes, one per row.
  ZtMatrix3 rotation;
  /// The factors along the three axes.
  ZtPoint scaling;
  /// The origin-to-origin correction vector.
  ZtPoint originCorrection;
};

/// The scalings of a model by body id, with INCLUDE entries.
class ZaBodyScalingSet {
public:
  /// One INCLUDE entry: a scaling file to combine in, its body ids raised
  /// by the offset.
  struct Include {
    /// The path, its variable references expanded.
    ZtStr fileName;
    int bodyIdOffset = 0;
  };

  /// The highest body id a set holds a scaling for.
  static constexpr int kMaxBodyId = 10000000;

  /// No slots, scalingCount 0, no INCLUDE entries.
  ZaBodyScalingSet() = default;
  ZaBodyScalingSet(const ZaBodyScalingSet &other);
  /// Clears, then copies scalingCount, every slot (a new copy of each
  /// scaling) and the INCLUDE entries, in order; bodyIdOffset stays.
  ZaBodyScalingSet &operator=(const ZaBodyScalingSet &other);
  ~ZaBodyScalingSet();

  /// True when slot id exists and holds a scaling.
  bool has(int id) const;
  /// The scaling in slot id; null for an empty slot or an id outside the
  /// slots.
  ZaBodyScaling *get(int id) const;
  /// The highest id from 1 up that holds a scaling, else 0.
  int maxBodyId() const;
  /// Stores a new copy of s in the slot of its body id, growing the slots
  /// to reach it. An occupied slot pushes "There is already a body scaling
  /// for body %d.", an id below 0 or above kMaxBodyId its own error; the
  /// set is then unchanged. scalingCount is not changed.
  void add(const ZaBodyScaling &s);
  /// Deletes the scaling in slot id, if any.
  void remove(int id);
  /// Moves the scaling of body from to slot to (its body id becoming to),
  /// deleting a scaling it replaces. Nothing happens when from equals to or
  /// holds no scaling; a target outside 0 .. kMaxBodyId pushes an error.
  void moveScaling(int from, int to);
  /// Appends an INCLUDE entry; returns the entries.
  ZtList<Include *> &addInclude(const ZtStr &fileName, int bodyIdOffset);
  /// Deletes every INCLUDE entry.
  void clearIncludes();
  /// Deletes every scaling and every INCLUDE entry and leaves no slots;
  /// scalingCount stays.
  void clear();
  /// No slots and no INCLUDE entries.
  bool isEmpty() const {
    return scalings.count() == 0 && includes.count() == 0;
  }

  /// Equal scalingCount, slot count and slots, and pairwise equal INCLUDE
  /// entries in the same order.
  bool operator==(const ZaBodyScalingSet &other) const;
  bool operator!=(const ZaBodyScalingSet &other) const {
    return !(*this == other);
  }

  /// Makes this set a copy of a with b's scalings added, their body ids
  /// raised by offset (a negative offset: after a's highest id), counting
  /// them in scalingCount. A raised id that a scaling holds already pushes
  /// "Combining would result in two scalings for body %d", one outside
  /// 0 .. kMaxBodyId the refusal of add; the combination ends there, the
  /// scalings added so far staying.
  void combine(const ZaBodyScalingSet &a, const ZaBodyScalingSet &b,
               int offset);

  /// Writes the scaling as text, its lines flushed, the last without a line
  /// end.
  static std::ostream &dump(std::ostream &out, const ZaBodyScaling &s);

  //===--- The scaling file -----------------------------------------------===//
  // Failures are errors on the message list, the cause below the more
  // general message. Files are plain, never compressed, whatever the name.

  /// Replaces the content by the scaling file read from in. A header that
  /// fails leaves the set as it was; other failures leave what the reader
  /// got to (the caller discards the set). With resolveIncludes the
  /// INCLUDE entries are combined in at the end (resolveIncludes()).
  void read(std::istream &in, bool resolveIncludes);
  /// Loads every included file, its own includes resolved, and combines
  /// them in under their offsets, in entry order; the entries are then
  /// deleted. A file that fails, includes itself or clashes pushes
  /// "Unable to include sub-scaling." and leaves the set as it was.
  void resolveIncludes();
  /// read() from the file at path; a file that cannot be read gets the
  /// file check's messages or "Unable to open \"%s\".", a failed read
  /// "Unable to read \"%s\"." above its cause.
  void load(const char *path, bool resolveIncludes);
  /// Writes the scaling file. The numbers are written in their own format
  /// whatever the stream's; the stream's flags are left as they were. A
  /// value that cannot be written (not finite, a file name with a line
  /// break) fails the stream.
  void write(std::ostream &out) const;
  /// Writes the file at path: to a new file beside it that replaces the
  /// old one only when everything was written and closed, so a failure
  /// leaves an existing file untouched and no partial file.
  void save(const char *path) const;

  //===--- Fields ---------------------------------------------------------===//

  /// Slot i holds the scaling of body i or null; owned.
  ZtDArray<ZaBodyScaling *> scalings;
  /// The number of scalings as the reader and combine() count them.
  int scalingCount = 0;
  /// The INCLUDE entries in file order; owned.
  ZtList<Include *> includes;
  /// The offset this set was included with.
  int bodyIdOffset = 0;

private:
  friend class zarig::ScalingReader;

  /// Stores s, which the set takes over, in the slot of its body id (in
  /// range), growing the slots to reach it and deleting a scaling it
  /// replaces.
  void store(ZaBodyScaling *s);
  /// load(); an included file must be a regular file that is not being
  /// read already.
  void load(const char *path, bool resolveIncludes, bool included);
};

#endif // LW_RIG_SCALING_ZABODYSCALING_H
