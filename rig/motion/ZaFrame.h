//===- rig/motion/ZaFrame.h - Frames of motion ------------------*- C++ -*-===//
//
// A frame is one sample of a character's rig: the value of every system
// variable (the frame is the array of its values, variable k at element
// k - 1), a frame id, optionally the master timecode of the sample with a
// fraction inside its timecode frame, further named timecodes, and free
// user tags (name and value texts, kept in the order added). Motion owns
// its frames; the system-variable files read and write them.
//
// Named timecodes. "master" names the master fields. A timecode of any
// other name N is the tag "$$tc_" N whose value is "hh:mm:ss:ff.dddd" (no
// drop-frame separator, no rate), so it is an ordinary tag for every tag
// operation and only the timecode operations read it as a timecode.
//
// The tag list is owned and allocated only while it holds a tag: every
// operation that empties it deletes it, so a non-null list is never empty.
// Tag operations walk the list; frames carry few tags.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_MOTION_ZAFRAME_H
#define LW_RIG_MOTION_ZAFRAME_H

#include "rig/motion/ZaVar.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/containers/ZtOptional.h"
#include "toolkit/text/ZtStr.h"
#include "toolkit/text/ZtTimecode.h"

#include <iosfwd>
#include <set>

class ZtFloatArray;
class ZtIntArray;

/// A user tag of a frame. A stored tag never has a null value.
struct ZaFrameTag {
  ZtStr name;
  ZtStr value;
};

using ZaFrameTagList = ZtList<ZaFrameTag>;

namespace zarig {

/// The name of the master timecode.
inline constexpr const char kMasterTimecode[] = "master";
/// The tag name of the timecode named N is this prefix followed by N.
inline constexpr const char kTimecodeTagPrefix[] = "$$tc_";

} // namespace zarig

class ZaFrame : public ZtDArray<ZaVar> {
public:
  /// No values, id 0, no timecode, fraction 0, no tags.
  ZaFrame() = default;
  /// A copy of the values.
  ZaFrame(int frameId, const ZtArray<ZaVar> &values);
  /// n values, all 0 (none for n below 1).
  ZaFrame(int frameId, int n);
  /// One value per float.
  ZaFrame(int frameId, const ZtFloatArray &values);
  /// Copies values, id, master timecode, fraction and all tags.
  ZaFrame(const ZaFrame &other);
  /// Assigning a frame to itself changes nothing.
  ZaFrame &operator=(const ZaFrame &other);
  ~ZaFrame() override;

  //===--- Values ---------------------------------------------------------===//

  /// Every value becomes x.
  void fill(float x);
  /// The value count becomes n (0 for n below 0): values kept up to n, new
  /// ones 0.
  void setNumSysVars(int n);
  /// The values become old value ids[i] for i = 0 .. ids.count() - 1.
  /// False, the frame unchanged, when an id is not a variable of the frame.
  bool selectSysVars(const ZtIntArray &ids);
  /// The values become those of the analyzed records; id, timecodes and
  /// tags stay. False, the frame unchanged, for a negative count or a
  /// missing record.
  bool setValuesFromAnalyzed(const ZaAnalyzedFrame &analyzed);
  /// Removes every value and the master timecode; id, fraction, tags and
  /// named timecodes stay.
  void clear();
  /// Neither a master timecode nor a value.
  bool isEmpty() const;
  /// Every frame is valid.
  bool isValid() const { return true; }
  /// The same id and the same values, compared as floats (NaN never
  /// equal); timecodes, fraction and tags are not compared.
  bool operator==(const ZaFrame &other) const;
  bool operator!=(const ZaFrame &other) const { return !(*this == other); }

  //===--- Timecodes ------------------------------------------------------===//

  /// Sets the master timecode and fraction, or the named timecode's tag
  /// (its text with the fraction; -1 leaves the fraction out).
  void setTimecode(const ZtStr &name, ZtTimecode timecode, float fraction);
  /// The master timecode becomes absent (the fraction stays), or the named
  /// timecode's tag is removed.
  void removeTimecode(const ZtStr &name);
  /// The master timecode is present, or the named tag holds a timecode.
  bool hasTimecode(const ZtStr &name) const;
  /// The timecode of that name; 0 when the frame has none.
  ZtTimecode getTimecode(const ZtStr &name) const;
  /// The timecode and its fraction (-1 for a named one written without);
  /// false, the outputs untouched, when the frame has none of that name.
  bool getTimecode(const ZtStr &name, ZtTimecode *timecode,
                   float *fraction) const;
  /// The fraction getTimecode gives; 0 when the frame has no such timecode.
  float timecodeFraction(const ZtStr &name) const;
  /// Adds "master" and the name of every named timecode tag.
  void timecodeNames(std::set<ZtStr> &names) const;

  //===--- Tags -----------------------------------------------------------===//
  // The list forms work on a tag list that may be null: they create it
  // when they add the first tag and delete it when they remove the last.

  /// The first tag of that name: a null value removes it, any other value
  /// replaces its value. None: a non-null value appends {name, value}.
  static void setTag(ZaFrameTagList *&tags, const ZtStr &name,
                     const ZtStr &value);
  /// A copy of the value of the first tag of that name; null when none.
  static ZtStr findTag(const ZaFrameTagList *tags, const ZtStr &name);

  /// setTag on this frame's tags.
  void setTag(const ZtStr &name, const ZtStr &value) {
    setTag(tags, name, value);
  }
  ZtStr findTag(const ZtStr &name) const { return findTag(tags, name); }
  /// Replaces this frame's tags by copies of the given ones (none for null
  /// or an empty list); the frame's own list may be given.
  void setTags(const ZaFrameTagList *source);
  /// Appends the other frame's tags in order, skipping names in skip; a
  /// name this frame already has is numbered on: pose, pose2, pose3, ...
  void mergeTags(const ZaFrame &other, const std::set<ZtStr> *skip = nullptr);

  //===--- System-variable files (rig/motion/ZaSysVar*.cpp) ---------------===//
  // The readers clear the frame first and return false after pushing an
  // error, the frame then holding no values and no master timecode.

  /// A text frame of n values.
  bool readText(std::istream &is, int n);
  /// The frame of a prediction file: its id and the value lines up to the
  /// end of the input.
  bool readPrediction(std::istream &is);
  /// A binary frame record of frameSize bytes with n values.
  bool readBinary(std::istream &is, int n, bool hasTimecode, int frameSize);
  /// The frame in the text layout; pushes the error of the first field
  /// that leaves the stream failed.
  void writeText(std::ostream &os) const;
  /// The frame as one binary record of frameSize bytes; reports nothing
  /// (the stream fails when the frame does not fit the record).
  void writeBinary(std::ostream &os, int frameSize, bool hasTimecode) const;
  /// One tag of the tag line: ":", the name, a blank and the quoted value.
  static void writeTag(std::ostream &os, const ZaFrameTag &tag);

  int frameId = 0;
  ZtOptional<ZtTimecode> masterTimecode;
  float masterFraction = 0.0f;
  /// Owned; null when the frame has no tags.
  ZaFrameTagList *tags = nullptr;

private:
  void deleteTags();
};

/// Appends copies of the source's tags in order to the destination (created
/// when a tag is added to none); keepTimecodes false leaves out the named
/// timecode tags.
void copyTags(ZaFrameTagList *&destination, const ZaFrameTagList *source,
              bool keepTimecodes);

/// True for a non-null, non-empty text without blank, tab, carriage return
/// or line feed. Pushes nothing.
bool isSingleToken(const ZtStr &text);

/// The position between the master timecodes of frames a and b at weight t
/// (blendFramePosition). The outputs stay untouched unless both frames have
/// a master timecode.
void interpolateMasterTimecode(ZtTimecode *timecode, float *fraction,
                               const ZaFrame &a, const ZaFrame &b, float t);

#endif // LW_RIG_MOTION_ZAFRAME_H
