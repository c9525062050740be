//===- model/ZaTMesh.cpp - Triangle strips of a body ----------------------===//

#include "model/ZaTMesh.h"

// Releases a strip's arrays and renames its body, with setBodyId going through replaceBodyId so
// that flex2 effects follow.
ZaTMesh::~ZaTMesh() {
  swapFlags.clear();
  vertices.clear();
}

void ZaTMesh::setBodyId(int to) { replaceBodyId(bodyId, to); }

void ZaTMesh::replaceBodyId(int from, int to) {
  // from is a copy, so it still holds the old id for the flex2 renaming below.
  if (bodyId == from)
    bodyId = to;
  replaceFlex2BodyIds(from, to);
}

void ZaTMesh::replaceFlex2BodyIds(int from, int to) {
  za::replaceFlex2BodyIds(vertices, from, to);
}
