//===- model/ZaSliderGroup.cpp - Named groups of sliders ------------------===//

#include "model/ZaSliderGroup.h"

#include "model/ZaElementArrays.h"

void copySliderGroups(ZtList<ZaSliderGroup *> &to,
                      const ZtList<ZaSliderGroup *> &from) {
  appendListCopies(to, from);
}

void deleteSliderGroups(ZtList<ZaSliderGroup *> &groups) {
  deleteListElements(groups);
}
