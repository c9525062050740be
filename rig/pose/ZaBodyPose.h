//===- rig/pose/ZaBodyPose.h - Body poses and world systems -----*- C++ -*-===//
//
// Between the values of a frame and the coordinate systems of bodies. A
// body's motion system for a frame is its body map's transforms applied in
// list order to the identity (the first transform nearest to the parent);
// angle and translation triples are indexed by axis (X, Y, Z), never by a
// position in a rotation order. Row vectors throughout: p' = p * M, and
// A * B applies A first. L(b) is a body's coordinate system relative to its
// parent, D(b) its motion system; the root is the body of id 0.
//
// World systems come in three conventions, each kept as it is:
//   bodyWorldCoordSystem (rest)  L(b) * L(parent) * ... up to, not including,
//                                the root: the identity for the root;
//   restWorldCoordSystems        W(b) = L(b) * W(parent), and a body without
//                                parent stores its own L: the root's entry
//                                is the root's local system;
//   posedWorldCoordSystem        D(b) * L(b) * D(p) * L(p) * ... below the
//                                root, element 15 set to 1.
// posedWorldCoordSystems fills a table with W(b) = D(b) * L(b) * W(parent)
// (D * L for a body without parent, L * W(parent) without a body map).
//
// None of these report errors. Tables and wrapper arrays are checked before
// use: a body whose id lies outside them, or whose parent has no entry, is
// left out together with its subtree. The walks over a subtree use an
// explicit stack, children in their order, and visit a body id at most
// once; they cost time linear in the subtree. A single posed or rest world
// system costs time linear in the body's depth: whole-model work uses the
// tables.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_POSE_ZABODYPOSE_H
#define LW_RIG_POSE_ZABODYPOSE_H

#include "rig/pose/ZaBodyMapWrapper.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/math/ZtCoordSystem.h"

class ZaFrame;
class ZaGenericBody;
class ZaUnlockedBodyMap;
class ZaUnlockedMapping;
class ZtMatrix3;
class ZtPoint;
struct ZtQuaternion;

//===--- A frame through a body map ---------------------------------------===//
// The body map may belong to any mapping; locks play no part.

/// The values of the mapped rotations, each at its axis (a later one about
/// the same axis wins); 0 for an axis without one.
void rotationAngles(float out[3], const ZaFrame &frame,
                    const ZaUnlockedBodyMap &bodyMap);
/// The identity pre-multiplied by the elementary rotation of every mapped
/// rotation, in list order.
void rotationMatrixFromDofs(ZtMatrix3 &out, const ZaFrame &frame,
                            const ZaUnlockedBodyMap &bodyMap);
/// The values of the mapped translations by axis; 0 for the others.
void translationFromDofs(const ZaFrame &frame, const ZaUnlockedBodyMap &bodyMap,
                         float out[3]);
/// The body's motion system: the identity, then every transform applied in
/// list order.
void bodyMapCoordSystem(ZtCoordSystem &out, const ZaFrame &frame,
                        const ZaUnlockedBodyMap &bodyMap);
/// The rotation part and the translation of bodyMapCoordSystem.
void bodyMapPose(ZtMatrix3 &rotation, ZtPoint &translation,
                 const ZaFrame &frame, const ZaUnlockedBodyMap &bodyMap);
/// The rotation part of bodyMapCoordSystem as a quaternion.
void bodyMapQuaternion(const ZaUnlockedBodyMap &bodyMap, ZtQuaternion &out,
                       const ZaFrame &frame);
/// The change of the body's motion system from frame b to frame a. With
/// RA, RB the rotation parts, tA, tB the translations and S = RB^T: the
/// rotation is the identity when RA equals RB element by element, else
/// S * RA for mode 1 (a change after the body's own rotation) and RA * S
/// for any other mode; the translation is tA - tB, times S for mode 2 (a
/// change in the parent's axes).
void bodyPoseDifference(ZtMatrix3 &rotation, ZtPoint &translation,
                        const ZaUnlockedBodyMap &bodyMap, const ZaFrame &a,
                        const ZaFrame &b, int mode);

//===--- Rest world systems -----------------------------------------------===//

/// The body's rest world system, as restWorldCoordSystem gives it.
void bodyWorldCoordSystem(ZtCoordSystem &out, const ZaGenericBody &body);
/// Its translation.
void bodyWorldOrigin(ZtPoint &out, const ZaGenericBody &body);
/// A world point in the body's rest coordinates, through the scaled-rigid
/// inverse of the rest world system.
void worldPointToBody(ZtPoint &out, const ZaGenericBody &body,
                      const ZtPoint &point);
/// A point of the body's rest coordinates in world coordinates.
void bodyPointToWorld(ZtPoint &out, const ZaGenericBody &body,
                      const ZtPoint &point);

//===--- World-system tables ----------------------------------------------===//

/// World systems of a body subtree: systems in the order computed, and the
/// position of each body's system by body id (-1: none). The filling
/// operations append; the parent's entry must be there before a child's.
struct ZaWorldCoordSystemTable {
  ZaWorldCoordSystemTable() = default;
  /// No systems, and indexByBodyId of bodyCount entries of -1.
  explicit ZaWorldCoordSystemTable(int bodyCount);

  /// The system of the body id; null when it has none.
  const ZtCoordSystem *find(int bodyId) const;

  ZtDArray<ZtCoordSystem> systems;
  ZtDArray<int> indexByBodyId;
};

/// Appends W(b) = L(b) * W(parent), general 4x4 products, for \p body and
/// every body below it, depth-first in child order; a body without parent
/// gets its own L.
void restWorldCoordSystems(ZaWorldCoordSystemTable &table,
                           const ZaGenericBody &body);
/// The same with W(b) = D(b) * L(b) * W(parent), D the motion system of the
/// body's wrapper for the frame; L(b) * W(parent) when its entry is empty,
/// D(b) * L(b) for a body without parent.
void posedWorldCoordSystems(ZaWorldCoordSystemTable &table,
                            const ZaGenericBody &body,
                            const zarig::ReadOnlyWrappers &wrappers,
                            const ZaFrame &frame);

//===--- Posed world systems of one body ----------------------------------===//

/// D(b) * L(b) * D(parent) * L(parent) * ... for the bodies below the root
/// (D only for bodies with a body map in the mapping), general products,
/// element 15 set to 1. The walk stops at the root, at a body without
/// parent and at a body it has seen.
void posedWorldCoordSystem(ZtCoordSystem &out, const ZaFrame &frame,
                           const ZaUnlockedMapping &mapping,
                           const ZaGenericBody &body);
/// A world point in the body's posed coordinates (scaled-rigid inverse).
void posedWorldPointToBody(ZtPoint &out, const ZaFrame &frame,
                           const ZaUnlockedMapping &mapping,
                           const ZaGenericBody &body, const ZtPoint &point);
/// A point of the body's posed coordinates in world coordinates.
void posedBodyPointToWorld(ZtPoint &out, const ZaFrame &frame,
                           const ZaUnlockedMapping &mapping,
                           const ZaGenericBody &body, const ZtPoint &point);

#endif // LW_RIG_POSE_ZABODYPOSE_H
