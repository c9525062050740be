//===- description/ZaMDGeometryWriter.cpp - Writing GEOMETRY sections -----===//
//
//   GEOMETRY {
//     BODY: <body>
//     VERTICES: <vertex set>             (only when set)
//     TEXTURE_COORDINATES {              (only with pairs)
//       <u> <v>
//     }
//     MATERIAL_GROUP {
//       MATERIAL: <material>
//       BONES {                          (only when bones are written)
//         <start x y z> <end x y z>
//       }
//       POLYGONS {                       (each block only when not empty)
//         <vertex> <vertex> ...
//       }
//       TEXTURED_POLYGONS {
//         <vertex>/<texture> ...
//       }
//       TRIANGLE_STRIPS {
//         <vertex> <vertex> ...
//       }
//       TEXTURED_TRIANGLE_STRIPS {
//         <vertex>/<texture> ...
//       }
//     }
//   }
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDGeometry.h"

#include "description/ZaMDKeywords.h"
#include "description/ZaMDRecordList.h"
#include "toolkit/streams/ZtTextOut.h"
#include "toolkit/text/ZtStatus.h"

using namespace zamd;

namespace {

// Writes geometry records back as nested text blocks, the counterpart of the reading. A geometry
// writes its own items and then lets each material group write itself to the same stream, and both
// share the index list helpers. Indent levels are absolute, 0 for the geometry and 1 for its
// groups, so a group's text fits only inside a geometry. Failures are pushed to the shared status,
// and a block cut short by one is left unclosed.
void putIndexList(ZtTextOut &o, const ZtArray<int> &indices) {
  for (int i = 0; i < indices.count(); ++i) {
    if (i > 0)
      o.character(' ');
    o.number(indices[i]);
  }
}

void putIndexPairList(ZtTextOut &o, const ZtArray<ZaMDTVertexIndex> &corners) {
  for (int i = 0; i < corners.count(); ++i) {
    if (i > 0)
      o.character(' ');
    // Vertex 3 with texture coordinate 7 comes out as the two numbers joined by the delimiter,
    // without blanks, since a blank separates corners.
    o.number(corners[i].vertex)
        .character(kCornerDelimiter)
        .number(corners[i].texCoord);
  }
}

/// One block of index lines; false after pushing a stream failure.
template <typename Corner, typename Put>
bool writeIndexBlock(ZtTextOut &o, const char *keyword,
                     const ZtList<ZtDArray<Corner>> &lists, Put put) {
  // An empty list leaves out the keyword and braces too, and counts as success.
  if (lists.count() == 0)
    return true;
  o.open(2, keyword);
  bool written = zt::forEachWhile(lists, [&](const ZtDArray<Corner> &list) {
    o.indent(3);
    put(o, list);
    // Tested for each line, so that a long list stops at the first failed write instead of running
    // to its end.
    if (o.failed()) {
      ztError("Unable to write file.");
      return false;
    }
    o.endLine();
    return true;
  });
  if (written)
    o.close(2);
  return written;
}

} // namespace

// Writes the bare list: indentation, line end and the test for a failed stream are left to the
// caller.
void writeIndexList(std::ostream &out, const ZtArray<int> &indices) {
  ZtTextOut o(out);
  putIndexList(o, indices);
}

void writeIndexPairList(std::ostream &out,
                        const ZtArray<ZaMDTVertexIndex> &corners) {
  ZtTextOut o(out);
  putIndexPairList(o, corners);
}

void ZaMDMaterialGroup::write(std::ostream &out, bool withBones) const {
  // Tested before the first output, so a name that cannot be written leaves the stream untouched.
  if (!zt::checkWritableItemValue(kMaterial, material))
    return;
  ZtTextOut o(out);
  o.open(1, kMaterialGroup);
  o.key(2, kMaterial).text(material).endLine();
  if (withBones && bones.count() > 0) {
    o.open(2, kBones);
    zt::forEachIn(bones, [&o](const ZaMDBone &b) {
      o.indent(3)
          .number(b.start.x)
          .spaced(b.start.y)
          .spaced(b.start.z)
          .spaced(b.end.x)
          .spaced(b.end.y)
          .spaced(b.end.z)
          .endLine();
    });
    o.close(2);
  }
  // One test covers the opening, the MATERIAL line and all bones; the index blocks below test for
  // themselves.
  if (o.failed()) {
    ztError("Unable to write file.");
    return;
  }
  // The chain stops at the first block that fails, whose error is already pushed, so nothing is
  // added here.
  if (!writeIndexBlock(o, kPolygons, polygons, putIndexList) ||
      !writeIndexBlock(o, kTexturedPolygons, texturedPolygons,
                       putIndexPairList) ||
      !writeIndexBlock(o, kTriangleStrips, triangleStrips, putIndexList) ||
      !writeIndexBlock(o, kTexturedTriangleStrips, texturedTriangleStrips,
                       putIndexPairList))
    return;
  o.close(1);
  if (o.failed())
    ztError("Unable to write file.");
}

void ZaMDGeometry::write(std::ostream &out, bool withBones) const {
  // Both names are tested before the block is opened, so a refused one leaves no half-written
  // section.
  if (!zt::checkWritableItemValue(kBody, body) ||
      !zt::checkWritableItemValue(kVertices, verticesName))
    return;
  ZtTextOut o(out);
  o.open(0, kGeometry);
  o.key(1, kBody).text(body).endLine();
  // A null vertex set name drops the line, while BODY is written in every case.
  if (!verticesName.isNull())
    o.key(1, kVertices).text(verticesName).endLine();
  if (o.failed()) {
    ztError("Unable to write file.");
    return;
  }
  if (textureCoords.count() > 0) {
    o.open(1, kTextureCoordinates);
    for (const ZaTextureCoords &t : textureCoords) {
      o.indent(2).number(t.u).spaced(t.v).endLine();
      if (o.failed()) {
        ztError("Unable to write file.");
        return;
      }
    }
    o.close(1);
  }
  if (!zamd::writeSections(materialGroups,
                           "Unable to write MATERIAL_GROUP section.",
                           [&](const ZaMDMaterialGroup &group) {
                             // Without bones, a group for which hasPolygons() is false is left out
                             // together with its MATERIAL line. With bones, even an empty group is
                             // written.
                             if (withBones || group.hasPolygons())
                               group.write(out, withBones);
                           }))
    return;
  o.close(0);
}
