//===- tool/ZaBuildBones.cpp - Bone creation ------------------------------===//

#include "tool/ZaBuildBones.h"

#include "model/ZaBody.h"
#include "model/ZaBone.h"
#include "model/ZaModel.h"
#include "tool/ZaBodySlots.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

/// A body's origin in its parent's coordinates: the translation of its
/// coordinate system.
ZtPoint origin(const ZaBody &body) {
  ZtCoordSystem transform;
  body.getTransform(transform);
  return ZtPoint(transform.m[12], transform.m[13], transform.m[14]);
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
                    std::pair<const int *, const int *> children,
                    int materialId) {
  float sx = 0.0f, sy = 0.0f, sz = 0.0f;
  for (const int *c = children.first; c != children.second; ++c) {
    ZtPoint o = origin(*model.bodies[*c]);
    sx += o.x;
    sy += o.y;
    sz += o.z;
  }
  const std::ptrdiff_t count = children.second - children.first;
  const float k = float(count);
  const ZtPoint centroid(sx / k, sy / k, sz / k);
  plan.replaced.push_back(model.bodies[slot]->id());
  plan.bones.push_back(makeBone(slot, materialId, ZtPoint(), centroid));
  if (count == 1)
    return;
  for (const int *c = children.first; c != children.second; ++c) {
    ZtPoint o = origin(*model.bodies[*c]);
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
/// pass that keeps the order of the others, from the model. A bone is listed
/// by the body its body id names.
void removeOldBones(ZaModel &model, const std::vector<int> &replaced) {
  const int n = model.bodies.count();
  std::vector<char> doomed(std::size_t(n), 0);
  bool any = false;
  for (int id : replaced) {
    if (id < 0 || id >= n || !model.bodies[id])
      continue;
    ZaBody &body = *model.bodies[id];
    any = any || body.bonesUsed > 0;
    doomed[std::size_t(id)] = 1;
    body.clearBones();
  }
  if (!any)
    return;
  ZtDArray<ZaBone *> &bones = model.bones;
  int kept = 0;
  for (int b = 0; b < bones.count(); ++b) {
    ZaBone *bone = bones[b];
    int id = bone ? bone->bodyId : -1;
    if (id >= 0 && id < n && doomed[std::size_t(id)])
      delete bone;
    else
      bones[kept++] = bone;
  }
  bones.setSize(kept);
}

} // namespace

void buildBones(ZaModel &model, int materialId, int endBodies, int zeroLength) {
  buildBonesBelow(model, 0, materialId, endBodies, zeroLength);
}

void buildBonesBelow(ZaModel &model, int parentId, int materialId,
                     int endBodies, int zeroLength) {
  const zatool::ChildSlots children(model);
  BonePlan plan;
  zatool::walkSlotsBelow(model, children, parentId, [&](int slot) {
    const ZaBody &body = *model.bodies[slot];
    auto kids = children.of(body.id());
    if (kids.first != kids.second)
      planChildBones(plan, model, slot, kids, materialId);
    else if (endBodies)
      planEndBone(plan, body, materialId, zeroLength);
  });
  removeOldBones(model, plan.replaced);
  for (const ZaBone &bone : plan.bones)
    model.addBone(bone);
}
