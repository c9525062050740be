//===- model/ZaTexturedTMesh.cpp - Triangle strips with textures ----------===//

#include "model/ZaTexturedTMesh.h"

#include "toolkit/text/ZtStatus.h"

ZaTexturedTMesh::ZaTexturedTMesh(const ZaTexturedTMesh &other)
    : ZaTMesh(other), textureCoords(other.textureCoords) {}

ZaTexturedTMesh &ZaTexturedTMesh::operator=(const ZaTexturedTMesh &other) {
  // Without this test, assigning a mesh to itself would clear the coordinates below before they
  // are copied.
  if (this == &other)
    return *this;
  ZaTMesh::operator=(other);
  textureCoords.clear();
  textureCoords = other.textureCoords;
  return *this;
}

ZaTexturedTMesh::~ZaTexturedTMesh() { textureCoords.clear(); }

bool ZaTexturedTMesh::setTextureCoords(const ZtArray<ZaTextureCoords> &coords) {
  return setTextureCoords(coords.data(), coords.count());
}

bool ZaTexturedTMesh::setTextureCoords(const ZaTextureCoords *first,
                                       int count) {
  // The vertices must be in place first: their count, not the caller's, sizes the coordinates.
  int n = vertices.count();
  // With 4 vertices, 6 entries pass and the last 2 are ignored, while 3 are refused. Null passes
  // only for a mesh without vertices.
  if (count < n || (!first && n > 0)) {
    ztError("Too few texture coordinates (%d) for a mesh of %d vertices.",
            count, n);
    return false;
  }
  textureCoords.clear();
  textureCoords.resize(n);
  for (int i = 0; i < n; ++i)
    textureCoords[i] = first[i];
  return true;
}
