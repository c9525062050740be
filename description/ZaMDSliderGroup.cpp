//===- description/ZaMDSliderGroup.cpp - Finding a slider -----------------===//

#include "description/ZaMDSliderGroup.h"

#include "model/ZaSliderGroup.h"
#include "toolkit/text/ZtStr.h"

// Each sliderIndex entry is a position in sliderNames, so the search bisects the index and
// compares the names it points to. An entry that points outside the names ends the search with -1.
int findSlider(const ZaSliderGroup &group, const ZtStr &name) {
  const ZtDArray<ZtStr> &names = group.sliderNames;
  const ZtDArray<int> &index = group.sliderIndex;
  int lo = 0;
  int hi = names.count() - 1;
  // The smaller count bounds the search, so index[mid] stays in range; an empty group gives hi =
  // -1 and skips the loop.
  if (hi >= index.count())
    hi = index.count() - 1;
  while (hi >= lo) {
    int mid = lo + (hi - lo) / 2;
    int p = index[mid];
    if (p < 0 || p >= names.count())
      return -1;
    if (names[p] == name)
      return p;
    // Null orders before every other name: a null key moves left, a null entry sends the search
    // right.
    if (name.isNull() || (!names[p].isNull() && name < names[p]))
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return -1;
}
