// Feeds arbitrary floats (NaN, infinities and huge values included) and
// rotation orders through the Euler conversions, the continuity rules, the
// whole-turn wrapping, the interpolations and the polygon algorithms: every
// call must return, without reading or writing outside its arrays.

#include "toolkit/math/ZtEuler.h"
#include "toolkit/math/ZtInterpolation.h"
#include "toolkit/math/ZtPolygonGeometry.h"
#include "toolkit/math/ZtRotation.h"
#include "toolkit/math/ZtRotationVector.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Reads the input front to back, with pos_ at the first byte not yet taken. A read that does not
// fit gives zero, so even an empty input runs through the whole target.
class Input {
public:
  Input(const std::uint8_t *data, std::size_t size)
      : data_(data), size_(size) {}

  float nextFloat() {
    float f = 0.0f;
    take(&f, sizeof f);
    return f;
  }
  int nextSmallInt(int range) {
    std::uint8_t b = 0;
    take(&b, 1);
    return int(b % range);
  }
  std::size_t remaining() const { return size_ - pos_; }

private:
  // Copies all n bytes or none. With 3 bytes left, a float stays at the caller's 0 and pos_ does
  // not move, so a following nextSmallInt still gets the first of the three.
  void take(void *out, std::size_t n) {
    if (pos_ + n > size_)
      return;
    std::memcpy(out, data_ + pos_, n);
    pos_ += n;
  }
  const std::uint8_t *data_;
  std::size_t size_, pos_ = 0;
};

ZtMatrix3 nextMatrix(Input &in) {
  ZtMatrix3 m;
  for (float &e : m.m)
    e = in.nextFloat();
  return m;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  Input in(data, size);
  setEulerContinuityMode(in.nextSmallInt(2));
  // Entries run from 0 to 4 and may repeat; the braces make the three reads happen left to right.
  int order[3] = {in.nextSmallInt(5), in.nextSmallInt(5), in.nextSmallInt(5)};

  ZtMatrix3 r = nextMatrix(in);
  float angles[3] = {in.nextFloat(), in.nextFloat(), in.nextFloat()};
  float reference[3] = {in.nextFloat(), in.nextFloat(), in.nextFloat()};
  matrixToEuler(angles, order, r);
  eulerToMatrix(r, angles, order);
  // angles is passed twice here and in the next call, so both must cope with overlapping
  // arguments.
  closestEulerAngles(angles, reference, angles, order);
  closestEulerTriple(angles, reference, angles);
  wrapAngleNear(reference[0], angles[0]);
  extractAxisRotation(r, in.nextSmallInt(4) - 1);
  angleFromSine(in.nextFloat(), in.nextFloat());

  ZtPoint v;
  matrixToRotationVector(r, v);
  rotationVectorToMatrix(r, v);
  nearestRotation(r);
  float t0 = in.nextFloat(), t1 = in.nextFloat(), t2 = in.nextFloat();
  quadraticInterpolateRotation(r, nextMatrix(in), nextMatrix(in), t0, t1, t2,
                               in.nextFloat());
  quadraticInterpolate(t0, 1.0f, t1, 2.0f, t2, 3.0f, in.nextFloat());

  ZtArray<float> table;
  table.setSize(in.nextSmallInt(4));
  for (float &f : table)
    f = in.nextFloat();
  oneMinusLinearSample(table, in.nextFloat());

  ZtArray<ZtPoint> polygon;
  // A point takes 12 bytes, three floats, and 40 points are the limit: 100 bytes left give 8
  // points and leave 4 bytes for the corner count below.
  polygon.setSize(int(in.remaining() / 12 < 40 ? in.remaining() / 12 : 40));
  for (ZtPoint &p : polygon)
    p = ZtPoint(in.nextFloat(), in.nextFloat(), in.nextFloat());
  ZtArray<ZtArray<int>> triples;
  triangulatePolygon(polygon, triples);
  // A triple may only index the polygon's own points; the trap ends the process on a stray index.
  for (const ZtArray<int> &t : triples)
    for (int i = 0; i < 3; ++i)
      if (t[i] < 0 || t[i] >= polygon.count())
        __builtin_trap();
  ZtPoint closest;
  float distance;
  int triangle[3];
  closestPointOnPolygon(closest, polygon, v, &distance, triangle);
  ZtArray<ZtPoint> corners;
  // Gives 0 to 9 entries, so the array can be shorter or longer than a box's eight corners.
  corners.resize(in.nextSmallInt(10));
  boxCorners(corners, 0, 0, 0, 1, 1, 1);
  return 0;
}
