//===- description/ZaMDVerticesWriter.cpp - Writing VERTICES sections -----===//
//
//   VERTICES {
//     NAME: <name>                     (only when set)
//     COORDINATES {                    (only with points)
//       <x> <y> <z>
//     }
//     EFFECTS {                        (only with containers; all in one)
//       BLEND {
//         SLIDER_GROUP: <group>
//         SLIDER_NAME: <slider>
//         VECTORS {
//           <x> <y> <z> <vertex>
//         }
//       }
//       FLEX {
//         BODY: <body>
//         WEIGHTS {
//           <weight> <vertex>
//         }
//       }
//     }
//   }
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDVertices.h"

#include "description/ZaMDKeywords.h"
#include "description/ZaMDRecordList.h"
#include "toolkit/streams/ZtTextOut.h"
#include "toolkit/text/ZtStatus.h"

using namespace zamd;

namespace {

/// Closes a block of data lines and its section; false after pushing the
/// stream failure.
bool closeDataBlock(ZtTextOut &o) {
  o.close(3);
  o.close(2);
  if (!o.failed())
    return true;
  ztError("Unable to write file.");
  return false;
}

} // namespace

void ZaMDBlendVEffects::write(std::ostream &out) const {
  if (!zt::checkWritableItemValue(kSliderGroup, sliderGroup) ||
      !zt::checkWritableItemValue(kSliderName, slider))
    return;
  ZtTextOut o(out);
  o.open(2, kBlend);
  o.key(3, kSliderGroup).text(sliderGroup).endLine();
  o.key(3, kSliderName).text(slider).endLine();
  o.open(3, kVectors);
  for (const Vector &v : vectors) {
    o.indent(4).number(v.x).spaced(v.y).spaced(v.z).spaced(v.vertex).endLine();
    if (o.failed()) {
      ztError("Unable to write file.");
      return;
    }
  }
  closeDataBlock(o);
}

void ZaMDFlexVEffects::write(std::ostream &out) const {
  if (!zt::checkWritableItemValue(kBody, body))
    return;
  ZtTextOut o(out);
  o.open(2, kFlex);
  o.key(3, kBody).text(body).endLine();
  o.open(3, kWeights);
  for (const Weight &w : weights) {
    o.indent(4).number(w.weight).spaced(w.vertex).endLine();
    if (o.failed()) {
      ztError("Unable to write file.");
      return;
    }
  }
  closeDataBlock(o);
}

void ZaMDVEffects::write(std::ostream &out) const {
  if (zamd::writeSections(blend, out, "Unable to write BLEND effect."))
    zamd::writeSections(flex, out, "Unable to write FLEX effect.");
}

void ZaMDVertices::write(std::ostream &out) const {
  if (!zt::checkWritableItemValue(kName, name))
    return;
  ZtTextOut o(out);
  o.open(0, kVertices);
  if (!name.isNull())
    o.key(1, kName).text(name).endLine();
  if (coordinates.count() > 0) {
    o.open(1, kCoordinates);
    for (const ZtPoint &p : coordinates) {
      o.indent(2).number(p.x).spaced(p.y).spaced(p.z).endLine();
      if (o.failed()) {
        ztError("Unable to write file.");
        return;
      }
    }
    o.close(1);
  }
  if (effects.count() > 0) {
    o.open(1, kEffects);
    if (!zamd::writeSections(effects, out, "Unable to write EFFECTS section."))
      return;
    o.close(1);
  }
  o.close(0);
  if (o.failed())
    ztError("Unable to write file.");
}
