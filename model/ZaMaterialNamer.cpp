//===- model/ZaMaterialNamer.cpp - Free material names of a model ---------===//

#include "model/ZaMaterialNamer.h"

#include "model/ZaModel.h"

// Checks a wanted name against the model's materials and, when it is taken, counts up a suffix
// from a number kept per name between calls.
bool ZaMaterialNamer::isTaken(const ZtStr &name) const {
  return model_->findMaterial(name.cStr()) != nullptr;
}

ZtStr ZaMaterialNamer::freeName(const ZtStr &name) {
  if (!isTaken(name))
    return name;
  std::string base = name.cStr();
  // A reference into the map, so the loop's increments persist. The number returned is not stepped
  // over: asking again before that material is added gives the same name.
  long long &n = nextNumber_.emplace(base, 2).first->second;
  for (;; ++n) {
    std::string candidate = base + "_" + std::to_string(n);
    if (!model_->findMaterial(candidate.c_str()))
      return ZtStr(candidate.c_str());
  }
}
