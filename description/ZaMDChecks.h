//===- description/ZaMDChecks.h - Checks of a read description --*- C++ -*-===//
//
// The checks that run after the last item of a description has been read:
// every GEOMETRY names a known body and a vertex set that holds every index
// its polygons and strips use, every FLEX and BLEND index lies within its
// vertex set, and every BLEND names a slider of an existing slider group.
// Each pushes its messages and answers false at the first failure. The
// conversion into a graphic model runs the index checks too, so that no
// index is ever used outside its array.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDCHECKS_H
#define LW_DESCRIPTION_ZAMDCHECKS_H

#include "toolkit/text/ZtStrHash.h"

class ZaMDModel;
class ZaMDVertexSetIndex;
class ZaMDVertices;

/// The GEOMETRY sections: known bodies (unless the bodies are external; the
/// root's own name always counts as known), then ZaMDGeometry::check.
bool checkGeometries(const ZaMDModel &description);

namespace zamd {

/// checkGeometries with the names of the description's BODY records and the
/// index of its vertex sets made already (by the reader, as it stored them).
bool checkGeometries(const ZaMDModel &description,
                     const zt::StrTextSet &bodyNames,
                     const ZaMDVertexSetIndex &sets);

/// The FLEX and BLEND indices of one vertex set.
bool checkEffectIndices(const ZaMDVertices &set);
/// checkEffectIndices for every vertex set.
bool checkAllEffectIndices(const ZaMDModel &description);

} // namespace zamd

/// Every BLEND names an existing slider group and one of its sliders.
bool checkBlendSliders(const ZaMDModel &description);

#endif // LW_DESCRIPTION_ZAMDCHECKS_H
