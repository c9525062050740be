//===- description/ZaMDExport.cpp - A graphic model as a description ------===//
//
// The export fills a description from a graphic model, in this order: the
// combine-vertex-normals flag, the slider groups, the units, the BODY
// records (top-level bodies in id order, each with its subtree), the
// MATERIAL records, a VERTICES record for every body with geometry and a
// GEOMETRY record for every body with geometry or bones (both in id order,
// the root included). It reports nothing and leaves out what a description
// cannot hold: flexible polygons, morph and bulge effects, swap flags,
// material ids, lights, lighting models and muscles. Names that a reader
// would refuse are written as they are, with a warning each.
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDModel.h"

#include "description/ZaMDExportNames.h"
#include "description/ZaMDExporter.h"
#include "description/ZaMDNameRules.h"
#include "model/ZaBody.h"
#include "model/ZaModel.h"

namespace {

bool hasBones(const ZaBody &body) {
  return body.bonesUsed > 0 && body.bones.count() > 0;
}

} // namespace

void ZaMDModel::fromModel(const ZaModel &model, bool merge) {
  combineVertexNormals = model.combineVertexNormals;
  ZaMDMergeSwitch mergeSwitch(merge);
  deleteSliderGroups(sliderGroups);
  copySliderGroups(sliderGroups, model.sliderGroups);
  lengthUnit = model.lengthUnit;
  lengthScale = model.lengthScale;
  angleUnit = model.angleUnit;
  angleScale = model.angleScale;
  addBodies(model);
  addMaterials(model);

  // One body at a time: its vertex set lives only while its VERTICES and
  // GEOMETRY records are made. Each of the two lists gets its records in
  // slot order.
  ZaMDExporter exporter(*this, model);
  for (int i = 0; i < model.bodies.count(); ++i) {
    const ZaBody *body = model.bodies[i];
    if (body && (body->hasGeometry() || hasBones(*body)))
      exporter.exportBody(*body);
  }
  zamd::warnAboutUnreadableNames(*this);
}

void ZaMDModel::addBodyFromModel(const ZaModel &model, int bodyIndex,
                                 bool merge) {
  if (bodyIndex < 0 || bodyIndex >= model.bodies.count() ||
      !model.bodies[bodyIndex])
    return;
  const ZaBody &body = *model.bodies[bodyIndex];
  addBody(body);
  ZtList<ZaMaterial *> used;
  model.collectBodyMaterials(used, bodyIndex);
  zt::forEachIn(used, [this](const ZaMaterial *m) {
    if (m && !findMaterial(m->name))
      addMaterial(*m);
  });
  ZaMDMergeSwitch mergeSwitch(merge);
  ZaMDExporter exporter(*this, model);
  exporter.exportBody(body);
}
