//===- model/ZaPolygon.cpp - Polygons of a body ---------------------------===//

#include "model/ZaPolygon.h"

#include <ostream>
#include <utility>

// Copies, moves, edits and cleans the vertex loop of a polygon, and supplies the steps of its
// record that depend on the polygon's kind. Both constructors start from the default members and
// run the matching assignment, so a new field needs adding only there. Vertices are replaced
// through setVertices or a move, which also refresh vertexCount. removeDuplicateVertices works on
// bare arrays and knows no polygon.
ZaPolygon::ZaPolygon(const ZaPolygon &other) { *this = other; }

ZaPolygon &ZaPolygon::operator=(const ZaPolygon &other) {
  if (this == &other)
    return *this;
  bodyId = other.bodyId;
  materialId = other.materialId;
  setVertices(other.vertices);
  sFlag = other.sFlag;
  return *this;
}

ZaPolygon::ZaPolygon(ZaPolygon &&other) noexcept { *this = std::move(other); }

ZaPolygon &ZaPolygon::operator=(ZaPolygon &&other) noexcept {
  if (this == &other)
    return *this;
  bodyId = other.bodyId;
  materialId = other.materialId;
  vertices = std::move(other.vertices);
  // Counted from the array received, since other.vertexCount may be out of step with its vertices.
  vertexCount = vertices.count();
  other.vertexCount = 0;
  sFlag = other.sFlag;
  return *this;
}

ZaPolygon::~ZaPolygon() {
  bodyId = 0;
  materialId = 0;
  vertices.clear();
  tag_ = 0;
}

void ZaPolygon::setBodyId(int id) { bodyId = id; }

void ZaPolygon::replaceBodyId(int from, int to) {
  if (bodyId == from)
    bodyId = to;
  replaceFlex2BodyIds(from, to);
}

void ZaPolygon::replaceFlex2BodyIds(int from, int to) {
  za::replaceFlex2BodyIds(vertices, from, to);
}

void ZaPolygon::setVertices(const ZtArray<ZaVertex> &source) {
  // Given the polygon's own array there is nothing to copy, so only the count is brought up to
  // date.
  if (&source == &vertices) {
    vertexCount = vertices.count();
    return;
  }
  vertexCount = source.count();
  static_cast<ZtArray<ZaVertex> &>(vertices) = source;
}

void ZaPolygon::reverseVertexOrder() {
  int n = vertices.count();
  // Swaps pairs from both ends inward: with n = 5 it swaps 0 with 4 and 1 with 3, and the middle
  // stays. For n = 0 or 1 the loop does not run.
  for (int i = 0; i < n - 1 - i; ++i)
    std::swap(vertices[i], vertices[n - 1 - i]);
}

void ZaPolygon::readVertex(ZaVertex &vertex, int, std::istream &is) {
  vertex.read(is);
}

void ZaPolygon::writeTag(std::ostream &os) const {
  if (sFlag != 0)
    os << 'S';
  os << 'F';
}

void ZaPolygon::writeVertex(const ZaVertex &vertex, int,
                            std::ostream &os) const {
  vertex.write(os);
}

namespace {

// A NaN coordinate equals nothing, itself included, so a vertex with one is kept.
bool samePosition(const ZtPoint &a, const ZtPoint &b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

/// Moves the kept entries of \p items down over the removed ones: entry i
/// of [0, limit) is kept when keep[i]; the entries from \p limit on follow
/// the kept ones. Returns the number of entries written.
template <typename T>
int compact(ZtArray<T> &items, const ZtArray<char> &keep, int limit) {
  int w = 0;
  for (int r = 0; r < items.count(); ++r) {
    if (r < limit && !keep[r])
      continue;
    // w never passes r, so an entry is moved before its slot is reused; the test avoids moving an
    // entry onto itself.
    if (w != r)
      items[w] = std::move(items[r]);
    ++w;
  }
  return w;
}

} // namespace

bool removeDuplicateVertices(ZtArray<ZaVertex> &vertices,
                             ZtArray<ZaTextureCoords> *coordinates,
                             int *removed) {
  int n = vertices.count();
  int count = 0;
  ZtArray<char> keep(n, 1);
  int lastKept = 0;
  for (int r = 1; r < n; ++r) {
    if (samePosition(vertices[r], vertices[lastKept])) {
      keep[r] = 0;
      ++count;
    } else {
      lastKept = r;
    }
  }
  // For corners A A B A, keep is 1 0 1 1 and the loop shrinks to A B A; the closing test below
  // then drops the last A, leaving A B and a count of 2. Four coordinates are compacted to those
  // of entries 0, 2 and 3, then cut to two.
  if (count != 0) {
    compact(vertices, keep, n);
    vertices.setSize(n - count);
  }
  int left = vertices.count();
  bool closing = left >= 1 && samePosition(vertices[0], vertices[left - 1]);
  if (closing) {
    vertices.setSize(left - 1);
    ++count;
  }
  if (coordinates && count != 0) {
    int own = coordinates->count();
    int limit = own < n ? own : n;
    compact(*coordinates, keep, limit);
    coordinates->setSize(own > count ? own - count : 0);
  }
  if (removed)
    *removed = count;
  return count != 0;
}
