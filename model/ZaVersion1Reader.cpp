//===- model/ZaVersion1Reader.cpp - The version-1 record loop -------------===//
//
//   records := { ["S"] record }
//   record  := "X" body | "M" material | "G" lighting-model | "I" light
//            | "B" bone | "F" polygon | "P" textured-polygon
//            | "f" flexible-polygon | "T" triangle-mesh
//            | "t" textured-triangle-mesh | "m" muscle
//            | "#" comment-line | "V" | "S"
//
// Bodies and materials come before the elements that name them. Reading
// stops at the first record that fails; the records accepted before it stay
// in the model, and the last of them is shown below the error.
//
//===----------------------------------------------------------------------===//

#include "model/ZaVersion1Reader.h"

#include "model/ZaBone.h"
#include "model/ZaElementKinds.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaLight.h"
#include "model/ZaLightingModel.h"
#include "model/ZaMaterial.h"
#include "model/ZaModel.h"
#include "model/ZaMuscle.h"
#include "model/ZaPolygon.h"
#include "model/ZaRecordFields.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <cstdint>
#include <iostream>
#include <memory>
#include <type_traits>

namespace {
constexpr int initialBodySlots = 50;
constexpr int bodyGrowthStep = 50;
// Counted in accepted records: the poll comes after records 40, 80, 120 and so on.
constexpr int cancelPollInterval = 40;
} // namespace

// The reader's used counts start at 0 and it fills the model's own arrays from slot 0, so the
// clearing has to come first.
void ZaModel::readVersion1(std::istream &is) {
  clear();
  ZaVersion1Reader(*this, is).run();
}

// Skips white space before the tag. A 0 can mean the end or a failure; the caller tells them apart
// by the stream state.
char ZaModel::readObjectTag(std::istream &is) {
  char c = 0;
  return is >> c ? c : 0;
}

ZaVersion1Reader::ZaVersion1Reader(ZaModel &model, std::istream &is)
    : model_(model), is_(is), bones_(model.bones, zaBoneKind.step),
      polygons_(model.polygons, zaPolygonKind.step),
      texturedPolygons_(model.texturedPolygons, zaTexturedPolygonKind.step),
      flexiblePolygons_(model.flexiblePolygons, zaFlexiblePolygonKind.step),
      tMeshes_(model.tMeshes, zaTMeshKind.step),
      texturedTMeshes_(model.texturedTMeshes, zaTexturedTMeshKind.step) {}

void ZaVersion1Reader::run() {
  // The root takes id 0 before any record is read, so elements may name body 0 without an "X"
  // record, and a file body with id 0 is refused as a duplicate.
  ZaBody *root = new ZaBody();
  root->setId(0);
  root->setName("ReferenceSystemZero");
  root->setParentId(-1);
  model_.bodies.setSize(initialBodySlots);
  // A null slot marks a free id; the duplicate test and namesBody() both rely on it.
  for (ZaBody *&slot : model_.bodies)
    slot = nullptr;
  model_.bodies[0] = root;
  // Has to be set before the loop: readBody() and finish() dereference it without a null test.
  highestBody_ = root;

  for (;;) {
    char tag = ZaModel::readObjectTag(is_);
    // Reset for each record, so a prefix reaches only the tag right after it.
    sFlag_ = 0;
    if (tag == 'S') {
      sFlag_ = 1;
      tag = ZaModel::readObjectTag(is_);
    }
    // Tested after the tag is tried, so a file that ends in blanks, or in a lone "S", ends
    // normally.
    if (is_.eof())
      break;
    if (!is_) {
      ztError("Error reading file.");
      trimArrays();
      return;
    }
    ZtStatusMark mark;
    readRecord(tag);
    if (mark.errorSince()) {
      // Runs before lastTag_ changes, so the tag is still that of the last accepted record, and
      // before finish(), which may empty the model that the echo writes from.
      echoLastRecord();
      failed_ = true;
      break;
    }
    ++records_;
    lastTag_ = tag;
    // A cancel is no error: the loop ends and finish() empties the model.
    if (records_ % cancelPollInterval == 0 && ztCheckCancel()) {
      emptyAtEnd_ = true;
      break;
    }
  }
  finish();
}

void ZaVersion1Reader::readRecord(char tag) {
  switch (tag) {
  case 'X':
    return readBody();
  case 'M':
    return readMaterial();
  case 'G':
    return readLightingModel();
  case 'I':
    return readLight();
  case 'B':
    return readElement(zaBoneKind, bones_, &ZaBody::addBone);
  case 'F':
    return readElement(zaPolygonKind, polygons_, &ZaBody::addPolygon);
  case 'P':
    return readElement(zaTexturedPolygonKind, texturedPolygons_,
                       &ZaBody::addTexturedPolygon);
  case 'f':
    return readElement(zaFlexiblePolygonKind, flexiblePolygons_,
                       &ZaBody::addFlexiblePolygon);
  case 'T':
    return readElement(zaTMeshKind, tMeshes_, &ZaBody::addTMesh);
  case 't':
    return readElement(zaTexturedTMeshKind, texturedTMeshes_,
                       &ZaBody::addTexturedTMesh);
  case 'm':
    return readMuscle();
  case '#':
    return za::skipLine(is_);
  case 'V':
    // Not supported; its values are read as the tags that follow.
    std::cerr << "Unsupported Obj type 'V'" << std::endl;
    return;
  // In "S S P" both prefixes are used up here, and the polygon is then read with the flag at 0.
  case 'S': // a second prefix: an empty record
    return;
  default:
    ztError("Unknown object type '%c'.", tag);
    return;
  }
}

//===--- Bodies -----------------------------------------------------------===//

void ZaVersion1Reader::readBody() {
  // Drops the rest of the tag line, because ZaBody::read() takes the next line as the name.
  za::skipLine(is_);
  std::unique_ptr<ZaBody> body =
      readNew(std::make_unique<ZaBody>(), "Unable to read body data.");
  if (!body)
    return;
  int id = body->id();
  // The id becomes an array index, so its range is checked before the array grows to fit it.
  if (id < 0 || id > ZaModel::maxBodyId) {
    ztError("Invalid body id %d.", id);
    return;
  }
  ZtDArray<ZaBody *> &bodies = model_.bodies;
  int size = bodies.count();
  if (id >= size) {
    // With 50 slots, id 60 grows the array to 100; for id 250 one step is not enough and it grows
    // to 300. The sum is 64-bit so that it cannot overflow before the comparison.
    std::int64_t grown = std::int64_t(size) + bodyGrowthStep;
    if (grown <= id)
      grown = std::int64_t(id) + bodyGrowthStep;
    bodies.setSize(int(grown));
    for (int i = size; i < int(grown); ++i)
      bodies[i] = nullptr;
  }
  if (bodies[id]) {
    ztError("Duplicate body id %d.", id);
    return;
  }
  // Set only after the last check that can refuse the body, since a refused one is deleted on
  // return and would leave this pointer dangling.
  if (id > highestBody_->id())
    highestBody_ = body.get();
  body->onRead();
  ZtStr name = body->name();
  // "left arm" is stored as "left_arm".
  name.replaceAll(" ", "_");
  body->setName(name);
  bodies[id] = body.release();
  lastBody_ = bodies[id];
}

bool ZaVersion1Reader::namesBody(int id) const {
  return id >= 0 && id < model_.bodies.count() && model_.bodies[id];
}

//===--- Model-wide records -----------------------------------------------===//

template <typename T>
std::unique_ptr<T> ZaVersion1Reader::readNew(std::unique_ptr<T> element,
                                             const char *failure) {
  // Record readers return nothing, so failure is recognized by the errors pushed after this mark.
  // On failure the element is deleted here.
  ZtStatusMark mark;
  element->read(is_);
  if (!mark.errorSince())
    return element;
  ztError("%s", failure);
  return nullptr;
}

void ZaVersion1Reader::readMaterial() {
  std::unique_ptr<ZaMaterial> material(new ZaMaterial());
  material->fileVersion = model_.fileVersion;
  material = readNew(std::move(material), "Unable to read material data.");
  if (!material)
    return;
  if (materialIds_.count(material->id)) {
    ztError("Duplicate material id %d.", material->id);
    return;
  }
  // The index only refers to the material; the pointer is taken before release() hands the object
  // to the model's list.
  materialIds_[material->id] = material.get();
  model_.materials.append(material.release());
}

void ZaVersion1Reader::readLightingModel() {
  if (auto lightingModel = readNew(std::make_unique<ZaLightingModel>(),
                                   "Unable to read lighting model data."))
    model_.lightingModels.append(lightingModel.release());
}

void ZaVersion1Reader::readLight() {
  if (auto light =
          readNew(std::make_unique<ZaLight>(), "Unable to read light data."))
    model_.lights.append(light.release());
}

void ZaVersion1Reader::readMuscle() {
  if (auto muscle =
          readNew(std::make_unique<ZaMuscle>(), "Unable to read muscle data."))
    model_.muscles.append(muscle.release());
}

//===--- Body elements ----------------------------------------------------===//

template <typename T>
void ZaVersion1Reader::readElement(const ZaElementKind &kind,
                                   ZaReadArray<T> &target,
                                   void (ZaBody::*attach)(T *)) {
  double version = double(model_.fileVersion);
  // A kind without a gateText is accepted in every version. The gate comes before the read, so a
  // refused record's fields stay unread.
  if (kind.gateText && version < kind.leastVersion) {
    ztError(kind.gateText(version));
    return;
  }
  std::unique_ptr<T> element(new T());
  if constexpr (std::is_base_of<ZaPolygon, T>::value)
    element->sFlag = sFlag_;
  element = readNew(std::move(element), kind.readFailure);
  if (!element)
    return;
  // The last statement dereferences this body's slot, so the body's record must already have been
  // read.
  if (!namesBody(element->bodyId)) {
    ztError(kind.undefinedBody(element->bodyId));
    return;
  }
  if (!materialIds_.count(element->materialId)) {
    ztError(kind.undefinedMaterial(element->bodyId, element->materialId));
    return;
  }
  // Holds for plain polygons only; derived polygon types skip this check.
  if constexpr (std::is_same<T, ZaPolygon>::value) {
    int body = 0;
    if (findUndefinedFlex2Body(*element, &body)) {
      ztError("Polygon has a flex2 vertex effect that references an "
              "undefined body. (%d)",
              body);
      // Unlike the other refusals, this one empties the whole model in finish().
      emptyAtEnd_ = true;
      return;
    }
  }
  // From here the model's array holds the element, and the body is handed the same pointer.
  T *stored = element.release();
  target.add(stored);
  (model_.bodies[stored->bodyId]->*attach)(stored);
}

bool ZaVersion1Reader::findUndefinedFlex2Body(const ZaPolygon &polygon,
                                              int *id) const {
  for (const ZaVertex &vertex : polygon.vertices)
    for (const Za_VertexEffect *effect : vertex.effects)
      if (effect && effect->kind() == Za_VertexEffect::Flex2) {
        *id = static_cast<const ZaVertexFlex2Effect *>(effect)->bodyId;
        // The id is overwritten at each flex2 effect, so it is meaningful to the caller only when
        // the result is true.
        if (!namesBody(*id))
          return true;
      }
  return false;
}

//===--- The end of reading -----------------------------------------------===//

void ZaVersion1Reader::trimArrays() {
  bones_.trim();
  polygons_.trim();
  texturedPolygons_.trim();
  flexiblePolygons_.trim();
  tMeshes_.trim();
  texturedTMeshes_.trim();
}

void ZaVersion1Reader::refuseOrphans() const {
  const ZtDArray<ZaBody *> &bodies = model_.bodies;
  // Starts at 1 because the root's parent id of -1 names no body. Running after the loop lets a
  // child precede its parent in the file, and each orphan gets its own error.
  for (int i = 1; i < bodies.count(); ++i)
    if (bodies[i] && !namesBody(bodies[i]->parentId()))
      ztError("Body %d has an invalid parent id.", i);
}

void ZaVersion1Reader::finish() {
  // If the highest id is 12, slots 0 to 12 remain; unused ids below it stay null.
  model_.bodies.setSize(highestBody_->id() + 1);
  trimArrays();
  // A body whose parent is missing would be cut from the tree with its
  // children while its elements stay: the file is refused instead. After
  // a failed record the missing parents may simply not have been read.
  if (!failed_ && !emptyAtEnd_)
    refuseOrphans();
  // Linking also follows a failed record, so the bodies accepted before it are still linked.
  model_.linkBodies();
  if (emptyAtEnd_)
    model_.clear();
}
