//===- description/ZaMDGeometry.h - GEOMETRY records ------------*- C++ -*-===//
//
// ZaMDGeometry is one GEOMETRY section of a model description: the geometry
// of one body, drawn from one VERTICES set, with its texture coordinates and
// one ZaMDMaterialGroup per material (bones, polygons and triangle strips
// plain and textured). Vertex and texture-coordinate indices are 1-based,
// as written.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDGEOMETRY_H
#define LW_DESCRIPTION_ZAMDGEOMETRY_H

#include "model/ZaTextureCoords.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/math/ZtPoint.h"
#include "toolkit/text/ZtStr.h"

#include <iosfwd>

/// One line of BONES: a bone segment in the body's coordinates.
struct ZaMDBone {
  ZtPoint start;
  ZtPoint end;
};

/// One corner of a textured polygon or strip.
struct ZaMDTVertexIndex {
  /// 1-based into the vertex set's coordinates.
  int vertex = 0;
  /// 1-based into the geometry's texture coordinates.
  int texCoord = 0;
};

/// One MATERIAL_GROUP section: the elements of a body that carry one
/// material. Each list owns its values.
class ZaMDMaterialGroup {
public:
  ZaMDMaterialGroup() = default;
  ZaMDMaterialGroup(const ZaMDMaterialGroup &other);
  /// Replaces the material name and each of the five lists in turn.
  ZaMDMaterialGroup &operator=(const ZaMDMaterialGroup &other);
  ~ZaMDMaterialGroup();

  /// Material null, the five lists emptied.
  void clear();

  /// The number of bones, polygons and strips, plain and textured.
  int entryCount() const;
  /// True when the group holds a polygon or strip; bones do not count.
  bool hasPolygons() const;

  /// Writes the MATERIAL_GROUP section, with its BONES block only when
  /// withBones is set.
  void write(std::ostream &out, bool withBones) const;

  /// MATERIAL: the material's name; null until set.
  ZtStr material;
  ZtList<ZaMDBone> bones;
  ZtList<ZtDArray<int>> polygons;
  ZtList<ZtDArray<int>> triangleStrips;
  ZtList<ZtDArray<ZaMDTVertexIndex>> texturedPolygons;
  ZtList<ZtDArray<ZaMDTVertexIndex>> texturedTriangleStrips;
};

/// One GEOMETRY section; it owns its material groups.
class ZaMDGeometry {
public:
  ZaMDGeometry() = default;
  ZaMDGeometry(const ZaMDGeometry &other);
  ZaMDGeometry &operator=(const ZaMDGeometry &other);
  ~ZaMDGeometry();

  /// Deletes the groups; both names null, texture coordinates emptied.
  void clear();

  /// True when any material group has polygons.
  bool hasPolygons() const;

  /// Writes the GEOMETRY section. Without bones, groups without polygons
  /// are left out and no BONES block is written.
  void write(std::ostream &out, bool withBones) const;

  /// BODY: the body that carries the geometry; null until set.
  ZtStr body;
  /// VERTICES: the name of the vertex set the indices address.
  ZtStr verticesName;
  /// TEXTURE_COORDINATES, one (u, v) pair per entry.
  ZtDArray<ZaTextureCoords> textureCoords;
  ZtList<ZaMDMaterialGroup *> materialGroups;
};

/// Writes the indices of one polygon or strip separated by single blanks.
void writeIndexList(std::ostream &out, const ZtArray<int> &indices);
/// Writes the corners of one textured polygon or strip as vertex "/"
/// texture coordinate, separated by single blanks.
void writeIndexPairList(std::ostream &out,
                        const ZtArray<ZaMDTVertexIndex> &corners);

#endif // LW_DESCRIPTION_ZAMDGEOMETRY_H
