//===- toolkit/math/ZtPolygonTriangulation.cpp - Ear clipping -------------===//
//
// The remaining vertices form a ring of successor indices. Each pass walks
// the ring once and clips the convex corner (b, c, e) with the shortest
// diagonal b-e, convex meaning that its triangle normal points the way of
// the reference normal. When a pass finds no convex corner the reference
// normal is recomputed from the remaining ring; when a pass with a freshly
// recomputed normal still finds none, the ring is collinear or coincident
// and the rest is clipped as a fan from the ring's start.
//
//===----------------------------------------------------------------------===//

#include "toolkit/math/ZtPolygonGeometry.h"

#include "toolkit/math/ZtPointArithmetic.h"
#include "toolkit/math/ZtPolygonKernels.h"

#include <vector>

namespace {

class EarClipper {
public:
  EarClipper(const ZtArray<ZtPoint> &polygon, ZtArray<ZtArray<int>> &triples)
      : points_(polygon), triples_(triples), next_(polygon.count()),
        remaining_(polygon.count()) {
    for (int i = 0; i < remaining_; ++i)
      next_[i] = (i + 1) % remaining_;
    polygonNormal(normal_, polygon);
  }

  void run() {
    bool normalIsFresh = false;
    while (remaining_ > 2) {
      int ear = findEar();
      if (ear >= 0) {
        clip(ear);
        normalIsFresh = false;
      } else if (!normalIsFresh) {
        recomputeNormal();
        normalIsFresh = true;
      } else {
        while (remaining_ > 2)
          clip(start_);
        return;
      }
    }
  }

private:
  // The first vertex b, in ring order from the start, of the convex corner
  // with the strictly shortest diagonal; -1 when no corner is convex.
  int findEar() const {
    int best = -1;
    float bestDiagonal = 0.0f;
    int b = start_;
    for (int n = 0; n < remaining_; ++n, b = next_[b]) {
      int c = next_[b], e = next_[c];
      ZtPoint cornerNormal;
      triangleNormal(cornerNormal, points_[b], points_[c], points_[e]);
      if (!(cornerNormal.dot(normal_) > 0.0f))
        continue;
      float diagonal = zt::pointDistance(points_[b], points_[e]);
      if (best < 0 || diagonal < bestDiagonal) {
        best = b;
        bestDiagonal = diagonal;
      }
    }
    return best;
  }

  // Stores the corner (b, next b, next next b) and removes its middle vertex.
  void clip(int b) {
    int c = next_[b], e = next_[c];
    ZtArray<int> &triple = triples_[clipped_++];
    triple[0] = b;
    triple[1] = c;
    triple[2] = e;
    next_[b] = e;
    if (c == start_)
      start_ = e;
    --remaining_;
  }

  void recomputeNormal() {
    ZtArray<ZtPoint> ring;
    ring.setSize(remaining_);
    int v = start_;
    for (int n = 0; n < remaining_; ++n, v = next_[v])
      ring[n] = points_[v];
    polygonNormal(normal_, ring);
  }

  const ZtArray<ZtPoint> &points_;
  ZtArray<ZtArray<int>> &triples_;
  std::vector<int> next_;
  ZtPoint normal_;
  int remaining_;
  int start_ = 0;
  int clipped_ = 0;
};

} // namespace

void triangulatePolygon(const ZtArray<ZtPoint> &polygon,
                        ZtArray<ZtArray<int>> &triples) {
  triples.setSize(0);
  int n = polygon.count();
  if (n < 3)
    return;
  triples.resize(n - 2);
  for (int i = 0; i < n - 2; ++i)
    triples[i].resize(3);
  EarClipper(polygon, triples).run();
}
