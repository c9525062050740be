//===- description/ZaMDSliderGroupWriter.cpp - Writing SLIDER_GROUP -------===//
//
//   SLIDER_GROUP {
//     NAME: <name>
//     SLIDERS {
//       <slider name>
//     }
//   }
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDSliderGroup.h"

#include "description/ZaMDKeywords.h"
#include "model/ZaSliderGroup.h"
#include "toolkit/streams/ZtTextOut.h"
#include "toolkit/text/ZtStatus.h"

using namespace zamd;

// The group name and all slider names are checked before any output, so a rejected value leaves
// the stream untouched rather than holding a section cut short.
void write(const ZaSliderGroup &group, std::ostream &out) {
  if (!zt::checkWritableItemValue(kName, group.name))
    return;
  for (const ZtStr &slider : group.sliderNames)
    if (!zt::checkWritableValue(kSliders, slider))
      return;
  ZtTextOut o(out);
  o.open(0, kSliderGroup);
  o.key(1, kName).text(group.name).endLine();
  o.open(1, kSliders);
  for (const ZtStr &slider : group.sliderNames)
    o.indent(2).text(slider).endLine();
  o.close(1);
  o.close(0);
  // The state is tested once, after the last close, to cover the whole section; some of it may
  // already be in the stream.
  if (o.failed())
    ztError("Unable to write file.");
}
