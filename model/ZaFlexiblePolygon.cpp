//===- model/ZaFlexiblePolygon.cpp - Polygons spanning two bodies ---------===//

#include "model/ZaFlexiblePolygon.h"

// Copies flexible polygons; the copy constructor goes through assignment, so a new field must be
// added to that one list or copies will lose it.
ZaFlexiblePolygon::ZaFlexiblePolygon(const ZaFlexiblePolygon &other) {
  *this = other;
}

ZaFlexiblePolygon &
ZaFlexiblePolygon::operator=(const ZaFlexiblePolygon &other) {
  if (this == &other)
    return *this;
  bodyId = other.bodyId;
  otherBodyId = other.otherBodyId;
  materialId = other.materialId;
  vertices = other.vertices;
  return *this;
}

ZaFlexiblePolygon::~ZaFlexiblePolygon() {}
