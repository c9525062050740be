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

#include "description/ZaMDEditing.h"
#include "model/ZaTextureCoords.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/math/ZtPoint.h"
#include "toolkit/text/ZtStr.h"

#include <iosfwd>
#include <set>

class ZaMDVertexSetIndex;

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

  /// Appends the vertex indices of each textured polygon to the polygons
  /// and of each textured strip to the strips, after those already there,
  /// and empties both textured lists.
  void dropTextures();

  /// The number of bones, polygons and strips, plain and textured.
  int entryCount() const;
  /// True when the group holds a polygon or strip; bones do not count.
  bool hasPolygons() const;

  /// Writes the MATERIAL_GROUP section, with its BONES block only when
  /// withBones is set.
  void write(std::ostream &out, bool withBones) const;

  /// Reads the MATERIAL_GROUP section's block. With materialNames, the
  /// MATERIAL must be one of them. A failure leaves an error pending.
  void read(const ZtStr &block, const std::set<ZtStr> *materialNames);

  /// Tests every vertex index of the polygons and strips against the
  /// vertexCount points of the vertex set (1 to vertexCount) and every
  /// texture-coordinate index of the textured ones against the
  /// texCoordCount pairs of the geometry; false after pushing the message
  /// for the first index out of range. Bones are not tested.
  bool checkIndices(int vertexCount, int texCoordCount) const;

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

  /// Appends a new deep copy of the group to materialGroups and returns
  /// that list; nothing is checked.
  ZtList<ZaMDMaterialGroup *> &
  addMaterialGroupCopy(const ZaMDMaterialGroup &group);
  /// Every material group whose material is oldName (a null name equals
  /// only a null pointer) takes newName (a null pointer makes it null).
  void renameMaterial(const char *oldName, const char *newName);
  /// dropTextures on every material group, then empties the texture
  /// coordinates. MATERIAL records and their TEXTURE entries stay.
  void dropTextures();

  /// True when any material group has polygons.
  bool hasPolygons() const;

  /// Writes the GEOMETRY section. Without bones, groups without polygons
  /// are left out and no BONES block is written.
  void write(std::ostream &out, bool withBones) const;

  /// Reads the GEOMETRY section's block; materialNames as for
  /// ZaMDMaterialGroup::read. A failure leaves an error pending.
  void read(const ZtStr &block, const std::set<ZtStr> *materialNames);

  /// Tests the material groups against the vertex set the geometry names
  /// (found through sets): a named set that does not exist, polygons or
  /// strips without a set, and indices out of range are refused. False
  /// after pushing the messages.
  bool check(const ZaMDVertexSetIndex &sets) const;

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

/// Reads the index lines of a POLYGONS or TRIANGLE_STRIPS block and appends
/// one index list per line to lists. A vertex equal to the one before it is
/// dropped, with closed also a last vertex equal to the first; lines left
/// with fewer than 3 indices are dropped. Each drop pushes a warning. False
/// after pushing the error of an index that does not read or is below 1.
bool readIndexLists(ZtList<ZtDArray<int>> &lists, const ZtStr &block,
                    bool closed);
/// The same for TEXTURED_POLYGONS and TEXTURED_TRIANGLE_STRIPS, whose
/// corners are a vertex index, one delimiter character and a
/// texture-coordinate index.
bool readTexturedIndexLists(ZtList<ZtDArray<ZaMDTVertexIndex>> &lists,
                            const ZtStr &block, bool closed);

#endif // LW_DESCRIPTION_ZAMDGEOMETRY_H
