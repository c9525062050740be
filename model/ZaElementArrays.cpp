//===- model/ZaElementArrays.cpp - The model's owned element arrays -------===//

#include "model/ZaElementArrays.h"

#include "model/ZaBone.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaLight.h"
#include "model/ZaLightingModel.h"
#include "model/ZaMaterial.h"
#include "model/ZaMuscle.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "toolkit/containers/ZtOwnedList.h"
#include "toolkit/text/ZtStatus.h"

namespace {

/// Deletes every non-null element of \p elements, then empties the array.
template <typename T> void deleteArrayElements(ZtArray<T *> &elements) {
  for (T *element : elements)
    delete element;
  // The pointers dangle after the loop, so the array must not keep them. An element stored twice
  // would be deleted twice; each pointer may stand in the array once.
  elements.setSize(0);
}

} // namespace

// Only reports: the caller must act on false itself and still owns whatever it had built so far.
bool checkAllocation(const void *pointer) {
  if (pointer)
    return true;
  ztError("Memory allocation error.");
  return false;
}

// The header merely forward-declares the element classes. These overloads are defined here, where
// the class headers are included, because deleting through an incomplete type would not run the
// destructor properly.
void deleteElements(ZtArray<ZaBone *> &e) { deleteArrayElements(e); }
void deleteElements(ZtArray<ZaPolygon *> &e) { deleteArrayElements(e); }
void deleteElements(ZtArray<ZaTexturedPolygon *> &e) { deleteArrayElements(e); }
void deleteElements(ZtArray<ZaFlexiblePolygon *> &e) { deleteArrayElements(e); }
void deleteElements(ZtArray<ZaTMesh *> &e) { deleteArrayElements(e); }
void deleteElements(ZtArray<ZaTexturedTMesh *> &e) { deleteArrayElements(e); }

// One overload per list type, for the same reason: copying an element needs its full class, which
// callers of the header need not include.
void appendCopies(ZtList<ZaLightingModel *> &to,
                  const ZtList<ZaLightingModel *> &from) {
  zt::appendOwnedCopies(to, from);
}
void appendCopies(ZtList<ZaLight *> &to, const ZtList<ZaLight *> &from) {
  zt::appendOwnedCopies(to, from);
}
void appendCopies(ZtList<ZaMaterial *> &to, const ZtList<ZaMaterial *> &from) {
  zt::appendOwnedCopies(to, from);
}
void appendCopies(ZtList<ZaMuscle *> &to, const ZtList<ZaMuscle *> &from) {
  zt::appendOwnedCopies(to, from);
}
