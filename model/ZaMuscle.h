//===- model/ZaMuscle.h - Muscles -------------------------------*- C++ -*-===//
//
// ZaMuscle is a named group of body ids drawn with a material. It names its
// bodies by id only; the same id may occur twice.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAMUSCLE_H
#define LW_MODEL_ZAMUSCLE_H

#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStr.h"

#include <iosfwd>

class ZaMuscle {
public:
  /// Null when built.
  ZtStr name;
  int materialId = -1;
  /// In the order read or added.
  ZtList<int> bodyIds;

  ZaMuscle() = default;
  /// The name (shared text), the material id and a copy of every body id.
  ZaMuscle(const ZaMuscle &other);
  ZaMuscle &operator=(const ZaMuscle &other);
  virtual ~ZaMuscle();

  /// Whether any body id equals \p id.
  bool containsBodyId(int id) const;
  /// Every body id equal to \p from becomes \p to.
  void replaceBodyId(int from, int to);

  /// The "m" record of the version-1 model file, after its tag.
  void read(std::istream &is);
  void write(std::ostream &os) const;
};

#endif // LW_MODEL_ZAMUSCLE_H
