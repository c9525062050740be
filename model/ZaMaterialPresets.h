//===- model/ZaMaterialPresets.h - Preset materials -------------*- C++ -*-===//
//
// Two ready-made materials: the bone material that bone segments are drawn
// with and the default material for geometry without a material of its
// own. Each has a fixed name and six fixed attributes; the caller chooses
// the id (ZaMaterial::setBonePreset, ZaMaterial::setDefaultPreset,
// ZaModel::addBoneMaterial, ZaModel::addDefaultMaterial).
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAMATERIALPRESETS_H
#define LW_MODEL_ZAMATERIALPRESETS_H

#include "toolkit/text/ZtStr.h"

/// "bone_material".
ZtStr boneMaterialName();
/// "default_material".
ZtStr defaultMaterialName();

#endif // LW_MODEL_ZAMATERIALPRESETS_H
