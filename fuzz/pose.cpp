// Fuzz target for posing: the input is split at "END:\n" lines into a
// model file (either format; INCLUDE sections are not resolved, so the
// input never names files to open), a mapping file (includes unresolved)
// and a text motion. Each of the first frames poses a copy of the model
// through the mapping, and through no mapping; the first frame also fills
// the world-system tables, the pose of every body and the masses. Nothing
// may crash, hang, read out of range or leak; a refusal must leave an
// error and the model unchanged, and a success must push no error.

#include "FuzzSupport.h"

#include "description/ZaMDKeywords.h"
#include "description/ZaMDModel.h"
#include "model/ZaBody.h"
#include "model/ZaModel.h"
#include "model/ZaModelFile.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "rig/mapping/ZaLockedMapping.h"
#include "rig/motion/ZaMotion.h"
#include "rig/pose/ZaBodyPose.h"
#include "rig/pose/ZaPoseVertices.h"
#include "toolkit/streams/ZtSStream.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kFramesPosed = 8;

using lwfuzz::check;

/// The input's parts between "END:\n" lines.
std::vector<std::string> parts(const std::string &text) {
  std::vector<std::string> out(1);
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find("END:\n", start);
    while (end != std::string::npos && end != 0 && text[end - 1] != '\n')
      end = text.find("END:\n", end + 1);
    out.back() = text.substr(start, end - start);
    if (end == std::string::npos)
      return out;
    start = end + 5;
    out.emplace_back();
  }
}

/// The model of the text, INCLUDE sections unresolved; false after an error.
bool readModel(ZaModel &model, const std::string &text) {
  ZtISStream in(text.c_str());
  float version = 0.0f;
  if (!readModelHeader(in, &version))
    return false;
  model.fileVersion = version;
  if (version >= float(zamd::kVersion)) {
    ZaMDModel description;
    description.parse(in, ZtStr("/base"), false);
    if (!ztStatus.hasError())
      description.toModel(model);
  } else {
    model.readVersion1(in);
  }
  return !ztStatus.hasError();
}

/// Every vertex's position, bit for bit.
std::string positions(const ZaModel &model) {
  std::string out;
  auto add = [&out](const ZtArray<ZaVertex> &vertices) {
    for (const ZaVertex &v : vertices)
      out.append(reinterpret_cast<const char *>(&v.x), 3 * sizeof(float));
  };
  for (const ZaPolygon *p : model.polygons)
    add(p->vertices);
  for (const ZaTexturedPolygon *p : model.texturedPolygons)
    add(p->vertices);
  for (const ZaTMesh *m : model.tMeshes)
    add(m->vertices);
  for (const ZaTexturedTMesh *m : model.texturedTMeshes)
    add(m->vertices);
  return out;
}

void pose(const ZaModel &model, const ZaUnlockedMapping *mapping,
          const ZaFrame &frame) {
  ZaModel copy(model);
  const std::string before = positions(copy);
  ZtStatusMark mark;
  if (moveVertices(copy, mapping, frame)) {
    check(!mark.errorSince());
  } else {
    check(ztStatus.hasError());
    check(positions(copy) == before);
  }
  ztStatus.clear();
}

/// The tables, every body's systems and the masses; none reports errors
/// but the masses' refusal of a model without a root.
void poseBodies(const ZaModel &model, const ZaLockedMapping &mapping,
                const ZaFrame &frame) {
  const int n = model.bodies.count();
  zarig::ReadOnlyWrappers wrappers(n, {});
  fillBodyMapWrappers(wrappers, mapping);
  for (const ZaBody *body : model.bodies) {
    if (!body)
      continue;
    ZaWorldCoordSystemTable rest(n), posed(n);
    restWorldCoordSystems(rest, *body);
    posedWorldCoordSystems(posed, *body, wrappers, frame);
    ZtCoordSystem system;
    posedWorldCoordSystem(system, frame, mapping, *body);
    bodyCoordSystemFromMapping(system, frame, mapping, *body);
    ZtPoint p;
    worldPointToBody(p, *body, ZtPoint(1, 2, 3));
  }
  ZtDArray<float> out;
  const bool hasRoot = n > 0 && model.bodies[0];
  if (mapping.numSysVars <= 1 << 16)
    check(variableMasses(model, out, mapping) == hasRoot);
  ztStatus.clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  lwfuzz::quietStreams();
  ztStatus.clear();
  const std::vector<std::string> input =
      parts(std::string(reinterpret_cast<const char *>(data), size));
  ZaModel model;
  ZaLockedMapping mapping;
  ZaMotion motion;
  bool ok = input.size() >= 3 && readModel(model, input[0]);
  if (ok) {
    ZtISStream in(input[1].c_str());
    mapping.read(in, false);
    ok = !ztStatus.hasError();
  }
  if (ok) {
    ZtISStream in(input[2].c_str());
    motion.read(in);
    ok = !ztStatus.hasError();
  }
  ztStatus.clear();
  if (!ok)
    return 0;
  for (int f = 0; f < motion.frameCount() && f < kFramesPosed; ++f) {
    const ZaFrame &frame = *motion.frames[f];
    pose(model, &mapping, frame);
    pose(model, nullptr, frame);
    if (f == 0)
      poseBodies(model, mapping, frame);
  }
  return 0;
}
