//===- model/ZaMaterialMatcher.h - Finding equal materials ------*- C++ -*-===//
//
// ZaMaterialMatcher answers, for the materials of one list, which is the
// first one equal to a given material by flag, attributes and textures
// (ids and names take no part), as a scan with findEqualMaterial would,
// without comparing against every material: materials are bucketed by a
// hash of the values the comparison looks at.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAMATERIALMATCHER_H
#define LW_MODEL_ZAMATERIALMATCHER_H

#include "toolkit/containers/ZtList.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

class ZaMaterial;

/// The equal-material index of one material list.
class ZaMaterialMatcher {
public:
  /// Indexes every non-null material of \p materials, in list order.
  explicit ZaMaterialMatcher(const ZtList<ZaMaterial *> &materials);

  /// The first indexed material equal to \p probe, textures compared too;
  /// null when there is none.
  const ZaMaterial *findEqual(const ZaMaterial &probe) const;
  /// Indexes \p material behind those indexed before.
  void add(const ZaMaterial *material);

private:
  static std::size_t hashOf(const ZaMaterial &material);

  std::unordered_map<std::size_t, std::vector<const ZaMaterial *>> buckets_;
};

#endif // LW_MODEL_ZAMATERIALMATCHER_H
