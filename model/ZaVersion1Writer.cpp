//===- model/ZaVersion1Writer.cpp - Writing a version-1 model file --------===//
//
//   Kel Graphic Model File
//   v1.30
//   bodies          (the tree below the root, then bodies it does not reach)
//   materials, lighting models, lights, bones, triangle meshes, textured
//   triangle meshes, polygons, textured polygons, flexible polygons, muscles
//
// Writing stops at the first record that fails, with that record's message
// above the writer's own. The stream is one buffered stream: it is tested
// after every record, flushed once at the end and tested again.
//
//===----------------------------------------------------------------------===//

#include "model/ZaModel.h"

#include "model/ZaBone.h"
#include "model/ZaElementKinds.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaLight.h"
#include "model/ZaLightingModel.h"
#include "model/ZaMaterial.h"
#include "model/ZaModelFile.h"
#include "model/ZaMuscle.h"
#include "model/ZaPolygon.h"
#include "model/ZaRecordFields.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "toolkit/streams/ZtCompOFStream.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <ostream>
#include <vector>

namespace {

constexpr float writtenVersion = 1.3f;

/// True when writing goes on: nothing failed since \p mark and the stream
/// is good. Otherwise pushes \p message.
bool recordWritten(std::ostream &os, const ZtStatusMark &mark,
                   const char *message) {
  if (os && !mark.errorSince())
    return true;
  ztError("%s", message);
  return false;
}

/// Writes every element of \p list; false after the first that fails.
/// \p last becomes \p message once an element is written.
template <typename T>
bool writeList(std::ostream &os, const ZtList<T *> &list, const char *message,
               const char *&last) {
  for (ZtListIter<T *> it(list); !it.atEnd(); it.next())
    if (const T *element = *it.data()) {
      ZtStatusMark mark;
      element->write(os);
      last = message;
      if (!recordWritten(os, mark, message))
        return false;
    }
  return true;
}

/// Writes every element of \p array, warning once about the first whose
/// body id names no body of \p model; as writeList otherwise.
template <typename T>
bool writeArray(std::ostream &os, const ZaModel &model,
                const ZtArray<T *> &array, const ZaElementKind &kind,
                const char *&last) {
  bool warned = false;
  for (const T *element : array) {
    if (!element)
      continue;
    if (!warned && !model.bodyById(element->bodyId)) {
      ztWarning(kind.undefinedBody(element->bodyId));
      warned = true;
    }
    ZtStatusMark mark;
    element->write(os);
    last = kind.writeFailure;
    if (!recordWritten(os, mark, kind.writeFailure))
      return false;
  }
  return true;
}

/// The title and version lines.
bool writeHeader(std::ostream &os) {
  ZaRecordOut out(os);
  out << za::modelFileTitle << '\n';
  if (!out.written("Unable to write header id."))
    return false;
  out << 'v';
  os.setf(std::ios_base::fixed, std::ios_base::floatfield);
  os.setf(std::ios_base::left, std::ios_base::adjustfield);
  std::streamsize precision = os.precision(2);
  out << writtenVersion;
  os.precision(precision);
  out << '\n';
  return out.written("Unable to write header version.");
}

} // namespace

//===--- Bodies -----------------------------------------------------------===//

namespace {

/// Writes \p start and the bodies below it, depth-first with each body's
/// children in their order; bodies marked in \p written (or outside it)
/// and the root are passed over, every body written is marked. False after
/// the first body that fails.
bool writeSubtree(std::ostream &os, const ZaBody *start,
                  std::vector<char> &written) {
  std::vector<const ZaBody *> stack(1, start);
  while (!stack.empty()) {
    const ZaBody *body = stack.back();
    stack.pop_back();
    int id = body->id();
    if (id <= 0 || id >= int(written.size()) || written[id])
      continue;
    written[id] = 1;
    ZtStatusMark mark;
    body->write(os);
    if (!recordWritten(os, mark, "Unable to write body."))
      return false;
    for (int i = body->childCount() - 1; i >= 0; --i)
      if (const ZaBody *child = body->child(i))
        stack.push_back(child);
  }
  return true;
}

} // namespace

void ZaModel::writeBodyTree(std::ostream &os, const ZaBody *body) const {
  std::vector<char> written(bodies.count(), 0);
  if (body)
    writeSubtree(os, body, written);
}

void ZaModel::writeBodies(std::ostream &os) const {
  std::vector<char> written(bodies.count(), 0);
  if (const ZaBody *root = bodyById(0))
    for (int i = 0; i < root->childCount(); ++i)
      if (const ZaBody *child = root->child(i))
        if (!writeSubtree(os, child, written))
          return;
  // Bodies whose parent chain does not reach the root follow by id, so that
  // every element written names a body of the file.
  for (int id = 1; id < bodies.count(); ++id)
    if (bodies[id] && !written[id]) {
      written[id] = 1;
      ZtStatusMark mark;
      bodies[id]->write(os);
      if (!recordWritten(os, mark, "Unable to write body."))
        return;
    }
}

//===--- The file ---------------------------------------------------------===//

void ZaModel::writeVersion1(std::ostream &os) const {
  if (!writeHeader(os))
    return;
  ZtStatusMark mark;
  writeBodies(os);
  if (mark.errorSince())
    return;
  // The message of the last record written also reports a failure of the
  // final flush, which is where buffered data meets the file.
  const char *last =
      bodyCount() ? "Unable to write body." : "Unable to write header version.";
  bool written =
      writeList(os, materials, "Unable to write material.", last) &&
      writeList(os, lightingModels, "Unable to write lighting model.", last) &&
      writeList(os, lights, "Unable to write light.", last) &&
      writeArray(os, *this, bones, zaBoneKind, last) &&
      writeArray(os, *this, tMeshes, zaTMeshKind, last) &&
      writeArray(os, *this, texturedTMeshes, zaTexturedTMeshKind, last) &&
      writeArray(os, *this, polygons, zaPolygonKind, last) &&
      writeArray(os, *this, texturedPolygons, zaTexturedPolygonKind, last) &&
      writeArray(os, *this, flexiblePolygons, zaFlexiblePolygonKind, last) &&
      writeList(os, muscles, "Unable to write muscle.", last);
  if (written && !os.flush())
    ztError("%s", last);
}

void ZaModel::writeVersion1File(const char *path) const {
  if (!path) {
    ztError("Unable to open '%s'.", "");
    return;
  }
  ZtCompOFStream os;
  os.open(ZtStr(path));
  if (!os || ztStatus.hasError()) {
    ztError("Unable to open '%s'.", path);
    return;
  }
  ZtStatusMark mark;
  writeVersion1(os);
  os.close();
  if (!os || mark.errorSince())
    ztError("Unable to write '%s'.", path);
}
