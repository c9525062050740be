//===- description/ZaMDExportNames.h - Export names and lists ---*- C++ -*-===//
//
// Small pieces shared by the parts of the model-to-description export.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDEXPORTNAMES_H
#define LW_DESCRIPTION_ZAMDEXPORTNAMES_H

#include "model/ZaMaterial.h"
#include "model/ZaModel.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStr.h"

namespace zamd {

/// A body's name as the export writes it: every blank turned into "_".
ZtStr exportedBodyName(const ZtStr &name);

/// Calls fn on every non-null material of the model's list, in order.
template <typename Fn> void forEachMaterial(const ZaModel &model, Fn fn) {
  zt::forEachIn(model.materials, [&fn](const ZaMaterial *m) {
    if (m)
      fn(*m);
  });
}

} // namespace zamd

#endif // LW_DESCRIPTION_ZAMDEXPORTNAMES_H
