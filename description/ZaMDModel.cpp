//===- description/ZaMDModel.cpp - The model description ------------------===//

#include "description/ZaMDModel.h"

#include "description/ZaMDKeywords.h"
#include "model/ZaSliderGroup.h"
#include "toolkit/containers/ZtOwnedList.h"

// Manages the lifetime of a description's records and answers look-ups over them. The lists hold
// owning pointers, so copying duplicates the records, and both assignment and destruction release
// the old ones through clear(). Look-ups scan a list and hand out pointers to the records
// themselves, which the description still owns and which dangle once it deletes them.
ZaMDModel::ZaMDModel() : lengthUnit(zamd::kInches), angleUnit(zamd::kRadians) {}

ZaMDModel::ZaMDModel(const ZaMDModel &other) : ZaMDModel() { *this = other; }

ZaMDModel &ZaMDModel::operator=(const ZaMDModel &other) {
  // Without this test clear() would delete the very records about to be copied.
  if (this == &other)
    return *this;
  // Must come before the unit names are copied, because clear() releases both of them.
  clear();
  bodiesExternal = other.bodiesExternal;
  materialsExternal = other.materialsExternal;
  lengthUnit = other.lengthUnit;
  lengthScale = other.lengthScale;
  angleUnit = other.angleUnit;
  angleScale = other.angleScale;
  combineVertexNormals = other.combineVertexNormals;
  zt::appendOwnedCopies(bodies, other.bodies);
  copySliderGroups(sliderGroups, other.sliderGroups);
  zt::appendOwnedCopies(materials, other.materials);
  zt::appendOwnedCopies(vertexSets, other.vertexSets);
  zt::appendOwnedCopies(geometries, other.geometries);
  zt::appendOwnedCopies(includes, other.includes);
  return *this;
}

ZaMDModel::~ZaMDModel() { clear(); }

void ZaMDModel::clear() {
  zt::deleteOwned(bodies);
  deleteSliderGroups(sliderGroups);
  zt::deleteOwned(materials);
  zt::deleteOwned(vertexSets);
  zt::deleteOwned(geometries);
  zt::deleteOwned(includes);
  // A cleared description therefore differs from a new one, which starts with "INCHES" and
  // "RADIANS".
  lengthUnit.release();
  angleUnit.release();
}

ZaMDBody *ZaMDModel::findBody(const ZtStr &name) const {
  return zt::findOwned(bodies,
                       [&](const ZaMDBody &b) { return b.name == name; });
}

ZaMDBody *ZaMDModel::findBodyById(int id) const {
  return zt::findOwned(bodies, [id](const ZaMDBody &b) {
    // The null test guards the dereference; a body without an id is not found even for id 0.
    return !b.id.isNull() && *b.id.value() == id;
  });
}

// Negative ids never win: ids -5 and -2 give 0, while 3, 7 and an unset id give 7.
int ZaMDModel::maxBodyId() const {
  int largest = 0;
  zt::forEachIn(bodies, [&largest](const ZaMDBody *b) {
    if (b && !b->id.isNull() && *b->id.value() > largest)
      largest = *b->id.value();
  });
  return largest;
}

void ZaMDModel::bodiesWithParent(ZtList<ZaMDBody *> &out,
                                 const ZtStr &parentName) const {
  zt::forEachIn(bodies, [&](ZaMDBody *b) {
    if (b && b->parentName == parentName)
      out.append(b);
  });
}

ZaMDMaterial *ZaMDModel::findMaterial(const ZtStr &name) const {
  return zt::findOwned(materials,
                       [&](const ZaMDMaterial &m) { return m.name == name; });
}

ZaMDVertices *ZaMDModel::findVertices(const ZtStr &name) const {
  if (name.isNull())
    return nullptr;
  return zt::findOwned(vertexSets,
                       [&](const ZaMDVertices &v) { return v.name == name; });
}

void ZaMDModel::geometriesOfBody(ZtList<ZaMDGeometry *> &out,
                                 const ZtStr &body) const {
  zt::forEachIn(geometries, [&](ZaMDGeometry *g) {
    // A GEOMETRY without a body name is skipped even when the name asked for is null.
    if (g && !g->body.isNull() && g->body == body)
      out.append(g);
  });
}

void ZaMDModel::textureNames(ZtArray<ZtStr> &out) const {
  zt::forEachIn(materials, [&out](const ZaMDMaterial *m) {
    if (!m)
      return;
    for (const ZaMDTexture &t : m->textures) {
      // Grows the caller's array by one, keeping its entries and any repeated names.
      int n = out.count();
      out.resize(n + 1);
      out[n] = t.name;
    }
  });
}

void ZaMDModel::usedMaterialNames(ZtList<ZtStr> &out) const {
  zt::forEachIn(geometries, [&out](const ZaMDGeometry *g) {
    if (!g)
      return;
    zt::forEachIn(g->materialGroups, [&out](const ZaMDMaterialGroup *group) {
      // Groups using A, B, A add A and B once each.
      if (group && out.indexOf(group->material) < 0)
        out.append(group->material);
    });
  });
}

// A description holding only INCLUDE records is not empty, yet hasNoRecords() is true for it.
bool ZaMDModel::isEmpty() const {
  return hasNoRecords() && includes.count() == 0;
}

bool ZaMDModel::hasNoRecords() const {
  return bodies.count() == 0 && sliderGroups.count() == 0 &&
         materials.count() == 0 && vertexSets.count() == 0 &&
         geometries.count() == 0;
}
