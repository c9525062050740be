//===- model/ZaVersion1RecordsMesh.cpp - The records "T" and "t" ----------===//
//
//   T body-id material-id n  { swap-flag vertex }        triangle mesh
//   t body-id material-id n  { u v swap-flag vertex }    textured mesh
//
//===----------------------------------------------------------------------===//

#include "model/ZaTMesh.h"
#include "model/ZaTexturedTMesh.h"

#include "model/ZaRecordFields.h"
#include "toolkit/text/ZtStatus.h"

#include <istream>
#include <ostream>

namespace {

/// The record of \p mesh after its tag; with \p coords, each vertex is
/// preceded by its u and v.
void readMesh(std::istream &is, ZaTMesh &mesh,
              ZtArray<ZaTextureCoords> *coords) {
  int n = 0;
  if (!za::readElementHead(is, mesh.bodyId, mesh.materialId, n,
                           "Unable to read the number of vertices."))
    return;
  za::presizeForRead(mesh.vertices, n);
  za::presizeForRead(mesh.swapFlags, n);
  if (coords)
    za::presizeForRead(*coords, n);
  for (int i = 0; i < n; ++i) {
    if (coords) {
      ZaTextureCoords &c = za::slotForRead(*coords, i);
      za::readFloat(is, c.u);
      if (!za::readField(is, c.v, "Unable to read texture coordinates."))
        return;
    }
    if (!za::readField(is, za::slotForRead(mesh.swapFlags, i),
                       "Unable to read swap flag."))
      return;
    za::slotForRead(mesh.vertices, i).read(is);
    if (!is) {
      ztError("Unable to read vertex.");
      return;
    }
  }
}

/// The record of \p mesh with its tag; with \p coords, each vertex is
/// preceded by its u and v (0 and 0 where the mesh has none).
void writeMesh(std::ostream &os, const ZaTMesh &mesh, const char *tag,
               const ZtArray<ZaTextureCoords> *coords) {
  ZaRecordOut out(os);
  int n = mesh.vertices.count();
  out << tag << mesh.bodyId << "  " << mesh.materialId << "  " << n << '\n';
  if (!out.written(
          "Unable to write body id material id and number of vertices."))
    return;
  os.setf(std::ios_base::fixed, std::ios_base::floatfield);
  os.precision(6);
  for (int i = 0; i < n; ++i) {
    if (coords) {
      ZaTextureCoords c;
      if (i < coords->count())
        c = (*coords)[i];
      out << c.u << "  " << c.v << "  ";
    }
    out << (i < mesh.swapFlags.count() ? mesh.swapFlags[i] : 0) << "  ";
    mesh.vertices[i].write(os);
    if (ztStatus.hasError() || out.failed())
      return; // the model writer reports the mesh
  }
}

} // namespace

void ZaTMesh::read(std::istream &is) { readMesh(is, *this, nullptr); }

void ZaTMesh::write(std::ostream &os) const {
  writeMesh(os, *this, "T  ", nullptr);
}

void ZaTexturedTMesh::read(std::istream &is) {
  readMesh(is, *this, &textureCoords);
}

void ZaTexturedTMesh::write(std::ostream &os) const {
  writeMesh(os, *this, "t  ", &textureCoords);
}
