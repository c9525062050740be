//===- toolkit/math/ZtTMeshData.h - Triangle-mesh exchange data -*- C++ -*-===//
//
// ZtTMeshData is one triangle mesh as a geometric object hands it to the
// model: points and vertex indices into them, in the layout of the model's
// triangle meshes, to which the indices are copied unchanged.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTTMESHDATA_H
#define LW_TOOLKIT_MATH_ZTTMESHDATA_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/math/ZtPoint.h"

/// Points and vertex indices of one triangle mesh; new meshes are empty.
class ZtTMeshData {
public:
  ZtDArray<ZtPoint> points;
  ZtDArray<int> indices;
};

#endif // LW_TOOLKIT_MATH_ZTTMESHDATA_H
