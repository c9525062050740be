//===- model/ZaModelIndex.h - Name and id index of a model ------*- C++ -*-===//
//
// ZaModelIndex answers the model's lookups by name and by id without a scan:
// the lowest body id of each body name, the first material of each material
// id and of each material name (in list order), the largest and the
// smallest free material id. Its two parts, bodies and materials, are built
// when first needed and remember the shape of the body array or material
// list they were built from; a part whose source has another shape since
// is built again, so that a direct change that grows or shrinks the array
// or the list is caught.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAMODELINDEX_H
#define LW_MODEL_ZAMODELINDEX_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"

#include <string>
#include <unordered_map>

class ZaBody;
class ZaMaterial;
class ZtStr;

/// The name and id index of one model's bodies and materials.
class ZaModelIndex {
public:
  /// Rebuilds the body part unless it is current for \p bodies.
  void refreshBodies(const ZtArray<ZaBody *> &bodies);
  /// Rebuilds the material part unless it is current for \p materials.
  void refreshMaterials(const ZtList<ZaMaterial *> &materials);

  /// Records \p body, just stored in \p bodies, when the body part was
  /// current before; otherwise marks the part for rebuilding.
  void bodyAdded(const ZaBody &body, const ZtArray<ZaBody *> &bodies,
                 bool wasCurrent);
  /// Records \p material, just appended to \p materials, likewise.
  void materialAdded(ZaMaterial *material,
                     const ZtList<ZaMaterial *> &materials, bool wasCurrent);
  bool bodiesCurrent(const ZtArray<ZaBody *> &bodies) const;
  bool materialsCurrent(const ZtList<ZaMaterial *> &materials) const;

  /// The lowest id of a body named \p name (null counts as ""), or -1.
  int bodyIdByName(const char *name) const;
  ZaMaterial *materialById(int id) const;
  ZaMaterial *materialByName(const char *name) const;
  /// The largest material id, at least 0.
  int maxMaterialId() const { return maxMaterialId_; }
  /// The smallest id from 1 up that no material has.
  int freeMaterialId() const;

private:
  struct BodyShape {
    bool valid = false;
    int slots = 0;
    ZaBody *const *data = nullptr;
    bool operator==(const BodyShape &o) const;
  };
  struct MaterialShape {
    bool valid = false;
    int count = 0;
    const void *first = nullptr;
    const void *last = nullptr;
    bool operator==(const MaterialShape &o) const;
  };
  static BodyShape shapeOf(const ZtArray<ZaBody *> &bodies);
  static MaterialShape shapeOf(const ZtList<ZaMaterial *> &materials);
  /// The key of a name; null counts as the empty text.
  static std::string key(const char *name);
  static std::string key(const ZtStr &name);

  void addBody(const ZaBody &body);
  void addMaterial(ZaMaterial *material);

  BodyShape bodyShape_;
  std::unordered_map<std::string, int> bodyIds_;

  MaterialShape materialShape_;
  std::unordered_map<int, ZaMaterial *> materialIds_;
  std::unordered_map<std::string, ZaMaterial *> materialNames_;
  int maxMaterialId_ = 0;
  /// Every material id from 1 up to below this one is taken.
  mutable int freeFrom_ = 1;
};

#endif // LW_MODEL_ZAMODELINDEX_H
