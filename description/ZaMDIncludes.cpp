//===- description/ZaMDIncludes.cpp - Resolving INCLUDE sections ----------===//
//
// Every included file is read as a description of its own (its own INCLUDE
// sections resolved first, depth first), the including description and the
// included ones are turned into graphic models, the included models are
// merged into the including one under their offsets and suffixes, and the
// result is exported back into this description.
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDModel.h"

#include "model/ZaModel.h"
#include "toolkit/containers/ZtOwnedList.h"
#include "toolkit/text/ZtStatus.h"

#include <memory>
#include <vector>

namespace {

using SubModels = std::vector<std::unique_ptr<ZaMDSubModel>>;

/// Reads the file of every INCLUDE record into a sub-model, in order; false
/// (the sub-models read so far dropped) when one cannot be read.
bool readSubModels(const ZtList<ZaMDInclude *> &includes, SubModels &subs) {
  bool ok = true;
  zt::forEachIn(includes, [&](const ZaMDInclude *include) {
    if (!ok || !include)
      return;
    auto sub = std::make_unique<ZaMDSubModel>(include->bodyIdOffset,
                                              include->bodyNameSuffix);
    sub->model.readFile(
        include->fileName.isNull() ? "" : include->fileName.cStr(), true);
    if (ztStatus.hasError()) {
      ztError("Unable to include sub-model.");
      ok = false;
      return;
    }
    sub->model.resolveIncludes();
    if (ztStatus.hasError()) {
      ok = false;
      return;
    }
    subs.push_back(std::move(sub));
  });
  if (!ok)
    subs.clear();
  return ok;
}

/// Merges the model of every sub-model into result, in order; false after
/// the first conversion or merge that fails.
bool mergeSubModels(ZaModel &result, const SubModels &subs) {
  for (const std::unique_ptr<ZaMDSubModel> &sub : subs) {
    ZaModel included;
    sub->model.toModel(included);
    if (ztStatus.hasError())
      return false;
    const char *suffix =
        sub->bodyNameSuffix.isNull() ? "" : sub->bodyNameSuffix.cStr();
    result.merge(included, sub->bodyIdOffset, suffix);
    if (ztStatus.hasError())
      return false;
  }
  return true;
}

} // namespace

void ZaMDModel::resolveIncludes() {
  if (includes.count() == 0)
    return;
  SubModels subs;
  if (!readSubModels(includes, subs))
    return;
  zt::deleteOwned(includes);
  ZaModel result;
  toModel(result);
  if (ztStatus.hasError() || !mergeSubModels(result, subs))
    return;
  subs.clear();
  clear();
  fromModel(result, true);
}
