//===- toolkit/math/ZtHomogenCoord.cpp - Homogeneous coordinates ----------===//

#include "toolkit/math/ZtHomogenCoord.h"

#include <ostream>

// Holds four floats that callers set or read singly or through a ZtVector4, and multiplies them as
// a row vector by a 4x4 matrix. The ZtVector4 setter and transform() both store through the
// four-float set().
ZtHomogenCoord::ZtHomogenCoord(float px, float py, float pz, float pw)
    : x(px), y(py), z(pz), w(pw) {}

ZtHomogenCoord::~ZtHomogenCoord() = default;

void ZtHomogenCoord::set(float px, float py, float pz, float pw) {
  x = px;
  y = py;
  z = pz;
  w = pw;
}

void ZtHomogenCoord::set(const ZtVector4 &v) { set(v.x, v.y, v.z, v.w); }

void ZtHomogenCoord::get(ZtVector4 &out) const { out = ZtVector4(x, y, z, w); }

void ZtHomogenCoord::transform(const ZtHomogenCoord rows[4]) {
  const ZtHomogenCoord &h0 = rows[0], &h1 = rows[1], &h2 = rows[2],
                       &h3 = rows[3];
  // All four sums need the old x, y, z and w, so nothing is stored until each is ready.
  float nx = x * h0.x + y * h1.x + z * h2.x + w * h3.x;
  float ny = x * h0.y + y * h1.y + z * h2.y + w * h3.y;
  float nz = x * h0.z + y * h1.z + z * h2.z + w * h3.z;
  float nw = x * h0.w + y * h1.w + z * h2.w + w * h3.w;
  set(nx, ny, nz, nw);
}

std::ostream &operator<<(std::ostream &os, const ZtHomogenCoord &c) {
  // Precision is not a format flag, so the stream's own precision still applies.
  os.flags(std::ios::scientific);
  return os << c.x << "  " << c.y << "  " << c.z << "  " << c.w;
}
