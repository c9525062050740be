//===- model/ZaBody.h - The model's body ------------------------*- C++ -*-===//
//
// ZaBody is a body of a ZaModel: a ZaBodyObj node plus the arrays of the
// body's own elements (polygons, flexible polygons, textured polygons,
// triangle meshes, textured triangle meshes and bones). The model owns the
// elements; a body only lists them and never deletes them.
//
// Each element array carries a used count. Adding grows an array in steps
// (100 slots for polygons and both mesh kinds, 50 for flexible and textured
// polygons, 1 for bones) with the new slots null; trim() cuts every array
// to its used count, which the model does after each of its operations, so
// that between operations every array holds exactly the body's elements.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZABODY_H
#define LW_MODEL_ZABODY_H

#include "model/ZaBodyObj.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"

#include <iosfwd>

class ZaBone;
class ZaFlexiblePolygon;
class ZaPolygon;
class ZaTMesh;
class ZaTexturedPolygon;
class ZaTexturedTMesh;
class ZaVertex;

/// A body of a model: a node with the arrays of its elements.
class ZaBody : public ZaBodyObj {
public:
  /// A default node with empty element arrays.
  ZaBody();
  /// A copy of the node (no parent, no children) whose element arrays hold
  /// new copies of the other body's elements (null entries stay null). The
  /// copy does not own them: whoever copies a body that holds elements takes
  /// charge of the copies.
  ZaBody(const ZaBody &other);
  /// A body with a copy of the node's values (as the node's copy
  /// constructor) and no elements.
  explicit ZaBody(const ZaBodyObj &node);
  ZaBody &operator=(const ZaBody &) = delete;
  /// Empties the arrays; no element and no child is deleted.
  ~ZaBody() override;

  /// The parent, which in a model is a ZaBody.
  ZaBody *parent() const override {
    return static_cast<ZaBody *>(ZaBodyObj::parent());
  }
  /// The child at \p index (null outside the children); a body's children
  /// are bodies.
  ZaBody *child(int index) const override {
    return static_cast<ZaBody *>(ZaBodyObj::child(index));
  }
  /// Links \p parent as the parent; only bodies are linked to bodies.
  void setParent(ZaBody *parent) { ZaBodyObj::setParent(parent); }
  /// Appends \p child to the children; only bodies are linked to bodies.
  void addChild(ZaBody *child) { ZaBodyObj::addChild(child); }

  /// Sets the node's id (and its children's parent ids), then the body id of
  /// every element; meshes also rename the old id to the new one in their
  /// vertices' flex-to-body effects.
  void setId(int id);
  /// True when any polygon, flexible polygon, textured polygon or mesh array
  /// is not empty; bones do not count.
  bool hasGeometry() const;

  //===--- Adding ---------------------------------------------------------===//
  // One element is stored at the used count, growing the array by its step
  // when it is full.

  void addPolygon(ZaPolygon *polygon);
  void addFlexiblePolygon(ZaFlexiblePolygon *polygon);
  void addTexturedPolygon(ZaTexturedPolygon *polygon);
  void addTMesh(ZaTMesh *mesh);
  void addTexturedTMesh(ZaTexturedTMesh *mesh);
  void addBone(ZaBone *bone);

  /// Appends every pointer of the array; when the array is too short it
  /// grows by the smallest positive multiple of its step that is enough.
  void addPolygons(const ZtArray<ZaPolygon *> &polygons);
  void addTexturedPolygons(const ZtArray<ZaTexturedPolygon *> &polygons);
  void addTMeshes(const ZtArray<ZaTMesh *> &meshes);
  void addTexturedTMeshes(const ZtArray<ZaTexturedTMesh *> &meshes);

  //===--- Emptying and replacing -----------------------------------------===//
  // The elements are not deleted.

  void clearPolygons();
  void clearFlexiblePolygons();
  void clearTexturedPolygons();
  void clearTMeshes();
  void clearTexturedTMeshes();
  void clearBones();
  /// Forgets the children and every element; all used counts become 0.
  void clearArrays();

  /// The array becomes a copy of \p elements and its used count their count.
  void setPolygons(const ZtArray<ZaPolygon *> &elements);
  void setFlexiblePolygons(const ZtArray<ZaFlexiblePolygon *> &elements);
  void setTexturedPolygons(const ZtArray<ZaTexturedPolygon *> &elements);
  void setTMeshes(const ZtArray<ZaTMesh *> &elements);
  void setTexturedTMeshes(const ZtArray<ZaTexturedTMesh *> &elements);

  //===--- Removing -------------------------------------------------------===//
  // The last element moves into the hole; an index outside the used slots
  // or a pointer the body does not hold changes nothing.

  void removePolygonAt(int index);
  void removeTexturedPolygonAt(int index);
  void removePolygon(const ZaPolygon *polygon);
  void removeTexturedPolygon(const ZaTexturedPolygon *polygon);

  /// Cuts every element array to its used count (bones, polygons, textured
  /// polygons, flexible polygons, meshes, textured meshes).
  void trim();

  //===--- Vertices and flex effects --------------------------------------===//
  // Polygons, textured polygons, meshes and textured meshes are visited in
  // this order, each element's vertices in order; flexible polygons are not.

  /// Appends the address of every vertex.
  void collectVertices(ZtList<ZaVertex *> &vertices) const;
  /// Appends, once each, the body ids that flex-to-body effects name.
  void collectFlexBodyIds(ZtList<int> &ids) const;
  /// Renames \p from to \p to in the flex-to-body effects; the elements' own
  /// body ids stay.
  void replaceFlexBodyId(int from, int to);

  /// The "X" record of the version-1 model file, after its tag line: the
  /// name line, the id, the parent-name line (skipped), the parent id and
  /// the four rows of the coordinate system.
  void read(std::istream &is);
  void write(std::ostream &os) const;
  /// Called by the version-1 reader on every body it stores; does nothing.
  void onRead();

  /// Writes the body's parent id, id, name (a copy of the text) and
  /// coordinate system into \p node; its parent, children and extra value
  /// stay.
  void copyNodeTo(ZaBodyObj &node) const;

  ZtDArray<ZaPolygon *> polygons;
  int polygonsUsed = 0;
  ZtDArray<ZaFlexiblePolygon *> flexiblePolygons;
  int flexiblePolygonsUsed = 0;
  ZtDArray<ZaTexturedPolygon *> texturedPolygons;
  int texturedPolygonsUsed = 0;
  ZtDArray<ZaTMesh *> tMeshes;
  int tMeshesUsed = 0;
  ZtDArray<ZaTexturedTMesh *> texturedTMeshes;
  int texturedTMeshesUsed = 0;
  ZtDArray<ZaBone *> bones;
  int bonesUsed = 0;
};

#endif // LW_MODEL_ZABODY_H
