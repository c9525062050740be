//===- model/ZaElementArrays.h - Owned element arrays -----------*- C++ -*-===//
//
// The helpers with which the model creates, copies and deletes the elements
// of its owned arrays and lists: the allocation check of a new element, the
// deletion of every element of an array, and the appending of copies of
// one list's elements to another.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAELEMENTARRAYS_H
#define LW_MODEL_ZAELEMENTARRAYS_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"

class ZaBone;
class ZaFlexiblePolygon;
class ZaLight;
class ZaLightingModel;
class ZaMaterial;
class ZaMuscle;
class ZaPolygon;
class ZaTMesh;
class ZaTexturedPolygon;
class ZaTexturedTMesh;

/// True when \p pointer is not null; otherwise pushes "Memory allocation
/// error." and returns false.
bool checkAllocation(const void *pointer);

/// Deletes every non-null element of the array, then empties it.
void deleteElements(ZtArray<ZaBone *> &elements);
void deleteElements(ZtArray<ZaPolygon *> &elements);
void deleteElements(ZtArray<ZaTexturedPolygon *> &elements);
void deleteElements(ZtArray<ZaFlexiblePolygon *> &elements);
void deleteElements(ZtArray<ZaTMesh *> &elements);
void deleteElements(ZtArray<ZaTexturedTMesh *> &elements);

/// Takes the last entry off the list until it is empty, deleting each
/// non-null element.
void deleteElements(ZtList<ZaLightingModel *> &elements);
void deleteElements(ZtList<ZaLight *> &elements);
void deleteElements(ZtList<ZaMaterial *> &elements);
void deleteElements(ZtList<ZaMuscle *> &elements);

/// Appends to \p to, in order, a new copy of every entry of \p from; a null
/// entry is appended as null.
void appendCopies(ZtList<ZaLightingModel *> &to,
                  const ZtList<ZaLightingModel *> &from);
void appendCopies(ZtList<ZaLight *> &to, const ZtList<ZaLight *> &from);
void appendCopies(ZtList<ZaMaterial *> &to, const ZtList<ZaMaterial *> &from);
void appendCopies(ZtList<ZaMuscle *> &to, const ZtList<ZaMuscle *> &from);

//===--- The templates behind them ---------------------------------------===//

/// Deletes every non-null element of \p elements, then empties the array.
template <typename T> void deleteArrayElements(ZtArray<T *> &elements) {
  for (T *element : elements)
    delete element;
  elements.setSize(0);
}

/// Takes the last entry off \p elements until it is empty, deleting each
/// non-null element.
template <typename T> void deleteListElements(ZtList<T *> &elements) {
  while (elements.count() != 0) {
    T **cell = static_cast<T **>(elements.remove(elements.lastNode()));
    if (!cell)
      break;
    delete *cell;
    delete cell;
  }
}

/// Appends to \p to a copy (T's copy constructor) of every entry \p from
/// held when the call began; a null entry is appended as null.
template <typename T>
void appendListCopies(ZtList<T *> &to, const ZtList<T *> &from) {
  int n = from.count();
  ZtListIter<T *> it(from);
  for (int i = 0; i < n && !it.atEnd(); ++i) {
    T *element = *it.data();
    it.next();
    to.append(element ? new T(*element) : nullptr);
  }
}

/// Calls \p visit on every non-null element of the first \p used entries of
/// \p elements.
template <typename T, typename Visit>
void forEachElement(const ZtArray<T *> &elements, int used, Visit visit) {
  for (int i = 0; i < used && i < elements.count(); ++i)
    if (T *element = elements[i])
      visit(*element);
}

#endif // LW_MODEL_ZAELEMENTARRAYS_H
