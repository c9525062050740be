//===- description/ZaMDSliderGroupReader.cpp - SLIDER_GROUP ---------------===//
//
//   SLIDER_GROUP := { NAME: name | SLIDERS { ( name LF )* } }
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDSliderGroup.h"

#include "description/ZaMDDataText.h"
#include "description/ZaMDKeywords.h"
#include "description/ZaMDReadSupport.h"
#include "model/ZaSliderGroup.h"
#include "toolkit/text/ZtSortWithIndex.h"
#include "toolkit/text/ZtStatus.h"

#include <set>

namespace {

/// The slider names of a SLIDERS block: one per line, trimmed, empty lines
/// skipped and a name already taken dropped.
bool readSliderNames(const ZtStr &block, ZtArray<ZtStr> &names) {
  ZaMDDataText text(block);
  ZaMDDataText line(nullptr, nullptr);
  std::set<ZtStr> taken;
  while (text.nextLine(line)) {
    ZtStr name = line.rest();
    name.trimLeft();
    name.trimRight();
    if (name.length() == 0)
      continue;
    if (zamd::holdsBlankOrControl(name)) {
      // The cause is pushed first, so that the second message, naming the section, stands above
      // it.
      ztError("Slider names cannot contain spaces.");
      ztError("Invalid value for slider name in SLIDERS section.");
      return false;
    }
    // The set only detects repeats, while names keeps the order of first appearance: lines b, a, b
    // give b, a.
    if (!taken.insert(name).second)
      continue;
    const int n = names.count();
    names.resize(n + 1);
    names[n] = name;
  }
  return true;
}

} // namespace

void buildIndex(ZaSliderGroup &group, const ZtArray<ZtStr> &names) {
  const int n = names.count();
  // A copy is sorted because the caller's order has to survive in sliderNames; only the index is
  // in sorted order.
  ZtArray<ZtStr> sorted(names);
  ZtArray<int> positions;
  positions.setSize(n);
  for (int i = 0; i < n; ++i)
    positions[i] = i;
  // The positions move along with the names they belong to: c, a, b sorts to a, b, c and leaves 1,
  // 2, 0, which is the order findSlider bisects.
  sortWithIndex(sorted, positions, 0, 0, n - 1);
  group.sliderNames.setSize(0);
  group.sliderNames.resize(n);
  group.sliderIndex.setSize(n);
  for (int i = 0; i < n; ++i) {
    group.sliderNames[i] = names[i];
    group.sliderIndex[i] = positions[i];
  }
}

void read(ZaSliderGroup &group, const ZtStr &block) {
  using namespace zamd;
  zt::forEachItem(block, [&group](const ZtTaggedItem &item) {
    if (item.is(kName))
      return zamd::readName(
          item, "Invalid value for NAME in SLIDER_GROUP section.",
          "Slider group names cannot contain spaces.", group.name);
    if (item.is(kSliders)) {
      // Names are gathered in a local array, so a block that fails leaves the group's earlier
      // names and index as they were. Names and index are replaced together in buildIndex, since
      // findSlider relies on the two agreeing.
      ZtArray<ZtStr> names;
      if (!readSliderNames(item.value, names))
        return false;
      buildIndex(group, names);
      return true;
    }
    zamd::pushUnrecognizedKey(item.key, "\" in SLIDER_GROUP section.");
    return false;
  });
}
