//===- rig/retarget/ZaFrameFitting.cpp - Fitting a body's DOFs ------------===//

#include "rig/retarget/ZaFrameFitting.h"

#include "rig/mapping/ZaUnlockedBodyMap.h"
#include "rig/motion/ZaFrame.h"
#include "rig/pose/ZaBodyPose.h"
#include "rig/retarget/ZaBodyDofs.h"
#include "rig/transform/ZaDofCodes.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/math/ZtEuler.h"
#include "toolkit/math/ZtMatrix3.h"
#include "toolkit/math/ZtRotationVector.h"
#include "toolkit/streams/ZtSStream.h"
#include "toolkit/text/ZtStatus.h"

#include <cmath>

namespace {

/// pi / 2 as a float: the largest angle about an axis the body lacks
/// before the other Euler triple is taken.
constexpr float kLargestLackingAngle = 1.5707964f;
/// pi as a float, to form the other triple.
constexpr float kHalfTurn = 3.1415927f;

/// The angles of the desired rotation: in the body's order, nearest to the
/// reference's angles, and the other triple when an axis the body lacks
/// would need more than a quarter turn.
void desiredAngles(float angles[3], const ZtMatrix3 &rotation,
                   const zarig::BodyDofs &dofs, const ZaFrame *reference) {
  const int *order = dofs.rotationOrder();
  angles[0] = angles[1] = angles[2] = 0.0f;
  matrixToEuler(angles, order, rotation);
  float ref[3] = {0.0f, 0.0f, 0.0f};
  if (reference)
    dofs.rotationAngles(ref, *reference);
  closestEulerAngles(angles, ref, angles, order);
  for (int axis = 0; axis < 3; ++axis)
    if (!dofs.hasRotation(axis) &&
        std::fabs(angles[axis]) > kLargestLackingAngle) {
      angles[order[0] - 1] += kHalfTurn;
      angles[order[1] - 1] = kHalfTurn - angles[order[1] - 1];
      angles[order[2] - 1] += kHalfTurn;
      return;
    }
}

/// The translation values by axis that put the body at translation t: each
/// translation, in list order, sees t turned back by the rotations met
/// before it (at the angles written).
void translationTargets(float target[3], const ZtPoint &t,
                        const zarig::BodyDofs &dofs, const float angles[3]) {
  target[0] = target[1] = target[2] = 0.0f;
  ZtMatrix3 p(1.0f);
  // p * t, made when first needed and again only after p has turned
  // (even p = 1 may change the sign of a zero).
  float seen[3];
  bool turned = true;
  int translations = 0;
  for (const zarig::BodyDofs::Dof &dof : dofs) {
    if (!dof.rotation) {
      if (turned) {
        ZtPoint turnedBack;
        mulMatrix3Point(turnedBack, p, t);
        seen[0] = turnedBack.x;
        seen[1] = turnedBack.y;
        seen[2] = turnedBack.z;
        turned = false;
      }
      if (dof.hasValidAxis())
        target[dof.axis] = seen[dof.axis];
      if (++translations == 3)
        return;
    } else if ((dof.combined || dof.simpleSysVarId != 0) &&
               dof.hasValidAxis()) {
      rotateAboutAxis(p, dof.axis, angles[dof.axis]);
      turned = true;
    }
  }
}

/// "a,b,c" in the stream's default float format.
void writeTriple(ZtOSStream &text, const float v[3]) {
  text << v[0] << "," << v[1] << "," << v[2];
}

/// The check of the rotation written: false after pushing the angles and
/// the error when it is off by more than the tolerance.
bool rotationReached(const ZtMatrix3 &rotation, const ZaFrame &out,
                     const zarig::BodyDofs &dofs, const float desired[3],
                     const float modified[3], float tolerance) {
  float actual[3];
  dofs.rotationAngles(actual, out);
  ZtMatrix3 obtained, back, e;
  eulerToMatrix(obtained, actual, dofs.rotationOrder());
  transposeMatrix3(back, obtained);
  mulMatrix3(e, rotation, back);
  ZtPoint w;
  matrixToRotationVector(e, w);
  const float off = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
  if (off <= tolerance)
    return true;
  ZtOSStream angles;
  angles << "Desired angles = ";
  writeTriple(angles, desired);
  angles << "\nModified angles = ";
  writeTriple(angles, modified);
  angles << "\n";
  ztError(ZtStr(angles.text()));
  ZtOSStream error;
  error << "Rotation would be off by " << off << " radians.\n";
  ztError(ZtStr(error.text()));
  return false;
}

/// The check of the translation written, likewise.
bool translationReached(const ZaFrame &out, const zarig::BodyDofs &dofs,
                        const float target[3], float tolerance) {
  float actual[3];
  dofs.translationValues(actual, out);
  const float dx = actual[0] - target[0], dy = actual[1] - target[1],
              dz = actual[2] - target[2];
  const float off = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (off <= tolerance)
    return true;
  ZtOSStream error;
  error << "Translation would be off by " << off << " inches.";
  ztError(ZtStr(error.text()));
  ZtOSStream values;
  values << "Desired translation: ";
  writeTriple(values, target);
  values << "\nActual translation: ";
  writeTriple(values, actual);
  ztError(ZtStr(values.text()));
  return false;
}

} // namespace

namespace zarig {

bool hasThreeRotations(const ZaUnlockedBodyMap &bodyMap) {
  return bodyMap.hasMappedRotationX() && bodyMap.hasMappedRotationY() &&
         bodyMap.hasMappedRotationZ();
}

bool fitBodyDofs(const BodyDofs &dofs, const ZtMatrix3 &rotation,
                 const ZtPoint &translation, ZaFrame &out,
                 const ZaFrame *reference, ZaFitOptions options) {
  if (!dofs.wrapper().bodyMap)
    return true;
  float desired[3], modified[3];
  desiredAngles(desired, rotation, dofs, reference);
  for (int axis = 0; axis < 3; ++axis)
    modified[axis] = dofs.hasRotation(axis) ? desired[axis] : 0.0f;
  dofs.setRotationAngles(out, modified);

  float target[3];
  translationTargets(target, translation, dofs, modified);
  dofs.setTranslation(out, target);
  if (!options.verify)
    return true;
  const bool rotated = rotationReached(rotation, out, dofs, desired, modified,
                                       options.rotationTolerance);
  if (!translationReached(out, dofs, target, options.translationTolerance))
    return false;
  return rotated;
}

} // namespace zarig

bool fitBodyDofs(const ZtMatrix3 &rotation, const ZtPoint &translation,
                 ZaFrame &out, ZaWritableBodyMapWrapper wrapper,
                 const ZaFrame *reference, ZaFitOptions options) {
  return zarig::fitBodyDofs(zarig::BodyDofs(wrapper), rotation, translation,
                            out, reference, options);
}

bool fitBodyDofsToCoordSystem(const ZtCoordSystem &system, ZaFrame &out,
                              ZaWritableBodyMapWrapper wrapper,
                              const ZaFrame *reference, ZaFitOptions options) {
  ZtMatrix3 rotation;
  system.getRotation(rotation);
  return fitBodyDofs(rotation, system.translation(), out, wrapper, reference,
                     options);
}
