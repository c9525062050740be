//===- description/ZaMDChecks.cpp - Checks of a read description ----------===//

#include "description/ZaMDChecks.h"

#include "description/ZaMDModel.h"
#include "description/ZaMDSliderGroup.h"
#include "description/ZaMDVertexSetIndex.h"
#include "model/ZaSliderGroup.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStrHash.h"

#include <map>
#include <set>

namespace {

/// The name of the root body, which holds no BODY record of its own but may
/// carry geometry.
const char kRootBodyName[] = "ReferenceSystemZero";

// Messages pass names through this, so that a null pointer never reaches a %s or a string join.
const char *textOf(const ZtStr &s) { return s.isNull() ? "" : s.cStr(); }

/// The first index of the lists outside 1 to n, reported as a reference of
/// a kind of list ("POLYGON", ...) to a missing thing ("vertex", ...).
template <typename Corner, typename Index>
bool checkLists(const ZtList<ZtDArray<Corner>> &lists, int n, Index index,
                const char *kind, const char *thing) {
  bool ok = true;
  zt::forEachIn(lists, [&](const ZtDArray<Corner> &list) {
    for (const Corner &corner : list) {
      const int i = index(corner);
      // Indices count from 1: with n = 8, the values 1 and 8 pass while 0 and 9 are refused. The
      // lambda cannot end the walk over the lists, so ok is tested first to keep later bad indices
      // from adding further messages.
      if (ok && (i < 1 || i > n)) {
        ztError("A %s references a %s (%d) that does not exist.", kind, thing,
                i);
        ok = false;
      }
    }
  });
  return ok;
}

// These three are the Index argument of checkLists. They let one template walk plain index lists
// as well as textured corners, whose two indices are checked against different counts.
int plainIndex(int i) { return i; }
int cornerVertex(const ZaMDTVertexIndex &c) { return c.vertex; }
int cornerTexCoord(const ZaMDTVertexIndex &c) { return c.texCoord; }

const char kVertex[] = "vertex";
const char kTexCoord[] = "texture coordinate";

} // namespace

// The && chain stops at the first list kind that fails, so one call pushes at most one message.
// Textured lists are walked twice, once for each index of a corner: with 4 vertices and 6 texture
// coordinates, a corner of vertex 4 and texture coordinate 6 passes, while vertex 5 fails in the
// first walk, before its texture coordinate is looked at.
bool ZaMDMaterialGroup::checkIndices(int vertexCount, int texCoordCount) const {
  return checkLists(polygons, vertexCount, plainIndex, "POLYGON", kVertex) &&
         checkLists(texturedPolygons, vertexCount, cornerVertex,
                    "TEXTURED_POLYGON", kVertex) &&
         checkLists(texturedPolygons, texCoordCount, cornerTexCoord,
                    "TEXTURED_POLYGON", kTexCoord) &&
         checkLists(triangleStrips, vertexCount, plainIndex, "TRIANGLE_STRIP",
                    kVertex) &&
         checkLists(texturedTriangleStrips, vertexCount, cornerVertex,
                    "TEXTURED_TRIANGLE_STRIP", kVertex) &&
         checkLists(texturedTriangleStrips, texCoordCount, cornerTexCoord,
                    "TEXTURED_TRIANGLE_STRIP", kTexCoord);
}

bool ZaMDGeometry::check(const ZaMDVertexSetIndex &sets) const {
  // Without material groups there is no index to check, so the geometry passes even if the vertex
  // set it names does not exist.
  if (materialGroups.count() == 0)
    return true;
  const ZaMDVertices *set = sets.find(verticesName);
  bool ok = true;
  zt::forEachIn(materialGroups, [&](const ZaMDMaterialGroup *group) {
    if (!ok || !group)
      return;
    // A missing set has three outcomes. A name that finds nothing is an error, no name is an error
    // only if the group holds polygons, and a group without polygons and without a set name
    // passes. The return that follows also keeps set from being dereferenced below when it is
    // null.
    if (!set) {
      if (!verticesName.isNull()) {
        ztError("GEOMETRY for body \"%s\" specifies a VERTICES set (%s) that "
                "does not exist.",
                textOf(body), verticesName.cStr());
        ok = false;
      } else if (group->hasPolygons()) {
        ztError("GEOMETRY for body \"%s\" holds polygons but specifies no "
                "VERTICES set.",
                textOf(body));
        ok = false;
      }
      return;
    }
    // checkIndices knows neither the body nor the set, so it reports the bad index and this adds
    // which geometry it belongs to.
    if (!group->checkIndices(set->coordinates.count(), textureCoords.count())) {
      ztError("Invlalid vertex in GEOMETRY for body %s.", textOf(body));
      ok = false;
    }
  });
  return ok;
}

// Collects what the overload in zamd expects and hands over to it. Null body names are left out,
// so a BODY record without a name can never satisfy a geometry. The vertex set index is a
// temporary that lives until the call returns.
bool checkGeometries(const ZaMDModel &description) {
  zt::StrTextSet bodyNames;
  zt::forEachIn(description.bodies, [&](const ZaMDBody *b) {
    if (b && !b->name.isNull())
      bodyNames.insert(b->name);
  });
  return zamd::checkGeometries(description, bodyNames,
                               ZaMDVertexSetIndex(description.vertexSets));
}

bool zamd::checkGeometries(const ZaMDModel &description,
                           const zt::StrTextSet &bodyNames,
                           const ZaMDVertexSetIndex &sets) {
  bool ok = true;
  zt::forEachIn(description.geometries, [&](const ZaMDGeometry *g) {
    if (!ok || !g)
      return;
    // The name test is skipped altogether when the bodies are external. Otherwise the root's name
    // passes without a record, and a null name fails before it is looked up.
    if (!description.bodiesExternal && g->body != kRootBodyName &&
        (g->body.isNull() || bodyNames.count(g->body) == 0)) {
      ztError("A GEOMETRY section specifies an undefined body name (%s).",
              textOf(g->body));
      ok = false;
      return;
    }
    // Reached only while ok is still true, so the assignment cannot cover up an earlier failure.
    ok = g->check(sets);
  });
  return ok;
}

namespace zamd {

// Pushes the kind of effect and the index first, then the name of the set, and only for the first
// bad index. With 10 coordinates, a weight on vertex 11 gives a FLEX message followed by the one
// for the set.
bool checkEffectIndices(const ZaMDVertices &set) {
  const int n = set.coordinates.count();
  bool ok = true;
  auto test = [&](int vertex, const char *kind) {
    if (ok && (vertex < 1 || vertex > n)) {
      ztError("A %s effect references a vertex (%d) that does not exist.", kind,
              vertex);
      ok = false;
    }
  };
  zt::forEachIn(set.effects, [&](const ZaMDVEffects *effects) {
    if (!effects)
      return;
    zt::forEachIn(effects->flex, [&](const ZaMDFlexVEffects *flex) {
      if (flex)
        for (const ZaMDFlexVEffects::Weight &w : flex->weights)
          test(w.vertex, "FLEX");
    });
    zt::forEachIn(effects->blend, [&](const ZaMDBlendVEffects *blend) {
      if (blend)
        for (const ZaMDBlendVEffects::Vector &v : blend->vectors)
          test(v.vertex, "BLEND");
    });
  });
  if (!ok) {
    if (set.name.isNull())
      ztError("Invalid vertex in EFFECTS of a VERTICES set without NAME.");
    else
      ztError("Invalid vertex in EFFECTS of VERTICES set %s.", set.name.cStr());
  }
  return ok;
}

bool checkAllEffectIndices(const ZaMDModel &description) {
  bool ok = true;
  // Once a set has failed, the remaining sets are passed over, so only one set is ever reported.
  zt::forEachIn(description.vertexSets, [&ok](const ZaMDVertices *set) {
    if (ok && set)
      ok = checkEffectIndices(*set);
  });
  return ok;
}

} // namespace zamd

bool checkBlendSliders(const ZaMDModel &description) {
  // The map holds pointers into the description and owns nothing. It is built once, so that each
  // blend costs a look-up instead of a walk over all slider groups.
  std::map<ZtStr, const ZaSliderGroup *> groups;
  zt::forEachIn(description.sliderGroups, [&](const ZaSliderGroup *g) {
    if (g && !g->name.isNull())
      groups.emplace(g->name, g); // keeps the first of a name
  });
  bool ok = true;
  auto test = [&](const ZaMDBlendVEffects &blend) {
    // A blend without a group name goes straight to the failure branch, without a look-up.
    const auto found = blend.sliderGroup.isNull()
                           ? groups.end()
                           : groups.find(blend.sliderGroup);
    if (found == groups.end()) {
      ztError(ZtStr("Invalid slider group '") + textOf(blend.sliderGroup) +
              "' used in the blend effects.");
      // A negative result from findSlider means that the group has no slider of that name. The
      // group must have been found first, since found is dereferenced here.
      ok = false;
    } else if (findSlider(*found->second, blend.slider) < 0) {
      ztError(ZtStr("Invalid slider name '") + textOf(blend.slider) +
              "' used in the blend effects.");
      ok = false;
    }
  };
  zt::forEachIn(description.vertexSets, [&](const ZaMDVertices *set) {
    if (!set)
      return;
    zt::forEachIn(set->effects, [&](const ZaMDVEffects *effects) {
      if (effects)
        zt::forEachIn(effects->blend, [&](const ZaMDBlendVEffects *blend) {
          if (ok && blend)
            test(*blend);
        });
    });
  });
  return ok;
}
