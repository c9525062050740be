//===- description/ZaMDGeometry.cpp - GEOMETRY records --------------------===//

#include "description/ZaMDGeometry.h"

#include "toolkit/containers/ZtOwnedList.h"

// Copies, empties and counts the records of a GEOMETRY section. A geometry owns its groups through
// pointers, so its assignment clones them and its clear() deletes them, while a group's lists hold
// plain values. Both copy constructors run the assignment on default-built members, and both
// destructors go through clear(), so a new member needs a line in each of the two.
ZaMDMaterialGroup::ZaMDMaterialGroup(const ZaMDMaterialGroup &other) {
  *this = other;
}

ZaMDMaterialGroup &
ZaMDMaterialGroup::operator=(const ZaMDMaterialGroup &other) {
  if (this == &other)
    return *this;
  material = other.material;
  zt::assignValues(bones, other.bones);
  zt::assignValues(polygons, other.polygons);
  zt::assignValues(triangleStrips, other.triangleStrips);
  zt::assignValues(texturedPolygons, other.texturedPolygons);
  zt::assignValues(texturedTriangleStrips, other.texturedTriangleStrips);
  return *this;
}

ZaMDMaterialGroup::~ZaMDMaterialGroup() { clear(); }

void ZaMDMaterialGroup::clear() {
  material.release();
  bones.clear();
  polygons.clear();
  triangleStrips.clear();
  texturedPolygons.clear();
  texturedTriangleStrips.clear();
}

int ZaMDMaterialGroup::entryCount() const {
  // Counts list entries, not indices: two bones and one strip of five vertices give 3.
  return bones.count() + polygons.count() + triangleStrips.count() +
         texturedPolygons.count() + texturedTriangleStrips.count();
}

bool ZaMDMaterialGroup::hasPolygons() const {
  return polygons.count() + triangleStrips.count() + texturedPolygons.count() +
             texturedTriangleStrips.count() >
         0;
}

ZaMDGeometry::ZaMDGeometry(const ZaMDGeometry &other) { *this = other; }

ZaMDGeometry &ZaMDGeometry::operator=(const ZaMDGeometry &other) {
  // Without this test, clear() would delete the very groups about to be copied.
  if (this == &other)
    return *this;
  // The group copies are appended below, so the old groups must go first.
  clear();
  body = other.body;
  verticesName = other.verticesName;
  textureCoords = other.textureCoords;
  zt::appendOwnedCopies(materialGroups, other.materialGroups);
  return *this;
}

ZaMDGeometry::~ZaMDGeometry() { clear(); }

void ZaMDGeometry::clear() {
  zt::deleteOwned(materialGroups);
  body.release();
  verticesName.release();
  textureCoords.clear();
}

bool ZaMDGeometry::hasPolygons() const {
  bool found = false;
  zt::forEachIn(materialGroups, [&found](const ZaMDMaterialGroup *group) {
    // Once found is true no later group is asked; null groups are passed over.
    found = found || (group && group->hasPolygons());
  });
  return found;
}
