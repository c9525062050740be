//===- rig/mapping/ZaMappingMerge.cpp - Merging two mappings --------------===//
//
// The output becomes a copy of a without its include entries, plus a deep
// copy of each of b's body maps with its body id raised by the body-id
// offset and its variables by the variable offset. Only b's body maps are
// taken over; their attributes keep their variables. Every shifted id is
// computed in 64 bits and must stay within the int range.
//
// The count of variables is recounted after every added body map as a
// running maximum: the first addition recounts the whole output, every
// later one raises the count by the new body map's variables, which gives
// the same count in time linear in the body maps.
//
//===----------------------------------------------------------------------===//

#include "rig/mapping/ZaUnlockedMapping.h"

#include "toolkit/containers/ZtOwnedList.h"
#include "toolkit/text/ZtStatus.h"

#include <algorithm>
#include <climits>
#include <cstdint>

void ZaUnlockedMapping::merge(const ZaUnlockedMapping &a,
                              const ZaUnlockedMapping &b, int bodyOffset,
                              int sysVarOffset) {
  if (this == &a || this == &b) {
    ZaUnlockedMapping output;
    output.merge(a, b, bodyOffset, sysVarOffset);
    *this = output;
    return;
  }
  *this = a;
  clearIncludes();
  const std::int64_t offset = sysVarOffset < 0 ? a.numSysVars : sysVarOffset;
  // b's variables 1 .. shifted become offset + 1 .. offset + shifted.
  int shifted = b.numSysVars;
  zt::forEachIn(b.bodyMaps, [&](const ZaUnlockedBodyMap *m) {
    shifted = std::max(shifted, zarig::highestTransformSysVar(*m));
  });
  if (shifted >= 1 && offset < a.numSysVars) {
    ztError("The resulting mapping would have overlapping system variable "
            "ids.");
    return;
  }
  if (shifted >= 1 && offset + shifted > INT_MAX) {
    ztError("The resulting system variable id %lld would be invalid.",
            static_cast<long long>(offset + shifted));
    return;
  }
  auto renumber = [&](int k) { return k <= shifted ? int(offset + k) : k; };
  bool recounted = false;
  const bool merged =
      zt::forEachWhile(b.bodyMaps, [&](const ZaUnlockedBodyMap *bodyMap) {
        const std::int64_t id = std::int64_t(bodyOffset) + bodyMap->bodyId;
        if (id < 1 || id > INT_MAX) {
          ztError("The resulting body id %lld would be invalid.",
                  static_cast<long long>(id));
          return false;
        }
        if (a.byBodyId(int(id))) {
          ztError(
              "The resulting mapping would contain two mappings for body id "
              "%d.",
              int(id));
          return false;
        }
        auto *copy = new ZaUnlockedBodyMap(*bodyMap);
        copy->bodyId = int(id);
        zarig::renumberTransformSysVars(*copy, renumber);
        addBodyMap(copy);
        if (recounted) {
          numSysVars = std::max(numSysVars, zarig::highestSysVar(*copy));
        } else {
          recountSysVars();
          recounted = true;
        }
        return true;
      });
  if (merged)
    recountSysVars();
}
