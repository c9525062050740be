//===- rig/pose/ZaSkeletonMatch.h - Driven bodies, matching -----*- C++ -*-===//
//
// Which bodies a mapping drives, and skeleton matching: pairing the bodies
// of two models, each with its mapping, by walking both body trees from
// their roots and comparing rest orientations, rest positions and body
// maps; names only break ties. The result is an ordered map from body names
// of the first model to body names of the second.
//
// A body is driven by a mapping when the mapping has a body map for its id
// with a mapped translation or rotation. L(b) is a body's local coordinate
// system; children are taken in their order; a model's root is the body in
// its slot 0. Rest systems compare entry by entry within 0.001.
//
// Nothing is reported. No walk recurses: the trees are walked with explicit
// stacks, so a chain of any depth works. Matching first finds, once per
// body and bottom-up, whether a driven body lies below it (a hash look-up
// per body), then tries the children of each matched pair against each
// other: for k children k * k candidate tests, each a comparison of two
// body maps and two rest systems, and a trial of the candidate's children
// where both have driven bodies below. Equal children that only their
// names tell apart thus cost one test per pair and nothing below.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_POSE_ZASKELETONMATCH_H
#define LW_RIG_POSE_ZASKELETONMATCH_H

#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStr.h"

#include <map>

class ZaGenericBody;
class ZaLockedMapping;
class ZaModel;
class ZaUnlockedMapping;

/// Body names of the first model to the matched names of the second, in
/// ZtStr's byte order.
using ZaBodyNameMap = std::map<ZtStr, ZtStr>;

/// Whether each of the nine entries of the rotation parts of L(a) and L(b)
/// differ by at most 0.001.
bool sameRotation(const ZaGenericBody &a, const ZaGenericBody &b);
/// Whether each of the three translation components of L(a) and L(b)
/// differ by at most 0.001.
bool samePosition(const ZaGenericBody &a, const ZaGenericBody &b);

/// Whether some body below the given one, at any depth, is driven by the
/// mapping; children are searched in order, each before its descendants.
bool hasDrivenDescendant(const ZaGenericBody &body,
                         const ZaUnlockedMapping &mapping);
/// Appends, for each branch below the model's root, the highest driven
/// bodies (collectMappedTopBodies from the root); nothing without a root.
/// The list points into the model and owns nothing.
void topMappedBodies(ZtList<ZaGenericBody *> &out, const ZaModel &model,
                     const ZaUnlockedMapping &mapping);
/// For each child of the body in order: a driven child is appended and its
/// descendants are not searched; any other child is searched in the same
/// way.
void collectMappedTopBodies(ZtList<ZaGenericBody *> &out,
                            const ZaGenericBody &body,
                            const ZaUnlockedMapping &mapping);

/// Whether the children of a and b match, each child of a with exactly one
/// child of b (the only qualifying candidate, else the one of the same
/// name). A candidate qualifies when the two body maps are both missing, or
/// both there with agreeing lock sets and the same contents; when the rest
/// rotations agree; when the rest positions agree (unless
/// allowMovedTranslations is set and a's child has a mapped translation);
/// and when their own children match. When the children match, the pairs
/// of the chosen candidates are written into names (an entry for a name
/// already there overwritten), in the order they were chosen, each after
/// those below it; pairs of trials that were not chosen never are, and a
/// failed match writes nothing.
bool matchChildren(const ZaGenericBody &a, const ZaGenericBody &b,
                   const ZaLockedMapping &mappingA,
                   const ZaLockedMapping &mappingB, ZaBodyNameMap &names,
                   bool allowMovedTranslations);

/// Matches the skeletons of the two models from their roots, whose rest
/// rotations and positions must agree. On success true, and names (when
/// given) replaced by the map of the roots' pair and every pair that
/// matchChildren chose; on failure false with names untouched. A model
/// without a body in slot 0 gives false.
bool matchSkeleton(const ZaModel &modelA, const ZaLockedMapping &mappingA,
                   const ZaModel &modelB, const ZaLockedMapping &mappingB,
                   ZaBodyNameMap *names, bool allowMovedTranslations);

#endif // LW_RIG_POSE_ZASKELETONMATCH_H
