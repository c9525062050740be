//===- description/ZaMDRecordList.h - Owned record lists --------*- C++ -*-===//
//
// A description holds each kind of section as a ZtList<T *> of heap records
// that the holder owns: it deletes them when it is cleared or destroyed, and
// copying a holder appends a deep copy of every record. These helpers do
// that for any record type, and walk a list of records or values in order.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDRECORDLIST_H
#define LW_DESCRIPTION_ZAMDRECORDLIST_H

#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStatus.h"

#include <ostream>

/// Calls fn on every live element of the list, in order, while fn answers
/// true; answers whether the walk reached the end.
template <typename T, typename Fn>
bool forEachWhile(const ZtList<T> &list, Fn fn) {
  for (const ZtDLListNode *node = list.head(); node; node = node->next)
    if (!node->deleted && !fn(*static_cast<const T *>(node->data)))
      return false;
  return true;
}

/// Calls fn on every live element of the list, in order.
template <typename T, typename Fn>
void forEachIn(const ZtList<T> &list, Fn fn) {
  forEachWhile(list, [&fn](const T &element) {
    fn(element);
    return true;
  });
}

/// The first non-null record of the list for which match answers true, or
/// null.
template <typename T, typename Match>
T *findRecord(const ZtList<T *> &list, Match match) {
  T *found = nullptr;
  forEachWhile(list, [&](T *record) {
    if (record && match(*record))
      found = record;
    return found == nullptr;
  });
  return found;
}

/// Deletes every record of the list, then empties it.
template <typename T> void deleteRecords(ZtList<T *> &list) {
  forEachIn(list, [](T *record) { delete record; });
  list.clear();
}

/// Appends a new deep copy of every record of from to the list to, in order;
/// a null entry stays null.
template <typename T>
void appendRecordCopies(ZtList<T *> &to, const ZtList<T *> &from) {
  forEachIn(from, [&to](const T *record) {
    to.append(record ? new T(*record) : nullptr);
  });
}

/// Replaces the values of the list to by copies of those of from.
template <typename T> void assignValues(ZtList<T> &to, const ZtList<T> &from) {
  if (&to == &from)
    return;
  to.clear();
  to.appendAll(from);
}

/// Writes every record of the list in order with write(record); when an
/// error is then pending pushes failure (a fixed text) above it and answers
/// false without writing the rest. Null entries are skipped.
template <typename T, typename Write>
bool writeSections(const ZtList<T *> &list, const char *failure, Write write) {
  return forEachWhile(list, [&](const T *record) {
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

#endif // LW_DESCRIPTION_ZAMDRECORDLIST_H
