//===- rig/retarget/ZaBodyMotionChange.h - A body's motion ------*- C++ -*-===//
//
// changeBodyMotion replaces the motion of one body of a destination
// character (model, mapping, motion), optionally with all its descendants,
// by the motion of a body of a source character over a range of frames.
// With a DOF list the two bodies' degrees of freedom are first put in
// correspondence variable by variable, and values are copied: by a
// structural match of the free variables' terms (body, DOF slot and
// coefficient), or else by walking the transform lists in step. Without
// one (or when nothing matched and the list holds all six DOFs) each
// frame's local pose of every source body is fitted onto the destination
// body paired with it. With a base motion the copied motion is a change
// added onto the base motion's pose instead of an absolute pose.
//
// Subtrees are walked a body before its children, children paired by
// position. The preparation costs time linear in the subtrees' transforms
// (the structural match a map look-up per term); the frames cost one pass
// over both motions' frames in the range, a fit per body pair and frame.
//
// The pose-difference operations give the change of a body's motion
// system between two frames and add such a change onto a base pose; the
// mode says in which axes a change acts: 1 after the body's own rotation
// (its local axes), any other before it (its parent's axes).
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_RETARGET_ZABODYMOTIONCHANGE_H
#define LW_RIG_RETARGET_ZABODYMOTIONCHANGE_H

#include "rig/pose/ZaBodyMapWrapper.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"

#include <map>
#include <utility>
#include <vector>

class ZaFrame;
class ZaGenericBody;
class ZaLockedMapping;
class ZaMotion;
class ZaUnlockedMapping;
class ZtMatrix3;
class ZtPoint;

/// One contribution of a free variable to a DOF.
struct ZaDofTerm {
  int sysVarId = 0;
  /// dofSlotIndex of the transform: rx 0, ry 1, rz 2, tx 3, ty 4, tz 5.
  int dofSlot = 0;
  /// 1 for a simple transform.
  float coefficient = 1.0f;
  int bodyId = 0;
};

/// The terms of each variable, in the order collected.
using ZaDofTermMap = std::map<int, ZtList<ZaDofTerm>>;
/// Source body id -> destination body id.
using ZaBodyPairing = std::map<int, int>;

/// Replaces the destination body's motion (with its descendants when
/// withDescendants is set) on the destination frames from destStartId to
/// destEndId by the source body's motion from sourceStartId on: each
/// destination frame takes the source frame whose id lies as far from
/// sourceStartId. dofs (DOF indices, tx 0 ... rz 5) selects copying by
/// variables; null fits whole poses. A base motion (may be null) makes the
/// copied pose a change added onto the base frame of the same id in the
/// given mode. Failures of the preparation push their errors and "Unable
/// to change the motion of body '%s'%s." and change nothing.
void changeBodyMotion(const ZaGenericBody &destinationBody,
                      const ZaLockedMapping &destinationMapping,
                      ZaMotion &destinationMotion,
                      const ZaGenericBody &sourceBody,
                      const ZaUnlockedMapping &sourceMapping,
                      const ZaMotion &sourceMotion, int destStartId,
                      int destEndId, int sourceStartId, bool withDescendants,
                      const ZaMotion *baseMotion, int mode,
                      const ZtArray<int> *dofs);

//===--- Putting DOFs in correspondence (ZaDofMatch.cpp) ------------------===//

/// Appends the terms of the free variables of the body's (and with recurse
/// its descendants') mapped transforms whose DOF index is in dofs;
/// combinations lose their locked terms.
void collectDofTerms(ZaDofTermMap &map, const ZaGenericBody &body,
                     const ZaLockedMapping &mapping, bool recurse,
                     const ZtArray<int> &dofs);
/// pairing[source id] = destination id for the two bodies and, with
/// recurse, their children by position; false (pairing stopped) when two
/// paired bodies have different child counts.
bool pairBodyTrees(ZaBodyPairing &pairing, const ZaGenericBody &destination,
                   const ZaGenericBody &source, bool recurse);
/// With recurse: whether every pair of bodies of the two subtrees has equal
/// child counts; false after pushing the first difference.
bool checkChildCounts(const ZaGenericBody &source,
                      const ZaGenericBody &destination, bool recurse);
/// Pairs the source and destination transforms in list order, body pair by
/// body pair: each simple source transform with a variable must face a
/// simple destination transform of the same kind and axis, and for the
/// DOFs in dofs the destination variable takes the source variable's
/// value. Pushes an error for every pair of bodies that does not match.
void checkTransformOrder(ZtDArray<int> &sourceIds,
                         ZtDArray<ZtDArray<int>> &destinationIds,
                         const ZaGenericBody &destination,
                         const ZaLockedMapping &destinationMapping,
                         const ZaGenericBody &source,
                         const ZaUnlockedMapping &sourceMapping, bool recurse,
                         const ZtArray<int> &dofs);

//===--- Poses and pose differences (ZaPoseDifference.cpp) ----------------===//

/// Fits the destination body (and with recurse each destination body
/// paired by position) to the source body's motion system in frame s.
void copySubtreePoses(const ZaGenericBody &source,
                      const ZaUnlockedMapping &sourceMapping, const ZaFrame &s,
                      const ZaGenericBody &destination,
                      const ZaLockedMapping &destinationMapping, ZaFrame &out,
                      bool recurse);
/// Writes into out the change of the body's pose from frame b to frame a.
void setBodyPoseDifference(ZaFrame &out, ZaWritableBodyMapWrapper wrapper,
                           const ZaFrame &a, const ZaFrame &b, int mode);
/// Fits into out the pose of frame q changed by the rotation r and the
/// translation t; the fit's result.
bool composeBodyPose(ZaFrame &out, ZaWritableBodyMapWrapper wrapper,
                     const ZtMatrix3 &r, const ZtPoint &t, const ZaFrame &q,
                     int mode);
/// Fits into out the pose of frame q changed by the pose of frame p; a body
/// without all three rotations adds the angles instead and gives false.
bool addBodyPoseDifference(ZaFrame &out, ZaWritableBodyMapWrapper wrapper,
                           const ZaFrame &p, const ZaFrame &q, int mode);
/// addBodyPoseDifference for the body and, with recurse, every body below
/// it that has a body map.
void addPoseDifferenceToSubtree(ZaFrame &out, const ZaGenericBody &body,
                                const ZaLockedMapping &mapping,
                                const ZaFrame &p, const ZaFrame &q, int mode,
                                bool recurse);

namespace zarig {

using BodyPair = std::pair<const ZaGenericBody *, const ZaGenericBody *>;

/// The structural match of the source variables' terms with the
/// destination's: appends to the correspondence every source variable
/// whose terms pick out destination variables, and answers false when an
/// ambiguous term does not resolve to exactly one of them.
bool structuralMatch(ZtDArray<int> &sourceIds,
                     ZtDArray<ZtDArray<int>> &destinationIds,
                     const ZaDofTermMap &sourceTerms,
                     const ZaDofTermMap &destinationTerms,
                     const ZaBodyPairing &pairing);
/// collectDofTerms with the given lock set in place of the mapping's.
void collectDofTerms(ZaDofTermMap &map, const ZaGenericBody &body,
                     const ZaUnlockedMapping &mapping, const ZaLockSet *locks,
                     bool recurse, const ZtArray<int> &dofs);
/// The (source, destination) body pairs of the two subtrees in walk order
/// (just the two bodies without recurse).
std::vector<BodyPair> subtreePairs(const ZaGenericBody &source,
                                   const ZaGenericBody &destination,
                                   bool recurse);
/// copySubtreePoses over the pairs.
void copyPoses(const std::vector<BodyPair> &pairs,
               const ZaUnlockedMapping &sourceMapping, const ZaFrame &s,
               const ZaLockedMapping &destinationMapping, ZaFrame &out);
/// The body and, with recurse, every body below it, in walk order.
std::vector<const ZaGenericBody *> subtreeBodies(const ZaGenericBody &body,
                                                 bool recurse);
/// addPoseDifferenceToSubtree over the bodies.
void addPoseDifferences(ZaFrame &out,
                        const std::vector<const ZaGenericBody *> &bodies,
                        const ZaLockedMapping &mapping, const ZaFrame &p,
                        const ZaFrame &q, int mode);

} // namespace zarig

#endif // LW_RIG_RETARGET_ZABODYMOTIONCHANGE_H
