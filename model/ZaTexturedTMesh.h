//===- model/ZaTexturedTMesh.h - Triangle strips with textures --*- C++ -*-===//
//
// ZaTexturedTMesh is a triangle mesh with one texture coordinate pair per
// vertex, or none at all. Its version-1 record is "t".
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZATEXTUREDTMESH_H
#define LW_MODEL_ZATEXTUREDTMESH_H

#include "model/ZaTMesh.h"
#include "model/ZaTextureCoords.h"

class ZaTexturedTMesh : public ZaTMesh {
public:
  /// Exactly one entry per vertex, or empty when the mesh has none.
  ZtDArray<ZaTextureCoords> textureCoords;

  ZaTexturedTMesh() = default;
  /// The mesh part as a copy; the coordinates copied when the source has
  /// them.
  ZaTexturedTMesh(const ZaTexturedTMesh &other);
  ZaTexturedTMesh &operator=(const ZaTexturedTMesh &other);
  /// Takes over the vertices, swap flags and coordinates of \p other, which
  /// keeps none.
  ZaTexturedTMesh(ZaTexturedTMesh &&other) noexcept = default;
  ZaTexturedTMesh &operator=(ZaTexturedTMesh &&other) noexcept = default;
  ~ZaTexturedTMesh() override;

  /// Whether the mesh holds texture coordinates.
  bool hasTextureCoords() const { return textureCoords.count() != 0; }
  /// The coordinates become one copy per vertex of the first vertex-count
  /// entries of \p coords. Refused with an error, nothing changed, when
  /// \p coords holds fewer entries than the mesh has vertices.
  bool setTextureCoords(const ZtArray<ZaTextureCoords> &coords);
  /// The same from the \p count entries at \p first.
  bool setTextureCoords(const ZaTextureCoords *first, int count);

  /// The "t" record of the version-1 model file, after its tag.
  void read(std::istream &is);
  void write(std::ostream &os) const;
};

#endif // LW_MODEL_ZATEXTUREDTMESH_H
