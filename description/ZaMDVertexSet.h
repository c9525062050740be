//===- description/ZaMDVertexSet.h - Per-body vertex tables -----*- C++ -*-===//
//
// ZaMDVertexSet is the table through which the export turns the polygons
// and triangle meshes of one body into one VERTICES list: every distinct
// corner position gets one 0-based index, the first vertex seen at a
// position is kept with its effects, and the exact position of a corner
// finds its index again. Each added polygon or strip triangle is also kept
// as a polygon record of indices into the set, unless the set is built
// to note the index of every corner instead.
//
// A set built from a body reads the body's vertices in place instead of
// copying them: it must not outlive the body's elements, nor see them
// change. Vertices added any other way are copied with their effects. Built
// to note the corners, it also lists the body's elements in the order it
// walked them (model/ZaElementWalk.h), each with where its corners stand.
//
// While the process-wide switch mergeEqualVertices is on, a corner at a
// position already in the set reuses that entry; while it is off, every
// corner gets an entry of its own and the position keeps its first one.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDVERTEXSET_H
#define LW_DESCRIPTION_ZAMDVERTEXSET_H

#include "description/ZaMDPositionIndex.h"
#include "model/ZaTextureCoords.h"
#include "model/ZaVertex.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtBlockArray.h"
#include "toolkit/math/ZtPoint.h"

#include <deque>
#include <variant>
#include <vector>

class ZaBody;
class ZaBone;
class ZaPolygon;
class ZaTMesh;
class ZaTexturedPolygon;
class ZaTexturedTMesh;

/// On (1) outside an export: vertex sets merge corners at equal positions.
extern int mergeEqualVertices;

/// One polygon or strip triangle of a vertex set.
class ZaMDVertexSetPolygon {
public:
  ZaMDVertexSetPolygon() = default;
  /// A zero normal, one index slot per vertex of the polygon (filled by the
  /// caller), no texture coordinates, the polygon's material id.
  explicit ZaMDVertexSetPolygon(const ZaPolygon &polygon);
  /// The same with two index slots and the bone's material id.
  explicit ZaMDVertexSetPolygon(const ZaBone &bone);

  float normalX = 0.0f;
  float normalY = 0.0f;
  float normalZ = 0.0f;
  /// 0-based into the set's vertices.
  ZtDArray<int> vertexIndices;
  /// One per corner for textured records, empty otherwise.
  ZtDArray<ZaTextureCoords> textureCoords;
  int materialId = 0;
};

/// Walks the triangles of a triangle strip: positions 0 and 1 start the two
/// corner slots; each triangle is the two slots and the next position, and
/// the slot the winding parity chooses then takes the next position. A set
/// swap flag at a position flips the parity once more.
class ZaMDStripWalker {
public:
  explicit ZaMDStripWalker(const ZaTMesh &mesh);

  /// True while a triangle is left.
  bool hasNext() const;
  /// Writes the current triangle's three strip positions, advances and
  /// returns the new parity.
  int next(int triangle[3]);
  /// Sets the two corner slots and the next position from three ints.
  void copyThreeInts(const int values[3]);

private:
  const ZaTMesh &mesh_;
  int parity_ = 0;
  int corners_[2] = {0, 1};
  int next_ = 2;
};

/// The vertices of a set in set order: each entry is a vertex of the body
/// the set was built from, read in place, or a copy the set owns.
class ZaMDVertexTable {
public:
  ZaMDVertexTable() = default;
  ZaMDVertexTable(const ZaMDVertexTable &) = delete;
  ZaMDVertexTable &operator=(const ZaMDVertexTable &) = delete;

  int count() const { return int(entries_.size()); }
  const ZaVertex &operator[](int i) const { return *entries_[std::size_t(i)]; }

private:
  friend class ZaMDVertexSet;

  std::vector<const ZaVertex *> entries_;
  /// The copies, at addresses that stay put while more are added.
  std::deque<ZaVertex> copies_;
};

/// One element of the body a set was built from to note the corners: the
/// element, and its corners' entries in the set's cornerIndices() (one per
/// corner of a polygon, one per vertex of a strip of three vertices or
/// more, none for a shorter strip).
struct ZaMDVertexSetElement {
  std::variant<const ZaPolygon *, const ZaTexturedPolygon *, const ZaTMesh *,
               const ZaTexturedTMesh *>
      element;
  int firstCorner = 0;
  int cornerCount = 0;
};

class ZaMDVertexSet {
public:
  /// What a set built from a body keeps besides its vertices: a polygon
  /// record per polygon and strip triangle, or the corner indices.
  enum class Contents { VerticesAndPolygons, VerticesAndCorners };

  /// An empty set.
  ZaMDVertexSet(int bodyId, int parentBodyId);
  /// The set of a body: its polygons, textured polygons, meshes and
  /// textured meshes, in this order. Flexible polygons are not added.
  explicit ZaMDVertexSet(const ZaBody &body,
                         Contents contents = Contents::VerticesAndPolygons);
  /// The set of a bone's prism: eight corners and six four-corner faces.
  explicit ZaMDVertexSet(const ZaBone &bone);
  /// The polygon records of another set that carry a material id.
  ZaMDVertexSet(const ZaMDVertexSet &other, int materialId);
  ZaMDVertexSet(const ZaMDVertexSet &) = delete;
  ZaMDVertexSet &operator=(const ZaMDVertexSet &) = delete;
  ~ZaMDVertexSet();

  /// The index stored for exactly that position; -1 when there is none.
  int indexOf(const ZtPoint &position) const;
  /// The vertex's index in the set, adding a copy (with its effects) when
  /// needed.
  int findOrAdd(const ZaVertex &vertex);

  /// Add copies of an element's corners and its polygon records; the
  /// polygon operations return the new record.
  ZaMDVertexSetPolygon &addPolygon(const ZaPolygon &polygon);
  ZaMDVertexSetPolygon &addTexturedPolygon(const ZaTexturedPolygon &polygon);
  void addTMesh(const ZaTMesh &mesh);
  void addTexturedTMesh(const ZaTexturedTMesh &mesh);
  /// Copies polygon record p of another set into this one.
  void addPolygonOf(const ZaMDVertexSet &other, int p);

  /// Fills the polygon normals and the unit vertex normals; a vertex whose
  /// normals sum to zero keeps (0, 0, 0).
  void computeNormals();
  /// Splits records of more than n corners into fan pieces of at most n
  /// corners; nothing for n below 3.
  void splitPolygons(int n);

  int vertexCount() const { return vertices.count(); }
  int polygonCount() const { return polygons.count(); }
  /// For a set of a body built with VerticesAndCorners, indexOf of every
  /// corner of its elements: each polygon's and textured polygon's corners,
  /// then each vertex of the meshes and textured meshes of three vertices
  /// or more, in the order the elements were added. Empty otherwise.
  const std::vector<int> &cornerIndices() const { return cornerIndices_; }
  /// For a set of a body built with VerticesAndCorners, the body's
  /// polygons, textured polygons, meshes and textured meshes in the order
  /// they were added. Empty otherwise.
  const std::vector<ZaMDVertexSetElement> &elements() const {
    return elements_;
  }
  /// The first of the corner indices of one of elements().
  const int *corners(const ZaMDVertexSetElement &element) const {
    return cornerIndices_.data() + element.firstCorner;
  }

  ZaMDVertexTable vertices;
  /// One per vertex once computeNormals has run.
  ZtBlockArray<ZtPoint> vertexNormals;
  ZtBlockArray<ZaMDVertexSetPolygon> polygons;
  int bodyId;
  int parentBodyId;

private:
  /// How an added vertex is held: copied, or read in place.
  enum class Hold { Copy, InPlace };

  /// The vertex's index in the set, adding it when needed; with first,
  /// also the index stored for its position (the same while merging).
  int findOrAdd(const ZaVertex &vertex, Hold hold, int *first = nullptr);
  /// Adds the corners of a polygon and either its record (with coords,
  /// textured, one pair per corner) or its corner indices. Answers the new
  /// record, null without one.
  ZaMDVertexSetPolygon *addElement(const ZaPolygon &polygon,
                                   const ZtArray<ZaTextureCoords> *coords,
                                   Hold hold, Contents contents);
  /// Adds an element of the body the set is built from (read in place) and,
  /// with VerticesAndCorners, lists it with its corners.
  template <typename T>
  void addBodyElement(const T &element, Contents contents);
  /// Appends a record and answers it.
  ZaMDVertexSetPolygon &appendPolygon(ZaMDVertexSetPolygon &&record);
  /// The strip walk of a mesh, keeping its triangle records (with coords,
  /// each with the pairs of its three positions) or its corner indices.
  void addStrip(const ZaTMesh &mesh, const ZtArray<ZaTextureCoords> *coords,
                Hold hold, Contents contents);
  /// The positions of a record's corners, in corner order.
  void cornerPositions(ZtArray<ZtPoint> &out,
                       const ZaMDVertexSetPolygon &record) const;

  ZaMDPositionIndex positionIndex_;
  std::vector<int> cornerIndices_;
  std::vector<ZaMDVertexSetElement> elements_;
};

#endif // LW_DESCRIPTION_ZAMDVERTEXSET_H
