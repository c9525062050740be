//===- tests/driver/ModelRigCommands.cpp - Scalings, baking, matching -----===//
//
//   scaling-copy IN OUT [--keep-includes]
//   scaling-info IN [--keep-includes]
//   combined-write MODEL MAPPING MOTION OUT [SCALING] [--keep-includes]
//   combined-split IN PREFIX
//   bake SOURCE_MODEL TARGET_MODEL MAPPING MOTION OUT_MAPPING OUT_MOTION
//   match MODEL_A MAPPING_A MODEL_B MAPPING_B [--moved] [--lock-a IDS]
//         [--lock-b IDS]
//   mapped-tops MODEL MAPPING
//   desc-edit IN OUT [OP [ARG...]]
//
// Models are read with ZaModel::readFile, motions with loadMotion, mappings
// and scalings with their includes resolved unless --keep-includes is
// given, descriptions (combined-write's MODEL, desc-edit's files) with
// ZaMDModel::readFile, includes kept. A command whose read fails stops
// there: it prints nothing and writes no file.
//
// scaling-info prints "scalings N", "slots N", "max-body-id N",
// "includes N", then per scaling its dump, a line feed and "matrix ID" with
// the matrix. combined-split cuts a combined file at its separators into
// PREFIX.model, PREFIX.mapping, PREFIX.motion and PREFIX.scaling and prints
// "sections N". bake prints "variables N" and "body ID" per baked body;
// match "match 1" and "pair NAME_A NAME_B" per entry, or "match 0";
// mapped-tops "top ID NAME" per highest driven body.
//
//===----------------------------------------------------------------------===//

#include "DriverCommands.h"

#include "description/ZaMDModel.h"
#include "model/ZaModel.h"
#include "model/ZaSliderGroup.h"
#include "rig/ZaCombinedFile.h"
#include "rig/mapping/ZaLockedMapping.h"
#include "rig/motion/ZaMotion.h"
#include "rig/motion/ZaSysVarFile.h"
#include "rig/pose/ZaSkeletonMatch.h"
#include "rig/retarget/ZaSixChannelBake.h"
#include "rig/scaling/ZaBodyScaling.h"
#include "toolkit/containers/ZtOwnedList.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

//===--- Reading and arguments --------------------------------------------===//

/// Runs a read; true when it pushed no error.
template <typename Read> bool readOk(Read read) {
  const ZtStatusMark mark;
  read();
  return !mark.errorSince();
}

bool readDescription(ZaMDModel &description, const char *path) {
  return readOk([&] { description.readFile(path, false); });
}

bool readScalings(ZaBodyScalingSet &set, const char *path, bool resolve) {
  return readOk([&] { set.load(path, resolve); });
}

/// Whether the last of n arguments is --keep-includes, dropping it from n.
bool keepIncludes(const DriverArgs &args, int *n) {
  *n = args.count();
  if (*n == 0 || std::strcmp(args[*n - 1], "--keep-includes") != 0)
    return false;
  --*n;
  return true;
}

const char *textOf(const ZtStr &s) { return s.isNull() ? "" : s.cStr(); }

} // namespace

//===--- Scalings ---------------------------------------------------------===//

DriverStatus scalingCopy(const DriverArgs &args) {
  int n = 0;
  const bool keep = keepIncludes(args, &n);
  if (n != 2)
    return DriverStatus::Usage;
  ZaBodyScalingSet set;
  if (readScalings(set, args[0], !keep))
    set.save(args[1]);
  return DriverStatus::Done;
}

DriverStatus scalingInfo(const DriverArgs &args) {
  int n = 0;
  const bool keep = keepIncludes(args, &n);
  if (n != 1)
    return DriverStatus::Usage;
  ZaBodyScalingSet set;
  if (!readScalings(set, args[0], !keep))
    return DriverStatus::Done;
  ResultLine("scalings") << set.scalingCount;
  ResultLine("slots") << set.scalings.count();
  ResultLine("max-body-id") << set.maxBodyId();
  ResultLine("includes") << set.includes.count();
  for (const ZaBodyScaling *s : set.scalings) {
    if (!s)
      continue;
    ZaBodyScalingSet::dump(std::cout, *s) << '\n';
    ZtCoordSystem m;
    s->matrix(m);
    ResultLine("matrix") << s->bodyId << m;
  }
  return DriverStatus::Done;
}

//===--- The combined file ------------------------------------------------===//

DriverStatus combinedWrite(const DriverArgs &args) {
  int n = 0;
  const bool keep = keepIncludes(args, &n);
  if (n != 4 && n != 5)
    return DriverStatus::Usage;
  ZaMDModel description;
  ZaUnlockedMapping mapping;
  ZaMotion motion;
  ZaBodyScalingSet scalings;
  if (readDescription(description, args[0]) &&
      readMapping(mapping, args[1], !keep) && readMotion(motion, args[2]) &&
      (n == 4 || readScalings(scalings, args[4], !keep)))
    writeModelBundle(ZtStr(args[3]), description, mapping, motion, scalings);
  return DriverStatus::Done;
}

namespace {

/// The position of the first line "END:" at or after from, or npos.
std::size_t separatorLine(const std::string &text, std::size_t from) {
  for (std::size_t at = from; (at = text.find("END:\n", at)) != text.npos; ++at)
    if (at == 0 || text[at - 1] == '\n')
      return at;
  return std::string::npos;
}

bool writeText(const std::string &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (out)
    return true;
  ztError(ZtStr("Unable to write \"") + path.c_str() + "\".");
  return false;
}

} // namespace

DriverStatus combinedSplit(const DriverArgs &args) {
  if (args.count() != 2)
    return DriverStatus::Usage;
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    ztError(ZtStr("Unable to read \"") + args[0] + "\".");
    return DriverStatus::Done;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::size_t first = separatorLine(text, 0);
  const std::size_t second =
      first == text.npos ? text.npos : separatorLine(text, first + 5);
  if (second == text.npos) {
    ztError(ZtStr("\"") + args[0] + "\" has fewer than two separators.");
    return DriverStatus::Done;
  }
  // The motion may be binary: only the scaling's title ends it.
  const std::size_t third =
      text.find("END:\nKel Graphic Scaling File", second + 5);
  const std::string prefix = args[1];
  const std::size_t motionEnd = third == text.npos ? text.size() : third;
  if (writeText(prefix + ".model", text.substr(0, first)) &&
      writeText(prefix + ".mapping",
                text.substr(first + 5, second - first - 5)) &&
      writeText(prefix + ".motion",
                text.substr(second + 5, motionEnd - second - 5)) &&
      (third == text.npos ||
       writeText(prefix + ".scaling", text.substr(third + 5))))
    ResultLine("sections") << (third == text.npos ? 3 : 4);
  return DriverStatus::Done;
}

//===--- Baking and matching ----------------------------------------------===//

DriverStatus bake(const DriverArgs &args) {
  if (args.count() != 6)
    return DriverStatus::Usage;
  ZaModel source, target;
  ZaUnlockedMapping mapping;
  ZaMotion motion;
  if (!readModel(source, args[0]) || !readModel(target, args[1]) ||
      !readMapping(mapping, args[2]) || !readMotion(motion, args[3]))
    return DriverStatus::Done;
  ZaUnlockedMapping baked;
  ZaMotion out;
  bakeSixChannelMotion(baked, out, source, target, mapping, motion);
  ResultLine("variables") << out.numSysVars;
  zt::forEachOwned(baked.bodyMaps, [](const ZaUnlockedBodyMap &bodyMap) {
    ResultLine("body") << bodyMap.bodyId;
  });
  baked.writeFile(args[4]);
  if (!ztStatus.hasError())
    saveMotion(out, args[5]);
  return DriverStatus::Done;
}

DriverStatus match(const DriverArgs &args) {
  if (args.count() < 4)
    return DriverStatus::Usage;
  bool moved = false;
  ZaLockSet locks[2];
  for (int i = 4; i < args.count(); ++i) {
    const bool lockA = std::strcmp(args[i], "--lock-a") == 0;
    if (std::strcmp(args[i], "--moved") == 0) {
      moved = true;
      continue;
    }
    ZtArray<int> ids;
    if ((!lockA && std::strcmp(args[i], "--lock-b") != 0) ||
        !args.integers(i + 1, &ids))
      return DriverStatus::Usage;
    ZaLockSet &set = locks[lockA ? 0 : 1];
    set.active = true;
    set.ids.insert(ids.begin(), ids.end());
    ++i;
  }
  ZaModel modelA, modelB;
  ZaUnlockedMapping mappingA, mappingB;
  if (!readModel(modelA, args[0]) || !readMapping(mappingA, args[1]) ||
      !readModel(modelB, args[2]) || !readMapping(mappingB, args[3]))
    return DriverStatus::Done;
  const ZaLockedMapping lockedA(mappingA, locks[0]);
  const ZaLockedMapping lockedB(mappingB, locks[1]);
  ZaBodyNameMap names;
  const bool matched =
      matchSkeleton(modelA, lockedA, modelB, lockedB, &names, moved);
  ResultLine("match") << int(matched);
  for (const auto &pair : names)
    ResultLine("pair") << textOf(pair.first) << textOf(pair.second);
  return DriverStatus::Done;
}

DriverStatus mappedTops(const DriverArgs &args) {
  if (args.count() != 2)
    return DriverStatus::Usage;
  ZaModel model;
  ZaUnlockedMapping mapping;
  if (!readModel(model, args[0]) || !readMapping(mapping, args[1]))
    return DriverStatus::Done;
  ZtList<ZaGenericBody *> tops;
  topMappedBodies(tops, model, mapping);
  zt::forEachOwned(tops, [](const ZaGenericBody &body) {
    ResultLine("top") << body.id() << textOf(body.name());
  });
  return DriverStatus::Done;
}

//===--- Description editing ----------------------------------------------===//

namespace {

/// All of from's records, appended as copies.
void appendAll(ZaMDModel &d, const ZaMDModel &from) {
  zt::forEachOwned(from.bodies, [&](const ZaMDBody &r) { d.addBodyCopy(r); });
  zt::forEachOwned(from.sliderGroups,
                   [&](const ZaSliderGroup &r) { d.addSliderGroupCopy(r); });
  zt::forEachOwned(from.materials,
                   [&](const ZaMDMaterial &r) { d.addMaterialCopy(r); });
  zt::forEachOwned(from.vertexSets,
                   [&](const ZaMDVertices &r) { d.addVerticesCopy(r); });
  zt::forEachOwned(from.geometries,
                   [&](const ZaMDGeometry &r) { d.addGeometryCopy(r); });
  zt::forEachOwned(from.includes,
                   [&](const ZaMDInclude &r) { d.addIncludeCopy(r); });
}

/// The operations that take a description file: set-slider-groups and
/// append. False after the read failed.
bool editFrom(ZaMDModel &d, const std::string &op, const char *path) {
  ZaMDModel from;
  if (!readDescription(from, path))
    return false;
  if (op == "append") {
    appendAll(d, from);
    return true;
  }
  ZtArray<ZaSliderGroup> groups;
  zt::forEachOwned(from.sliderGroups, [&](const ZaSliderGroup &g) {
    groups.resize(groups.count() + 1);
    groups[groups.count() - 1] = g;
  });
  d.setSliderGroups(groups);
  return true;
}

/// The operations and their argument counts (-1: any even count).
struct EditOp {
  const char *name;
  int arguments;
};
constexpr EditOp kEditOps[] = {
    {"rename-bodies", -1},  {"rename-material", 2},
    {"drop-textures", 0},   {"remove-unused-materials", 0},
    {"remove-vertices", 1}, {"remove-geometry", 1},
    {"clear-geometry", 0},  {"clear-includes", 0},
    {"clear-effects", 1},   {"set-slider-groups", 1},
    {"append", 1},
};

/// Whether args 2 on name an operation with its arguments.
bool isEdit(const DriverArgs &args) {
  const int n = args.count() - 3;
  for (const EditOp &op : kEditOps)
    if (std::strcmp(args[2], op.name) == 0)
      return op.arguments < 0 ? n % 2 == 0 : n == op.arguments;
  return false;
}

/// Runs the operation of args 2 on; false when nothing is to be written.
bool edit(ZaMDModel &d, const DriverArgs &args) {
  const std::string op = args[2];
  const ZtStr arg(args.count() > 3 ? args[3] : "");
  if (op == "rename-bodies") {
    zamd::NameMap map;
    for (int i = 3; i < args.count(); i += 2)
      map[ZtStr(args[i])] = ZtStr(args[i + 1]);
    d.renameBodies(map);
  } else if (op == "rename-material") {
    d.renameMaterial(args[3], args[4]);
  } else if (op == "drop-textures") {
    zt::forEachOwned(d.geometries, [](ZaMDGeometry &g) { g.dropTextures(); });
  } else if (op == "remove-unused-materials") {
    d.removeUnusedMaterials();
  } else if (op == "remove-vertices") {
    d.removeVertices(arg);
  } else if (op == "remove-geometry") {
    d.removeGeometry(arg);
  } else if (op == "clear-geometry") {
    d.clearGeometry();
  } else if (op == "clear-includes") {
    d.clearIncludes();
  } else if (op == "clear-effects") {
    zt::forEachOwned(d.vertexSets, [&](ZaMDVertices &v) {
      if (v.name == arg)
        v.clearEffects();
    });
  } else {
    return editFrom(d, op, args[3]);
  }
  return true;
}

} // namespace

DriverStatus descEdit(const DriverArgs &args) {
  if (args.count() < 2 || (args.count() > 2 && !isEdit(args)))
    return DriverStatus::Usage;
  ZaMDModel description;
  if (readDescription(description, args[0]) &&
      (args.count() == 2 || edit(description, args)))
    description.writeFile(args[1]);
  return DriverStatus::Done;
}
