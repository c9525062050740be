//===- rig/retarget/ZaSixChannelBake.cpp - Six-channel baking -------------===//
//
// Two passes: the first decides, body by body in slot order, which bodies
// are baked, their rest change R and their new body maps, and so how many
// variables the frames get; the second sizes every frame once and fills
// the values frame by frame. The body maps are added to the out mapping
// last, in slot order, with one recount.
//
//===----------------------------------------------------------------------===//

#include "rig/retarget/ZaSixChannelBake.h"

#include "model/ZaModel.h"
#include "rig/mapping/ZaUnlockedMapping.h"
#include "rig/motion/ZaMotion.h"
#include "rig/pose/ZaBodyPose.h"
#include "toolkit/math/ZtEuler.h"
#include "toolkit/math/ZtRotation.h"

#include <memory>
#include <vector>

namespace {

/// DOF codes and their places in a channel table.
enum Channel { Tx, Ty, Tz, Rx, Ry, Rz };

/// The rotation order of the baked body maps: rz, ry, rx compose to
/// Rx * Ry * Rz.
const ZtRotationOrder kBakedOrder = {3, 2, 1};

/// One baked body: the source body map (null when none), the rest change R
/// with its inverse, and the new body map with its channels.
struct BakedBody {
  const ZaUnlockedBodyMap *source = nullptr;
  ZtCoordSystem r;
  ZtCoordSystem ri;
  std::unique_ptr<ZaUnlockedBodyMap> baked;
  const ZaUnlockedTransform *channels[6] = {};
};

/// P(b): the rest world system of the body's parent, the identity without
/// one.
ZtCoordSystem parentWorld(const ZaGenericBody &body) {
  ZtCoordSystem out = coordSystemIdentity;
  if (const ZaGenericBody *parent = body.parent())
    bodyWorldCoordSystem(out, *parent);
  return out;
}

/// R = L(a) * P(a) * inverse(P(b)) * inverse(L(b)); false when a rest
/// system or R itself cannot be inverted.
bool restChange(ZtCoordSystem &r, const ZaGenericBody &a,
                const ZaGenericBody &b) {
  ZtCoordSystem la, lb;
  a.getTransform(la);
  b.getTransform(lb);
  const ZtCoordSystem pa = parentWorld(a);
  ZtCoordSystem pb = parentWorld(b);
  if (!zt::isScaledRigidInvertible(pb) || !zt::isScaledRigidInvertible(lb))
    return false;
  invertScaledRigid(pb);
  invertScaledRigid(lb);
  mulCoordSystem(r, la, pa);
  mulCoordSystem(r, r, pb);
  mulCoordSystem(r, r, lb);
  return zt::isScaledRigidInvertible(r);
}

/// Source body a baked onto the target body of its id, its variables numbered
/// from *n + 1 on; null when the body is left out.
std::unique_ptr<BakedBody> planBody(const ZaGenericBody &a,
                                    const ZaModel &target,
                                    const ZaUnlockedMapping &mapping, int *n) {
  const ZaBody *b = target.bodyById(a.id());
  auto body = std::make_unique<BakedBody>();
  if (!b || !restChange(body->r, a, *b))
    return nullptr;
  body->source = mapping.byBodyId(a.id());
  ZtMatrix3 rotation;
  body->r.getRotation(rotation);
  if (!body->source && rotation == matrix3Identity)
    return nullptr;
  invertScaledRigid(body->ri, body->r);

  const ZaUnlockedTransform *source[6];
  mappedChannelTransforms(source, body->source);
  body->baked = std::make_unique<ZaUnlockedBodyMap>();
  ZaUnlockedBodyMap &nb = *body->baked;
  nb.bodyId = a.id();
  const bool moves = source[Tx] || source[Ty] || source[Tz];
  for (int code : {Tx + 1, Ty + 1, Tz + 1})
    nb.appendSimpleTransform(code, moves ? ++*n : 0);
  for (int code : {Rz + 1, Ry + 1, Rx + 1})
    nb.appendSimpleTransform(code, ++*n);
  mappedChannelTransforms(body->channels, &nb);
  return body;
}

/// Writes the body's baked values for one frame: N = Ri * D * R, its
/// translation and its Z, Y, X angles.
void bakeFrame(const BakedBody &body, const ZaFrame &in, ZaFrame &out) {
  ZtCoordSystem n = coordSystemIdentity;
  if (body.source)
    bodyMapCoordSystem(n, in, *body.source);
  n.multiplyAffine(body.r);
  mulCoordSystem(n, body.ri, n);
  const ZaUnlockedTransform *const *c = body.channels;
  if (c[Tx]) {
    c[Tx]->setValue(out, n.m[12]);
    c[Ty]->setValue(out, n.m[13]);
    c[Tz]->setValue(out, n.m[14]);
  }
  ZtMatrix3 rotation;
  n.getRotation(rotation);
  float angles[3];
  matrixToEuler(angles, kBakedOrder, rotation);
  c[Rx]->setValue(out, angles[0]);
  c[Ry]->setValue(out, angles[1]);
  c[Rz]->setValue(out, angles[2]);
}

} // namespace

void mappedChannelTransforms(const ZaUnlockedTransform *out[6],
                             const ZaUnlockedBodyMap *bodyMap) {
  for (int code = 1; code <= 6; ++code) {
    const ZaUnlockedTransform *t =
        bodyMap ? bodyMap->findByDofCode(code) : nullptr;
    out[code - 1] = t && zarig::isMapped(*t) ? t : nullptr;
  }
}

void bakeSixChannelMotion(ZaUnlockedMapping &outMapping, ZaMotion &outMotion,
                          const ZaModel &source, const ZaModel &target,
                          const ZaUnlockedMapping &sourceMapping,
                          const ZaMotion &sourceMotion) {
  // The source frames must outlive the out motion's reset.
  const ZaMotion kept = &outMotion == &sourceMotion ? sourceMotion : ZaMotion();
  const ZaMotion &in = &outMotion == &sourceMotion ? kept : sourceMotion;
  outMotion = in;
  outMotion.setNumSysVars(0);

  std::vector<std::unique_ptr<BakedBody>> bodies;
  int n = 0;
  for (int i = 0; i < source.bodies.count(); ++i)
    if (const ZaBody *a = source.bodies[i])
      if (auto body = planBody(*a, target, sourceMapping, &n))
        bodies.push_back(std::move(body));

  outMotion.setNumSysVars(n);
  for (int j = 0; j < in.frames.count() && j < outMotion.frames.count(); ++j)
    if (in.frames[j] && outMotion.frames[j])
      for (const auto &body : bodies)
        bakeFrame(*body, *in.frames[j], *outMotion.frames[j]);

  for (auto &body : bodies)
    outMapping.addBodyMap(body->baked.release());
  if (!bodies.empty())
    outMapping.recountSysVars();
}
