//===- description/ZaMDVertexSetIndex.cpp - Vertex sets by name -----------===//

#include "description/ZaMDVertexSetIndex.h"

#include "description/ZaMDVertices.h"
#include "toolkit/containers/ZtList.h"

// Splits the records in one pass into a map of named ones and a single pointer for nameless ones,
// because find must answer a null name without using it as a map key.
ZaMDVertexSetIndex::ZaMDVertexSetIndex(const ZtList<ZaMDVertices *> &sets) {
  zt::forEachIn(sets, [this](const ZaMDVertices *set) {
    if (!set)
      return;
    if (set->name.isNull()) {
      if (!unnamed_)
        unnamed_ = set;
      return;
    }
    named_.emplace(set->name, set); // keeps the first of a name
  });
}

const ZaMDVertices *ZaMDVertexSetIndex::find(const ZtStr &name) const {
  if (name.isNull())
    return unnamed_;
  const auto found = named_.find(name);
  return found == named_.end() ? nullptr : found->second;
}
