//===- description/ZaMDVertexSetIndex.h - Vertex sets by name ---*- C++ -*-===//
//
// ZaMDVertexSetIndex finds the VERTICES record a GEOMETRY section refers to
// without scanning the list each time: the first record of a name, or, for
// a geometry without a VERTICES name, the first record without a name.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDVERTEXSETINDEX_H
#define LW_DESCRIPTION_ZAMDVERTEXSETINDEX_H

#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStr.h"
#include "toolkit/text/ZtStrHash.h"

class ZaMDVertices;

class ZaMDVertexSetIndex {
public:
  /// Indexes the records of the list, which must outlive the index and not
  /// change while it is used.
  explicit ZaMDVertexSetIndex(const ZtList<ZaMDVertices *> &sets);

  /// The first record named name; for a null name the first record whose
  /// name is null. Null when there is none.
  const ZaMDVertices *find(const ZtStr &name) const;

private:
  zt::StrTextMap<const ZaMDVertices *> named_;
  const ZaMDVertices *unnamed_ = nullptr;
};

#endif // LW_DESCRIPTION_ZAMDVERTEXSETINDEX_H
