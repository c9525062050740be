//===- model/ZaFlexibleVertex.h - Corners of flexible polygons --*- C++ -*-===//
//
// ZaFlexibleVertex is the vertex of a flexible polygon: a ZaVertex with an
// integer mode.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAFLEXIBLEVERTEX_H
#define LW_MODEL_ZAFLEXIBLEVERTEX_H

#include "model/ZaVertex.h"

class ZaFlexibleVertex : public ZaVertex {
public:
  int mode = 0;

  ZaFlexibleVertex() = default;
  ZaFlexibleVertex(const ZaFlexibleVertex &other) = default;
  ZaFlexibleVertex(ZaFlexibleVertex &&other) noexcept = default;
  ZaFlexibleVertex &operator=(const ZaFlexibleVertex &other);
  ZaFlexibleVertex &operator=(ZaFlexibleVertex &&other) noexcept;
  ~ZaFlexibleVertex() override;

  /// The mode, then the vertex record.
  void read(std::istream &is);
  /// A blank, the mode and a line end, then the vertex record.
  void write(std::ostream &os) const;
};

/// The unit normal of an open strip of flexible vertices: the sum of
/// (v[k+2] - v[k+1]) x (v[k] - v[k+1]) over consecutive triples, normalised;
/// (0, 0, 0) for fewer than three vertices or a zero sum.
ZtPoint flexiblePolygonNormal(const ZtArray<ZaFlexibleVertex> &vertices);

#endif // LW_MODEL_ZAFLEXIBLEVERTEX_H
