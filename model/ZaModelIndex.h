//===- model/ZaModelIndex.h - Name and id index of a model ------*- C++ -*-===//
//
// ZaModelIndex answers the model's lookups by name and by id without a scan:
// the lowest body id of each body name, the first material of each material
// id and of each material name (in list order), and the smallest free
// material id. It remembers the shape of the body array and the material
// list it was built from, so that the model can tell when a direct change
// has made it stale.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAMODELINDEX_H
#define LW_MODEL_ZAMODELINDEX_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"

#include <map>
#include <string>
#include <unordered_map>

class ZaBody;
class ZaMaterial;
class ZtStr;

/// The name and id index of one model's bodies and materials.
class ZaModelIndex {
public:
  /// Indexes every body of \p bodies and every material of \p materials.
  ZaModelIndex(const ZtArray<ZaBody *> &bodies,
               const ZtList<ZaMaterial *> &materials);

  /// True when the array and the list still have the shape they had when
  /// the index last saw them.
  bool matches(const ZtArray<ZaBody *> &bodies,
               const ZtList<ZaMaterial *> &materials) const;
  /// Records the current shape after the model changed both in step with
  /// the index.
  void resync(const ZtArray<ZaBody *> &bodies,
              const ZtList<ZaMaterial *> &materials);

  /// Records a body stored at its id.
  void addBody(const ZaBody &body);
  /// Records a material appended to the list.
  void addMaterial(ZaMaterial *material);

  /// The lowest id of a body named \p name, or -1.
  int bodyIdByName(const char *name) const;
  ZaMaterial *materialById(int id) const;
  ZaMaterial *materialByName(const char *name) const;
  /// The largest material id, at least 0.
  int maxMaterialId() const;
  /// The smallest id from 1 up that no material has.
  int freeMaterialId() const;

private:
  struct Shape {
    int bodySlots = 0;
    ZaBody *const *bodyData = nullptr;
    int materialCount = 0;
    const void *firstMaterialNode = nullptr;
    const void *lastMaterialNode = nullptr;
    bool operator==(const Shape &o) const;
  };
  static Shape shapeOf(const ZtArray<ZaBody *> &bodies,
                       const ZtList<ZaMaterial *> &materials);
  /// The key of a name; null counts as the empty text.
  static std::string key(const char *name);
  static std::string key(const ZtStr &name);

  Shape shape_;
  std::unordered_map<std::string, int> bodyIds_;
  std::map<int, ZaMaterial *> materialIds_;
  std::unordered_map<std::string, ZaMaterial *> materialNames_;
  /// Every material id from 1 up to below this one is taken.
  mutable int freeFrom_ = 1;
};

#endif // LW_MODEL_ZAMODELINDEX_H
