//===- tool/vertices/ZaVertexVisitors.cpp - Vertex visitors ---------------===//

#include "tool/vertices/ZaVertexVisitors.h"

#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"

#include <cmath>

// Walks the vertices of one body and passes each to a visitor. The body's elements come either
// from a scan of the model's four arrays or from prepared buckets; visitArray filters them by body
// id, visitElement picks the element kind, and visitVertexArray calls the visitor. Read-only
// visitors go through the same path behind an adapter. The measuring visitors write through
// pointers to the caller's variables, so the caller must set the starting values before a walk.
ZaVertexVisitor::~ZaVertexVisitor() {}

ZaConstVertexVisitor::~ZaConstVertexVisitor() {}

void ToConstVertexVisitor::visit(ZaVertex &vertex) { wrapped_->visit(vertex); }

void LocalizeVisitor::visit(ZaVertex &vertex) { vertex.transform(*transform_); }

void BoundingBoxVisitor::visit(const ZaVertex &vertex) {
  auto grow = [](float value, float *min, float *max) {
    if (value < *min)
      *min = value;
    // Not an else branch: from the start values FLT_MAX and -FLT_MAX, a first coordinate of 5 must
    // set both min and max to 5. A NaN fails both tests and leaves the box alone.
    if (value > *max)
      *max = value;
  };
  grow(vertex.x, minX_, maxX_);
  grow(vertex.y, minY_, maxY_);
  grow(vertex.z, minZ_, maxZ_);
}

void FurthestDistanceVisitor::visit(const ZaVertex &vertex) {
  float dx = vertex.x - x_, dy = vertex.y - y_, dz = vertex.z - z_;
  float d = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (d > *distance_)
    *distance_ = d;
}

void visitVertexArray(ZtArray<ZaVertex> &vertices, ZaVertexVisitor &visitor) {
  const int n = vertices.count();
  for (int i = 0; i < n; ++i)
    visitor.visit(vertices[i]);
}

namespace {

/// The positions of the elements of \p array by the body id they carry;
/// ids from 0 to \p bodySlots - 1 get a bucket each.
template <typename T>
zatool::IdBuckets byBodyId(const ZtArray<T *> &array, int bodySlots) {
  return zatool::IdBuckets(array.count(), bodySlots,
                           [&array](int i, int &bodyId) {
                             // A null entry returns false and leaves bodyId unset; its position
                             // still counts, so later elements keep their true array index.
                             if (array[i])
                               bodyId = array[i]->bodyId;
                             return array[i] != nullptr;
                           });
}

/// The vertices are visited in place; a polygon's count follows its
/// vertices.
void visitElement(ZaPolygon &polygon, ZaVertexVisitor &visitor) {
  visitVertexArray(polygon.vertices, visitor);
  polygon.vertexCount = polygon.vertices.count();
}

// Textured elements have no overload of their own and bind to the one for their plain kind.
void visitElement(ZaTMesh &mesh, ZaVertexVisitor &visitor) {
  visitVertexArray(mesh.vertices, visitor);
}

/// Visits the elements of \p array whose body id is \p bodyId, in array
/// order; the length is taken before the walk.
template <typename T>
void visitArray(ZtArray<T *> &array, int bodyId, ZaVertexVisitor &visitor) {
  const int n = array.count();
  // The bound n keeps out elements appended during the walk, while rereading count() stops it
  // early if the array shrinks: from 5 elements down to 3, it ends at i = 3.
  for (int i = 0; i < n && i < array.count(); ++i)
    if (T *element = array[i])
      if (element->bodyId == bodyId)
        visitElement(*element, visitor);
}

/// The same for the positions \p positions of \p array.
template <typename T>
void visitArray(ZtArray<T *> &array, zatool::IdBuckets::Range positions,
                int bodyId, ZaVertexVisitor &visitor) {
  // Positions may be stale, so the range test comes before the indexing, then the null test, then
  // the id test. Position 7 in an array now 6 long is skipped.
  for (const int *p = positions.first; p != positions.second; ++p)
    if (*p < array.count())
      if (T *element = array[*p])
        if (element->bodyId == bodyId)
          visitElement(*element, visitor);
}

} // namespace

zatool::BodyElements::BodyElements(const ZaModel &model)
    : polygons(byBodyId(model.polygons, model.bodies.count())),
      texturedPolygons(byBodyId(model.texturedPolygons, model.bodies.count())),
      tMeshes(byBodyId(model.tMeshes, model.bodies.count())),
      texturedTMeshes(byBodyId(model.texturedTMeshes, model.bodies.count())) {}

void visitBodyVertices(ZaModel &model, const ZaGenericBody &body,
                       ZaVertexVisitor &visitor) {
  const int id = body.id();
  visitArray(model.polygons, id, visitor);
  visitArray(model.texturedPolygons, id, visitor);
  visitArray(model.tMeshes, id, visitor);
  visitArray(model.texturedTMeshes, id, visitor);
}

void visitBodyVertices(ZaModel &model, const zatool::BodyElements &elements,
                       const ZaGenericBody &body, ZaVertexVisitor &visitor) {
  // The id serves twice: it selects the bucket, and visitArray compares it with the element's
  // current bodyId.
  const int id = body.id();
  visitArray(model.polygons, elements.polygons.of(id), id, visitor);
  visitArray(model.texturedPolygons, elements.texturedPolygons.of(id), id,
             visitor);
  visitArray(model.tMeshes, elements.tMeshes.of(id), id, visitor);
  visitArray(model.texturedTMeshes, elements.texturedTMeshes.of(id), id,
             visitor);
}

void visitBodyVerticesConst(ZaModel &model, const ZaGenericBody &body,
                            ZaConstVertexVisitor &visitor) {
  // The adapter only points at visitor and lives for this one walk.
  ToConstVertexVisitor adapter(visitor);
  visitBodyVertices(model, body, adapter);
}
