//===- model/ZaSliderGroup.h - Named groups of sliders ----------*- C++ -*-===//
//
// ZaSliderGroup is a named group of slider names, shared by the model and
// the model description. sliderIndex lists the positions of the names taken
// in ascending byte order, so that a name can be found by binary search; the
// description code builds it when it reads a group and copies keep it as
// it is.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZASLIDERGROUP_H
#define LW_MODEL_ZASLIDERGROUP_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStr.h"

/// A named group of sliders with the sorted index of their names.
class ZaSliderGroup {
public:
  ZtStr name;
  ZtDArray<ZtStr> sliderNames;
  ZtDArray<int> sliderIndex;
};

/// Appends to \p to, in order, a new copy of every group of \p from (name
/// sharing the text, slider names and index copied); a null entry is
/// appended as null.
void copySliderGroups(ZtList<ZaSliderGroup *> &to,
                      const ZtList<ZaSliderGroup *> &from);

/// Takes the last entry off \p groups until it is empty, deleting each
/// group.
void deleteSliderGroups(ZtList<ZaSliderGroup *> &groups);

#endif // LW_MODEL_ZASLIDERGROUP_H
