//===- rig/pose/ZaPoseVertices.cpp - Posing vertices ----------------------===//

#include "rig/pose/ZaPoseVertices.h"

#include "model/ZaBody.h"
#include "model/ZaModel.h"
#include "model/ZaVertex.h"
#include "model/ZaVertexEffect.h"
#include "rig/mapping/ZaUnlockedMapping.h"
#include "rig/motion/ZaFrame.h"
#include "tool/ZaBodySlots.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStatus.h"

#include <cstddef>
#include <vector>

namespace {

/// (p - T(m)) * R(m)^T: p through the rigid inverse of m, written out so
/// that the difference is taken first.
ZtPoint throughRigidInverse(const ZtPoint &p, const ZtCoordSystem &m) {
  // Subtracting the translation first keeps the rotation from multiplying large coordinates whose
  // difference is small. Elements 12 to 14 hold the translation: with no rotation and a
  // translation of (5, 0, 0), the point (7, 0, 0) gives (2, 0, 0).
  const float dx = p.x - m.m[12], dy = p.y - m.m[13], dz = p.z - m.m[14];
  // Dot products with the rows of the rotation stand in for its transpose. That is the inverse
  // only while the rows are orthonormal; a uniform scale of 2 in m would come back as a factor of
  // 4, not 1.
  return ZtPoint(dx * m.m[0] + dy * m.m[1] + dz * m.m[2],
                 dx * m.m[4] + dy * m.m[5] + dz * m.m[6],
                 dx * m.m[8] + dy * m.m[9] + dz * m.m[10]);
}

/// a = a + (q - p) * w, per component.
void addWeighted(ZtPoint &a, const ZtPoint &q, const ZtPoint &p, float w) {
  a.x = a.x + (q.x - p.x) * w;
  a.y = a.y + (q.y - p.y) * w;
  a.z = a.z + (q.z - p.z) * w;
}

/// Fills a table walked from \p slot along the children: set(slot, body,
/// above) stores the body's entry from its parent's (null without parent).
/// A slot outside the table or the body array, an empty slot, a slot seen
/// before and a body whose parent id lies outside the table are left out
/// with their subtrees.
template <typename Set>
void fillBySlot(ZtArray<ZtCoordSystem> &table, const ZaModel &model, int slot,
                Set set) {
  // A slot indexes both the table and the body array, so the shorter of the two sets the limit.
  const int n = table.count() < model.bodies.count() ? table.count()
                                                     : model.bodies.count();
  std::vector<char> seen(std::size_t(n > 0 ? n : 0), 0);
  std::vector<int> stack(1, slot);
  while (!stack.empty()) {
    const int s = stack.back();
    stack.pop_back();
    if (s < 0 || s >= n || seen[std::size_t(s)] || !model.bodies[s])
      continue;
    seen[std::size_t(s)] = 1;
    const ZaBody &body = *model.bodies[s];
    const int p = body.parentId();
    // The parent's entry is read as it stands, so a walk that starts below the root needs that
    // entry filled beforehand. Further down it is ready, because a body's entry is set before its
    // children are pushed.
    if (p >= table.count())
      continue;
    set(table[s], body, p < 0 ? nullptr : &table[p]);
    // Pushed from last to first, so that the stack gives the children back in their order.
    for (int c = body.childCount() - 1; c >= 0; --c)
      if (const ZaBody *child = body.child(c))
        stack.push_back(child->id());
  }
}

/// The highest variable that the mapping's transforms use.
int highestUsedSysVar(const ZaUnlockedMapping &mapping) {
  // Variables count from 1, so 0 means that none is used and a frame of any length passes the
  // check in moveVertices.
  int highest = 0;
  zt::forEachIn(mapping.bodyMaps, [&](const ZaUnlockedBodyMap *bodyMap) {
    if (bodyMap) {
      const int h = zarig::highestTransformSysVar(*bodyMap);
      highest = h > highest ? h : highest;
    }
  });
  return highest;
}

} // namespace

//===--- Moving one vertex ------------------------------------------------===//

MoveVisitor::MoveVisitor(int bodyIndex, const ZtCoordSystem &world,
                         const ZtCoordSystem &motionSystem,
                         const ZtArray<ZtCoordSystem> &restFrames,
                         const ZtArray<ZtCoordSystem> &posedFrames,
                         bool hasMapping, const ZtArray<ZaBody *> &bodies)
    : bodyIndex_(bodyIndex), world_(&world), restFrames_(&restFrames),
      posedFrames_(&posedFrames), hasMapping_(hasMapping), bodies_(&bodies) {
  // Without a mapping the inverse is left unset; visit reads it only when hasMapping_ is true.
  if (hasMapping)
    invertCoordSystem(motionInverse_, motionSystem);
}

bool MoveVisitor::followBody(ZtPoint &a, const ZtPoint &p, int c,
                             float w) const {
  const ZtArray<ZtCoordSystem> &rest = *restFrames_;
  const ZtArray<ZtCoordSystem> &posed = *posedFrames_;
  const int i = bodyIndex_;
  // Both indices are checked against both tables before any read. The caller ignores the false
  // result, so such an effect leaves the vertex where the other effects put it.
  if (c < 0 || c >= bodies_->count() || !(*bodies_)[c] || c >= rest.count() ||
      c >= posed.count() || i < 0 || i >= rest.count() || i >= posed.count())
    return false;
  ZtPoint t, u;
  // The point goes from body i to the rest world, into c's rest coordinates, and out again through
  // c's posed system, as if it were fixed to c.
  mulPointCoordSystem(t, p, rest[i]);
  u = throughRigidInverse(t, rest[c]);
  mulPointCoordSystem(u, u, posed[c]);
  // Going back into body i's posed coordinates is needed because visit later applies that body's
  // world system to the sum. The root's own system is part of both posed entries and cancels
  // between them when it is rigid.
  addWeighted(a, throughRigidInverse(u, posed[i]), p, w);
  return true;
}

void MoveVisitor::visit(ZaVertex &vertex) {
  const ZtPoint p(vertex.x, vertex.y, vertex.z);
  // Effects add up in a, while each offset is measured from the unchanged p, so one effect does
  // not alter the input of the next.
  ZtPoint a = p;
  if (hasMapping_) {
    for (const Za_VertexEffect *effect : vertex.effects) {
      if (!effect)
        continue;
      if (effect->kind() == Za_VertexEffect::Flex) {
        ZtPoint q;
        // The world system contains D, so applying the inverse of D first leaves only the parent's
        // motion. If D shifts by (0, 4, 0) and the weight is 0.25, a becomes p - (0, 1, 0) and the
        // vertex keeps 3 of the 4 units.
        mulPointCoordSystem(q, p, motionInverse_);
        addWeighted(a, q, p,
                    static_cast<const ZaVertexFlexEffect *>(effect)->weight);
      } else if (effect->kind() == Za_VertexEffect::Flex2) {
        const auto *flex2 = static_cast<const ZaVertexFlex2Effect *>(effect);
        followBody(a, p, flex2->bodyId, flex2->weight);
      }
    }
  }
  ZtPoint moved;
  mulPointCoordSystem(moved, a, *world_);
  vertex.x = moved.x;
  vertex.y = moved.y;
  vertex.z = moved.z;
}

//===--- The tables -------------------------------------------------------===//

void computeRestFrames(ZtArray<ZtCoordSystem> &restFrames, const ZaModel &model,
                       int slot) {
  fillBySlot(
      restFrames, model, slot,
      [](ZtCoordSystem &entry, const ZaBody &body, const ZtCoordSystem *above) {
        // The root's own local system is left out here, whereas computePosedFrames includes it in
        // the root's entry.
        if (!above) {
          entry.setScalar(1.0f);
          return;
        }
        ZtCoordSystem local;
        body.getTransform(local);
        mulCoordSystem(entry, local, *above);
      });
}

void computePosedFrames(ZtArray<ZtCoordSystem> &posedFrames,
                        const ZaModel &model, const ZaUnlockedMapping &mapping,
                        const ZaFrame &frame, int slot) {
  fillBySlot(posedFrames, model, slot,
             [&](ZtCoordSystem &entry, const ZaBody &body,
                 const ZtCoordSystem *above) {
               ZtCoordSystem motion, local;
               // The transforms accumulate onto what the system holds, so it must start as the
               // identity to end up as D.
               motion.setScalar(1.0f);
               applyBodyTransforms(motion, mapping, frame, body.id());
               body.getTransform(local);
               mulCoordSystem(entry, motion, local);
               if (above)
                 entry.multiplyAffine(*above);
             });
}

void applyBodyTransforms(ZtCoordSystem &system,
                         const ZaUnlockedMapping &mapping, const ZaFrame &frame,
                         int bodyId) {
  if (const ZaUnlockedBodyMap *bodyMap = mapping.byBodyId(bodyId))
    zt::forEachIn(bodyMap->transforms, [&](const ZaUnlockedTransform *t) {
      t->apply(frame, system);
    });
}

//===--- Posing -----------------------------------------------------------===//

bool moveVertices(ZaModel &model, const ZaUnlockedMapping *mapping,
                  const ZaFrame &frame) {
  if (model.bodies.count() == 0 || !model.bodies[0]) {
    ztError("Unable to pose the model, it has no root body.");
    return false;
  }
  if (mapping) {
    // This check comes before any vertex is touched, so a refusal leaves the model as it was. A
    // frame of 10 values accepts variable 10 and refuses 11.
    const int highest = highestUsedSysVar(*mapping);
    if (highest > frame.count()) {
      ztError("Unable to pose the model, the frame holds %d values but the "
              "mapping uses variable %d.",
              frame.count(), highest);
      return false;
    }
  }
  ZtDArray<ZtCoordSystem> rest, posed;
  if (mapping) {
    // Identity entries give a defined value to slots the walk never reaches, since followBody
    // checks only that a slot lies inside the tables.
    rest = ZtDArray<ZtCoordSystem>(model.bodies.count(), coordSystemIdentity);
    posed = rest;
    // Both tables are completed before the first vertex moves, because a flex2 effect may name a
    // body that the walk reaches later.
    computeRestFrames(rest, model, 0);
    computePosedFrames(posed, model, *mapping, frame, 0);
  }
  moveVerticesBelow(model, 0, coordSystemIdentity, mapping, frame, rest, posed);
  return true;
}

void moveVerticesBelow(ZaModel &model, int parentId,
                       const ZtCoordSystem &parentWorld,
                       const ZaUnlockedMapping *mapping, const ZaFrame &frame,
                       const ZtArray<ZtCoordSystem> &restFrames,
                       const ZtArray<ZtCoordSystem> &posedFrames) {
  const zatool::BodyElements elements(model);
  zatool::walkWorldSystemsBelow(
      model, parentId, parentWorld, [&](int slot, ZtCoordSystem &w) {
        const ZaBody &body = *model.bodies[slot];
        ZtCoordSystem motion;
        motion.setScalar(1.0f);
        if (mapping) {
          applyBodyTransforms(motion, *mapping, frame, body.id());
          // D goes in front of the system received for the body. The result is written back to w
          // so that the bodies below inherit this motion.
          mulCoordSystem(w, motion, w);
        }
        // The visitor keeps a pointer to w, so it is made anew for each body and used up within
        // this call.
        MoveVisitor move(slot, w, motion, restFrames, posedFrames,
                         mapping != nullptr, model.bodies);
        visitBodyVertices(model, elements, body, move);
      });
}
