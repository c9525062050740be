//===- description/ZaSliderGroupWriter.h - Writing SLIDER_GROUP sections -*- C++ -*-===//
//
// A slider group is the graphic model's own type, shared with the
// description; this is its section writer.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZASLIDERGROUPWRITER_H
#define LW_DESCRIPTION_ZASLIDERGROUPWRITER_H

#include <iosfwd>

class ZaSliderGroup;

/// Writes the SLIDER_GROUP section: the name and the SLIDERS block (written
/// even when empty), one slider name per line in stored order.
void writeSliderGroup(std::ostream &out, const ZaSliderGroup &group);

#endif // LW_DESCRIPTION_ZASLIDERGROUPWRITER_H
