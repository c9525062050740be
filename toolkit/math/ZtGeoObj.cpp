//===- toolkit/math/ZtGeoObj.cpp - Geometric objects ----------------------===//

#include "toolkit/math/ZtGeoObj.h"

// Places an object's geometry by copying what meshes() returns and mapping each copied point in
// place, leaving the originals local.
Zt_GeoObj::~Zt_GeoObj() = default;

ZtArray<ZtTMeshData> Zt_GeoObj::transformedMeshes() const {
  ZtArray<ZtTMeshData> result(meshes());
  for (ZtTMeshData &mesh : result)
    for (ZtPoint &p : mesh.points)
      mulPointCoordSystem(p, p, coordSystem);
  return result;
}
