//===- description/ZaMDBodyWriter.cpp - Writing BODY sections -------------===//
//
//   BODY {
//     NAME: <name>
//     ID: <id>                                   (only when set)
//     COORDINATE_SYSTEM {
//       TRANSLATION: <x> <y> <z>
//       ROTATION: <about x> <about y> <about z> <order letters>
//     }
//     PARENT_NAME: <name>
//   }
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDBody.h"

#include "description/ZaMDKeywords.h"
#include "toolkit/streams/ZtTextOut.h"
#include "toolkit/text/ZtStatus.h"

using namespace zamd;

void ZaMDCoordSystem::write(std::ostream &out) const {
  ZtTextOut o(out);
  o.open(1, kCoordinateSystem);
  o.key(2, kTranslation)
      .number(translation.x)
      .spaced(translation.y)
      .spaced(translation.z)
      .endLine();
  // The angles go out before the order letters, and a stream that has failed by then ends the
  // method with one message instead of going on to the letters.
  o.key(2, kRotation).number(rotation.x).spaced(rotation.y).spaced(rotation.z);
  if (o.failed()) {
    ztError("Error writing file.");
    return;
  }
  // Axes count from 1, and kAxisLetters is indexed by that number, so the range test also guards
  // the array. The order {3, 2, 1} writes the letters of entries 3, 2 and 1, each after a blank;
  // an axis of 0 or 4 writes nothing.
  for (int axis : rotationOrder)
    if (axis >= 1 && axis <= 3)
      o.character(' ').character(kAxisLetters[axis]);
  o.endLine();
  o.close(1);
  if (o.failed())
    ztError("Error writing file.");
}

// Both names are checked before the first character goes out, so a refused name leaves the stream
// untouched rather than with half a section.
void ZaMDBody::write(std::ostream &out) const {
  if (!zt::checkWritableItemValue(kName, name) ||
      !zt::checkWritableItemValue(kParentName, parentName))
    return;
  ZtTextOut o(out);
  o.open(0, kBody);
  o.key(1, kName).text(name).endLine();
  if (!id.isNull())
    o.key(1, kId).number(*id.value()).endLine();
  if (o.failed()) {
    ztError("Unable to write file.");
    return;
  }
  coordSystem.write(out);
  // ZaMDCoordSystem::write returns nothing, so its failure can only be seen in ztStatus. The
  // section's message then follows the one pushed there, and the rest of the record is not
  // written.
  if (ztStatus.hasError()) {
    ztError("Unable to write COORDINATE_SYSTEM section.");
    return;
  }
  o.key(1, kParentName).text(parentName).endLine();
  o.close(0);
  if (o.failed())
    ztError("Unable to write file.");
}
