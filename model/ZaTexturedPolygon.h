//===- model/ZaTexturedPolygon.h - Polygons with texture coords -*- C++ -*-===//
//
// ZaTexturedPolygon is a polygon with one texture coordinate pair per
// vertex; its version-1 record is "P" (or "SP"), each vertex preceded by its
// u and v.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZATEXTUREDPOLYGON_H
#define LW_MODEL_ZATEXTUREDPOLYGON_H

#include "model/ZaPolygon.h"

class ZaTexturedPolygon : public ZaPolygon {
public:
  static constexpr std::uint64_t kTag = 0xFF5482;

  /// Entry i belongs to vertex i.
  ZtDArray<ZaTextureCoords> textureCoords;

  ZaTexturedPolygon() = default;
  ZaTexturedPolygon(const ZaTexturedPolygon &other);
  /// Takes over the vertices and coordinates of \p other, which keeps none.
  ZaTexturedPolygon(ZaTexturedPolygon &&other) noexcept;
  /// A copy of \p polygon with copies of \p coords.
  ZaTexturedPolygon(const ZaPolygon &polygon,
                    const ZtArray<ZaTextureCoords> &coords);
  ZaTexturedPolygon &operator=(const ZaTexturedPolygon &other);
  ZaTexturedPolygon &operator=(ZaTexturedPolygon &&other) noexcept;
  ~ZaTexturedPolygon() override;

  /// The coordinates become copies of \p coords, as many as it holds.
  void setTextureCoords(const ZtArray<ZaTextureCoords> &coords);
  /// The coordinates become copies of the first vertex-count entries of the
  /// \p count entries at \p first. Refused with an error, nothing changed,
  /// when \p count is below the vertex count.
  bool setTextureCoords(const ZaTextureCoords *first, int count);
  /// Reverses the vertices and the first vertex-count coordinates alike.
  void reverseVertexOrder() override;

  /// u and v into coordinate \p index, then the vertex record. The
  /// coordinates grow with the vertices read: a count read from a file sizes
  /// them no further than the first few entries.
  void readVertex(ZaVertex &vertex, int index, std::istream &is) override;
  /// "S" when the S flag is set, then "P".
  void writeTag(std::ostream &os) const override;
  /// Sets fixed notation and precision 6 on the stream (they stay), then u,
  /// three blanks, v, three blanks and the vertex record.
  void writeVertex(const ZaVertex &vertex, int index,
                   std::ostream &os) const override;

  std::uint64_t texturedTag() const { return tag_; }

private:
  std::uint64_t tag_ = kTag;
};

#endif // LW_MODEL_ZATEXTUREDPOLYGON_H
