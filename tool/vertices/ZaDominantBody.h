//===- tool/vertices/ZaDominantBody.h - Dominant bodies ---------*- C++ -*-===//
//
// A polygon belongs to one body, but the flex effects of its vertices may
// bind it more strongly to another. reassignPolygons moves every polygon
// and textured polygon to the body that dominates its vertices' flex
// weights (dominantBody), re-expresses its vertices in that body's frame,
// drops repeated corners and the flex2 effects toward its new body; a
// polygon left with 2 or fewer corners disappears.
//
// Cost: time linear in bodies plus polygon corners: a moved polygon is
// copied once and its original deleted, the positions in the model's arrays
// are kept in two element indexers (flat tables from element to position,
// filled once), and each body's rest world system is computed once.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOL_VERTICES_ZADOMINANTBODY_H
#define LW_TOOL_VERTICES_ZADOMINANTBODY_H

#include "toolkit/containers/ZtArray.h"

class ZaGenericBody;
class ZaModel;
class ZaVertex;

/// The id of the body that dominates \p vertices of a polygon of \p owner,
/// or -1. Per vertex, a flex2 effect gives its weight to its body and a flex
/// effect to the owner's parent, pairs naming -1 or the owner left out; the
/// owner gets 1 minus the sum of what was given. The highest total above 0
/// wins, the lowest id among equal ones; -1 when no total is above 0 or
/// there are no vertices.
int dominantBody(const ZtArray<ZaVertex> &vertices, const ZaGenericBody &owner);

/// Moves the polygons and textured polygons of every body, in slot order,
/// to their dominant bodies, as the header describes. A polygon whose
/// dominant id names no body stays. False, after an error, when a moved copy
/// cannot be added or the original removed; the polygons handled before
/// stay moved.
bool reassignPolygons(ZaModel &model);

#endif // LW_TOOL_VERTICES_ZADOMINANTBODY_H
