//===- model/ZaModelMerge.cpp - Merging a second model into this one ------===//
//
// merge copies a second model into this one: its materials are matched to
// equal materials here or added under fresh ids and unique names, every
// body below its root is added below this root with its id raised by an
// offset and its name extended by a suffix, together with its bones,
// polygons, textured polygons and meshes, and its slider groups follow.
// The first error stops the merge; what was added before stays.
//
//===----------------------------------------------------------------------===//

#include "model/ZaModel.h"

#include "model/ZaBodyTree.h"
#include "model/ZaBone.h"
#include "model/ZaElementWalk.h"
#include "model/ZaMaterial.h"
#include "model/ZaMaterialMatcher.h"
#include "model/ZaMaterialNamer.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "toolkit/streams/ZtSStream.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <climits>
#include <cstdint>
#include <string>

namespace {

/// No model holds more bodies; a longer walk has met a loop of damaged
/// links and stops.
constexpr int kMaxVisits = ZaModel::maxBodyId + 1;

int mappedMaterial(const std::map<int, int> &materialMap, int id) {
  auto found = materialMap.find(id);
  return found == materialMap.end() ? 0 : found->second;
}

bool fitsBodyId(std::int64_t id) { return id >= 1 && id <= INT_MAX; }

/// Every flex-to-body effect of \p vertices names its body id plus
/// \p offset (an id the sum would carry past the largest int stays).
void shiftFlex2BodyIds(ZtArray<ZaVertex> &vertices, int offset) {
  for (ZaVertex &vertex : vertices)
    for (Za_VertexEffect *effect : vertex.effects) {
      if (!effect || effect->kind() != Za_VertexEffect::Flex2)
        continue;
      auto *flex2 = static_cast<ZaVertexFlex2Effect *>(effect);
      std::int64_t shifted = std::int64_t(flex2->bodyId) + offset;
      if (shifted <= INT_MAX)
        flex2->bodyId = int(shifted);
    }
}

/// The merged copy of \p element: its flex-to-body effects shifted once by
/// \p offset, then its body id and its material id set directly.
template <typename T>
T *mergedCopy(const T &element, int bodyId, int offset,
              const std::map<int, int> &materialMap) {
  T *copy = new T(element);
  shiftFlex2BodyIds(copy->vertices, offset);
  copy->bodyId = bodyId;
  copy->materialId = mappedMaterial(materialMap, element.materialId);
  return copy;
}

/// Stores merged copies of the first \p used elements of \p from at the
/// end of \p modelArray, listing each in \p body through \p attach.
template <typename T>
void adoptMergedCopies(ZtArray<T *> &modelArray, ZaBody *body,
                       void (ZaBody::*attach)(T *), const ZtArray<T *> &from,
                       int used, int offset,
                       const std::map<int, int> &materialMap) {
  za::forEachElement(from, used, [&](const T &element) {
    T *copy = mergedCopy(element, body->id(), offset, materialMap);
    int n = modelArray.count();
    modelArray.setSize(n + 1);
    modelArray[n] = copy;
    (body->*attach)(copy);
  });
}

/// Pushes the error for a body whose raised id falls outside 1 .. INT_MAX.
void reportInvalidId(int offset, const ZaBody &body) {
  ztError("Using the specified body id offset (%d) would result in an "
          "invalid body id for body %d (%s).",
          offset, body.id(), body.name().cStr());
}

/// Copies one body of the merged model with its bones, polygons, textured
/// polygons and meshes; false after an error.
bool copyMergedBody(ZaModel &model, const ZaBody &b, int offset,
                    const char *suffix, const std::map<int, int> &materialMap) {
  std::int64_t newId = std::int64_t(b.id()) + offset;
  std::int64_t parentId =
      b.parentId() > 0 ? b.parentId() + std::int64_t(offset) : 0;
  if (!fitsBodyId(newId) || parentId > INT_MAX) {
    reportInvalidId(offset, b);
    return false;
  }
  if (model.bodyById(int(newId))) {
    ztError("Using the specified body id offset (%d) would result in a "
            "duplicate body id for body %d (%s).",
            offset, int(newId), b.name().cStr());
    return false;
  }
  std::string name = std::string(b.name().cStr()) + (suffix ? suffix : "");
  if (model.bodyByName(name.c_str())) {
    ZtOSStream text;
    text << "Using the specified body suffix (" << (suffix ? suffix : "")
         << ")  would result in a duplicate body name (" << name << ").";
    ztError(ZtStr(text.text()));
    return false;
  }
  ZaBody *body =
      model.createBody(int(newId), int(parentId), name.c_str(), b.transform());
  if (!body)
    return false;

  za::forEachElement<za::Bones>(b, [&](const ZaBone &bone) {
    ZaBone copy = bone;
    copy.bodyId = body->id();
    copy.materialId = mappedMaterial(materialMap, bone.materialId);
    model.addBone(copy);
  });
  adoptMergedCopies(model.polygons, body, &ZaBody::addPolygon, b.polygons,
                    b.polygonsUsed, offset, materialMap);
  adoptMergedCopies(model.texturedPolygons, body, &ZaBody::addTexturedPolygon,
                    b.texturedPolygons, b.texturedPolygonsUsed, offset,
                    materialMap);
  adoptMergedCopies(model.tMeshes, body, &ZaBody::addTMesh, b.tMeshes,
                    b.tMeshesUsed, offset, materialMap);
  adoptMergedCopies(model.texturedTMeshes, body, &ZaBody::addTexturedTMesh,
                    b.texturedTMeshes, b.texturedTMeshesUsed, offset,
                    materialMap);
  body->trim();
  return true;
}

} // namespace

int ZaModel::nextMaterialId() const {
  int largest = maxMaterialId();
  return largest < INT_MAX ? largest + 1 : freeMaterialId();
}

std::map<int, int> ZaModel::mergeMaterials(const ZaModel &other,
                                           const char *suffix) {
  std::map<int, int> materialMap;
  ZaMaterialMatcher matcher(materials);
  ZaMaterialNamer namer(*this);
  for (ZtListIter<ZaMaterial *> it(other.materials); !it.atEnd(); it.next()) {
    const ZaMaterial *material = *it.data();
    if (!material)
      continue;
    if (const ZaMaterial *equal = matcher.findEqual(*material)) {
      materialMap[material->id] = equal->id;
      continue;
    }
    ZaMaterial copy(*material);
    copy.id = nextMaterialId();
    materialMap[material->id] = copy.id;
    if (suffix && namer.isTaken(copy.name))
      copy.name = ZtStr((std::string(copy.name.cStr()) + suffix).c_str());
    copy.name = namer.freeName(copy.name);
    if (const ZaMaterial *added = addMaterial(copy))
      matcher.add(added);
  }
  return materialMap;
}

bool ZaModel::merge(const ZaModel &other, int offset, const char *suffix) {
  if (&other == this) {
    ZaModel copy(other);
    return merge(copy, offset, suffix);
  }
  const ZaBody *root = other.bodyById(0);
  if (!root)
    return true; // a model without a root has nothing to merge
  if (offset < 0) {
    ztError("Invalid body id offset %d.", offset);
    return false;
  }
  const ZaBody *outside = nullptr;
  za::walkDepthFirst(root, kMaxVisits, [&](const ZaBody *b) {
    if (!outside && b != root && !fitsBodyId(std::int64_t(b->id()) + offset))
      outside = b;
  });
  if (outside) {
    reportInvalidId(offset, *outside);
    return false;
  }

  std::map<int, int> materialMap = mergeMaterials(other, suffix);
  for (int i = 0; i < root->childCount(); ++i)
    if (const ZaBody *child = root->child(i))
      if (!appendBodyTree(*child, offset, suffix, materialMap))
        return false;
  appendSliderGroups(other.sliderGroups);
  return true;
}

bool ZaModel::appendBodyTree(const ZaBody &body, int offset, const char *suffix,
                             const std::map<int, int> &materialMap) {
  ZtStatusMark mark;
  bool ok = true;
  za::walkDepthFirst(&body, kMaxVisits, [&](const ZaBody *b) {
    if (ok && b->id() != 0)
      ok = copyMergedBody(*this, *b, offset, suffix, materialMap) &&
           !mark.pendingErrorSince();
  });
  return ok;
}
