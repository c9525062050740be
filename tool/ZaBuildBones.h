//===- tool/ZaBuildBones.h - Bone creation ----------------------*- C++ -*-===//
//
// Bone creation gives the bodies of a graphic model a skeleton. Every body
// with children gets a bone from its origin to the centroid of its
// children's origins and, when it has more than one child, a bone from the
// centroid to each child that does not lie on it. On request every end
// body (a body without children) gets one bone of its own: from its origin
// along its offset from its parent, or of zero length. A body that gets new
// bones loses its old ones; new bones are appended to the model's bones in
// the order of a depth-first walk by slot index.
//
// The walk costs time linear in bodies plus bones: the children are listed
// once, the tree is walked with an explicit stack, and the old bones are
// filtered out in one pass that keeps the order of the others.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOL_ZABUILDBONES_H
#define LW_TOOL_ZABUILDBONES_H

class ZaModel;

/// Creates the bones of every body below the root, with the given material
/// id. endBodies gives end bodies a bone too; zeroLength makes that bone of
/// zero length.
void buildBones(ZaModel &model, int materialId, int endBodies, int zeroLength);

/// The same for the bodies whose parent id is parentId and everything below
/// them.
void buildBonesBelow(ZaModel &model, int parentId, int materialId,
                     int endBodies, int zeroLength);

#endif // LW_TOOL_ZABUILDBONES_H
