//===- rig/motion/ZaFrameTimecodes.cpp - Master and named timecodes -------===//

#include "rig/motion/ZaFrame.h"

namespace {

// Decides in each operation below whether the master fields or a tag is meant. The comparison is
// exact, so any other spelling is treated as a named timecode.
bool isMaster(const ZtStr &name) { return name == zarig::kMasterTimecode; }

// The name "cam" gives the tag "$$tc_cam".
ZtStr timecodeTagName(const ZtStr &name) {
  return ZtStr(zarig::kTimecodeTagPrefix) + name;
}

/// Parses the named timecode's tag; false (outputs untouched) when the
/// frame has no such tag or its text is no timecode.
bool parseNamedTimecode(const ZaFrame &frame, const ZtStr &name,
                        ZtTimecode *timecode, float *fraction) {
  const ZtStr text = frame.findTag(timecodeTagName(name));
  if (text.isNull())
    return false;
  ZtTimecode parsed = 0;
  // Parsing goes into locals, and the outputs are written only after success; the getters that
  // preset 0 rely on this. The initial -1 stands for a text without a fraction.
  float parsedFraction = -1.0f;
  bool dropFrame = false;
  if (!parseTimecodeWithFraction(text, &parsed, &parsedFraction, &dropFrame,
                                 false))
    return false;
  *timecode = parsed;
  *fraction = parsedFraction;
  return true;
}

} // namespace

void ZaFrame::setTimecode(const ZtStr &name, ZtTimecode timecode,
                          float fraction) {
  if (isMaster(name)) {
    masterTimecode.set(timecode);
    masterFraction = fraction;
    return;
  }
  ZtStr text;
  timecodeToText(text, timecode, false, false, fraction);
  setTag(timecodeTagName(name), text);
}

// For a named timecode the null value makes setTag remove the tag, and also the list if that was
// its last tag.
void ZaFrame::removeTimecode(const ZtStr &name) {
  if (isMaster(name))
    masterTimecode.setNull();
  else
    setTag(timecodeTagName(name), ZtStr());
}

// A named tag has to parse as well as exist, so a tag with the prefix but unreadable text gives
// false here.
bool ZaFrame::hasTimecode(const ZtStr &name) const {
  if (isMaster(name))
    return !masterTimecode.isNull();
  ZtTimecode timecode = 0;
  float fraction = 0.0f;
  return parseNamedTimecode(*this, name, &timecode, &fraction);
}

// The result of the inner call can be ignored: on failure it leaves the preset 0 in place, which
// is then the answer.
ZtTimecode ZaFrame::getTimecode(const ZtStr &name) const {
  ZtTimecode timecode = 0;
  float fraction = 0.0f;
  getTimecode(name, &timecode, &fraction);
  return timecode;
}

bool ZaFrame::getTimecode(const ZtStr &name, ZtTimecode *timecode,
                          float *fraction) const {
  if (!isMaster(name))
    return parseNamedTimecode(*this, name, timecode, fraction);
  if (masterTimecode.isNull())
    return false;
  *timecode = *masterTimecode.value();
  *fraction = masterFraction;
  return true;
}

float ZaFrame::timecodeFraction(const ZtStr &name) const {
  ZtTimecode timecode = 0;
  float fraction = 0.0f;
  getTimecode(name, &timecode, &fraction);
  return fraction;
}

void ZaFrame::timecodeNames(std::set<ZtStr> &names) const {
  // "master" is added even when the frame has no master timecode, so callers that need to know
  // must ask hasTimecode.
  names.insert(ZtStr(zarig::kMasterTimecode));
  if (!tags)
    return;
  // sizeof counts the terminating zero, hence the - 1: the prefix is 5 characters, and dropping
  // them turns "$$tc_cam" into "cam".
  const int prefix = int(sizeof(zarig::kTimecodeTagPrefix)) - 1;
  for (ZtListIter<ZaFrameTag> it(*tags); !it.atEnd(); it.next()) {
    const ZtStr &tagName = it.data()->name;
    // Only the name is tested, not whether the value parses as a timecode.
    if (tagName.comparePrefix(zarig::kTimecodeTagPrefix) == 0)
      names.insert(tagName.dropLeft(prefix));
  }
}

void interpolateMasterTimecode(ZtTimecode *timecode, float *fraction,
                               const ZaFrame &a, const ZaFrame &b, float t) {
  if (a.masterTimecode.isNull() || b.masterTimecode.isNull())
    return;
  blendFramePosition(timecode, fraction, *a.masterTimecode.value(),
                     *b.masterTimecode.value(), a.masterFraction,
                     b.masterFraction, t);
}
