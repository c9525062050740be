//===- model/ZaTMesh.h - Triangle strips of a body --------------*- C++ -*-===//
//
// ZaTMesh is a triangle strip of one body and one material; each vertex
// carries a swap flag. Changing its body id carries the flex2 effects that
// name the old body along. Its version-1 record is "T".
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZATMESH_H
#define LW_MODEL_ZATMESH_H

#include "model/ZaVertex.h"
#include "toolkit/containers/ZtArray.h"

#include <iosfwd>

class ZaTMesh {
public:
  int bodyId = 0;
  int materialId = 0;
  /// The vertices, in strip order.
  ZtDArray<ZaVertex> vertices;
  /// One per vertex.
  ZtDArray<int> swapFlags;

  ZaTMesh() = default;
  /// Ids, copies of the vertices (cloned effects) and of the swap flags.
  ZaTMesh(const ZaTMesh &other) = default;
  ZaTMesh &operator=(const ZaTMesh &other) = default;
  /// Takes over the vertices and swap flags of \p other, which keeps its
  /// ids but neither.
  ZaTMesh(ZaTMesh &&other) noexcept = default;
  ZaTMesh &operator=(ZaTMesh &&other) noexcept = default;
  /// The swap flags, then the vertices (each deleting its effects).
  virtual ~ZaTMesh();

  /// replaceBodyId(current body id, \p to).
  void setBodyId(int to);
  /// The body id becomes \p to when it is \p from; then the flex2 effects
  /// naming \p from are renamed.
  void replaceBodyId(int from, int to);
  /// Renames \p from to \p to in the flex2 effects of every vertex.
  void replaceFlex2BodyIds(int from, int to);

  /// The "T" record of the version-1 model file, after its tag.
  void read(std::istream &is);
  void write(std::ostream &os) const;
};

#endif // LW_MODEL_ZATMESH_H
