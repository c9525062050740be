//===- description/ZaMDModelWriter.cpp - Writing a whole description ------===//
//
//   Kel Graphic Model File
//   v2.00
//   BODIES: EXTERNAL                   (each of these three only when it
//   MATERIALS: EXTERNAL                 differs from the default)
//   COMBINE_VERTEX_NORMALS: false
//   UNITS { ... }
//   BODY { ... }                       (unless BODIES: EXTERNAL)
//   MATERIAL { ... }                   (unless MATERIALS: EXTERNAL)
//   SLIDER_GROUP { ... }
//   VERTICES { ... }
//   GEOMETRY { ... }
//   INCLUDE { ... }
//
// No END line is written.
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDModel.h"

#include "description/ZaMDKeywords.h"
#include "description/ZaMDRecordList.h"
#include "description/ZaMDSliderGroup.h"
#include "model/ZaSliderGroup.h"
#include "toolkit/streams/ZtTextOut.h"
#include "toolkit/text/ZtStatus.h"

using namespace zamd;

void ZaMDModel::write(std::ostream &out) const {
  ZtTextOut o(out);
  o.line(0, kTitle).line(0, kVersionLine);
  if (o.failed()) {
    ztError("Unable to write file.");
    return;
  }
  if (bodiesExternal)
    o.key(0, kBodies).text(kExternal).endLine();
  if (materialsExternal)
    o.key(0, kMaterials).text(kExternal).endLine();
  if (!combineVertexNormals)
    o.key(0, kCombineVertexNormals).text(kFalse).endLine();
  writeUnits(out);
  if (ztStatus.hasError())
    return;
  if (o.failed()) {
    ztError("Unable to write file.");
    return;
  }
  if (!bodiesExternal &&
      !zamd::writeSections(bodies, out, "Unable to write BODY section."))
    return;
  if (!materialsExternal &&
      !zamd::writeSections(materials, out, "Unable to write MATERIAL section."))
    return;
  if (!zamd::writeSections(
          sliderGroups, "Unable to write SLIDER_GROUP section.",
          [&out](const ZaSliderGroup &group) { ::write(group, out); }))
    return;
  // An error left by the geometry stays pending for the caller; the
  // INCLUDE sections are written all the same.
  writeGeometry(out);
  zt::forEachIn(includes, [&out](const ZaMDInclude *include) {
    if (include)
      include->writeTopLevel(out);
  });
}

void ZaMDModel::writeUnits(std::ostream &out) const {
  if (!zt::checkWritableItemValue(kLength, lengthUnit) ||
      !zt::checkWritableItemValue(kAngle, angleUnit))
    return;
  ZtTextOut o(out);
  o.open(0, kUnits);
  o.key(1, kLength).number(lengthScale).character(' ').text(lengthUnit);
  o.endLine();
  o.key(1, kAngle).number(angleScale).character(' ').text(angleUnit);
  o.endLine();
  o.close(0);
}

void ZaMDModel::writeGeometry(std::ostream &out) const {
  if (!zamd::writeSections(vertexSets, out,
                           "Unable to write VERTICES section."))
    return;
  zamd::writeSections(geometries, "Unable to write GEOMETRY section.",
                      [&](const ZaMDGeometry &geometry) {
                        if (!bodiesExternal)
                          geometry.write(out, true);
                        else if (geometry.hasPolygons())
                          geometry.write(out, false);
                      });
}
