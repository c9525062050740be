//===- toolkit/math/ZtGeoObj.h - Geometric objects --------------*- C++ -*-===//
//
// Zt_GeoObj is the abstract geometric object that hands its triangle
// meshes, placed by its own coordinate system, to the model. The library
// defines no concrete object; users derive from it.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTGEOOBJ_H
#define LW_TOOLKIT_MATH_ZTGEOOBJ_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/math/ZtTMeshData.h"

class Zt_GeoObj {
public:
  /// Places the object's local frame; a new object sits at the identity.
  ZtCoordSystem coordSystem = coordSystemIdentity;

  Zt_GeoObj() = default;
  explicit Zt_GeoObj(const ZtCoordSystem &placement) : coordSystem(placement) {}
  virtual ~Zt_GeoObj();

  /// The object's own meshes, in its local frame.
  virtual const ZtArray<ZtTMeshData> &meshes() const = 0;

  /// Copies of the meshes with every point mapped by the coordinate system
  /// (with the division by w); the indices are copied unchanged.
  ZtArray<ZtTMeshData> transformedMeshes() const;
};

#endif // LW_TOOLKIT_MATH_ZTGEOOBJ_H
