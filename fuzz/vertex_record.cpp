// Feeds arbitrary bytes to the vertex records of version-1 model files (the
// plain, flexible and textured-polygon vertex), writes what was read and
// reads it back, then runs the element operations on the vertices.

#include "model/ZaFlexibleVertex.h"
#include "model/ZaTexturedPolygon.h"
#include "toolkit/text/ZtStatus.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  const std::string bytes(reinterpret_cast<const char *>(data), size);

  ZaTexturedPolygon polygon;
  polygon.vertexCount = 4;
  polygon.vertices.resize(4);
  std::istringstream in(bytes);
  for (int i = 0; i < 4 && in; ++i)
    polygon.readVertex(polygon.vertices[i], i, in);

  ZaFlexibleVertex flexible;
  std::istringstream again(bytes);
  flexible.read(again);

  std::ostringstream out;
  for (int i = 0; i < polygon.vertices.count(); ++i)
    polygon.writeVertex(polygon.vertices[i], i, out);
  flexible.write(out);
  ZaVertex back;
  std::istringstream written(out.str());
  back.read(written);

  for (ZaVertex &v : polygon.vertices) {
    v.normalizeFlex2Weights();
    v.hasDistinctFlex2Bodies();
    v.replaceFlex2BodyId(1, 2);
  }
  polygon.reverseVertexOrder();
  removeDuplicateVertices(polygon.vertices, &polygon.textureCoords);
  polygonNormal(polygon.vertices);
  ztStatus.clear();
  return 0;
}
