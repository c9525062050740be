//===- model/ZaVersion1RecordsPolygon.cpp - The records "F", "P", "f" -----===//
//
//   [S]F body-id material-id n  vertex ...          polygon
//   [S]P body-id material-id n  u v vertex ...      textured polygon
//   f body-id material-id n other-body-id  mode vertex ...
//                                                   flexible polygon
//
// A polygon drops repeated corners after reading, with a warning for each,
// and a warning when fewer than three are left.
//
//===----------------------------------------------------------------------===//

#include "model/ZaFlexiblePolygon.h"
#include "model/ZaPolygon.h"
#include "model/ZaTexturedPolygon.h"

#include "model/ZaRecordFields.h"
#include "toolkit/text/ZtStatus.h"

#include <istream>
#include <ostream>

namespace {

/// Removes the repeated corners of a polygon just read, with their texture
/// coordinates, pushing the warnings.
void dropRepeatedCorners(ZaPolygon &polygon) {
  auto *textured = dynamic_cast<ZaTexturedPolygon *>(&polygon);
  int removed = 0;
  removeDuplicateVertices(polygon.vertices,
                          textured ? &textured->textureCoords : nullptr,
                          &removed);
  for (int i = 0; i < removed; ++i)
    ztWarning("Duplicate vertex removed in polygon.");
  polygon.vertexCount = polygon.vertices.count();
  if (polygon.vertexCount < 3)
    ztWarning("Degnerate polygon in model.");
}

} // namespace

void ZaPolygon::read(std::istream &is) {
  int n = 0;
  if (!za::readElementHead(is, bodyId, materialId, n,
                           "Unable to read the number of vertices."))
    return;
  vertexCount = n;
  za::presizeForRead(vertices, n);
  for (int i = 0; i < n; ++i) {
    readVertex(za::slotForRead(vertices, i), i, is);
    if (!is) {
      ztError("Unable to read vertex.");
      return;
    }
  }
  dropRepeatedCorners(*this);
}

void ZaPolygon::write(std::ostream &os) const {
  ZaRecordOut out(os);
  os.setf(std::ios_base::fixed, std::ios_base::floatfield);
  writeTag(os);
  int n = vertices.count();
  out << "   " << bodyId << "   " << materialId << "   " << n << '\n';
  if (!out.written(
          "Unable to write body id material id and number of vertices."))
    return;
  for (int i = 0; i < n; ++i) {
    writeVertex(vertices[i], i, os);
    if (ztStatus.hasError() || out.failed()) {
      ztError("Unable to write vertex.");
      return;
    }
  }
}

void ZaFlexiblePolygon::read(std::istream &is) {
  int n = 0;
  if (!za::readElementHead(is, bodyId, materialId, n,
                           "Unable to read number of vertices."))
    return;
  za::presizeForRead(vertices, n);
  if (!za::readField(is, otherBodyId, "Unable to read other body id."))
    return;
  for (int i = 0; i < n; ++i) {
    za::slotForRead(vertices, i).read(is);
    if (!is) {
      ztError("Unable to read flexible vertex.");
      return;
    }
  }
}

void ZaFlexiblePolygon::write(std::ostream &os) const {
  ZaRecordOut out(os);
  os.setf(std::ios_base::fixed, std::ios_base::floatfield);
  out << "f   " << bodyId << "   " << materialId << "   " << vertices.count()
      << "   " << otherBodyId << '\n';
  if (!out.written(
          "Unable to write body id, material id, numberof vertices, and "
          "other body id."))
    return;
  for (const ZaFlexibleVertex &vertex : vertices) {
    vertex.write(os);
    if (ztStatus.hasError() || out.failed()) {
      ztError("Unable to write flexible vertex.");
      return;
    }
  }
}
