//===- tool/ZaBuildBones.cpp - Bone creation ------------------------------===//

#include "tool/ZaBuildBones.h"

#include "model/ZaBody.h"
#include "model/ZaBone.h"
#include "model/ZaModel.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

/// A body's origin in its parent's coordinates: the translation of its
/// coordinate system.
ZtPoint origin(const ZaBody &body) {
  ZtCoordSystem transform;
  body.getTransform(transform);
  return ZtPoint(transform.m[12], transform.m[13], transform.m[14]);
}

/// The slots of the bodies of each parent id, in slot order.
using ChildSlots = std::unordered_map<int, std::vector<int>>;

ChildSlots listChildren(const ZaModel &model) {
  ChildSlots children;
  for (int slot = 0; slot < model.bodies.count(); ++slot)
    if (const ZaBody *body = model.bodies[slot])
      children[body->parentId()].push_back(slot);
  return children;
}

const std::vector<int> &slotsOf(const ChildSlots &children, int parentId) {
  static const std::vector<int> none;
  auto found = children.find(parentId);
  return found == children.end() ? none : found->second;
}

ZaBone makeBone(int bodyId, int materialId, const ZtPoint &start,
                const ZtPoint &end) {
  ZaBone bone;
  bone.bodyId = bodyId;
  bone.materialId = materialId;
  bone.first = start;
  bone.second = end;
  return bone;
}

/// What the walk decides: the bodies whose old bones go, and the new bones
/// in the order they are added.
struct BonePlan {
  std::vector<int> replaced;
  std::vector<ZaBone> bones;
};

/// The bones of the body in slot `slot` towards its children (the bodies
/// whose parent id is the body's id, in slot order).
void planChildBones(BonePlan &plan, const ZaModel &model, int slot,
                    const std::vector<int> &children, int materialId) {
  float sx = 0.0f, sy = 0.0f, sz = 0.0f;
  for (int c : children) {
    ZtPoint o = origin(*model.bodies[c]);
    sx += o.x;
    sy += o.y;
    sz += o.z;
  }
  const float k = float(children.size());
  const ZtPoint centroid(sx / k, sy / k, sz / k);
  plan.replaced.push_back(model.bodies[slot]->id());
  plan.bones.push_back(makeBone(slot, materialId, ZtPoint(), centroid));
  if (children.size() == 1)
    return;
  for (int c : children) {
    ZtPoint o = origin(*model.bodies[c]);
    float dx = o.x - centroid.x;
    float dy = o.y - centroid.y;
    float dz = o.z - centroid.z;
    float distance = sqrtf(dx * dx + dy * dy + dz * dz);
    if (distance > 0.0f)
      plan.bones.push_back(makeBone(slot, materialId, centroid, o));
  }
}

/// The bone of an end body: along its offset from its parent, or of zero
/// length.
void planEndBone(BonePlan &plan, const ZaBody &body, int materialId,
                 int zeroLength) {
  plan.replaced.push_back(body.id());
  ZtPoint end = zeroLength ? ZtPoint() : origin(body);
  plan.bones.push_back(makeBone(body.id(), materialId, ZtPoint(), end));
}

/// Deletes the bones of the replaced bodies from those bodies and, in one
/// pass that keeps the order of the others, from the model.
void removeOldBones(ZaModel &model, const std::vector<int> &replaced) {
  std::unordered_set<const ZaBone *> doomed;
  for (int id : replaced) {
    if (id < 0 || id >= model.bodies.count() || !model.bodies[id])
      continue;
    ZaBody &body = *model.bodies[id];
    for (int b = 0; b < body.bonesUsed && b < body.bones.count(); ++b)
      if (body.bones[b])
        doomed.insert(body.bones[b]);
    body.clearBones();
  }
  if (doomed.empty())
    return;
  ZtDArray<ZaBone *> &bones = model.bones;
  int kept = 0;
  for (int b = 0; b < bones.count(); ++b) {
    if (doomed.count(bones[b]) != 0)
      delete bones[b];
    else
      bones[kept++] = bones[b];
  }
  bones.setSize(kept);
}

} // namespace

void buildBones(ZaModel &model, int materialId, int endBodies,
                int zeroLength) {
  buildBonesBelow(model, 0, materialId, endBodies, zeroLength);
}

void buildBonesBelow(ZaModel &model, int parentId, int materialId,
                     int endBodies, int zeroLength) {
  const ChildSlots children = listChildren(model);
  BonePlan plan;
  // Pre-order by slot index: a body, then its whole subtree, then its next
  // sibling. Each body is handled once, so a body whose parent id names its
  // own slot cannot lead the walk round in a circle.
  std::vector<char> handled(std::size_t(model.bodies.count()), 0);
  std::vector<int> stack;
  auto pushChildren = [&](int parent) {
    const std::vector<int> &slots = slotsOf(children, parent);
    stack.insert(stack.end(), slots.rbegin(), slots.rend());
  };
  pushChildren(parentId);
  while (!stack.empty()) {
    int slot = stack.back();
    stack.pop_back();
    if (handled[std::size_t(slot)])
      continue;
    handled[std::size_t(slot)] = 1;
    const ZaBody &body = *model.bodies[slot];
    const std::vector<int> &kids = slotsOf(children, body.id());
    if (!kids.empty())
      planChildBones(plan, model, slot, kids, materialId);
    else if (endBodies)
      planEndBone(plan, body, materialId, zeroLength);
    pushChildren(slot);
  }
  removeOldBones(model, plan.replaced);
  for (const ZaBone &bone : plan.bones)
    model.addBone(bone);
}
