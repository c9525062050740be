//===- tests/driver/PoseCommands.cpp - Vertex and pose commands -----------===//
//
//   vertices MODEL
//   center-radius MODEL
//   localize MODEL OUT
//   dominant MODEL OUT
//   flex-close MODEL ROOT_ID TOLERANCE OUT IDS
//   flex MODEL TOLERANCE OUT IDS
//   pose MODEL MAPPING MOTION FRAME_ID OUT
//   masses MODEL MAPPING
//   body-pose MODEL MAPPING MOTION FRAME_ID BODY_ID
//   world-tables MODEL MAPPING MOTION FRAME_ID
//   set-pose MAPPING MOTION FRAME_ID BODY_ID rotation|translation X Y Z IDS
//
// Models are read with ZaModel::readFile, mappings with readFile (includes
// resolved), motion with loadMotion; FRAME_ID must name a frame of the
// motion and BODY_ID and ROOT_ID a body of the model. OUT is written with
// ZaModel::writeFile, or printed as vertices prints it when it is "-"; an
// operation that refuses writes nothing. IDS are comma-separated body ids
// (for set-pose the ids of an active lock set), "-" for none. pose with
// the MAPPING "-" poses by the rest pose and reads neither MOTION nor
// FRAME_ID. A command whose read fails stops there.
//
//===----------------------------------------------------------------------===//

#include "DriverCommands.h"

#include "model/ZaBody.h"
#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "rig/mapping/ZaLockedMapping.h"
#include "rig/motion/ZaMotion.h"
#include "rig/motion/ZaSysVarFile.h"
#include "rig/pose/ZaBodyPose.h"
#include "rig/pose/ZaPoseVertices.h"
#include "tool/vertices/ZaDominantBody.h"
#include "tool/vertices/ZaFlexVertices.h"
#include "toolkit/math/ZtMatrix3.h"
#include "toolkit/math/ZtQuaternion.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

//===--- Reading the inputs -----------------------------------------------===//

/// The frame of the id in the motion file, copied into frame.
bool readFrame(ZaFrame &frame, const char *path, int frameId) {
  ZaMotion motion;
  const ZtStatusMark mark;
  loadMotion(motion, path);
  if (mark.errorSince())
    return false;
  const ZaFrame *found = motion.findFrame(frameId);
  if (!found) {
    ztError("There is no frame %d in the motion.", frameId);
    return false;
  }
  frame = *found;
  return true;
}

/// The body of the id; null, after an error, when there is none.
const ZaBody *bodyOf(const ZaModel &model, int id) {
  if (id >= 0 && id < model.bodies.count() && model.bodies[id])
    return model.bodies[id];
  ztError("There is no body %d in the model.", id);
  return nullptr;
}

/// Argument i as a whole float ("nan" and "inf" included).
bool realArg(const DriverArgs &args, int i, float *value) {
  if (i >= args.count() || !*args[i])
    return false;
  char *end = nullptr;
  *value = std::strtof(args[i], &end);
  return *end == '\0';
}

bool idList(const DriverArgs &args, int i, ZtList<int> *ids) {
  ZtArray<int> values;
  if (!args.integers(i, &values))
    return false;
  for (int id : values)
    ids->append(id);
  return true;
}

//===--- Printing ---------------------------------------------------------===//

void printVertex(const ZaVertex &v) {
  ResultLine line("v");
  line << double(v.x) << double(v.y) << double(v.z);
  for (const Za_VertexEffect *e : v.effects) {
    if (!e)
      continue;
    if (e->kind() == Za_VertexEffect::Flex)
      line << "flex"
           << double(static_cast<const ZaVertexFlexEffect *>(e)->weight);
    else if (e->kind() == Za_VertexEffect::Flex2)
      line << "flex2" << static_cast<const ZaVertexFlex2Effect *>(e)->bodyId
           << double(static_cast<const ZaVertexFlex2Effect *>(e)->weight);
    else
      line << "effect" << e->kind();
  }
}

template <typename Element>
void printElements(const char *kind, const ZtArray<Element *> &elements) {
  for (int i = 0; i < elements.count(); ++i) {
    if (!elements[i])
      continue;
    const Element &element = *elements[i];
    ResultLine(kind) << i << element.bodyId << element.vertices.count();
    for (const ZaVertex &v : element.vertices)
      printVertex(v);
  }
}

void printVertices(const ZaModel &model) {
  printElements("polygon", model.polygons);
  printElements("textured-polygon", model.texturedPolygons);
  printElements("mesh", model.tMeshes);
  printElements("textured-mesh", model.texturedTMeshes);
}

/// Writes or prints the model unless the operation refused or an error
/// stands.
void output(const ZaModel &model, const char *path, bool done) {
  if (!done || ztStatus.hasError())
    return;
  if (std::strcmp(path, "-") == 0)
    printVertices(model);
  else
    model.writeFile(path);
}

/// A result line of n floats.
void printFloats(const char *name, const float *values, int n) {
  ResultLine line(name);
  for (int i = 0; i < n; ++i)
    line << double(values[i]);
}

/// The table's systems in the order computed, each with its body id.
void printTable(const char *name, const ZaWorldCoordSystemTable &table) {
  std::vector<int> idAt(std::size_t(table.systems.count()), -1);
  for (int id = 0; id < table.indexByBodyId.count(); ++id)
    if (table.indexByBodyId[id] >= 0)
      idAt[std::size_t(table.indexByBodyId[id])] = id;
  for (int i = 0; i < table.systems.count(); ++i)
    ResultLine(name) << idAt[std::size_t(i)] << table.systems[i];
}

} // namespace

//===--- Model-wide vertex operations -------------------------------------===//

DriverStatus vertices(const DriverArgs &args) {
  if (args.count() != 1)
    return DriverStatus::Usage;
  ZaModel model;
  if (readModel(model, args[0]))
    printVertices(model);
  return DriverStatus::Done;
}

DriverStatus centerRadius(const DriverArgs &args) {
  if (args.count() != 1)
    return DriverStatus::Usage;
  ZaModel model;
  if (!readModel(model, args[0]))
    return DriverStatus::Done;
  for (const ZaBody *body : model.bodies) {
    if (!body)
      continue;
    ZtPoint center;
    float radius = 0.0f;
    bodyCenterAndRadius(model, *body, center, radius);
    ResultLine("body") << body->id() << double(center.x) << double(center.y)
                       << double(center.z) << double(radius);
  }
  return DriverStatus::Done;
}

DriverStatus localize(const DriverArgs &args) {
  if (args.count() != 2)
    return DriverStatus::Usage;
  ZaModel model;
  if (!readModel(model, args[0]))
    return DriverStatus::Done;
  localizeVertices(model);
  output(model, args[1], true);
  return DriverStatus::Done;
}

DriverStatus dominant(const DriverArgs &args) {
  if (args.count() != 2)
    return DriverStatus::Usage;
  ZaModel model;
  if (readModel(model, args[0]))
    output(model, args[1], reassignPolygons(model));
  return DriverStatus::Done;
}

DriverStatus flexClose(const DriverArgs &args) {
  int rootId = 0;
  float tolerance = 0.0f;
  ZtList<int> ids;
  if (args.count() != 5 || !args.integer(1, &rootId) ||
      !realArg(args, 2, &tolerance) || !idList(args, 4, &ids))
    return DriverStatus::Usage;
  ZaModel model;
  if (!readModel(model, args[0]))
    return DriverStatus::Done;
  if (const ZaBody *root = bodyOf(model, rootId))
    output(model, args[3], flexClosePairs(model, *root, ids, tolerance));
  return DriverStatus::Done;
}

DriverStatus flex(const DriverArgs &args) {
  float tolerance = 0.0f;
  ZtList<int> ids;
  if (args.count() != 4 || !realArg(args, 1, &tolerance) ||
      !idList(args, 3, &ids))
    return DriverStatus::Usage;
  ZaModel model;
  if (readModel(model, args[0]))
    output(model, args[2], flexVertices(model, ids, tolerance));
  return DriverStatus::Done;
}

//===--- Poses ------------------------------------------------------------===//

DriverStatus pose(const DriverArgs &args) {
  int frameId = 0;
  if (args.count() != 5 || !args.integer(3, &frameId))
    return DriverStatus::Usage;
  ZaModel model;
  ZaUnlockedMapping mapping;
  ZaFrame frame;
  const bool rest = std::strcmp(args[1], "-") == 0;
  if (!readModel(model, args[0]) ||
      (!rest &&
       (!readMapping(mapping, args[1]) || !readFrame(frame, args[2], frameId))))
    return DriverStatus::Done;
  output(model, args[4], moveVertices(model, rest ? nullptr : &mapping, frame));
  return DriverStatus::Done;
}

DriverStatus masses(const DriverArgs &args) {
  if (args.count() != 2)
    return DriverStatus::Usage;
  ZaModel model;
  ZaUnlockedMapping mapping;
  if (!readModel(model, args[0]) || !readMapping(mapping, args[1]))
    return DriverStatus::Done;
  ZtDArray<float> out;
  if (variableMasses(model, out, mapping))
    for (int k = 0; k < out.count(); ++k)
      ResultLine("mass") << k + 1 << double(out[k]);
  return DriverStatus::Done;
}

DriverStatus bodyPose(const DriverArgs &args) {
  int frameId = 0, bodyId = 0;
  if (args.count() != 5 || !args.integer(3, &frameId) ||
      !args.integer(4, &bodyId))
    return DriverStatus::Usage;
  ZaModel model;
  ZaLockedMapping mapping;
  ZaFrame frame;
  if (!readModel(model, args[0]) || !readMapping(mapping, args[1]) ||
      !readFrame(frame, args[2], frameId))
    return DriverStatus::Done;
  const ZaBody *body = bodyOf(model, bodyId);
  if (!body)
    return DriverStatus::Done;
  ZtCoordSystem system;
  if (const ZaUnlockedBodyMap *bodyMap = mapping.byBodyId(bodyId)) {
    float values[3];
    rotationAngles(values, frame, *bodyMap);
    printFloats("rotationAngles", values, 3);
    ZtMatrix3 rotation;
    rotationMatrixFromDofs(rotation, frame, *bodyMap);
    printFloats("rotationMatrixFromDofs", rotation.m, 9);
    translationFromDofs(frame, *bodyMap, values);
    printFloats("translationFromDofs", values, 3);
    bodyMapCoordSystem(system, frame, *bodyMap);
    ResultLine("bodyMapCoordSystem") << system;
    ZtQuaternion q;
    bodyMapQuaternion(*bodyMap, q, frame);
    const float wxyz[4] = {q.w, q.v.x, q.v.y, q.v.z};
    printFloats("bodyMapQuaternion", wxyz, 4);
  }
  bodyWorldCoordSystem(system, *body);
  ResultLine("bodyWorldCoordSystem") << system;
  posedWorldCoordSystem(system, frame, mapping, *body);
  ResultLine("posedWorldCoordSystem") << system;
  bodyCoordSystemFromMapping(system, frame, mapping, *body);
  ResultLine("bodyCoordSystemFromMapping") << system;
  return DriverStatus::Done;
}

DriverStatus worldTables(const DriverArgs &args) {
  int frameId = 0;
  if (args.count() != 4 || !args.integer(3, &frameId))
    return DriverStatus::Usage;
  ZaModel model;
  ZaUnlockedMapping mapping;
  ZaFrame frame;
  if (!readModel(model, args[0]) || !readMapping(mapping, args[1]) ||
      !readFrame(frame, args[2], frameId))
    return DriverStatus::Done;
  const ZaBody *root = bodyOf(model, 0);
  if (!root)
    return DriverStatus::Done;
  ZaWorldCoordSystemTable rest(model.bodies.count());
  restWorldCoordSystems(rest, *root);
  printTable("rest", rest);
  zarig::ReadOnlyWrappers wrappers(model.bodies.count(), {});
  fillBodyMapWrappers(wrappers, mapping);
  ZaWorldCoordSystemTable posed(model.bodies.count());
  posedWorldCoordSystems(posed, *root, wrappers, frame);
  printTable("posed", posed);
  return DriverStatus::Done;
}

DriverStatus setPose(const DriverArgs &args) {
  int frameId = 0, bodyId = 0;
  float values[3];
  ZtArray<int> ids;
  const bool rotation =
      args.count() > 4 && std::strcmp(args[4], "rotation") == 0;
  if (args.count() != 9 || !args.integer(2, &frameId) ||
      !args.integer(3, &bodyId) ||
      (!rotation && std::strcmp(args[4], "translation") != 0) ||
      !realArg(args, 5, &values[0]) || !realArg(args, 6, &values[1]) ||
      !realArg(args, 7, &values[2]) || !args.integers(8, &ids))
    return DriverStatus::Usage;
  ZaUnlockedMapping mapping;
  ZaFrame frame;
  if (!readMapping(mapping, args[0]) || !readFrame(frame, args[1], frameId))
    return DriverStatus::Done;
  ZaLockSet locks;
  locks.active = true;
  locks.ids.insert(ids.begin(), ids.end());
  const ZaWritableBodyMapWrapper wrapper{mapping.byBodyId(bodyId), &locks};
  if (rotation)
    setRotationAngles(frame, wrapper, values);
  else
    setTranslation(frame, wrapper, values);
  std::vector<float> result(frame.begin(), frame.end());
  printFloats("values", result.data(), int(result.size()));
  return DriverStatus::Done;
}
