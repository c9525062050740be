//===- rig/mapping/ZaBodyMapAttribute.cpp - Attribute values in frames ----===//

#include "rig/mapping/ZaUnlockedBodyMap.h"

#include "rig/motion/ZaFrame.h"
#include "toolkit/streams/ZtNumberWriters.h"
#include "toolkit/streams/ZtSStream.h"

#include <cmath>
#include <string>

namespace {

// Stores an attribute's value in a motion frame and reads it back. A sysVarId from 1 to the
// frame's count selects a slot, counted from 1, so 5 means frame[4]; otherwise the value is text
// in a tag named by attributeKey.
bool drivenIn(const ZaBodyMapAttribute &a, const ZaFrame &frame) {
  return a.sysVarId >= 1 && a.sysVarId <= frame.count();
}

} // namespace

ZtStr attributeKey(const ZaBodyMapAttribute &attribute, int bodyId) {
  // "body%d.%s", built whole so that a long name is never cut.
  return ZtStr("body") + std::to_string(bodyId).c_str() + "." + attribute.name;
}

bool ZaBodyMapAttribute::getValue(double *out, int bodyId,
                                  const ZaFrame &frame) const {
  if (drivenIn(*this, frame)) {
    *out = frame[sysVarId - 1];
    return true;
  }
  const ZtStr text = frame.findTag(attributeKey(*this, bodyId));
  double parsed = 0.0;
  // On failure *out keeps its old value.
  if (text.isNull() || !text.toDouble(&parsed))
    return false;
  *out = parsed;
  return true;
}

void ZaBodyMapAttribute::setValue(ZaFrame &frame, int bodyId,
                                  double value) const {
  if (drivenIn(*this, frame)) {
    double stored = value;
    // Rounds to the nearest whole number, halves upward: 2.5 gives 3 and -2.5 gives -2.
    if (valueType == 3 || valueType == 4)
      stored = std::floor(value + 0.5);
    // Type 4 is already rounded here, so it ends as 0 or 1: 1.7 becomes 2, then 1.
    if (valueType == 4)
      stored = stored < 0.0 ? 0.0 : stored > 1.0 ? 1.0 : stored;
    frame[sysVarId - 1] = float(stored);
    return;
  }
  ZtOSStream text;
  writeDouble(text, value);
  frame.setTag(attributeKey(*this, bodyId), ZtStr(text.text()));
}
