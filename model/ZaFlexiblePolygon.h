//===- model/ZaFlexiblePolygon.h - Polygons spanning two bodies -*- C++ -*-===//
//
// ZaFlexiblePolygon joins its body to a second body (otherBodyId); every
// vertex carries a mode. Its version-1 record is "f".
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAFLEXIBLEPOLYGON_H
#define LW_MODEL_ZAFLEXIBLEPOLYGON_H

#include "model/ZaFlexibleVertex.h"
#include "toolkit/containers/ZtArray.h"

#include <iosfwd>

class ZaFlexiblePolygon {
public:
  int bodyId = 0;
  int materialId = 0;
  ZtDArray<ZaFlexibleVertex> vertices;
  /// The second body that the polygon spans.
  int otherBodyId = 0;

  ZaFlexiblePolygon() = default;
  ZaFlexiblePolygon(const ZaFlexiblePolygon &other);
  /// Body id, other body id, material id, then copies of the vertices
  /// (positions, cloned effects, modes).
  ZaFlexiblePolygon &operator=(const ZaFlexiblePolygon &other);
  /// Takes over the vertices of \p other, which keeps its ids but none.
  ZaFlexiblePolygon(ZaFlexiblePolygon &&other) noexcept = default;
  ZaFlexiblePolygon &operator=(ZaFlexiblePolygon &&other) noexcept = default;
  ~ZaFlexiblePolygon();

  /// The "f" record of the version-1 model file, after its tag.
  void read(std::istream &is);
  void write(std::ostream &os) const;
};

#endif // LW_MODEL_ZAFLEXIBLEPOLYGON_H
