//===- description/ZaMDSliderGroup.h - Slider group records -----*- C++ -*-===//
//
// A slider group is the graphic model's own type (model/ZaSliderGroup.h),
// shared with the description. These are the description's operations on
// it, free functions named as the group's members they stand for: finding a
// slider through the group's sorted index, reading and writing the
// SLIDER_GROUP section, and building the index.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDSLIDERGROUP_H
#define LW_DESCRIPTION_ZAMDSLIDERGROUP_H

#include "toolkit/containers/ZtArray.h"

#include <iosfwd>

class ZaSliderGroup;
class ZtStr;

/// The position of the name among the group's slider names, found by binary
/// search through the sorted index; -1 when it is not there. With several
/// equal names any one of their positions may be returned.
int findSlider(const ZaSliderGroup &group, const ZtStr &name);

/// Writes the SLIDER_GROUP section: the name and the SLIDERS block (written
/// even when empty), one slider name per line in stored order.
void write(const ZaSliderGroup &group, std::ostream &out);

/// Reads the SLIDER_GROUP section's block into the group; a failure leaves
/// an error pending.
void read(ZaSliderGroup &group, const ZtStr &block);

/// Makes the names the group's slider names, in the order given, and builds
/// the index: entry k is the position of the k-th name in ascending byte
/// order.
void buildIndex(ZaSliderGroup &group, const ZtArray<ZtStr> &names);

#endif // LW_DESCRIPTION_ZAMDSLIDERGROUP_H
