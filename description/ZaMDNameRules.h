//===- description/ZaMDNameRules.h - Description name rules -----*- C++ -*-===//
//
// The forms a name must have to be read from a description: a plain name is
// one word (no blank, tab or other control character); a body name is one
// word of ASCII letters, digits and punctuation only. The export warns about
// names that do not keep to them, since such a file will not read back.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDNAMERULES_H
#define LW_DESCRIPTION_ZAMDNAMERULES_H

#include "toolkit/text/ZtStr.h"

class ZaMDModel;

namespace zamd {

/// True when the name holds no blank, tab or other control character (a
/// null name counts as empty and passes).
bool isPlainName(const ZtStr &name);

/// True for a non-empty name of ASCII letters, digits and punctuation.
bool isBodyName(const ZtStr &name);

/// Pushes a warning for every name of the description that a reader would
/// refuse: body names that are not body names, the body name "GLOBAL",
/// body or material names written twice, and material, slider-group,
/// slider and texture names that are not plain names or (for materials)
/// are empty.
void warnAboutUnreadableNames(const ZaMDModel &description);

} // namespace zamd

#endif // LW_DESCRIPTION_ZAMDNAMERULES_H
