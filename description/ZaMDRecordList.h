//===- description/ZaMDRecordList.h - Writing record lists ------*- C++ -*-===//
//
// A description holds each kind of section as a ZtList<T *> of heap records
// that the holder owns (toolkit/containers/ZtOwnedList.h deletes and copies
// them). writeSections writes such a list section by section and stops at
// the first that fails, with the section's own message above the cause.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDRECORDLIST_H
#define LW_DESCRIPTION_ZAMDRECORDLIST_H

#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStatus.h"

#include <ostream>

namespace zamd {

/// Writes every record of the list in order with write(record); when an
/// error is then pending pushes failure (a fixed text) above it and answers
/// false without writing the rest. Null entries are skipped.
template <typename T, typename Write>
bool writeSections(const ZtList<T *> &list, const char *failure, Write write) {
  return zt::forEachWhile(list, [&](const T *record) {
    if (!record)
      return true;
    write(*record);
    if (!ztStatus.hasError())
      return true;
    ztError("%s", failure);
    return false;
  });
}

/// writeSections with each record's own write(out).
template <typename T>
bool writeSections(const ZtList<T *> &list, std::ostream &out,
                   const char *failure) {
  return writeSections(list, failure,
                       [&out](const T &record) { record.write(out); });
}

} // namespace zamd

#endif // LW_DESCRIPTION_ZAMDRECORDLIST_H
