//===- description/ZaMDGeometryReader.cpp - GEOMETRY and MATERIAL_GROUP ---===//
//
//   GEOMETRY       := { BODY: name | VERTICES: name
//                    | TEXTURE_COORDINATES { ( u v )* }
//                    | MATERIAL_GROUP { ... } }
//   MATERIAL_GROUP := { MATERIAL: name | BONES { ( x y z x y z )* }
//                    | POLYGONS { lines } | TRIANGLE_STRIPS { lines }
//                    | TEXTURED_POLYGONS { lines }
//                    | TEXTURED_TRIANGLE_STRIPS { lines } }
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDGeometry.h"

#include "description/ZaMDDataText.h"
#include "description/ZaMDKeywords.h"
#include "description/ZaMDReadSupport.h"
#include "toolkit/text/ZtStatus.h"

using namespace zamd;

namespace {

// Parses the text of a GEOMETRY block into the description's records. The two read methods at the
// end hand each keyed item to a helper, and a material group is read as a nested block of its own.
// The helpers answer false after a failure, while the read methods return nothing, so callers
// learn of a failure from the shared ztStatus. Items may come in whatever order the text has them.
bool readTextureCoords(ZtDArray<ZaTextureCoords> &coords, const ZtStr &block) {
  coords.setSize(0);
  ZaMDDataText data(block);
  for (;;) {
    float u = 0.0f;
    float v = 0.0f;
    const ZaMDDataText::Result r = data.readFloat(u);
    if (r == ZaMDDataText::End)
      return true;
    // Data that ends after a u is an error, not an end: "0 1 0.5" gives the pair (0, 1) and then
    // fails on the missing v.
    if (r == ZaMDDataText::Bad || data.readFloat(v) != ZaMDDataText::Read) {
      ztError("Error reading texture coordinate.");
      return false;
    }
    const int n = coords.count();
    coords.setSize(n + 1);
    new (&coords[n]) ZaTextureCoords(u, v);
  }
}

// Appends to the list without clearing it, so a second BONES block in a group adds to the first,
// whereas a second TEXTURE_COORDINATES block replaces the earlier pairs.
bool readBones(ZtList<ZaMDBone> &bones, const ZtStr &block) {
  ZaMDDataText data(block);
  for (;;) {
    ZaMDBone bone;
    int component = 0;
    const ZaMDDataText::Result r = data.readPoint(bone.start, &component);
    // The end counts as regular only where a new bone would start. Six numbers make one bone and
    // then end here with component 0; with eight, the data ends inside the second start point and
    // the block fails.
    if (r == ZaMDDataText::End && component == 0)
      return true;
    if (r != ZaMDDataText::Read ||
        data.readPoint(bone.end) != ZaMDDataText::Read) {
      ztError("Unable to read BONE coordinates.");
      return false;
    }
    bones.append(bone);
  }
}

/// The MATERIAL of a group; with names given it must be one of them.
bool readMaterialName(const ZtTaggedItem &item, const std::set<ZtStr> *names,
                      ZtStr &material) {
  if (!zamd::readName(item,
                      "Invalid value for MATERIAL in MATERIAL_GROUP section.",
                      "Material names cannot contain spaces.", material))
    return false;
  // The name is already stored in material when this test fails, so ZaMDGeometry::read can still
  // quote it. Null names skip the test.
  if (names && names->count(material) == 0) {
    ztError(ZtStr("Non-existant material '") + material + "' specified " +
            "in MATERIAL_GROUP section.");
    return false;
  }
  return true;
}

/// An index block of one of the four kinds, read by read into the list.
template <typename List, typename Read>
bool readIndexBlock(List &list, const ZtTaggedItem &item, bool closed,
                    const char *section, Read read) {
  if (read(list, item.value, closed))
    return true;
  ztError("Unable to read vertex indices for %s section.", section);
  return false;
}

} // namespace

void ZaMDMaterialGroup::read(const ZtStr &block,
                             const std::set<ZtStr> *materialNames) {
  zt::forEachItem(block, [&](const ZtTaggedItem &item) {
    if (item.is(kMaterial))
      return readMaterialName(item, materialNames, material);
    if (item.is(kBones))
      return readBones(bones, item.value);
    // The flag passed on is true for the polygon kinds and false for the strip kinds.
    if (item.is(kPolygons))
      return readIndexBlock(polygons, item, true, "POLYGON", readIndexLists);
    if (item.is(kTriangleStrips))
      return readIndexBlock(triangleStrips, item, false, kTriangleStrips,
                            readIndexLists);
    if (item.is(kTexturedPolygons))
      return readIndexBlock(texturedPolygons, item, true, kTexturedPolygons,
                            readTexturedIndexLists);
    if (item.is(kTexturedTriangleStrips))
      return readIndexBlock(texturedTriangleStrips, item, false,
                            kTexturedTriangleStrips, readTexturedIndexLists);
    zamd::pushUnrecognizedKey(item.key);
    return false;
  });
}

void ZaMDGeometry::read(const ZtStr &block,
                        const std::set<ZtStr> *materialNames) {
  zt::forEachItem(block, [&](const ZtTaggedItem &item) {
    if (item.is(kBody))
      return zamd::readName(item, "Invalid value for BODY.",
                            "Body names cannot contain spaces.", body);
    if (item.is(kVertices))
      return zamd::readName(item, "Invalid value for VERTICES.",
                            "Vertex group names cannot contain spaces.",
                            verticesName);
    if (item.is(kTextureCoordinates))
      return readTextureCoords(textureCoords, item.value);
    if (item.is(kMaterialGroup)) {
      auto *group = new ZaMDMaterialGroup;
      group->read(item.value, materialNames);
      // The group's read reports only through ztStatus, so no error may be pending when a GEOMETRY
      // block is started: an older one would make a well-read group look failed.
      if (ztStatus.hasError()) {
        // The name is still null when the failure came before the MATERIAL item or in it.
        if (group->material.isNull())
          ztError("Unable to read MATERIAL_GROUP section.");
        else
          ztError("Unable to read MATERIAL_GROUP section \"%s\".",
                  group->material.cStr());
        // The list takes the pointer only on success, so a failed group has to be freed here.
        // Groups appended earlier stay.
        delete group;
        return false;
      }
      materialGroups.append(group);
      return true;
    }
    zamd::pushUnrecognizedKey(item.key);
    return false;
  });
}
