//===- tool/vertices/ZaFlexVertices.h - Flexing close vertices --*- C++ -*-===//
//
// Two model-wide operations give vertices flex effects, so that a skin
// follows more than one body; neither moves a vertex.
//
// flexClosePairs binds vertices of different bodies that lie together in
// world space: where k bodies meet in one grid cell, every vertex there gets
// a flex effect of weight 1/k toward each of the other bodies (a flex effect
// toward the parent of its body, a flex2 effect toward any other) and loses
// its earlier effects. Vertices closer than the tolerance in neighbouring
// cells are first snapped together.
//
// flexVertices spreads flex effects inside each body: a vertex without any
// effect takes the averaged flex effects of the flexed cells next to it
// along the body's polygon and triangle edges.
//
// Both work on a grid whose cells are one tolerance wide along each axis
// (the cell at 0 two tolerances wide, see gridCell), and store their
// tolerance in flexTolerance. A tolerance that is not a finite number above
// 0, or a vertex whose cell is not finite or lies beyond +-(2^31 - 2), is
// refused with an error before anything changes (flexVertices checks each
// body before it changes it, and stops at a refusal).
//
// Cost: flexClosePairs sorts the vertices of the subtree by cell once (a
// pass that snaps pairs merges the snapped ones back in order) and compares
// each cell only with its seven neighbours of higher or equal coordinates,
// which it finds by walking the sorted cells; it keeps about 50 bytes per
// vertex while it runs. flexVertices files each body's corners by cell
// through a hash table and sorts only the body's cells and each cell's few
// neighbours.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOL_VERTICES_ZAFLEXVERTICES_H
#define LW_TOOL_VERTICES_ZAFLEXVERTICES_H

#include "toolkit/containers/ZtList.h"
#include "toolkit/math/ZtPoint.h"

class ZaBody;
class ZaGenericBody;
class ZaModel;

/// The tolerance of the last flexing operation; 0.001 until one ran.
extern float flexTolerance;

/// A cell of the grid.
struct GridCell {
  int x;
  int y;
  int z;
};

/// The cell of \p p: per axis, the coordinate divided by flexTolerance, plus
/// 0.5, in float and truncated toward zero. Values that are not finite or
/// lie beyond +-(2^31 - 2), which the flexing operations refuse, are clamped
/// to that range (NaN to 0).
GridCell gridCell(const ZtPoint &p);

/// Cells in order of x, then y, then z, each ascending.
inline bool gridCellLess(const GridCell &a, const GridCell &b) {
  if (a.x != b.x)
    return a.x < b.x;
  if (a.y != b.y)
    return a.y < b.y;
  return a.z < b.z;
}

/// Binds the vertices of \p subtreeRoot and the bodies below it (in child
/// order) where they meet bodies of the subtree, as the header describes.
/// An empty \p bodyIds selects every body; otherwise a pair is bound only
/// when one of its two bodies is listed. A vertex of a body without parent
/// counts parent id -1. When two snapping passes in a row find the same
/// number of close pairs, "Unable to flex vertices, tolerance is too high."
/// is pushed and nothing changes; each pass that finds pairs pushes the
/// warning "%d close pairs unflexed, the tolerance is too high.". False
/// after an error.
bool flexClosePairs(ZaModel &model, const ZaGenericBody &subtreeRoot,
                    const ZtList<int> &bodyIds, float tolerance);

/// Spreads the flex effects of \p body's vertices along its polygon and
/// triangle edges, in the body's own coordinates, on the grid of
/// flexTolerance. False, after an error and with nothing changed, when a
/// vertex's cell is refused.
bool flexBodyVertices(ZaBody &body);

/// flexBodyVertices on every body of the model that has a parent, in slot
/// order; an empty \p bodyIds selects every body, else only the listed ones.
/// Stops at the first error pushed since the call began; false then.
bool flexVertices(ZaModel &model, const ZtList<int> &bodyIds, float tolerance);

#endif // LW_TOOL_VERTICES_ZAFLEXVERTICES_H
