//===- model/ZaFlexibleVertex.cpp - Corners of flexible polygons ----------===//

#include "model/ZaFlexibleVertex.h"

#include "model/ZaRecordFields.h"
#include "toolkit/text/ZtStatus.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <utility>

// Copies, reads and writes the corners of flexible polygons, and computes the normal of a strip of
// them. Each operation treats the mode here and leaves the rest to ZaVertex; in a record the mode
// comes first, and a failure there ends the read or write before the vertex part.
ZaFlexibleVertex &ZaFlexibleVertex::operator=(const ZaFlexibleVertex &other) {
  ZaVertex::operator=(other);
  mode = other.mode;
  return *this;
}

ZaFlexibleVertex &
ZaFlexibleVertex::operator=(ZaFlexibleVertex &&other) noexcept {
  mode = other.mode;
  ZaVertex::operator=(std::move(other));
  return *this;
}

ZaFlexibleVertex::~ZaFlexibleVertex() {}

void ZaFlexibleVertex::read(std::istream &is) {
  if (!za::readField(is, mode, "Unable to read mode."))
    return;
  ZaVertex::read(is);
}

void ZaFlexibleVertex::write(std::ostream &os) const {
  ZaRecordOut out(os);
  out << ' ' << mode << '\n';
  if (!out.written("Unable to write mode."))
    return;
  ZaVertex::write(os);
}

ZtPoint flexiblePolygonNormal(const ZtArray<ZaFlexibleVertex> &v) {
  ZtPoint s;
  // Triples overlap and do not wrap round: four vertices give 0-1-2 and 1-2-3. For (1,0,0),
  // (0,0,0), (0,1,0) the sum is (0,0,-1). Larger triangles weigh more, as the products are not
  // normalised singly.
  for (int k = 0; k + 2 < v.count(); ++k) {
    const ZtPoint &mid = v[k + 1];
    ZtPoint a(v[k].x - mid.x, v[k].y - mid.y, v[k].z - mid.z);
    ZtPoint b(v[k + 2].x - mid.x, v[k + 2].y - mid.y, v[k + 2].z - mid.z);
    s.x += b.y * a.z - b.z * a.y;
    s.y += b.z * a.x - b.x * a.z;
    s.z += b.x * a.y - b.y * a.x;
  }
  float len = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
  if (len == 0.0f)
    return ZtPoint();
  return ZtPoint(s.x / len, s.y / len, s.z / len);
}
