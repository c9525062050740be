//===- description/ZaMDBody.cpp - BODY records ----------------------------===//

#include "description/ZaMDBody.h"

#include "toolkit/math/ZtEuler.h"
#include "toolkit/text/ZtStatus.h"

ZaMDCoordSystem::ZaMDCoordSystem() : rotationOrder(3, -1) {}

void ZaMDBody::toCoordSystem(ZtCoordSystem &out) const {
  const ZaMDCoordSystem &cs = coordSystem;
  ZtMatrix3 rotation(1.0f);
  eulerPointToMatrix(rotation, cs.rotation, cs.rotationOrder);
  out.setScalar(1.0f);
  out.setRotation(rotation);
  out.setTranslation(cs.translation);
  // Set explicitly so that the result is an affine matrix whatever out held in these elements
  // before.
  out.m[3] = out.m[7] = out.m[11] = 0.0f;
  out.m[15] = 1.0f;
}

void ZaMDBody::reportError(const char *message) const {
  ZtStr text(message);
  // The wording depends on item order: an error found before NAME was read gets the short form,
  // such as "Unable to read ID."
  if (name.isNull())
    text = text + ".";
  else
    text = text + " for body \"" + name + "\".";
  ztError(text);
}
