//===- description/ZaMDEditing.h - Editing descriptions ---------*- C++ -*-===//
//
// A model description can be changed in place, at the level of its records
// and names, without going through a graphic model. The operations are
// members of the records they change (all defined in ZaMDEditing.cpp):
//
//   appending deep copies    ZaMDModel::addBodyCopy, addSliderGroupCopy,
//                            addMaterialCopy, addVerticesCopy,
//                            addGeometryCopy, addIncludeCopy;
//                            ZaMDVertices::addEffectsCopy;
//                            ZaMDVEffects::addFlexCopy, addBlendCopy;
//                            ZaMDGeometry::addMaterialGroupCopy
//   replacing and removing   ZaMDModel::setSliderGroups, removeVertices,
//                            removeGeometry, clearGeometry, clearIncludes,
//                            removeUnusedMaterials;
//                            ZaMDVertices::clearEffects
//   renaming                 ZaMDModel::renameBodies, renameMaterial;
//                            ZaMDVertices::renameBodies;
//                            ZaMDVEffects::renameBodies;
//                            ZaMDGeometry::renameMaterial
//   dropping texture data    ZaMDGeometry::dropTextures;
//                            ZaMDMaterialGroup::dropTextures
//
// None of them reports an error or fails: a record taken out of a list is
// deleted, a record appended is a new deep copy owned by the list. Names
// are not checked for uniqueness, so a renaming may leave two records of
// one name; a null name is never looked up and stays null. Each costs time
// linear in the records it walks (renaming adds a map look-up per name;
// removing unused materials a set look-up per material).
//
// This header holds what the renamings share: the name map and the look-up
// through it.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDEDITING_H
#define LW_DESCRIPTION_ZAMDEDITING_H

#include "toolkit/text/ZtStr.h"

#include <map>

namespace zamd {

/// Old name to new name, in ZtStr's byte order. The caller builds and owns
/// it; the renaming operations only read it.
using NameMap = std::map<ZtStr, ZtStr>;

} // namespace zamd

/// The new name the map gives for name, or name itself (a null name stays
/// null).
ZtStr lookupRename(const ZtStr &name, const zamd::NameMap &map);
/// Replaces name by lookupRename of it.
void applyRename(ZtStr &name, const zamd::NameMap &map);

#endif // LW_DESCRIPTION_ZAMDEDITING_H
