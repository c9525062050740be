//===- tool/vertices/ZaVertexVisitors.h - Vertex visitors -------*- C++ -*-===//
//
// The model-wide vertex operations walk the vertices of one body's geometry
// with a visitor: ZaVertexVisitor for vertices it may change,
// ZaConstVertexVisitor for read-only ones. A body's geometry is every
// polygon, textured polygon, triangle mesh and textured triangle mesh of the
// model whose body id is the body's id, in that order of kinds and in the
// order of the model's arrays; flexible polygons and bones are never
// visited. Each visited polygon's vertex count is set to its number of
// vertices afterwards, in read-only walks too.
//
// Built on the walk: localizing a model whose vertices are stored in world
// coordinates, and the centre and radius of one body.
//
// Cost: a walk over one body looks at every element of the model once.
// Walks over many bodies take a BodyElements, which groups the elements by
// body id once, so that each walk looks at the body's own elements only;
// localizing does so and costs time linear in bodies plus vertices.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOL_VERTICES_ZAVERTEXVISITORS_H
#define LW_TOOL_VERTICES_ZAVERTEXVISITORS_H

#include "tool/ZaBodySlots.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/math/ZtPoint.h"

class ZaGenericBody;
class ZaModel;
class ZaVertex;

/// Visits vertices that it may change.
class ZaVertexVisitor {
public:
  virtual ~ZaVertexVisitor();
  virtual void visit(ZaVertex &vertex) = 0;
};

/// Visits vertices that it only reads.
class ZaConstVertexVisitor {
public:
  virtual ~ZaConstVertexVisitor();
  virtual void visit(const ZaVertex &vertex) = 0;
};

/// Hands each vertex on to a read-only visitor, which stays the caller's.
class ToConstVertexVisitor : public ZaVertexVisitor {
public:
  explicit ToConstVertexVisitor(ZaConstVertexVisitor &wrapped)
      : wrapped_(&wrapped) {}
  void visit(ZaVertex &vertex) override;

private:
  ZaConstVertexVisitor *wrapped_;
};

/// Moves each vertex by a coordinate system, as a row vector and without
/// division by w (ZaVertex::transform).
class LocalizeVisitor : public ZaVertexVisitor {
public:
  /// \p transform stays the caller's and must outlive the visitor.
  explicit LocalizeVisitor(const ZtCoordSystem &transform)
      : transform_(&transform) {}
  void visit(ZaVertex &vertex) override;

private:
  const ZtCoordSystem *transform_;
};

/// Grows a box, held by the caller, to take in each vertex: per axis the
/// minimum becomes the smaller and the maximum the larger of itself and the
/// vertex coordinate.
class BoundingBoxVisitor : public ZaConstVertexVisitor {
public:
  BoundingBoxVisitor(float &minX, float &maxX, float &minY, float &maxY,
                     float &minZ, float &maxZ)
      : minX_(&minX), maxX_(&maxX), minY_(&minY), maxY_(&maxY), minZ_(&minZ),
        maxZ_(&maxZ) {}
  void visit(const ZaVertex &vertex) override;

private:
  float *minX_;
  float *maxX_;
  float *minY_;
  float *maxY_;
  float *minZ_;
  float *maxZ_;
};

/// Raises a distance, held by the caller, to each vertex's distance from a
/// centre when that is greater (sqrt of the summed squares, in float).
class FurthestDistanceVisitor : public ZaConstVertexVisitor {
public:
  FurthestDistanceVisitor(float &distance, const ZtPoint &center)
      : distance_(&distance), x_(center.x), y_(center.y), z_(center.z) {}
  void visit(const ZaVertex &vertex) override;

private:
  float *distance_;
  float x_;
  float y_;
  float z_;
};

/// Calls visitor.visit on each vertex in index order; the number of
/// vertices is taken before the first call.
void visitVertexArray(ZtArray<ZaVertex> &vertices, ZaVertexVisitor &visitor);

namespace zatool {

/// The positions in the model's four vertex-element arrays (polygons,
/// textured polygons, triangle meshes, textured triangle meshes) grouped by
/// the body id the elements carry, array order kept. It describes the model
/// as it was when made; a walk through it skips positions that no longer
/// hold an element of the body.
class BodyElements {
public:
  explicit BodyElements(const ZaModel &model);

  IdBuckets polygons;
  IdBuckets texturedPolygons;
  IdBuckets tMeshes;
  IdBuckets texturedTMeshes;
};

} // namespace zatool

/// Visits every vertex of \p body's geometry, as the header describes.
void visitBodyVertices(ZaModel &model, const ZaGenericBody &body,
                       ZaVertexVisitor &visitor);
/// The same, finding the body's elements through \p elements.
void visitBodyVertices(ZaModel &model, const zatool::BodyElements &elements,
                       const ZaGenericBody &body, ZaVertexVisitor &visitor);
/// The same walk with a read-only visitor (through a ToConstVertexVisitor).
void visitBodyVerticesConst(ZaModel &model, const ZaGenericBody &body,
                            ZaConstVertexVisitor &visitor);

//===--- Localizing -------------------------------------------------------===//

/// Turns the vertices of a model stored in world coordinates into the
/// coordinates of their bodies: localizeVerticesBelow(model, 0, identity).
/// The root's own coordinate system and the root's elements take no part.
void localizeVertices(ZaModel &model);

/// For each body whose parent id is \p parentId, and then its children the
/// same way (pre-order by slot index): W = L * parentWorld (L the body's
/// coordinate system), and the body's vertices are moved by the inverse of
/// W (invertScaledRigid: rows orthogonal, of any length). A W with a row of
/// length 0 or an element that is not finite cannot be inverted: the body
/// keeps its vertices, a warning names it, and its children are still
/// localized below W.
void localizeVerticesBelow(ZaModel &model, int parentId,
                           const ZtCoordSystem &parentWorld);

//===--- Centre and radius ------------------------------------------------===//

/// The centre of the bounding box of \p body's vertices and the distance of
/// the furthest vertex from it. A body without visited vertices (none, or
/// only flexible polygons and bones) gives (0, 0, 0) and 1.
void bodyCenterAndRadius(ZaModel &model, const ZaGenericBody &body,
                         ZtPoint &center, float &radius);

#endif // LW_TOOL_VERTICES_ZAVERTEXVISITORS_H
