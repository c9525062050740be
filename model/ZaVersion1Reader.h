//===- model/ZaVersion1Reader.h - The version-1 record loop -----*- C++ -*-===//
//
// The state of one pass of ZaModel::readVersion1 over the records of a
// version-1 model file: the used count of each element array (which grows
// in steps ahead of it), the records accepted, the last tag, the bodies
// last and highest stored, and the index of the material ids read. The
// model's own code uses it; nothing else does.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAVERSION1READER_H
#define LW_MODEL_ZAVERSION1READER_H

#include "toolkit/containers/ZtArray.h"

#include <iosfwd>
#include <memory>
#include <unordered_map>

class ZaBody;
class ZaBone;
class ZaFlexiblePolygon;
class ZaMaterial;
class ZaModel;
class ZaPolygon;
class ZaTMesh;
class ZaTexturedPolygon;
class ZaTexturedTMesh;

/// One of the model's element arrays while it is read: the slots in use
/// and the step by which the array grows when they are all taken.
template <typename T> struct ZaReadArray {
  ZtDArray<T *> &array;
  int step;
  int used = 0;

  ZaReadArray(ZtDArray<T *> &a, int s) : array(a), step(s) {}
  /// Stores \p element in the next slot.
  void add(T *element) {
    int size = array.count();
    if (used == size) {
      array.setSize(size + step);
      for (int i = size; i < size + step; ++i)
        array[i] = nullptr;
    }
    array[used++] = element;
  }
  /// The element stored last, or null.
  T *last() const { return used ? array[used - 1] : nullptr; }
  /// Cuts the array to the slots in use.
  void trim() { array.setSize(used); }
};

/// The messages and growth step of one kind of body element.
struct ZaElementKind;

class ZaVersion1Reader {
public:
  ZaVersion1Reader(ZaModel &model, std::istream &is);
  /// Reads every record up to the end of the stream or the first failure.
  void run();

private:
  /// Reads the record of \p element with its reader; null, after pushing
  /// \p failure above the record's own errors, when it fails.
  template <typename T>
  std::unique_ptr<T> readNew(std::unique_ptr<T> element, const char *failure);
  /// Reads the record of \p tag; its failures are the errors it pushes.
  void readRecord(char tag);
  void readBody();
  void readMaterial();
  void readLightingModel();
  void readLight();
  void readMuscle();
  /// The body elements: the version gate, the record, then the checks that
  /// tie the element to its body and material.
  template <typename T>
  void readElement(const ZaElementKind &kind, ZaReadArray<T> &target,
                   void (ZaBody::*attach)(T *));
  bool namesBody(int id) const;
  /// True, with its body id in \p id, when a flex2 effect of \p polygon
  /// names no body; the first such effect counts.
  bool findUndefinedFlex2Body(const ZaPolygon &polygon, int *id) const;

  /// Adds the last good record, written out, to the newest message.
  void echoLastRecord();
  /// The record of the last tag as its writer writes it.
  void writeLastRecord(std::ostream &os) const;
  /// Cuts the element arrays to their used slots.
  void trimArrays();
  /// Pushes "Body %d has an invalid parent id." for each body whose parent
  /// id names no body.
  void refuseOrphans() const;
  /// Cuts the body array after the highest body, trims, refuses orphans,
  /// links the bodies and empties the model when the reading asked for it.
  void finish();

  ZaModel &model_;
  std::istream &is_;
  ZaReadArray<ZaBone> bones_;
  ZaReadArray<ZaPolygon> polygons_;
  ZaReadArray<ZaTexturedPolygon> texturedPolygons_;
  ZaReadArray<ZaFlexiblePolygon> flexiblePolygons_;
  ZaReadArray<ZaTMesh> tMeshes_;
  ZaReadArray<ZaTexturedTMesh> texturedTMeshes_;
  std::unordered_map<int, ZaMaterial *> materialIds_;
  int records_ = 0;
  char lastTag_ = 0;
  ZaBody *highestBody_ = nullptr;
  ZaBody *lastBody_ = nullptr;
  int sFlag_ = 0;
  bool emptyAtEnd_ = false;
  bool failed_ = false;
};

#endif // LW_MODEL_ZAVERSION1READER_H
