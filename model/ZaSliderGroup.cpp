//===- model/ZaSliderGroup.cpp - Named groups of sliders ------------------===//

#include "model/ZaSliderGroup.h"

#include "toolkit/containers/ZtOwnedList.h"

// Hands copying and deleting of slider group lists to the shared owned-list helpers; the copies
// need their own deleteSliderGroups call.
void copySliderGroups(ZtList<ZaSliderGroup *> &to,
                      const ZtList<ZaSliderGroup *> &from) {
  zt::appendOwnedCopies(to, from);
}

void deleteSliderGroups(ZtList<ZaSliderGroup *> &groups) {
  zt::deleteOwned(groups);
}
