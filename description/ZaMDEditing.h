//===- description/ZaMDEditing.h - Editing descriptions ---------*- C++ -*-===//
//
// Operations that change a model description in place, at the level of its
// records and names, without going through a graphic model: appending deep
// copies of records, replacing the slider groups, removing records, renaming
// bodies through a name map, renaming a material, dropping texture data and
// removing the materials that no geometry uses. They take the record they
// change first and work through its public fields.
//
// None of them reports an error or fails: a record taken out of a list is
// deleted, a record appended is a new deep copy owned by the list. Names
// are not checked for uniqueness, so a renaming may leave two records of
// one name. Each costs time linear in the records it walks (renaming adds
// a map look-up per name; removing unused materials a set look-up per
// material).
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDEDITING_H
#define LW_DESCRIPTION_ZAMDEDITING_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStr.h"

#include <map>

class ZaMDBlendVEffects;
class ZaMDBody;
class ZaMDFlexVEffects;
class ZaMDGeometry;
class ZaMDInclude;
class ZaMDMaterial;
class ZaMDMaterialGroup;
class ZaMDModel;
class ZaMDVEffects;
class ZaMDVertices;
class ZaSliderGroup;

namespace zamd {

/// Old name to new name, in ZtStr's byte order. The caller builds and owns
/// it; the renaming operations only read it.
using NameMap = std::map<ZtStr, ZtStr>;

} // namespace zamd

//===--- Appending copies -------------------------------------------------===//
// Each appends a new deep copy of the record at the end of the list named
// and returns that list. Nothing is checked: duplicate names are accepted.

ZtList<ZaMDBody *> &addBodyCopy(ZaMDModel &description, const ZaMDBody &body);
ZtList<ZaSliderGroup *> &addSliderGroupCopy(ZaMDModel &description,
                                            const ZaSliderGroup &group);
ZtList<ZaMDMaterial *> &addMaterialCopy(ZaMDModel &description,
                                        const ZaMDMaterial &material);
ZtList<ZaMDVertices *> &addVerticesCopy(ZaMDModel &description,
                                        const ZaMDVertices &vertices);
ZtList<ZaMDGeometry *> &addGeometryCopy(ZaMDModel &description,
                                        const ZaMDGeometry &geometry);
ZtList<ZaMDInclude *> &addIncludeCopy(ZaMDModel &description,
                                      const ZaMDInclude &include);
/// To the vertex set's EFFECTS containers.
ZtList<ZaMDVEffects *> &addEffectsCopy(ZaMDVertices &vertices,
                                       const ZaMDVEffects &effects);
ZtList<ZaMDFlexVEffects *> &addFlexCopy(ZaMDVEffects &effects,
                                        const ZaMDFlexVEffects &flex);
ZtList<ZaMDBlendVEffects *> &addBlendCopy(ZaMDVEffects &effects,
                                          const ZaMDBlendVEffects &blend);
ZtList<ZaMDMaterialGroup *> &
addMaterialGroupCopy(ZaMDGeometry &geometry, const ZaMDMaterialGroup &group);

//===--- Replacing and removing -------------------------------------------===//

/// Deletes every slider group of the description, then appends a copy of
/// each group of the array (name, slider names, index), in order.
void setSliderGroups(ZaMDModel &description,
                     const ZtArray<ZaSliderGroup> &groups);
/// Deletes every VERTICES record of that name (a null name matches a null
/// name); the others keep their order.
void removeVertices(ZaMDModel &description, const ZtStr &name);
/// Deletes every GEOMETRY record whose body name equals body.
void removeGeometry(ZaMDModel &description, const ZtStr &body);
/// Deletes every GEOMETRY record, then every VERTICES record.
void clearGeometry(ZaMDModel &description);
/// Deletes every INCLUDE record.
void clearIncludes(ZaMDModel &description);
/// Deletes every EFFECTS container of the vertex set.
void clearEffects(ZaMDVertices &vertices);
/// Deletes every MATERIAL record whose name no material group of any
/// GEOMETRY uses; without GEOMETRY records that is every MATERIAL record,
/// whatever materialsExternal says.
void removeUnusedMaterials(ZaMDModel &description);

//===--- Renaming ---------------------------------------------------------===//
// A null name is never looked up and stays null.

/// The new name the map gives for name, or name itself.
ZtStr lookupRename(const ZtStr &name, const zamd::NameMap &map);
/// Replaces name by lookupRename of it.
void applyRename(ZtStr &name, const zamd::NameMap &map);

/// Renames the body of every FLEX record; BLEND records name sliders and
/// stay as they are.
void renameBodies(ZaMDVEffects &effects, const zamd::NameMap &map);
/// Renames the vertex set, taken as a body name followed by the nine
/// characters of "_vertices" (whatever those characters are), and the
/// bodies of its effects. A name shorter than nine characters stays.
void renameBodies(ZaMDVertices &vertices, const zamd::NameMap &map);
/// Renames bodies throughout the description: the names and parent names
/// of the BODY records, the body of every GEOMETRY record (whose vertex-set
/// name, when set, becomes the new body name followed by "_vertices"), and
/// every vertex set with its effects.
void renameBodies(ZaMDModel &description, const zamd::NameMap &map);

/// Every material group of the geometry whose material is oldName (a null
/// name equals only a null pointer) takes newName (a null pointer makes it
/// null).
void renameMaterial(ZaMDGeometry &geometry, const char *oldName,
                    const char *newName);
/// The MATERIAL records of that name first, then every GEOMETRY record. No
/// check is made that newName is free.
void renameMaterial(ZaMDModel &description, const char *oldName,
                    const char *newName);

//===--- Dropping texture data --------------------------------------------===//

/// Appends the vertex indices of each textured polygon to the polygons and
/// of each textured strip to the strips, after those already there, and
/// empties both textured lists.
void dropTextures(ZaMDMaterialGroup &group);
/// dropTextures on every material group, then empties the texture
/// coordinates. MATERIAL records and their TEXTURE entries stay.
void dropTextures(ZaMDGeometry &geometry);

#endif // LW_DESCRIPTION_ZAMDEDITING_H
