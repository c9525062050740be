//===- model/ZaBody.cpp - The model's body --------------------------------===//

#include "model/ZaBody.h"

#include "model/ZaBone.h"
#include "model/ZaElementWalk.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"

#include <cstdint>

namespace {

// Keeps a body's polygons, meshes and bones in arrays of pointers, each paired with a count of the
// slots in use. Appending writes at that count and grows the array in steps, so an array can be
// longer than its count, with null spare slots at the end until trim cuts them. The templates do
// the work on one array and its count, which must change together; the methods choose the pair and
// the step. Copying a body duplicates its elements, while adding or replacing stores the pointers
// it is given.
constexpr int kPolygonStep = 100;
constexpr int kFlexiblePolygonStep = 50;
constexpr int kTexturedPolygonStep = 50;
constexpr int kTMeshStep = 100;
constexpr int kTexturedTMeshStep = 100;
// With a step of one, growing for a new bone adds just the slot it needs and no spares.
constexpr int kBoneStep = 1;

/// Grows \p elements so that it holds at least \p needed slots, by the
/// smallest positive multiple of \p step; the new slots are null.
template <typename T>
void growInSteps(ZtArray<T *> &elements, std::int64_t needed, int step) {
  int old = elements.count();
  if (needed <= old)
    return;
  // Rounds the shortfall up to whole steps: 50 slots, 130 needed and a step of 50 give (80 + 49) /
  // 50 = 2 steps, so 150 slots.
  std::int64_t steps = (needed - old + step - 1) / step;
  std::int64_t size = old + steps * step;
  // The size is worked out in 64 bits and checked here, before it is narrowed to the int that
  // setSize takes.
  if (size > INT32_MAX)
    ztArrayAllocationFailure(size, size * std::int64_t(sizeof(T *)));
  elements.setSize(int(size));
  for (int i = old; i < int(size); ++i)
    elements[i] = nullptr;
}

template <typename T>
void appendOne(ZtArray<T *> &elements, int &used, T *element, int step) {
  // The count is widened before one is added, so the sum cannot overflow an int.
  growInSteps(elements, std::int64_t(used) + 1, step);
  elements[used++] = element;
}

template <typename T>
void appendMany(ZtArray<T *> &elements, int &used, const ZtArray<T *> &more,
                int step) {
  // Grows once for the whole batch. Each slot of more is taken, null ones too, so used rises by
  // more.count().
  growInSteps(elements, std::int64_t(used) + more.count(), step);
  for (T *element : more)
    elements[used++] = element;
}

// Gives up the slots as well as the count, so the next append grows again from zero.
template <typename T> void clearUsed(ZtArray<T *> &elements, int &used) {
  elements.setSize(0);
  used = 0;
}

template <typename T>
void replaceAll(ZtArray<T *> &elements, int &used, const ZtArray<T *> &with) {
  // Each entry of the new array counts as used, null or not, and a later append goes after the
  // last one.
  elements = with;
  used = with.count();
}

/// The last used element moves into the hole at \p index; the array loses
/// its last slot.
template <typename T>
void removeUsedAt(ZtArray<T *> &elements, int &used, int index) {
  // The last test refuses a count beyond the array, which would make the read of the last used
  // slot go out of range.
  if (index < 0 || index >= used || used > elements.count())
    return;
  int last = used - 1;
  // Order is not kept: with A, B, C in 100 slots, removing index 0 leaves C, B in 99. The slot cut
  // off is a null spare, or the one just vacated if the array was full.
  elements[index] = elements[last];
  elements[last] = nullptr;
  used = last;
  elements.setSize(elements.count() - 1);
}

template <typename T>
void removeUsed(ZtArray<T *> &elements, int &used, const T *element) {
  // Compares pointers, not contents, and removes the first match only; an element that is not
  // found changes nothing.
  for (int i = 0; i < used && i < elements.count(); ++i)
    if (elements[i] == element) {
      removeUsedAt(elements, used, i);
      return;
    }
}

/// An array of the other's size holding \p copy of each of its entries.
template <typename T, typename Copy>
void copyElements(ZtArray<T *> &to, int &used, const ZtArray<T *> &from,
                  Copy copy) {
  to.setSize(from.count());
  for (int i = 0; i < from.count(); ++i)
    to[i] = from[i] ? copy(*from[i]) : nullptr;
  used = from.count();
}

template <typename T> T *copyOf(const T &element) { return new T(element); }

// Fills a new object by assignment, so the class's assignment operator decides what is carried
// over.
ZaFlexiblePolygon *copyFlexible(const ZaFlexiblePolygon &polygon) {
  auto *copy = new ZaFlexiblePolygon();
  *copy = polygon;
  return copy;
}

} // namespace

ZaBody::ZaBody() = default;

// Takes over the node part only; no elements come with it.
ZaBody::ZaBody(const ZaBodyObj &node) : ZaBodyObj(node) {}

ZaBody::ZaBody(const ZaBody &other) : ZaBodyObj(other) {
  copyElements(polygons, polygonsUsed, other.polygons, copyOf<ZaPolygon>);
  copyElements(flexiblePolygons, flexiblePolygonsUsed, other.flexiblePolygons,
               copyFlexible);
  copyElements(texturedPolygons, texturedPolygonsUsed, other.texturedPolygons,
               copyOf<ZaTexturedPolygon>);
  copyElements(tMeshes, tMeshesUsed, other.tMeshes, copyOf<ZaTMesh>);
  copyElements(texturedTMeshes, texturedTMeshesUsed, other.texturedTMeshes,
               copyOf<ZaTexturedTMesh>);
  copyElements(bones, bonesUsed, other.bones, copyOf<ZaBone>);
}

ZaBody::~ZaBody() { clearArrays(); }

// Drops the children too, not just the element arrays, so calling this on a live body also
// detaches what hangs below it.
void ZaBody::clearArrays() {
  clearChildren();
  clearPolygons();
  clearFlexiblePolygons();
  clearTexturedPolygons();
  clearTMeshes();
  clearTexturedTMeshes();
  clearBones();
}

void ZaBody::setId(int id) {
  ZaBodyObj::setId(id);
  // Elements hold the body's id themselves, so changing the node alone would leave them with the
  // old one.
  za::forEachElement(*this, za::Overloaded{
                                [id](ZaBone &b) { b.bodyId = id; },
                                [id](ZaFlexiblePolygon &f) { f.bodyId = id; },
                                [id](ZaPolygon &p) { p.setBodyId(id); },
                                [id](ZaTMesh &m) { m.setBodyId(id); },
                            });
}

bool ZaBody::hasGeometry() const {
  // Tests the used counts, not the array sizes, so spare slots do not count as geometry. Bones are
  // left out.
  return polygonsUsed || flexiblePolygonsUsed || texturedPolygonsUsed ||
         tMeshesUsed || texturedTMeshesUsed;
}

//===--- Adding -----------------------------------------------------------===//

void ZaBody::addPolygon(ZaPolygon *p) {
  appendOne(polygons, polygonsUsed, p, kPolygonStep);
}
void ZaBody::addFlexiblePolygon(ZaFlexiblePolygon *p) {
  appendOne(flexiblePolygons, flexiblePolygonsUsed, p, kFlexiblePolygonStep);
}
void ZaBody::addTexturedPolygon(ZaTexturedPolygon *p) {
  appendOne(texturedPolygons, texturedPolygonsUsed, p, kTexturedPolygonStep);
}
void ZaBody::addTMesh(ZaTMesh *m) {
  appendOne(tMeshes, tMeshesUsed, m, kTMeshStep);
}
void ZaBody::addTexturedTMesh(ZaTexturedTMesh *m) {
  appendOne(texturedTMeshes, texturedTMeshesUsed, m, kTexturedTMeshStep);
}
void ZaBody::addBone(ZaBone *b) { appendOne(bones, bonesUsed, b, kBoneStep); }

void ZaBody::addPolygons(const ZtArray<ZaPolygon *> &more) {
  appendMany(polygons, polygonsUsed, more, kPolygonStep);
}
void ZaBody::addTexturedPolygons(const ZtArray<ZaTexturedPolygon *> &more) {
  appendMany(texturedPolygons, texturedPolygonsUsed, more,
             kTexturedPolygonStep);
}
void ZaBody::addTMeshes(const ZtArray<ZaTMesh *> &more) {
  appendMany(tMeshes, tMeshesUsed, more, kTMeshStep);
}
void ZaBody::addTexturedTMeshes(const ZtArray<ZaTexturedTMesh *> &more) {
  appendMany(texturedTMeshes, texturedTMeshesUsed, more, kTexturedTMeshStep);
}

//===--- Emptying and replacing -------------------------------------------===//

void ZaBody::clearPolygons() { clearUsed(polygons, polygonsUsed); }
void ZaBody::clearFlexiblePolygons() {
  clearUsed(flexiblePolygons, flexiblePolygonsUsed);
}
void ZaBody::clearTexturedPolygons() {
  clearUsed(texturedPolygons, texturedPolygonsUsed);
}
void ZaBody::clearTMeshes() { clearUsed(tMeshes, tMeshesUsed); }
void ZaBody::clearTexturedTMeshes() {
  clearUsed(texturedTMeshes, texturedTMeshesUsed);
}
void ZaBody::clearBones() { clearUsed(bones, bonesUsed); }

void ZaBody::setPolygons(const ZtArray<ZaPolygon *> &e) {
  replaceAll(polygons, polygonsUsed, e);
}
void ZaBody::setFlexiblePolygons(const ZtArray<ZaFlexiblePolygon *> &e) {
  replaceAll(flexiblePolygons, flexiblePolygonsUsed, e);
}
void ZaBody::setTexturedPolygons(const ZtArray<ZaTexturedPolygon *> &e) {
  replaceAll(texturedPolygons, texturedPolygonsUsed, e);
}
void ZaBody::setTMeshes(const ZtArray<ZaTMesh *> &e) {
  replaceAll(tMeshes, tMeshesUsed, e);
}
void ZaBody::setTexturedTMeshes(const ZtArray<ZaTexturedTMesh *> &e) {
  replaceAll(texturedTMeshes, texturedTMeshesUsed, e);
}

//===--- Removing ---------------------------------------------------------===//

void ZaBody::removePolygonAt(int index) {
  removeUsedAt(polygons, polygonsUsed, index);
}
void ZaBody::removeTexturedPolygonAt(int index) {
  removeUsedAt(texturedPolygons, texturedPolygonsUsed, index);
}
void ZaBody::removePolygon(const ZaPolygon *p) {
  removeUsed(polygons, polygonsUsed, p);
}
void ZaBody::removeTexturedPolygon(const ZaTexturedPolygon *p) {
  removeUsed(texturedPolygons, texturedPolygonsUsed, p);
}

// Makes each array exactly as long as its count: three polygons in 100 slots become an array of
// three. The next append grows it by a full step again.
void ZaBody::trim() {
  bones.setSize(bonesUsed);
  polygons.setSize(polygonsUsed);
  texturedPolygons.setSize(texturedPolygonsUsed);
  flexiblePolygons.setSize(flexiblePolygonsUsed);
  tMeshes.setSize(tMeshesUsed);
  texturedTMeshes.setSize(texturedTMeshesUsed);
}

//===--- Vertices and flex effects ----------------------------------------===//

void ZaBody::collectVertices(ZtList<ZaVertex *> &vertices) const {
  // The list receives pointers into the elements' own vertex arrays, so they hold only until such
  // an array is resized or its element is destroyed.
  za::forEachElement<za::VertexElements>(*this, [&vertices](auto &element) {
    for (ZaVertex &v : element.vertices)
      vertices.append(&v);
  });
}

void ZaBody::collectFlexBodyIds(ZtList<int> &ids) const {
  // One list is passed through all the vertices and is not emptied first, so ids already in it
  // stay.
  za::forEachElement<za::VertexElements>(*this, [&ids](auto &element) {
    for (const ZaVertex &v : element.vertices)
      v.collectFlex2BodyIds(ids);
  });
}

void ZaBody::replaceFlexBodyId(int from, int to) {
  za::forEachElement<za::VertexElements>(*this, [from, to](auto &element) {
    element.replaceFlex2BodyIds(from, to);
  });
}

// Copies the parent id, id, name and transform; elements and children stay behind.
void ZaBody::copyNodeTo(ZaBodyObj &node) const {
  node.setParentId(parentId());
  node.setId(id());
  // A null name is handed on as a null pointer, without asking it for its text.
  node.setName(ZtStr(name().isNull() ? nullptr : name().cStr()));
  node.setTransform(transform());
}
