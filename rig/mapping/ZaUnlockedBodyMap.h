//===- rig/mapping/ZaUnlockedBodyMap.h - How one body moves -----*- C++ -*-===//
//
// A body map says how one body of a model moves: an ordered list of
// transforms (applied in list order to an identity system, the first one
// nearest to the parent body) and named attributes whose values travel
// with the motion, in a system variable or in the frame tag "body%d.%s".
// A mapping owns one body map per mapped body; the mapping file stores each
// as a body-map record (ZaBodyMapReader.cpp, ZaBodyMapWriter.cpp).
//
// Every body map read from a file or built by setSixDofs holds exactly six
// transforms, one per DOF code; the order normalisation, the rotation order
// and the writer rely on that. A transform is mapped when it is combined,
// or simple with a variable other than 0.
//
// The list is short: every query costs one pass over the transforms, with
// no allocation unless it fills an output.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_MAPPING_ZAUNLOCKEDBODYMAP_H
#define LW_RIG_MAPPING_ZAUNLOCKEDBODYMAP_H

#include "rig/transform/ZaUnlockedTransform.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStr.h"

#include <functional>
#include <iosfwd>

class ZaFrame;

/// A named value of a body: driven by sysVarId when that is at least 1 and
/// lies within the frame, otherwise kept in the frame's tag "body<id>.<name>".
/// valueType 1 to 4 are numeric (3 an integer, 4 a boolean).
struct ZaBodyMapAttribute {
  ZtStr name;
  int sysVarId = 0;
  int valueType = 0;

  /// The value from the variable or from a tag holding a whole number;
  /// false, out unset, when there is none.
  bool getValue(double *out, int bodyId, const ZaFrame &frame) const;
  /// Stores the value in the variable (types 3 and 4 rounded, 4 clamped to
  /// 0..1) or, with 16 significant digits, in the tag.
  void setValue(ZaFrame &frame, int bodyId, double value) const;
};

/// The frame tag name of an attribute: "body<bodyId>.<name>".
ZtStr attributeKey(const ZaBodyMapAttribute &attribute, int bodyId);

using ZaTransformList = ZtList<ZaUnlockedTransform *>;

class ZaUnlockedBodyMap {
public:
  /// The body map made for reading: body id -1, no transforms.
  ZaUnlockedBodyMap() = default;
  /// setSixDofs(order, idsByCode).
  ZaUnlockedBodyMap(int bodyId, const ZtList<int> &order,
                    const ZtList<int> &idsByCode);
  /// A deep copy: clones of the transforms, the body id, the attributes.
  ZaUnlockedBodyMap(const ZaUnlockedBodyMap &other);
  ZaUnlockedBodyMap &operator=(const ZaUnlockedBodyMap &other);
  ~ZaUnlockedBodyMap();

  //===--- Transforms -----------------------------------------------------===//

  /// Deletes the transforms, last first, and empties the list.
  void clearTransforms();
  /// clearTransforms, then a simple transform for each code of order, in
  /// order, driven by entry code - 1 of idsByCode.
  void setSixDofs(const ZtList<int> &order, const ZtList<int> &idsByCode);
  /// Appends a clone of each transform of the list.
  void copyTransforms(const ZaTransformList &other);

  // Positions are 0-based; an insertion past the end appends.
  void appendSimpleTransform(int code, int sysVarId);
  void appendCombTransform(int code, const ZtArray<int> &ids,
                           const ZtArray<float> &coefficients, float constant);
  void appendTransform(const ZaUnlockedTransform &transform);
  void insertSimpleTransform(int position, int code, int sysVarId);
  void insertCombTransform(int position, int code, const ZtArray<int> &ids,
                           const ZtArray<float> &coefficients, float constant);
  /// A clone takes the place of the transform at the position, which is
  /// deleted; nothing happens past the end.
  void replaceTransform(int position, const ZaUnlockedTransform &transform);

  /// Keeps the mapped transforms in their order and puts every unmapped
  /// DOF in its chain place: tx first, ty after tx, tz after ty, rz after
  /// tz, ry after rz, rx after ry. A transform without a place goes last.
  void normaliseOrder();

  //===--- Queries --------------------------------------------------------===//

  /// The first transform of that DOF (kind and axis); null for none or an
  /// invalid code.
  ZaUnlockedTransform *findByDofCode(int code) const;
  ZaUnlockedTransform *findBySlotIndex(int slotIndex) const;
  /// The first transform with exactly that type and axis.
  ZaUnlockedTransform *find(int type, int axis) const;
  ZaUnlockedTransform *simpleRx() const { return find(2, 0); }
  ZaUnlockedTransform *simpleRy() const { return find(2, 1); }
  ZaUnlockedTransform *simpleRz() const { return find(2, 2); }
  ZaUnlockedTransform *simpleTx() const { return find(0, 0); }
  ZaUnlockedTransform *simpleTy() const { return find(0, 1); }
  ZaUnlockedTransform *simpleTz() const { return find(0, 2); }
  /// The variable of that simple transform; 0 when there is none.
  int simpleRxSysVar() const { return simpleSysVar(2, 0); }
  int simpleRySysVar() const { return simpleSysVar(2, 1); }
  int simpleRzSysVar() const { return simpleSysVar(2, 2); }
  int simpleTxSysVar() const { return simpleSysVar(0, 0); }
  int simpleTySysVar() const { return simpleSysVar(0, 1); }
  int simpleTzSysVar() const { return simpleSysVar(0, 2); }

  bool hasMappedTranslation() const;
  bool hasMappedRotation() const;
  bool hasMappedTranslationX() const { return hasMappedDof(false, 0); }
  bool hasMappedTranslationY() const { return hasMappedDof(false, 1); }
  bool hasMappedTranslationZ() const { return hasMappedDof(false, 2); }
  bool hasMappedRotationX() const { return hasMappedDof(true, 0); }
  bool hasMappedRotationY() const { return hasMappedDof(true, 1); }
  bool hasMappedRotationZ() const { return hasMappedDof(true, 2); }

  /// The DOF code of the transform at the position (axis + 1, plus 3 for
  /// rotations); -1 past the end.
  int dofCodeAt(int position) const;
  /// out := dofCodeAt of the positions 0 to 5.
  void dofCodes(ZtList<int> &out) const;
  /// The axis codes (1 X, 2 Y, 3 Z) of the rotations among the positions 0
  /// to 5, in list order, at most three; returns how many it wrote.
  int rotationCodesInOrder(int out[3]) const;
  /// The axis codes of all rotations in list order, at most three: the
  /// body's rotation order. Returns how many it wrote.
  int rotationOrder(int out[3]) const;
  /// out := the codes of rotationOrder about whose axis a rotation is
  /// mapped.
  void mappedRotationAxes(ZtArray<int> &out) const;
  /// Appends transformSysVarIds of every transform.
  void sysVarIds(ZtArray<int> &out) const;
  /// Appends the first variable of each translation (rotation) that has
  /// one.
  void translationSysVarIds(ZtArray<int> &out) const;
  void rotationSysVarIds(ZtArray<int> &out) const;
  bool usesSysVar(int id) const;
  /// Appends the transforms that use the variable; out owns nothing.
  void transformsUsing(ZaTransformList &out, int id) const;
  bool hasNumericAttribute() const;
  /// The first attribute of that name in any case, its position in *index;
  /// null and -1 when none.
  ZaBodyMapAttribute *findAttribute(const ZtStr &name, int *index = nullptr);
  const ZaBodyMapAttribute *findAttribute(const ZtStr &name,
                                          int *index = nullptr) const;

  /// A simple variable k with 0 < k <= table.count() and every term id k
  /// within the table become table[k - 1]; attributes stay.
  void renumberSysVars(const ZtArray<int> &table);

  //===--- Comparison, text -----------------------------------------------===//

  /// Transforms pairwise equal in order, attributes pairwise equal (exact
  /// names); body ids are not compared.
  bool sameContents(const ZaUnlockedBodyMap &other) const;
  bool operator==(const ZaUnlockedBodyMap &other) const {
    return bodyId == other.bodyId && sameContents(other);
  }
  bool operator!=(const ZaUnlockedBodyMap &other) const {
    return !(*this == other);
  }
  /// The body id, two blanks, then each transform's print, with a line end
  /// between two transforms.
  void print(std::ostream &out) const;

  /// Reads one body-map record into a body map made for reading; false
  /// after pushing its one error (ZaBodyMapReader.cpp).
  bool read(std::istream &in);

  ZaTransformList transforms;
  int bodyId = -1;
  ZtDArray<ZaBodyMapAttribute> attributes;

private:
  int simpleSysVar(int type, int axis) const;
  bool hasMappedDof(bool rotation, int axis) const;
  void insertTransform(int position, ZaUnlockedTransform *transform);
};

std::ostream &operator<<(std::ostream &out, const ZaUnlockedBodyMap &bodyMap);

/// A new body map read from one record, or null after the reader's error.
ZaUnlockedBodyMap *readBodyMap(std::istream &in);

//===--- Factories --------------------------------------------------------===//

/// A new ZaTranslation (codes 1 to 3) or ZaRotation (4 to 6) on axis
/// (code - 1) mod 3; null for any other code.
ZaUnlockedTransform *makeSimpleTransform(int code, int sysVarId);
/// A new ZaCombTranslation or ZaCombRotation likewise.
ZaUnlockedTransform *makeCombTransform(int code, const ZtArray<int> &ids,
                                       const ZtArray<float> &coefficients,
                                       float constant);
/// A new copy of the transform's own class; null for types outside 0..3.
ZaUnlockedTransform *cloneTransform(const ZaUnlockedTransform &transform);

namespace zarig {

/// Combined, or simple with a variable other than 0.
bool isMapped(const ZaUnlockedTransform &transform);
/// Every variable k >= 1 of the body map's transforms becomes renumber(k).
void renumberTransformSysVars(ZaUnlockedBodyMap &bodyMap,
                              const std::function<int(int)> &renumber);
/// The highest variable used by the body map's transforms; 0 for none.
int highestTransformSysVar(const ZaUnlockedBodyMap &bodyMap);
/// The highest variable used by its transforms and attributes; 0 for none.
int highestSysVar(const ZaUnlockedBodyMap &bodyMap);

} // namespace zarig

#endif // LW_RIG_MAPPING_ZAUNLOCKEDBODYMAP_H
