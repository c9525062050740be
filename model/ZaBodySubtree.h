//===- model/ZaBodySubtree.h - Subtree ids and effects ----------*- C++ -*-===//
//
// The walks over a body and every body below it with which a subtree is
// moved into another model: collecting the body ids and material ids it
// uses, and dropping the flex-to-body effects that name bodies outside it.
// Bodies are visited depth-first with the children in their order; null
// children are skipped.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZABODYSUBTREE_H
#define LW_MODEL_ZABODYSUBTREE_H

#include "toolkit/containers/ZtArray.h"

#include <set>

class ZaBody;
class ZaVertex;

/// Inserts the id of \p body and of every body below it into \p bodyIds,
/// raises \p highestId to the highest of them, and inserts the material id
/// of each of their polygons, bones, textured polygons and meshes into
/// \p materialIds (flexible polygons are not looked at).
void collectSubtreeIds(const ZaBody &body, std::set<int> &bodyIds,
                       int &highestId, std::set<int> &materialIds);

/// Takes every flex-to-body effect naming a body outside \p bodyIds off the
/// vertices of \p vertices and deletes it; true when any was removed.
bool removeInvalidFlex2Effects(ZtArray<ZaVertex> &vertices,
                               const std::set<int> &bodyIds);
/// The same for the vertices of the polygons, textured polygons and meshes
/// of \p body and every body below it.
bool removeInvalidFlex2Effects(ZaBody &body, const std::set<int> &bodyIds);

#endif // LW_MODEL_ZABODYSUBTREE_H
