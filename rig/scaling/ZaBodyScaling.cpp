//===- rig/scaling/ZaBodyScaling.cpp - One body scaling -------------------===//

#include "rig/scaling/ZaBodyScaling.h"

#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/math/ZtRotation.h"

#include <ostream>

namespace {

// Holds the copying, comparison, matrix and text form of one body's scaling. The child ids sit
// behind an owned pointer that may be null, so construction by copy, assignment and comparison go
// through two helpers that accept null, and the destructor frees the array. The matrix is derived
// from the rotation and the factors alone, leaving the origin correction for callers to apply.
ZtArray<int> *copyIds(const ZtArray<int> *ids) {
  return ids ? new ZtArray<int>(*ids) : nullptr;
}

bool sameIds(const ZtArray<int> *a, const ZtArray<int> *b) {
  // A null array equals only another null one, so it differs from an array with no ids.
  if (!a || !b)
    return a == b;
  if (a->count() != b->count())
    return false;
  for (int i = 0; i < a->count(); ++i)
    if ((*a)[i] != (*b)[i])
      return false;
  return true;
}

/// Exact equality of each coordinate (ZtPoint's own is tolerant).
bool samePoint(const ZtPoint &a, const ZtPoint &b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

ZaBodyScaling::ZaBodyScaling()
    : childBodyIds(new ZtArray<int>()), rotation(1.0f) {}

ZaBodyScaling::ZaBodyScaling(const ZaBodyScaling &other)
    : bodyId(other.bodyId), weightedBodyId(other.weightedBodyId),
      childBodyIds(copyIds(other.childBodyIds)), rotation(other.rotation),
      scaling(other.scaling), originCorrection(other.originCorrection) {}

ZaBodyScaling &ZaBodyScaling::operator=(const ZaBodyScaling &other) {
  if (this == &other)
    return *this;
  // The copy is made before the old array is deleted, so an allocation that throws leaves this
  // object unchanged.
  ZtArray<int> *ids = copyIds(other.childBodyIds);
  delete childBodyIds;
  childBodyIds = ids;
  bodyId = other.bodyId;
  weightedBodyId = other.weightedBodyId;
  rotation = other.rotation;
  scaling = other.scaling;
  originCorrection = other.originCorrection;
  return *this;
}

ZaBodyScaling::~ZaBodyScaling() { delete childBodyIds; }

bool ZaBodyScaling::operator==(const ZaBodyScaling &other) const {
  return bodyId == other.bodyId && weightedBodyId == other.weightedBodyId &&
         sameIds(childBodyIds, other.childBodyIds) &&
         rotation == other.rotation && samePoint(scaling, other.scaling) &&
         samePoint(originCorrection, other.originCorrection);
}

void ZaBodyScaling::matrix(ZtCoordSystem &out) const {
  ZtCoordSystem factors;
  factors.setScalar(1.0f);
  factors.m[0] = scaling.x;
  factors.m[5] = scaling.y;
  factors.m[10] = scaling.z;
  ZtCoordSystem axes = coordSystemIdentity;
  axes.setRotation(rotation);
  ZtCoordSystem inverse;
  invertRigid(inverse, axes);
  // With rows (0,1,0), (-1,0,0), (0,0,1) and factors 2, 1, 1 the first axis is y, so the result
  // doubles y and keeps x and z.
  mulCoordSystem(out, inverse, factors);
  mulCoordSystem(out, out, axes);
}

std::ostream &ZaBodyScalingSet::dump(std::ostream &out,
                                     const ZaBodyScaling &s) {
  out << ">--- body scaling for body id = " << s.bodyId << std::endl;
  out << "  weighted body id = " << s.weightedBodyId << std::endl;
  out << "  rotation matrix  = ";
  writeMatrix3(s.rotation, out);
  out << std::endl;
  out << "  scaling vector   = " << s.scaling << std::endl;
  out << "  oto correction   = " << s.originCorrection << std::endl;
  out << "  child bodies     = [  ";
  // A null array prints the same empty list as one without ids, although operator== tells them
  // apart.
  if (s.childBodyIds)
    for (int id : *s.childBodyIds)
      out << id << "  ";
  out << "]" << std::endl;
  return out << "<---";
}
