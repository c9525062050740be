//===- tests/tool/vertices/VertexTestSupport.h - Fixtures -------*- C++ -*-===//

#ifndef LW_TESTS_TOOL_VERTICES_VERTEXTESTSUPPORT_H
#define LW_TESTS_TOOL_VERTICES_VERTEXTESTSUPPORT_H

#include "model/ZaBody.h"
#include "model/ZaModel.h"
#include "model/ZaModelFixtures.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaVertex.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/text/ZtStatus.h"

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace vertices {

/// An effect to give a test vertex.
struct Effect {
  int kind;
  float weight;
  int bodyId;
};
inline Effect flex(float w) { return Effect{Za_VertexEffect::Flex, w, 0}; }
inline Effect flex2(float w, int body) {
  return Effect{Za_VertexEffect::Flex2, w, body};
}
inline Effect morph() { return Effect{Za_VertexEffect::Morph, 0.0f, 0}; }

inline ZaVertex vertex(float x, float y, float z,
                       const std::vector<Effect> &effects = {}) {
  ZaVertex v(ZtPoint(x, y, z));
  for (const Effect &e : effects) {
    if (e.kind == Za_VertexEffect::Flex)
      v.addEffect(new ZaVertexFlexEffect(e.weight));
    else if (e.kind == Za_VertexEffect::Flex2)
      v.addEffect(new ZaVertexFlex2Effect(e.weight, e.bodyId));
    else
      v.addEffect(new ZaVertexMorphL1V2Effect());
  }
  return v;
}

inline ZtDArray<ZaVertex> loop(const std::vector<ZaVertex> &corners) {
  ZtDArray<ZaVertex> vs;
  vs.resize(int(corners.size()));
  for (std::size_t i = 0; i < corners.size(); ++i)
    vs[int(i)] = corners[i];
  return vs;
}

/// Adds a polygon of \p corners to body \p bodyId; the model's copy.
inline ZaPolygon *addPolygon(ZaModel &model, int bodyId,
                             const std::vector<ZaVertex> &corners) {
  ZaPolygon p;
  p.bodyId = bodyId;
  p.materialId = 1;
  p.setVertices(loop(corners));
  return model.addPolygon(bodyId, p);
}

/// Adds a triangle strip of \p corners (swap flags 0) to body \p bodyId.
inline ZaTMesh *addMesh(ZaModel &model, int bodyId,
                        const std::vector<ZaVertex> &corners) {
  ZaTMesh m;
  m.bodyId = bodyId;
  m.materialId = 1;
  m.vertices = loop(corners);
  m.swapFlags = ZtDArray<int>(int(corners.size()), 0);
  return model.addTMesh(bodyId, m);
}

/// A coordinate system with the rows \p x, \p y, \p z and translation
/// \p t.
inline ZtCoordSystem frame(const ZtPoint &x, const ZtPoint &y, const ZtPoint &z,
                           const ZtPoint &t) {
  ZtCoordSystem m;
  m.setScalar(1.0f);
  const ZtPoint rows[4] = {x, y, z, t};
  for (int r = 0; r < 4; ++r) {
    m.m[4 * r] = rows[r].x;
    m.m[4 * r + 1] = rows[r].y;
    m.m[4 * r + 2] = rows[r].z;
  }
  return m;
}

using fixtures::translation;

/// The effects of a vertex as text: "flex W", "flex2 BODY W", "morph", ...
/// separated by blanks.
inline std::string effects(const ZaVertex &v) {
  std::ostringstream out;
  for (const Za_VertexEffect *e : v.effects) {
    if (out.tellp() > 0)
      out << ' ';
    switch (e->kind()) {
    case Za_VertexEffect::Flex:
      out << "flex " << static_cast<const ZaVertexFlexEffect *>(e)->weight;
      break;
    case Za_VertexEffect::Flex2: {
      auto *f = static_cast<const ZaVertexFlex2Effect *>(e);
      out << "flex2 " << f->bodyId << ' ' << f->weight;
      break;
    }
    default:
      out << "effect " << e->kind();
    }
  }
  return out.str();
}

/// Every vertex of every polygon, textured polygon and mesh of the model,
/// in array order, as "x y z | effects".
inline std::vector<std::string> snapshot(const ZaModel &model) {
  std::vector<std::string> out;
  auto add = [&out](const ZtArray<ZaVertex> &vs, int bodyId) {
    for (const ZaVertex &v : vs) {
      std::ostringstream line;
      line << bodyId << ": " << v.x << ' ' << v.y << ' ' << v.z << " | "
           << effects(v);
      out.push_back(line.str());
    }
  };
  for (const ZaPolygon *p : model.polygons)
    add(p->vertices, p->bodyId);
  for (const ZaTexturedPolygon *p : model.texturedPolygons)
    add(p->vertices, p->bodyId);
  for (const ZaTMesh *m : model.tMeshes)
    add(m->vertices, m->bodyId);
  return out;
}

using fixtures::messages;

/// A fixture model of tests/data/tool/vertices, read by ZaModel::readFile.
inline void readFixture(ZaModel &model, const char *name) {
  std::string path = std::string(LW_TEST_DATA_DIR) + "/tool/vertices/" + name;
  model.readFile(path.c_str());
}

/// A list of body ids.
inline ZtList<int> idList(std::initializer_list<int> ids) {
  ZtList<int> list;
  for (int id : ids)
    list.append(id);
  return list;
}

} // namespace vertices

#endif // LW_TESTS_TOOL_VERTICES_VERTEXTESTSUPPORT_H
