//===- model/ZaMaterialNamer.h - Free material names of a model -*- C++ -*-===//
//
// A material copied into a model whose name the model already carries is
// renamed to the first of "<name>_2", "<name>_3", ... that no material of
// the model carries. ZaMaterialNamer answers that question for one model
// while materials are being added to it: it remembers, per name, how far
// the numbers are known to be taken, so that many clashes of one name cost
// one search in all.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAMATERIALNAMER_H
#define LW_MODEL_ZAMATERIALNAMER_H

#include "toolkit/text/ZtStr.h"

#include <string>
#include <unordered_map>

class ZaModel;

/// Finds names that no material of one model carries. The model may gain
/// materials while the namer lives, but must not lose or rename any.
class ZaMaterialNamer {
public:
  explicit ZaMaterialNamer(const ZaModel &model) : model_(&model) {}

  /// True when a material of the model carries \p name (null counts as
  /// empty).
  bool isTaken(const ZtStr &name) const;
  /// \p name itself when it is free, else the first free "<name>_<n>" for
  /// n = 2, 3, ...
  ZtStr freeName(const ZtStr &name);

private:
  const ZaModel *model_;
  /// Per name, the number from which the search goes on.
  std::unordered_map<std::string, long long> nextNumber_;
};

#endif // LW_MODEL_ZAMATERIALNAMER_H
