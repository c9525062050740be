//===- description/ZaMDBodyIds.cpp - Ids of the BODY records --------------===//

#include "description/ZaMDBodyIds.h"

#include "description/ZaMDBody.h"
#include "model/ZaModel.h"
#include "toolkit/text/ZtStatus.h"

bool ZaMDBodyIds::assign(const ZaMDBody &body, int &id) {
  const long long value = body.id.isNull() ? counter_ : *body.id.value();
  if (value < 1 || value > ZaModel::maxBodyId) {
    ztError("Body \"%s\" has an id (%lld) outside the range 1 to %d.",
            body.name.isNull() ? "" : body.name.cStr(), value,
            ZaModel::maxBodyId);
    return false;
  }
  if (!taken_.insert(int(value)).second) {
    ztError("Multiple bodies have id %d.", int(value));
    return false;
  }
  id = int(value);
  // A given id also moves the counter, even backwards: the records 5, none, 3, none get 5, 6, 3,
  // 4, and one more without an ID would count to 5 and be refused as taken.
  counter_ = id + 1;
  return true;
}
