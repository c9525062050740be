//===- model/ZaModelMaterials.cpp - Material lookups and collections ------===//

#include "model/ZaModel.h"

#include "model/ZaBone.h"
#include "model/ZaElementWalk.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaMaterial.h"
#include "model/ZaModelIndex.h"
#include "model/ZaMuscle.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"

#include <cstring>
#include <unordered_set>

// Looks up a model's materials by name, id or equality, and sorts them by whether elements refer
// to them. Name and id lookups go through the shared index and check the material they get back,
// since a direct edit of a name or id leaves the index unaware. The collecting methods build on
// the free partitionMaterials, which gathers the material ids of the elements it is given and then
// splits the material list by them. Their results are appended to the caller's lists and point at
// the model's own materials.
ZaMaterial *ZaModel::findMaterial(const char *name) const {
  const char *text = name ? name : "";
  for (int attempt = 0; attempt < 2; ++attempt) {
    ZaMaterial *material = materialIndex().materialByName(text);
    // A miss ends the search at once; a rebuild follows just when the material found no longer
    // carries the name.
    if (!material || std::strcmp(material->name.cStr(), text) == 0)
      return material;
    invalidateLookups(); // a material was renamed behind the index
  }
  return nullptr;
}

ZaMaterial *ZaModel::materialById(int id) const {
  // The second pass runs on a rebuilt index. If material 4 was renumbered to 9, asking for 4 first
  // finds it under its old key, then rebuilds and returns null unless another material has id 4.
  for (int attempt = 0; attempt < 2; ++attempt) {
    ZaMaterial *material = materialIndex().materialById(id);
    if (!material || material->id == id)
      return material;
    invalidateLookups(); // a material's id changed behind the index
  }
  return nullptr;
}

// Gives 0 for a model without materials, because the index starts its maximum there.
int ZaModel::maxMaterialId() const { return materialIndex().maxMaterialId(); }

int ZaModel::freeMaterialId() const { return materialIndex().freeMaterialId(); }

int ZaModel::equalMaterialId(const ZaMaterial &material,
                             bool compareTextures) const {
  ZaMaterial *equal = findEqualMaterial(materials, material, compareTextures);
  // 0 stands for no equal material.
  return equal ? equal->id : 0;
}

void partitionMaterials(ZtList<ZaMaterial *> &used,
                        ZtList<ZaMaterial *> &unused,
                        const ZtList<ZaMaterial *> &materials,
                        const ZtArray<ZaPolygon *> &polygons,
                        const ZtArray<ZaBone *> &bones,
                        const ZtArray<ZaTexturedPolygon *> &texturedPolygons,
                        const ZtArray<ZaFlexiblePolygon *> &flexiblePolygons,
                        const ZtList<ZaMuscle *> &muscles,
                        const ZtArray<ZaTMesh *> &tMeshes,
                        const ZtArray<ZaTexturedTMesh *> &texturedTMeshes) {
  // One pass over the elements collects the ids in use; a material is used
  // when any element names its id, whichever kind that element is.
  std::unordered_set<int> ids;
  // Generic, so one lambda serves the different element types; each needs a materialId member. The
  // set absorbs repeated ids.
  auto note = [&ids](const auto &element) { ids.insert(element.materialId); };
  za::forEachElement(polygons, polygons.count(), note);
  za::forEachElement(bones, bones.count(), note);
  za::forEachElement(texturedPolygons, texturedPolygons.count(), note);
  za::forEachElement(flexiblePolygons, flexiblePolygons.count(), note);
  // Muscles come in a linked list rather than an array, so they are walked by hand and null
  // entries skipped.
  for (ZtListIter<ZaMuscle *> it(muscles); !it.atEnd(); it.next())
    if (const ZaMuscle *muscle = *it.data())
      note(*muscle);
  za::forEachElement(tMeshes, tMeshes.count(), note);
  za::forEachElement(texturedTMeshes, texturedTMeshes.count(), note);

  // Both results keep the order of the material list. With ids 2 and 5 in use, materials 1, 2, 5
  // split into used 2, 5 and unused 1.
  for (ZtListIter<ZaMaterial *> it(materials); !it.atEnd(); it.next())
    if (ZaMaterial *material = *it.data())
      (ids.count(material->id) ? used : unused).append(material);
}

void ZaModel::partitionMaterials(ZtList<ZaMaterial *> &used,
                                 ZtList<ZaMaterial *> &unused) const {
  ::partitionMaterials(used, unused, materials, polygons, bones,
                       texturedPolygons, flexiblePolygons, muscles, tMeshes,
                       texturedTMeshes);
}

void ZaModel::collectUsedMaterials(ZtList<ZaMaterial *> &used) const {
  // Takes the half that is not asked for and is dropped on return; the materials themselves stay
  // with the model.
  ZtList<ZaMaterial *> unused;
  partitionMaterials(used, unused);
}

void ZaModel::collectUnusedMaterials(ZtList<ZaMaterial *> &unused) const {
  ZtList<ZaMaterial *> used;
  partitionMaterials(used, unused);
}

void ZaModel::collectBodyMaterials(ZtList<ZaMaterial *> &used,
                                   int bodyIndex) const {
  const ZaBody *body = bodyById(bodyIndex);
  // An unknown index leaves the caller's list as it was.
  if (!body)
    return;
  ZtList<ZaMaterial *> unused;
  // The body passes no muscles of its own, so a material that only a muscle uses is not reported
  // here.
  ZtList<ZaMuscle *> noMuscles;
  ::partitionMaterials(used, unused, materials, body->polygons, body->bones,
                       body->texturedPolygons, body->flexiblePolygons,
                       noMuscles, body->tMeshes, body->texturedTMeshes);
}

// Lists the textures of unused materials too, and a file name shared by several textures appears
// once for each of them.
void ZaModel::collectTextureFileNames(ZtList<ZtStr> &names) const {
  for (ZtListIter<ZaMaterial *> it(materials); !it.atEnd(); it.next())
    if (const ZaMaterial *material = *it.data())
      for (const ZaTexture &texture : material->textures)
        names.append(texture.fileName);
}
