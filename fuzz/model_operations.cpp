// Reads a model file (either format) with ZaModel::readStream and runs every
// model-wide vertex operation of the tool on copies of it: the vertex walks,
// localizing, centre and radius, flexing close pairs and flexing inside
// bodies with valid and refused tolerances and with and without body ids,
// and moving polygons to their dominant bodies. Nothing may crash, hang,
// read out of range or leak; a refusal must leave an error and the model
// unchanged; a success must push no error; and every polygon must stay
// listed by the body its id names.

#include "FuzzSupport.h"

#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "tool/vertices/ZaDominantBody.h"
#include "tool/vertices/ZaFlexVertices.h"
#include "tool/vertices/ZaVertexVisitors.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

namespace {

using lwfuzz::check;

void addBits(std::string &out, float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  out += std::to_string(bits) + ' ';
}

/// Every element's body id and every vertex with its effects, bit for bit.
std::string fingerprint(const ZaModel &model) {
  std::string out;
  auto add = [&out](int bodyId, const ZtArray<ZaVertex> &vertices) {
    out += "e" + std::to_string(bodyId) + ':';
    for (const ZaVertex &v : vertices) {
      addBits(out, v.x);
      addBits(out, v.y);
      addBits(out, v.z);
      for (const Za_VertexEffect *e : v.effects) {
        out += 'k' + std::to_string(e->kind());
        if (e->kind() == Za_VertexEffect::Flex)
          addBits(out, static_cast<const ZaVertexFlexEffect *>(e)->weight);
        if (e->kind() == Za_VertexEffect::Flex2) {
          auto *f = static_cast<const ZaVertexFlex2Effect *>(e);
          addBits(out, f->weight);
          out += std::to_string(f->bodyId) + ' ';
        }
      }
    }
  };
  for (const ZaPolygon *p : model.polygons)
    add(p->bodyId, p->vertices);
  for (const ZaTexturedPolygon *p : model.texturedPolygons)
    add(p->bodyId, p->vertices);
  for (const ZaTMesh *m : model.tMeshes)
    add(m->bodyId, m->vertices);
  for (const ZaTexturedTMesh *m : model.texturedTMeshes)
    add(m->bodyId, m->vertices);
  return out;
}

/// Whether every element of the array is listed, once, by the body its id
/// names, and every body lists only elements of its id.
template <typename T>
bool listedByTheirBodies(const ZaModel &model, const ZtArray<T *> &owned,
                         ZtDArray<T *> ZaBody::*listed, int ZaBody::*used) {
  std::size_t total = 0;
  for (const ZaBody *b : model.bodies) {
    if (!b)
      continue;
    const ZtDArray<T *> &list = b->*listed;
    if (list.count() != b->*used)
      return false;
    for (const T *e : list)
      if (!e || e->bodyId != b->id())
        return false;
    total += std::size_t(list.count());
  }
  return total == std::size_t(owned.count());
}

bool polygonsListed(const ZaModel &model) {
  return listedByTheirBodies(model, model.polygons, &ZaBody::polygons,
                             &ZaBody::polygonsUsed) &&
         listedByTheirBodies(model, model.texturedPolygons,
                             &ZaBody::texturedPolygons,
                             &ZaBody::texturedPolygonsUsed);
}

class Counter : public ZaConstVertexVisitor {
public:
  void visit(const ZaVertex &) override { ++count; }
  long count = 0;
};

/// The number of vertices of the elements that carry \p bodyId.
long verticesOf(const ZaModel &model, int bodyId) {
  long n = 0;
  for (const ZaPolygon *p : model.polygons)
    n += p->bodyId == bodyId ? p->vertices.count() : 0;
  for (const ZaTexturedPolygon *p : model.texturedPolygons)
    n += p->bodyId == bodyId ? p->vertices.count() : 0;
  for (const ZaTMesh *m : model.tMeshes)
    n += m->bodyId == bodyId ? m->vertices.count() : 0;
  for (const ZaTexturedTMesh *m : model.texturedTMeshes)
    n += m->bodyId == bodyId ? m->vertices.count() : 0;
  return n;
}

void walkAndLocalize(const ZaModel &model) {
  ZaModel copy(model);
  for (const ZaBody *body : copy.bodies) {
    if (!body)
      continue;
    Counter counter;
    visitBodyVerticesConst(copy, *body, counter);
    check(counter.count == verticesOf(copy, body->id()));
    ZtPoint center;
    float radius = 0.0f;
    bodyCenterAndRadius(copy, *body, center, radius);
  }
  localizeVertices(copy);
  check(!ztStatus.hasError());
  ztStatus.clear();
}

bool validTolerance(float t) { return t > 0.0f && std::isfinite(t); }

/// A refusal leaves an error and the model as it was; a success adds no
/// error. An invalid tolerance is refused and not stored.
void checkOutcome(bool ok, const ZtStatusMark &mark, const ZaModel &model,
                  const std::string &before, float tolerance) {
  if (ok) {
    check(!mark.errorSince());
    check(validTolerance(tolerance) && flexTolerance == tolerance);
    return;
  }
  check(ztStatus.hasError());
  if (!validTolerance(tolerance)) {
    check(flexTolerance == 0.5f);
    check(fingerprint(model) == before);
  }
}

void flexAndReassign(const ZaModel &model, float tolerance, bool someIds) {
  ZaModel copy(model);
  ZtList<int> ids;
  if (someIds)
    ids.append(1).append(3);
  const bool listed = polygonsListed(copy);
  if (copy.bodyById(0)) {
    flexTolerance = 0.5f;
    const std::string before = fingerprint(copy);
    ZtStatusMark mark;
    bool ok = flexClosePairs(copy, *copy.bodies[0], ids, tolerance);
    checkOutcome(ok, mark, copy, before, tolerance);
    if (!ok)
      check(fingerprint(copy) == before);
    ztStatus.clear();
  }
  {
    flexTolerance = 0.5f;
    const std::string before = fingerprint(copy);
    ZtStatusMark mark;
    bool ok = flexVertices(copy, ids, tolerance);
    checkOutcome(ok, mark, copy, before, tolerance);
    ztStatus.clear();
  }
  ZtStatusMark mark;
  check(reassignPolygons(copy));
  check(!mark.errorSince());
  check(!listed || polygonsListed(copy));
  ztStatus.clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  lwfuzz::quietStreams();

  ztStatus.clear();
  std::istringstream in(
      std::string(reinterpret_cast<const char *>(data), size));
  ZaModel model;
  model.readStream(in, ZtStr(""));
  const bool failed = ztStatus.hasError();
  ztStatus.clear();
  if (failed)
    return 0;

  walkAndLocalize(model);
  const float tolerances[] = {0.001f, 0.25f, 3.0f,     0.0f,
                              -1.0f,  NAN,   INFINITY, 1e-38f};
  for (float t : tolerances)
    for (bool someIds : {false, true})
      flexAndReassign(model, t, someIds);
  return 0;
}
