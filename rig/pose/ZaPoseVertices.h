//===- rig/pose/ZaPoseVertices.h - Posing vertices, masses ------*- C++ -*-===//
//
// Two model-wide operations that put a model and its mapping together with
// motion.
//
// Posing (moveVertices) moves every vertex from its rest position, stored
// in the coordinates of its body, to where one frame carries it in world
// coordinates: W = D(b) * L(b) * W(parent) from the top-level bodies down
// (the root's own system and vertices take no part; D is the body's motion
// system, the identity without a mapping). Flex effects blend the body's
// own motion with another's: a flex effect of weight w moves the vertex by
// w of the way to where its parent's motion alone carries it, a flex2
// effect by w of the way to where the body it names carries it as if
// rigidly attached; the contributions add up. Without a mapping the
// effects are ignored. The vertices keep their bodies, so posing twice
// poses twice.
//
// Per-variable masses (variableMasses) estimate for every system variable
// how much of the model it moves: each body below the root is measured by
// the box of its vertices (else of its bones' tubes, else 1.0), each body's
// mass grows by those below it, and each variable gets the masses of the
// bodies whose transforms it drives (|c| times it for a combination term).
//
// Both refuse a model without a root body in slot 0; posing refuses a
// frame shorter than the highest variable the mapping's transforms use.
// A refusal pushes an error, changes nothing and gives false.
//
// Cost: both take time linear in bodies plus vertices (plus body maps and
// their terms): the elements are grouped by body once per call, the body
// tree is walked with explicit stacks, each body's inverses are computed
// once, and the tables hold one coordinate system per body slot.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_POSE_ZAPOSEVERTICES_H
#define LW_RIG_POSE_ZAPOSEVERTICES_H

#include "tool/vertices/ZaVertexVisitors.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/math/ZtCoordSystem.h"

class ZaBody;
class ZaFrame;
class ZaGenericBody;
class ZaModel;
class ZaUnlockedMapping;
class ZaVertex;

/// Moves the vertices of one body as the header describes. The tables hold
/// the rest and posed world systems by body slot; they are read only with a
/// mapping. A flex2 effect toward a body that is not in \p bodies, or not
/// in the tables, adds nothing.
class MoveVisitor : public ZaVertexVisitor {
public:
  /// Everything given stays the caller's and must outlive the visitor.
  MoveVisitor(int bodyIndex, const ZtCoordSystem &world,
              const ZtCoordSystem &motionSystem,
              const ZtArray<ZtCoordSystem> &restFrames,
              const ZtArray<ZtCoordSystem> &posedFrames, bool hasMapping,
              const ZtArray<ZaBody *> &bodies);
  void visit(ZaVertex &vertex) override;

private:
  /// Moves p by the flex2 effect toward body c with weight w: the
  /// contribution (v - p) * w, or nothing for a body it cannot follow.
  bool followBody(ZtPoint &contribution, const ZtPoint &p, int c,
                  float w) const;

  int bodyIndex_;
  const ZtCoordSystem *world_;
  const ZtArray<ZtCoordSystem> *restFrames_;
  const ZtArray<ZtCoordSystem> *posedFrames_;
  bool hasMapping_;
  const ZtArray<ZaBody *> *bodies_;
  /// The general inverse of the body's motion system D, made once for the
  /// body (D itself is carried by the world system).
  ZtCoordSystem motionInverse_;
};

/// One measured body.
struct ZaBodyMass {
  int bodyId;
  float mass;
};

//===--- Posing -----------------------------------------------------------===//

/// Poses all vertices in place for the frame, through the mapping's body
/// maps, or rigidly by the rest pose for a null mapping.
bool moveVertices(ZaModel &model, const ZaUnlockedMapping *mapping,
                  const ZaFrame &frame);

/// The walk of moveVertices below \p parentId: for each body whose parent
/// id is parentId, in slot order, W = D * L * parentWorld, its vertices
/// moved, then the bodies below it the same way (each slot at most once).
void moveVerticesBelow(ZaModel &model, int parentId,
                       const ZtCoordSystem &parentWorld,
                       const ZaUnlockedMapping *mapping, const ZaFrame &frame,
                       const ZtArray<ZtCoordSystem> &restFrames,
                       const ZtArray<ZtCoordSystem> &posedFrames);

/// rest[slot] = the identity for a body without parent, else L(b) *
/// rest[parent id] (full 4x4 product); then the same for the body's
/// children in child order. Bodies outside the table, and those whose
/// parent id lies outside it, are left out with their subtrees.
void computeRestFrames(ZtArray<ZtCoordSystem> &restFrames, const ZaModel &model,
                       int slot);
/// posed[slot] = D(b) * L(b), times posed[parent id] by the affine product
/// when the body has a parent; then the same for its children.
void computePosedFrames(ZtArray<ZtCoordSystem> &posedFrames,
                        const ZaModel &model, const ZaUnlockedMapping &mapping,
                        const ZaFrame &frame, int slot);

/// Applies the transforms of the mapping's body map of \p bodyId, in list
/// order; no change when there is none. On the identity it gives D.
void applyBodyTransforms(ZtCoordSystem &system,
                         const ZaUnlockedMapping &mapping, const ZaFrame &frame,
                         int bodyId);

//===--- Masses -----------------------------------------------------------===//

/// The per-variable masses of the mapping's variables, added to what \p out
/// holds: \p out gets the mapping's variable count, its first entries
/// keeping their values and new ones starting at 0. The model is only read.
bool variableMasses(const ZaModel &model, ZtArray<float> &out,
                    const ZaUnlockedMapping &mapping);

/// Adds to each entry the masses of the bodies below its body (children in
/// child order, each body at most once) and gives the total of \p body's
/// subtree, its own entry included unless its id is 0.
float accumulateSubtreeMasses(ZtArray<ZaBodyMass> &masses,
                              const ZaGenericBody &body);

/// For each body map in list order, with m the mass of its body's first
/// entry (0 for none): a simple transform's variable v gets m added, each
/// combination term (v, c) gets |c| * m (in double, stored as float).
/// \p out is resized to the mapping's variable count first, keeping the
/// values it holds; variables below 1 or beyond it are left out.
void spreadMassesOverVariables(ZtArray<float> &out,
                               const ZtArray<ZaBodyMass> &masses,
                               const ZaUnlockedMapping &mapping);

#endif // LW_RIG_POSE_ZAPOSEVERTICES_H
