//===- model/ZaTexturedPolygon.cpp - Polygons with texture coords ---------===//

#include "model/ZaTexturedPolygon.h"

#include "model/ZaRecordFields.h"
#include "toolkit/text/ZtStatus.h"

#include <istream>
#include <ostream>
#include <utility>

// Extends the polygon with one texture coordinate per vertex, matched by index. Copies, moves and
// reversal run the base operation first and then do the same to textureCoords. When a record is
// read or written, the overrides put the u and v of a vertex ahead of the vertex itself.
// vertexCount bounds the indexes accepted for reading, so it must be set before the first
// readVertex call.
ZaTexturedPolygon::ZaTexturedPolygon(const ZaTexturedPolygon &other)
    : ZaPolygon(other), textureCoords(other.textureCoords) {}

ZaTexturedPolygon::ZaTexturedPolygon(ZaTexturedPolygon &&other) noexcept
    : ZaPolygon(std::move(other)),
      textureCoords(std::move(other.textureCoords)) {}

ZaTexturedPolygon::ZaTexturedPolygon(const ZaPolygon &polygon,
                                     const ZtArray<ZaTextureCoords> &coords)
    : ZaPolygon(polygon) {
  setTextureCoords(coords);
}

ZaTexturedPolygon &
ZaTexturedPolygon::operator=(const ZaTexturedPolygon &other) {
  if (this == &other)
    return *this;
  ZaPolygon::operator=(other);
  textureCoords = other.textureCoords;
  return *this;
}

ZaTexturedPolygon &
ZaTexturedPolygon::operator=(ZaTexturedPolygon &&other) noexcept {
  if (this == &other)
    return *this;
  // The base assignment moves only the ZaPolygon part, so other.textureCoords is still intact for
  // the next line.
  ZaPolygon::operator=(std::move(other));
  textureCoords = std::move(other.textureCoords);
  return *this;
}

ZaTexturedPolygon::~ZaTexturedPolygon() {
  tag_ = 0;
  textureCoords.clear();
}

void ZaTexturedPolygon::setTextureCoords(
    const ZtArray<ZaTextureCoords> &coords) {
  // The length is not compared with vertexCount here, unlike in the pointer overload.
  static_cast<ZtArray<ZaTextureCoords> &>(textureCoords) = coords;
}

bool ZaTexturedPolygon::setTextureCoords(const ZaTextureCoords *first,
                                         int count) {
  // A null first is accepted only when there are no vertices to cover. Surplus coordinates are
  // ignored: with 4 vertices and a count of 6, the first four are copied.
  if (vertexCount < 0 || count < vertexCount || (!first && vertexCount > 0)) {
    ztError("Too few texture coordinates (%d) for a polygon of %d vertices.",
            count, vertexCount);
    return false;
  }
  textureCoords.resize(vertexCount);
  for (int i = 0; i < vertexCount; ++i)
    textureCoords[i] = first[i];
  return true;
}

void ZaTexturedPolygon::reverseVertexOrder() {
  ZaPolygon::reverseVertexOrder();
  // The smaller count keeps the swaps inside the array. With 3 vertices and 5 coordinates, entries
  // 0 and 2 swap and entries 3 and 4 stay.
  int n =
      vertexCount < textureCoords.count() ? vertexCount : textureCoords.count();
  for (int i = 0; i < n - 1 - i; ++i)
    std::swap(textureCoords[i], textureCoords[n - 1 - i]);
}

void ZaTexturedPolygon::readVertex(ZaVertex &vertex, int index,
                                   std::istream &is) {
  if (index < 0 || index >= vertexCount) {
    ztError("Texture coordinate index %d is out of range.", index);
    is.setstate(std::ios::failbit);
    return;
  }
  // Runs for the first vertex of an empty array. A vertexCount of 1000 gives 64 slots at once;
  // from index 64 on, slotForRead grows the array by one entry per vertex.
  if (textureCoords.count() == 0)
    za::presizeForRead(textureCoords, vertexCount);
  ZaTextureCoords &c = za::slotForRead(textureCoords, index);
  za::readFloat(is, c.u);
  za::readFloat(is, c.v);
  vertex.read(is);
}

void ZaTexturedPolygon::writeTag(std::ostream &os) const {
  if (sFlag != 0)
    os << 'S';
  os << 'P';
}

void ZaTexturedPolygon::writeVertex(const ZaVertex &vertex, int index,
                                    std::ostream &os) const {
  if (index < 0 || index >= textureCoords.count()) {
    ztError("Texture coordinate index %d is out of range.", index);
    return;
  }
  // The record wants six decimals, so 0.5 is written as 0.500000. Both settings remain on the
  // stream after the call.
  os.setf(std::ios::fixed, std::ios::floatfield);
  os.precision(6);
  const ZaTextureCoords &c = textureCoords[index];
  ZaRecordOut out(os);
  out << c.u << "   " << c.v << "   ";
  vertex.write(os);
}
