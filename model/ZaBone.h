//===- model/ZaBone.h - Bone segments ---------------------------*- C++ -*-===//
//
// ZaBone is a straight segment inside a body, drawn with a material: the
// skeleton that bone creation adds to a model. When its volume is needed the
// bone is surrounded by a tube, a ring of points around each end.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZABONE_H
#define LW_MODEL_ZABONE_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/math/ZtPoint.h"

#include <iosfwd>

/// A plain record, copied member by member; a new bone is all zero.
class ZaBone {
public:
  int bodyId = 0;
  int materialId = 0;
  /// The start of the segment, in the coordinates of the body.
  ZtPoint first;
  /// The end of the segment.
  ZtPoint second;

  /// The "B" record of the version-1 model file, after its tag.
  void read(std::istream &is);
  void write(std::ostream &os) const;

  /// Sets \p points to two rings of \p ringSize points of radius \p radius,
  /// around \p start (points 0 to ringSize - 1) and around \p end (the
  /// rest). A segment shorter than 1e-5 gets rings of 1.5 * radius parallel
  /// to x and y, moved apart along z. A negative ring size is refused
  /// (false, the array unchanged).
  static bool tubePoints(ZtDArray<ZtPoint> &points, const ZtPoint &start,
                         const ZtPoint &end, int ringSize, float radius);
  /// The axis-aligned box of the ring points of \p bone's tube. A ring size
  /// below 1 is refused (false, the outputs unchanged).
  static bool tubeBounds(const ZaBone &bone, float *xmin, float *xmax,
                         float *ymin, float *ymax, float *zmin, float *zmax,
                         float radius, int ringSize);
};

#endif // LW_MODEL_ZABONE_H
