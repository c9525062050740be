//===- description/ZaMDUnitsReader.cpp - UNITS ----------------------------===//
//
//   UNITS := { LENGTH: number ( INCHES | METERS )
//            | ANGLE: number ( DEGREES | RADIANS ) }
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDModel.h"

#include "description/ZaMDKeywords.h"
#include "description/ZaMDReadSupport.h"
#include "toolkit/text/ZtStatus.h"

namespace {

/// One unit item: the scale, then a unit word that must be one of the two
/// words allowed. The word is kept as written.
bool readUnit(const ZtTaggedItem &item, const char *what, const char *word1,
              const char *word2, ZtStr &unit, float &scale) {
  ZtStr text = item.value;
  float number = 0.0f;
  if (!zt::readFiniteFloat(text, &number)) {
    ztError("Unable to read %s scale factor.", what);
    return false;
  }
  const ZtStr word = text.readIdentifier();
  if (word.isNull()) {
    ztError("Unable to read %s units.", what);
    return false;
  }
  if (word.compareNoCase(word1) != 0 && word.compareNoCase(word2) != 0) {
    ztError(ZtStr("Unsupported ") + what + " units \"" + word + "\".");
    return false;
  }
  unit = word;
  scale = number;
  return true;
}

} // namespace

void ZaMDModel::readUnits(const ZtStr &block) {
  using namespace zamd;
  zt::forEachItem(block, [this](const ZtTaggedItem &item) {
    if (item.is(kLength))
      return readUnit(item, kLength, kInches, kMeters, lengthUnit, lengthScale);
    if (item.is(kAngle))
      return readUnit(item, kAngle, kDegrees, kRadians, angleUnit, angleScale);
    zamd::pushUnrecognizedKey(item.key);
    return false;
  });
}
