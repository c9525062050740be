//===- description/ZaMDImport.cpp - Description to graphic model ----------===//

#include "description/ZaMDImport.h"

#include "description/ZaMDBodyIds.h"
#include "description/ZaMDKeywords.h"
#include "description/ZaMDModel.h"
#include "model/ZaMaterial.h"
#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStatus.h"

namespace {

/// The record excluded when the bone material is not wanted.
const char kBoneMaterialName[] = "bone_material";

// Turns a parsed description into a graphic model in a fixed order: model settings, materials,
// root body, bodies and finally geometry. The order matters because later steps find earlier
// results by name in the model: a body looks up its parent, and geometry looks up its body and
// material. A failed body stops the bodies after it and the geometry, but what was already added
// stays in the model.
template <typename Attr>
void addColor(ZaMaterial &m, const ZtOptional<ZtFColor> &color) {
  if (!color.isNull())
    m.addAttribute(Attr(*color.value()));
}

// A null value adds no attribute, which differs from a value of 0, for which one is added.
template <typename Attr>
void addValue(ZaMaterial &m, const ZtOptional<float> &value) {
  if (!value.isNull())
    m.addAttribute(Attr(*value.value()));
}

/// The model material of a MATERIAL record.
void buildMaterial(const ZaMDMaterial &record, ZaModel &model) {
  ZaMaterial material;
  // Asked for per record, after the previous record's material has joined the model.
  material.id = model.freeMaterialId();
  material.name = record.name;
  addColor<ZaMatEmissionAttr>(material, record.emission);
  addColor<ZaMatAmbientAttr>(material, record.ambient);
  addColor<ZaMatDiffuseAttr>(material, record.diffuse);
  addColor<ZaMatSpecularAttr>(material, record.specular);
  addValue<ZaMatShininessAttr>(material, record.shininess);
  addValue<ZaMatAlphaAttr>(material, record.alpha);
  // An alpha of 0.5 sets the flag; 1.0 or a missing alpha leaves it as constructed.
  if (!record.alpha.isNull() && *record.alpha.value() < 1.0f)
    material.flag = true;
  const int n = record.textures.count();
  material.textures.resize(n);
  for (int i = 0; i < n; ++i) {
    ZaTexture &texture = material.textures[i];
    texture.kind = ZaTexture::FileImage;
    texture.type = record.textures[i].type;
    texture.fileName = record.textures[i].name;
  }
  model.addMaterial(material);
}

/// The body of one BODY record, under the id the counter rule gives it.
bool buildBody(const ZaMDBody &record, ZaModel &model, ZaMDBodyIds &ids) {
  int id = 0;
  if (!ids.assign(record, id))
    return false;
  // Stays 0 for a body whose parent is kGlobal.
  int parentId = 0;
  if (record.parentName != zamd::kGlobal) {
    // Searches the bodies built so far, so a parent's record must come before those of its
    // children. A null parent name is looked up as the empty string.
    const ZaBody *parent = model.bodyByName(
        record.parentName.isNull() ? "" : record.parentName.cStr());
    if (!parent || parent->id() < 0) {
      ztError(ZtStr("Body \"") + record.name +
              "\" specifies a parent body, \"" + record.parentName +
              "\", that does not exist.");
      return false;
    }
    parentId = parent->id();
  }
  ZtCoordSystem transform;
  record.toCoordSystem(transform);
  return model.createBody(id, parentId,
                          record.name.isNull() ? nullptr : record.name.cStr(),
                          transform) != nullptr;
}

} // namespace

void buildMaterials(const ZaMDModel &description, ZaModel &model,
                    bool withBoneMaterial, bool skipExisting) {
  zt::forEachIn(description.materials, [&](const ZaMDMaterial *record) {
    if (!record)
      return;
    if (!withBoneMaterial && record->name == kBoneMaterialName)
      return;
    // The model is searched as it grows: of two records with the same name, only the first is
    // built when skipExisting is set, and both are when it is not.
    if (skipExisting &&
        model.findMaterial(record->name.isNull() ? "" : record->name.cStr()))
      return;
    buildMaterial(*record, model);
  });
}

namespace {

/// toModel up to the geometry: false when a body failed.
bool buildBodies(const ZaMDModel &description, ZaModel &model) {
  model.combineVertexNormals = description.combineVertexNormals;
  model.setSliderGroups(description.sliderGroups);
  buildMaterials(description, model, true, false);
  model.createRootBody();
  ZaMDBodyIds ids;
  bool ok = true;
  zt::forEachIn(description.bodies, [&](const ZaMDBody *record) {
    // The loop itself runs on after a failure, so ok turns the remaining records into no-ops.
    if (ok && record)
      ok = buildBody(*record, model, ids);
  });
  return ok;
}

} // namespace

void ZaMDModel::toModel(ZaModel &model) const {
  if (buildBodies(*this, model))
    buildGeometry(*this, model, true);
}

// Unlike toModel, this has no index tests ahead of the geometry. Indices count from 1 and are
// lowered by one on use, so a 0 that slipped through would address element -1.
void zamd::buildCheckedModel(const ZaMDModel &description, ZaModel &model,
                             const ZaMDVertexSetIndex &sets) {
  if (buildBodies(description, model))
    buildCheckedGeometry(description, model, true, sets);
}
