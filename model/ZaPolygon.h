//===- model/ZaPolygon.h - Polygons of a body -------------------*- C++ -*-===//
//
// ZaPolygon is a closed loop of vertices of one body, drawn with one
// material. Its version-1 record ("F", or "SF" with the S flag) is read and
// written through three virtual operations, which the textured polygon
// overrides. removeDuplicateVertices cleans a vertex loop of repeated
// corners.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAPOLYGON_H
#define LW_MODEL_ZAPOLYGON_H

#include "model/ZaTextureCoords.h"
#include "model/ZaVertex.h"
#include "toolkit/containers/ZtArray.h"

#include <cstdint>
#include <iosfwd>

class ZaPolygon {
public:
  static constexpr std::uint64_t kTag = 0x98123;

  int bodyId = 0;
  int materialId = 0;
  /// Equal to the number of vertices after every operation that replaces
  /// them; removeDuplicateVertices leaves it to its caller.
  int vertexCount = 0;
  /// Non-zero marks the polygon for the "S" prefix of its record.
  int sFlag = 0;
  /// The corners, in loop order.
  ZtDArray<ZaVertex> vertices;

  ZaPolygon() = default;
  ZaPolygon(const ZaPolygon &other);
  /// Takes over the vertices of \p other, which keeps its ids and flag but
  /// no vertices.
  ZaPolygon(ZaPolygon &&other) noexcept;
  /// Body id, material id, the vertices (setVertices), then the S flag.
  ZaPolygon &operator=(const ZaPolygon &other);
  /// As the copy, taking over the vertices of \p other instead.
  ZaPolygon &operator=(ZaPolygon &&other) noexcept;
  virtual ~ZaPolygon();

  /// Sets the body id alone; flex2 effects keep their body ids.
  void setBodyId(int id);
  /// The body id becomes \p to when it is \p from; the flex2 effects naming
  /// \p from are renamed whatever the body id was.
  void replaceBodyId(int from, int to);
  /// Renames \p from to \p to in the flex2 effects of every vertex.
  void replaceFlex2BodyIds(int from, int to);
  /// The vertices become copies of \p source and the count its count.
  void setVertices(const ZtArray<ZaVertex> &source);
  /// Reverses the loop; the vertex count stays.
  virtual void reverseVertexOrder();

  /// Reads vertex \p index of the record into \p vertex.
  virtual void readVertex(ZaVertex &vertex, int index, std::istream &is);
  /// Writes the record's tag: "S" when the S flag is set, then "F".
  virtual void writeTag(std::ostream &os) const;
  /// Writes vertex \p index of the record.
  virtual void writeVertex(const ZaVertex &vertex, int index,
                           std::ostream &os) const;

  /// The whole record of the version-1 model file, after its tag.
  void read(std::istream &is);
  void write(std::ostream &os) const;

  std::uint64_t tag() const { return tag_; }

private:
  std::uint64_t tag_ = kTag;
};

/// Removes every vertex equal (exactly, as floats) to the vertex kept before
/// it, then a last vertex equal to the first; the entries of \p coordinates,
/// when given, go with their vertices and the array shrinks from its own
/// count. Returns whether anything was removed, and the number of removed
/// vertices in \p removed when given. A polygon's vertex count is the
/// caller's to update.
bool removeDuplicateVertices(ZtArray<ZaVertex> &vertices,
                             ZtArray<ZaTextureCoords> *coordinates = nullptr,
                             int *removed = nullptr);

#endif // LW_MODEL_ZAPOLYGON_H
