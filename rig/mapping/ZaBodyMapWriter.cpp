//===- rig/mapping/ZaBodyMapWriter.cpp - Writing a body-map record --------===//
//
//   <body id>
//   <DOF code of each transform in list order, one blank between>
//   <entry of DOF code 1>
//   ...
//   <entry of DOF code 6>
//
// A simple entry is the variable id; a combined one is -(n + 1) for its n
// terms, the constant and each term's id and coefficient, every number
// followed by a blank. Numbers are written in the stream's own format, so
// floats keep the stream's precision (6 significant digits on a fresh
// stream). A body map the record cannot hold so that it reads back the
// same is refused with an error.
//
//===----------------------------------------------------------------------===//

#include "rig/mapping/ZaUnlockedMapping.h"

#include "rig/transform/ZaDofCodes.h"
#include "toolkit/containers/ZtOwnedList.h"
#include "toolkit/streams/ZtStreamNumbers.h"
#include "toolkit/text/ZtStatus.h"

#include <cmath>
#include <cstdint>

namespace {

/// Whether the transform reads back as written: a known kind and axis, a
/// simple variable of 0 or more, term ids of 1 or more, finite numbers.
bool writable(const ZaUnlockedTransform &t) {
  if (t.type < 0 || t.type > 3 || t.axis < 0 || t.axis > 2)
    return false;
  const ZaSysVarComb *comb = t.sysVarComb();
  if (!comb)
    return t.simpleSysVarId() >= 0;
  if (!std::isfinite(comb->constant))
    return false;
  for (int i = 0; i < comb->termCount(); ++i)
    if (comb->sysVarIds[i] < 1 || !std::isfinite(comb->coefficients[i]))
      return false;
  return true;
}

/// The transform of each DOF code, by code; false unless the body map
/// holds exactly one transform per code, each writable.
bool transformsByCode(const ZaUnlockedBodyMap &bodyMap,
                      const ZaUnlockedTransform *byCode[7]) {
  if (bodyMap.transforms.count() != 6) {
    ztError("The body map of body %d does not hold exactly one transform "
            "for each of the six DOF codes.",
            bodyMap.bodyId);
    return false;
  }
  bool ok =
      zt::forEachWhile(bodyMap.transforms, [&](const ZaUnlockedTransform *t) {
        if (!writable(*t)) {
          ztError("The body map of body %d holds a transform that cannot be "
                  "written.",
                  bodyMap.bodyId);
          return false;
        }
        const int code = dofCode(*t);
        if (byCode[code]) {
          ztError("The body map of body %d does not hold exactly one transform "
                  "for each of the six DOF codes.",
                  bodyMap.bodyId);
          return false;
        }
        byCode[code] = t;
        return true;
      });
  return ok;
}

void writeEntry(std::ostream &out, const ZaUnlockedTransform &t) {
  const ZaSysVarComb *comb = t.sysVarComb();
  if (!comb) {
    zt::insertNumber(out, t.simpleSysVarId());
    zt::insertChar(out, '\n');
    return;
  }
  zt::insertNumber(out, int(-(std::int64_t(comb->termCount()) + 1)));
  zt::insertChar(out, ' ');
  zt::insertNumber(out, double(comb->constant));
  zt::insertChar(out, ' ');
  for (int i = 0; i < comb->termCount(); ++i) {
    zt::insertNumber(out, comb->sysVarIds[i]);
    zt::insertChar(out, ' ');
    zt::insertNumber(out, double(comb->coefficients[i]));
    zt::insertChar(out, ' ');
  }
  zt::insertChar(out, '\n');
}

} // namespace

bool ZaUnlockedMapping::writeBodyMap(std::ostream &out,
                                     const ZaUnlockedBodyMap &bodyMap) {
  if (bodyMap.bodyId < 0) {
    ztError("Invalid body id (%d).", bodyMap.bodyId);
    return false;
  }
  const ZaUnlockedTransform *byCode[7] = {};
  if (!transformsByCode(bodyMap, byCode))
    return false;
  zt::insertNumber(out, bodyMap.bodyId);
  zt::insertChar(out, '\n');
  bool first = true;
  zt::forEachIn(bodyMap.transforms, [&](const ZaUnlockedTransform *t) {
    if (!first)
      zt::insertChar(out, ' ');
    first = false;
    zt::insertNumber(out, dofCode(*t));
  });
  zt::insertChar(out, '\n');
  for (int code = 1; code <= 6; ++code)
    writeEntry(out, *byCode[code]);
  return true;
}
