//===- description/ZaMDVertexSet.cpp - Per-body vertex tables -------------===//

#include "description/ZaMDVertexSet.h"

#include "model/ZaBody.h"
#include "model/ZaBone.h"
#include "model/ZaElementWalk.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "toolkit/math/ZtPolygonGeometry.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

// Read by findOrAdd on each call, so a change affects only vertices added afterwards; entries
// already in a set are neither merged nor split.
int mergeEqualVertices = 1;

namespace {

const ZtPoint zeroPoint(0.0f, 0.0f, 0.0f);

// Compares exactly, without a tolerance: negative zero counts as zero, NaN does not.
bool isZero(const ZtPoint &p) {
  return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f;
}

} // namespace

//===--- Records and the strip walk ---------------------------------------===//

ZaMDVertexSetPolygon::ZaMDVertexSetPolygon(const ZaPolygon &polygon)
    : materialId(polygon.materialId) {
  vertexIndices.resize(polygon.vertices.count());
}

ZaMDVertexSetPolygon::ZaMDVertexSetPolygon(const ZaBone &bone)
    : materialId(bone.materialId) {
  vertexIndices.resize(2);
}

ZaMDStripWalker::ZaMDStripWalker(const ZaTMesh &mesh) : mesh_(mesh) {}

bool ZaMDStripWalker::hasNext() const { return next_ < mesh_.vertices.count(); }

// Without swap flags the triangles run 0 1 2, then 2 1 3, then 2 3 4: the new position replaces
// slot 0 and slot 1 in turn, which keeps the winding the same along the strip.
int ZaMDStripWalker::next(int triangle[3]) {
  triangle[0] = corners_[0];
  triangle[1] = corners_[1];
  triangle[2] = next_;
  // A flag at position 2 makes it replace slot 1 instead of slot 0, so the triangle after 0 1 2 is
  // 0 2 3. Positions beyond the end of the flag list count as unflagged.
  if (next_ < mesh_.swapFlags.count() && mesh_.swapFlags[next_] != 0)
    parity_ ^= 1;
  corners_[parity_] = next_;
  ++next_;
  parity_ ^= 1;
  return parity_;
}

// The parity stays as it is, so the slot replaced next still depends on the steps taken before.
void ZaMDStripWalker::copyThreeInts(const int values[3]) {
  corners_[0] = values[0];
  corners_[1] = values[1];
  next_ = values[2];
}

//===--- Construction -----------------------------------------------------===//

ZaMDVertexSet::ZaMDVertexSet(int body, int parentBody)
    : bodyId(body), parentBodyId(parentBody) {}

ZaMDVertexSet::ZaMDVertexSet(const ZaBody &body, Contents contents)
    : bodyId(body.id()),
      parentBodyId(body.parent() ? body.parent()->id() : -1) {
  za::forEachElement<za::VertexElements>(
      body, [&](const auto &element) { addBodyElement(element, contents); });
}

ZaMDVertexSet::ZaMDVertexSet(const ZaBone &bone)
    : bodyId(-1), parentBodyId(-1) {
  const ZtPoint s = bone.first;
  const ZtPoint e = bone.second;
  const ZtPoint d(e.x - s.x, e.y - s.y, e.z - s.z);
  float length = d.length();
  ZtPoint corners[8];
  // A shorter bone gives no dependable direction to build a perpendicular from and takes the fixed
  // offsets below. A NaN length stays on this branch.
  if (std::isnan(length) || double(length) >= 1e-5) {
    ZtPoint f, g;
    // f and g span the plane across the bone. Scaled to length 0.25, they place the corners at +f,
    // +g, -f, -g around each end: 0 to 3 at the first end, 4 to 7 at the second.
    perpendicularVector(f, d);
    cross(g, d, f);
    float fl = f.length(), gl = g.length();
    f = ZtPoint(f.x / fl * 0.25f, f.y / fl * 0.25f, f.z / fl * 0.25f);
    g = ZtPoint(g.x / gl * 0.25f, g.y / gl * 0.25f, g.z / gl * 0.25f);
    const ZtPoint ends[2] = {s, e};
    for (int k = 0; k < 2; ++k) {
      const ZtPoint &c = ends[k];
      corners[4 * k + 0] = ZtPoint(c.x + f.x, c.y + f.y, c.z + f.z);
      corners[4 * k + 1] = ZtPoint(c.x + g.x, c.y + g.y, c.z + g.z);
      corners[4 * k + 2] = ZtPoint(c.x - f.x, c.y - f.y, c.z - f.z);
      corners[4 * k + 3] = ZtPoint(c.x - g.x, c.y - g.y, c.z - g.z);
    }
  } else {
    // The ends are also pushed apart along z, so a bone of zero length still becomes a box 1.25
    // high.
    const float o = 0.625f;
    const ZtPoint offsets[4] = {ZtPoint(o, 0, 0), ZtPoint(0, o, 0),
                                ZtPoint(-o, 0, 0), ZtPoint(0, -o, 0)};
    for (int k = 0; k < 4; ++k) {
      corners[k] = ZtPoint(s.x + offsets[k].x, s.y + offsets[k].y, s.z - o);
      corners[4 + k] = ZtPoint(e.x + offsets[k].x, e.y + offsets[k].y, e.z + o);
    }
  }
  // Rows one and two are the end faces, the other four join neighbouring corners of both ends. Two
  // faces sharing an edge run along it in opposite directions; reversing one row would turn that
  // face's normal around.
  static const int faces[6][4] = {{1, 0, 3, 2}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                  {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const int *face : faces) {
    ZaPolygon polygon;
    polygon.bodyId = -1;
    polygon.materialId = bone.materialId;
    polygon.vertices.resize(4);
    for (int k = 0; k < 4; ++k)
      polygon.vertices[k].setPosition(corners[face[k]]);
    polygon.vertexCount = 4;
    // The polygon dies with this iteration, so its vertices must be copied, as addPolygon does.
    // While merging is on, the 24 face corners share at most eight entries.
    addPolygon(polygon);
  }
}

ZaMDVertexSet::ZaMDVertexSet(const ZaMDVertexSet &other, int materialId)
    : bodyId(-1), parentBodyId(-1) {
  // Only vertices used by a matching record are brought over, and they are numbered anew.
  for (int p = 0; p < other.polygons.count(); ++p)
    if (other.polygons[p].materialId == materialId)
      addPolygonOf(other, p);
}

ZaMDVertexSet::~ZaMDVertexSet() {
  polygons.clear();
  vertexNormals.clear();
}

//===--- Vertices ---------------------------------------------------------===//

int ZaMDVertexSet::indexOf(const ZtPoint &position) const {
  return positionIndex_.find(position);
}

int ZaMDVertexSet::findOrAdd(const ZaVertex &vertex) {
  return findOrAdd(vertex, Hold::Copy);
}

int ZaMDVertexSet::findOrAdd(const ZaVertex &vertex, Hold hold, int *first) {
  // The index this vertex gets if it is added; insert answers a different number exactly when the
  // position was already known.
  const int index = vertices.count();
  // The index keeps the first entry of a position, merging or not.
  const int stored = positionIndex_.insert(vertex, index);
  if (first)
    *first = stored;
  // With five entries and a vertex at the position of entry 0, merging returns 0. Without merging
  // the vertex becomes entry 5 and 5 is returned, while first still receives 0.
  if (mergeEqualVertices && stored != index)
    return stored;
  if (hold == Hold::Copy) {
    vertices.copies_.push_back(vertex);
    vertices.entries_.push_back(&vertices.copies_.back());
  } else {
    vertices.entries_.push_back(&vertex);
  }
  return index;
}

//===--- Polygons and strips ----------------------------------------------===//

template <typename T>
void ZaMDVertexSet::addBodyElement(const T &element, Contents contents) {
  const ZtArray<ZaTextureCoords> *coords = nullptr;
  // The test has to be made at compile time, because the untextured element types need not have a
  // textureCoords member.
  if constexpr (std::is_same_v<T, ZaTexturedPolygon> ||
                std::is_same_v<T, ZaTexturedTMesh>)
    coords = &element.textureCoords;
  // Taken before the corners are added, so the growth of cornerIndices_ afterwards is this
  // element's corner count, 0 for a strip of fewer than three vertices.
  const int first = int(cornerIndices_.size());
  if constexpr (std::is_base_of_v<ZaTMesh, T>)
    addStrip(element, coords, Hold::InPlace, contents);
  else
    addElement(element, coords, Hold::InPlace, contents);
  if (contents == Contents::VerticesAndCorners)
    elements_.push_back({&element, first, int(cornerIndices_.size()) - first});
}

ZaMDVertexSetPolygon &
ZaMDVertexSet::appendPolygon(ZaMDVertexSetPolygon &&record) {
  polygons.append(std::move(record));
  return polygons[polygons.count() - 1];
}

ZaMDVertexSetPolygon *
ZaMDVertexSet::addElement(const ZaPolygon &polygon,
                          const ZtArray<ZaTextureCoords> *coords, Hold hold,
                          Contents contents) {
  const int n = polygon.vertices.count();
  if (contents == Contents::VerticesAndCorners) {
    for (int i = 0; i < n; ++i) {
      int first;
      // The noted index is first, not the returned one: with merging off they differ, and
      // cornerIndices() promises what indexOf answers.
      findOrAdd(polygon.vertices[i], hold, &first);
      cornerIndices_.push_back(first);
    }
    return nullptr;
  }
  ZaMDVertexSetPolygon record(polygon);
  if (coords)
    record.textureCoords.resize(n);
  for (int i = 0; i < n; ++i) {
    record.vertexIndices[i] = findOrAdd(polygon.vertices[i], hold);
    // Corners beyond the end of a short coordinate list keep default coordinates.
    if (coords && i < coords->count())
      record.textureCoords[i] = (*coords)[i];
  }
  return &appendPolygon(std::move(record));
}

ZaMDVertexSetPolygon &ZaMDVertexSet::addPolygon(const ZaPolygon &polygon) {
  // The result can be dereferenced because addElement returns null only for VerticesAndCorners.
  return *addElement(polygon, nullptr, Hold::Copy,
                     Contents::VerticesAndPolygons);
}

ZaMDVertexSetPolygon &
ZaMDVertexSet::addTexturedPolygon(const ZaTexturedPolygon &polygon) {
  return *addElement(polygon, &polygon.textureCoords, Hold::Copy,
                     Contents::VerticesAndPolygons);
}

void ZaMDVertexSet::addTMesh(const ZaTMesh &mesh) {
  addStrip(mesh, nullptr, Hold::Copy, Contents::VerticesAndPolygons);
}

void ZaMDVertexSet::addTexturedTMesh(const ZaTexturedTMesh &mesh) {
  addStrip(mesh, &mesh.textureCoords, Hold::Copy,
           Contents::VerticesAndPolygons);
}

void ZaMDVertexSet::addStrip(const ZaTMesh &mesh,
                             const ZtArray<ZaTextureCoords> *coords, Hold hold,
                             Contents contents) {
  const bool corners = contents == Contents::VerticesAndCorners;
  ZaMDStripWalker walker(mesh);
  int strip[3];
  bool firstTriangle = true;
  while (walker.hasNext()) {
    walker.next(strip);
    int index[3], first[3];
    // All three corners are looked up for every triangle. With merging off, a strip of four
    // vertices therefore adds six entries, three for each of its two triangles.
    for (int k = 0; k < 3; ++k)
      index[k] = findOrAdd(mesh.vertices[strip[k]], hold, &first[k]);
    if (corners) {
      // Positions 0 and 1 come in the first triangle, each later position
      // as the third corner of its triangle.
      for (int k = firstTriangle ? 0 : 2; k < 3; ++k)
        cornerIndices_.push_back(first[k]);
      // Corner notes skip the test for collapsed triangles below, so a strip has one entry per
      // vertex and an entry's offset equals its strip position.
      firstTriangle = false;
      continue;
    }
    // Drops triangles with two corners on one entry, such as 4, 7, 4; their vertices stay in the
    // set. With merging off each corner has its own entry, so nothing is dropped.
    if (index[0] == index[1] || index[1] == index[2] || index[0] == index[2])
      continue;
    ZaMDVertexSetPolygon record;
    record.materialId = mesh.materialId;
    record.vertexIndices.resize(3);
    for (int k = 0; k < 3; ++k)
      record.vertexIndices[k] = index[k];
    if (coords && coords->count() > 0) {
      record.textureCoords.resize(3);
      // Coordinates are chosen by strip position, since the set index may belong to an earlier
      // vertex at the same place.
      for (int k = 0; k < 3; ++k)
        if (strip[k] < coords->count())
          record.textureCoords[k] = (*coords)[strip[k]];
    }
    appendPolygon(std::move(record));
  }
}

void ZaMDVertexSet::addPolygonOf(const ZaMDVertexSet &other, int p) {
  const ZaMDVertexSetPolygon &source = other.polygons[p];
  ZaMDVertexSetPolygon record;
  record.materialId = source.materialId;
  record.textureCoords = source.textureCoords;
  record.vertexIndices.resize(source.vertexIndices.count());
  // Indices of the other set mean nothing here, so each corner goes through its vertex and
  // receives this set's index.
  for (int i = 0; i < source.vertexIndices.count(); ++i)
    record.vertexIndices[i] =
        findOrAdd(other.vertices[source.vertexIndices[i]]);
  appendPolygon(std::move(record));
}

//===--- Normals and splitting --------------------------------------------===//

void ZaMDVertexSet::cornerPositions(ZtArray<ZtPoint> &out,
                                    const ZaMDVertexSetPolygon &record) const {
  out.resize(record.vertexIndices.count());
  for (int i = 0; i < record.vertexIndices.count(); ++i)
    out[i] = vertices[record.vertexIndices[i]];
}

void ZaMDVertexSet::computeNormals() {
  // Entries left from an earlier run are zeroed, or their old normals would enter the new sums.
  for (int i = 0; i < vertexNormals.count(); ++i)
    vertexNormals[i] = zeroPoint;
  vertexNormals.resize(vertices.count(), zeroPoint);
  ZtArray<ZtPoint> corners;
  for (int p = 0; p < polygons.count(); ++p) {
    ZaMDVertexSetPolygon &record = polygons[p];
    cornerPositions(corners, record);
    ZtPoint n;
    polygonNormal(n, corners);
    record.normalX = n.x;
    record.normalY = n.y;
    record.normalZ = n.z;
    // Polygons sharing an entry add up to a smooth normal there. With merging off, an entry gets
    // the normal of its own polygon alone.
    for (int v : record.vertexIndices) {
      ZtPoint &sum = vertexNormals[v];
      sum = ZtPoint(sum.x + n.x, sum.y + n.y, sum.z + n.z);
    }
  }
  for (int v = 0; v < vertexNormals.count(); ++v) {
    ZtPoint &n = vertexNormals[v];
    float length = n.length();
    // A zero sum is left alone, as dividing by its length would give NaN.
    if (length != 0.0f)
      n = ZtPoint(n.x / length, n.y / length, n.z / length);
  }
}

void ZaMDVertexSet::splitPolygons(int n) {
  if (n < 3)
    return;
  // Fixed before the loop, so the pieces appended below are not visited; they have at most n
  // corners already.
  const int existing = polygons.count();
  ZtArray<ZtPoint> corners;
  for (int r = 0; r < existing; ++r) {
    // Copies are needed because appending pieces changes the array that holds this record.
    const ZtDArray<int> indices = polygons[r].vertexIndices;
    const ZtDArray<ZaTextureCoords> coords = polygons[r].textureCoords;
    const int materialId = polygons[r].materialId;
    const int c = indices.count();
    if (c <= n)
      continue;
    // k is the first corner not yet covered. Each piece starts at corner 0 and repeats corner k -
    // 1, so it covers d - 2 new ones. Seven corners with n = 4 give 0 3 4 5, then 0 5 6, beside
    // the record's own 0 1 2 3. As k < c and n is at least 3, d is at least 3 and the loop
    // advances.
    for (int k = n; k < c;) {
      int d = std::min(c + 2 - k, n);
      ZaMDVertexSetPolygon piece;
      piece.materialId = materialId;
      piece.vertexIndices.resize(d);
      piece.vertexIndices[0] = indices[0];
      for (int j = 1; j < d; ++j)
        piece.vertexIndices[j] = indices[k - 2 + j];
      // Same corner choice as for the indices, so the list must hold a pair for every corner once
      // it holds one.
      if (coords.count() > 0) {
        piece.textureCoords.resize(d);
        piece.textureCoords[0] = coords[0];
        for (int j = 1; j < d; ++j)
          piece.textureCoords[j] = coords[k - 2 + j];
      }
      cornerPositions(corners, piece);
      ZtPoint normal;
      polygonNormal(normal, corners);
      // Pieces whose normal is exactly zero are left out. The normal is only tested, not stored,
      // so a kept piece has a zero normal until computeNormals runs.
      if (!isZero(normal))
        appendPolygon(std::move(piece));
      k += d - 2;
    }
    // Looked up after the appends and cut last; the record keeps its place and its first n
    // corners.
    ZaMDVertexSetPolygon &record = polygons[r];
    record.vertexIndices.setSize(n);
    if (record.textureCoords.count() > n)
      record.textureCoords.setSize(n);
  }
}
