//===- description/ZaMDBodyReader.cpp - BODY and COORDINATE_SYSTEM --------===//
//
//   BODY              := { NAME: body-name | ID: integer | PARENT_NAME: name
//                        | COORDINATE_SYSTEM { ... } }
//   COORDINATE_SYSTEM := { TRANSLATION: point | ROTATION: point axis axis axis
//   }
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDBody.h"

#include "description/ZaMDKeywords.h"
#include "description/ZaMDReadSupport.h"
#include "toolkit/text/ZtStatus.h"

#include <cctype>

namespace {

using namespace zamd;

/// Every character of a body name is a letter, a digit or a punctuation
/// character.
bool isValidBodyName(const ZtStr &name) {
  for (const char *s = name.cStr(); *s; ++s) {
    // The character functions are undefined for negative values other than EOF, and a plain char
    // above 127 can be negative.
    const unsigned char c = static_cast<unsigned char>(*s);
    if (!std::isalnum(c) && !std::ispunct(c))
      return false;
  }
  return true;
}

/// The axis code of an order word: 1 for X, 2 for Y, 3 for Z (any case),
/// 0 for any other word.
int axisCode(const ZtStr &word) {
  // The code itself indexes kAxisLetters, so the search starts at 1 and 0 stays free to mean no
  // match.
  for (int code = 1; code <= 3; ++code) {
    const char letter[2] = {kAxisLetters[code], '\0'};
    if (word.compareNoCase(letter) == 0)
      return code;
  }
  return 0;
}

/// The three order words after the ROTATION angles.
bool readRotationOrder(ZtStr &text, ZtArray<int> &order) {
  // Indexed by axis code, so slot 0 is unused.
  bool seen[4] = {false, false, false, false};
  for (int position = 0; position < 3; ++position) {
    const ZtStr word = text.readIdentifier();
    if (word.isNull())
      return false;
    const int code = axisCode(word);
    // With the entries at -1 beforehand, an unknown word leaves its position unset and the later
    // words are still checked: "X Q Z" fails in the loop below as not fully specified, while "X Q
    // X" fails here as a repeated X.
    if (code == 0)
      continue;
    if (seen[code]) {
      ztError("The \"%c\" component of the rotation order is specified more "
              "than once in the COORDINATE_SYSTEM section.",
              kAxisLetters[code]);
      return false;
    }
    seen[code] = true;
    // Stored by position, not by axis: "Y X Z" becomes 2, 1, 3.
    order[position] = code;
  }
  for (int position = 0; position < 3; ++position) {
    if (order[position] < 1) {
      ztError("The rotation order has not been fully specified.");
      return false;
    }
  }
  return true;
}

} // namespace

void ZaMDCoordSystem::read(const ZtStr &block) {
  translation = ZtPoint(-1.0f, -1.0f, -1.0f);
  rotation = ZtPoint(-1.0f, -1.0f, -1.0f);
  rotationOrder.resize(3);
  // readRotationOrder recognizes an unfilled position by a value below 1, so codes left from an
  // earlier read would hide a missing axis.
  for (int &code : rotationOrder)
    code = -1;
  bool hasTranslation = false;
  bool hasRotation = false;
  const bool ended = zt::forEachItem(block, [&](const ZtTaggedItem &item) {
    // A working copy, since the item is const and reading consumes the text: after the three
    // angles of a ROTATION, the order words are read from what remains.
    ZtStr text = item.value;
    if (item.is(kTranslation)) {
      if (!zt::readFinitePoint(text, &translation)) {
        ztError("Unable to read value for TRANSLATION.");
        return false;
      }
      hasTranslation = true;
    } else if (item.is(kRotation)) {
      if (!zt::readFinitePoint(text, &rotation)) {
        ztError("Unable to read value for ROTATION.");
        return false;
      }
      if (!readRotationOrder(text, rotationOrder))
        return false;
      hasRotation = true;
    } else {
      zamd::pushUnrecognizedKey(item.key, "\" in COORDINATE_SYSTEM section.");
      return false;
    }
    return true;
  });
  // Missing items are reported only after a complete walk; in one that stopped early, an absent
  // item may simply not have been reached.
  if (!ended)
    return;
  // A block that lacks both items reports just the missing TRANSLATION.
  if (!hasTranslation)
    ztError("No TRANSLATION specified in COORDINATE_SYSTEM section.");
  else if (!hasRotation)
    ztError("No ROTATION specified in COORDINATE_SYSTEM section.");
}

void ZaMDBody::read(const ZtStr &block) {
  bool hasCoordSystem = false;
  const bool ended = zt::forEachItem(block, [&](const ZtTaggedItem &item) {
    if (item.is(kName)) {
      if (!item.simple) {
        ztError("Invalid value for NAME in BODY section.");
        return false;
      }
      if (!isValidBodyName(item.value)) {
        // The refused name is not stored in the record, so reportError could not show it and the
        // message carries it directly.
        ztError("Body name \"%s\" has invalid characters.", item.value.cStr());
        return false;
      }
      name = item.value;
    } else if (item.is(kId)) {
      ZtStr text = item.value;
      int value = 0;
      // The id is set only when a number was read, so the initial 0 never passes for a given id.
      // An ID item that fails leaves the pending error below, to which reportError adds the body's
      // name.
      if (text.readInt(&value))
        id = value;
      if (ztStatus.hasError()) {
        reportError("Unable to read ID");
        return false;
      }
    } else if (item.is(kCoordinateSystem)) {
      coordSystem.read(item.value);
      // The nested read returns nothing, so the pending status is the only sign that it failed.
      if (ztStatus.hasError()) {
        reportError("Unable to read COORDINATE_SYSTEM section");
        return false;
      }
      hasCoordSystem = true;
    } else if (item.is(kParentName)) {
      if (!item.simple) {
        reportError("Invalid value for PARENT_NAME");
        return false;
      }
      // A parent name with a blank is stored all the same and reading goes
      // on; the pending error then fails the section.
      if (zamd::holdsBlankOrControl(item.value)) {
        ztError("Body names cannot contain spaces.");
        reportError("Invalid value for PARENT_NAME");
      }
      parentName = item.value;
    } else {
      reportError(
          (ZtStr("Unrecognized key word \"") + item.key + "\" in BODY section")
              .cStr());
      return false;
    }
    return true;
  });
  if (!ended)
    return;
  // A null name shows that NAME is missing, but a coordinate system has no such state and needs
  // the flag. ID and PARENT_NAME are not required here: without them id stays unset and parentName
  // null in a new record.
  if (name.isNull())
    ztError("No NAME specified in BODY section.");
  else if (!hasCoordSystem)
    ztError("No COORDINATE_SYSTEM specified in BODY section.");
}
