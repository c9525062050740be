//===- model/ZaElementArrays.h - Owned element arrays -----------*- C++ -*-===//
//
// The helpers with which the model creates, copies and deletes the elements
// of its owned arrays and lists: the allocation check of a new element, the
// deletion of every element of an array, and the appending of copies of
// one list's elements to another (through toolkit/containers/ZtOwnedList.h,
// which also deletes the elements of the model's lists).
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

/// Appends to \p to, in order, a new copy of every entry of \p from; a null
/// entry is appended as null.
void appendCopies(ZtList<ZaLightingModel *> &to,
                  const ZtList<ZaLightingModel *> &from);
void appendCopies(ZtList<ZaLight *> &to, const ZtList<ZaLight *> &from);
void appendCopies(ZtList<ZaMaterial *> &to, const ZtList<ZaMaterial *> &from);
void appendCopies(ZtList<ZaMuscle *> &to, const ZtList<ZaMuscle *> &from);

#endif // LW_MODEL_ZAELEMENTARRAYS_H
