//===- tool/vertices/ZaLocalize.cpp - Localizing, centre and radius -------===//

#include "tool/vertices/ZaVertexVisitors.h"

#include "model/ZaBody.h"
#include "model/ZaModel.h"
#include "tool/ZaBodySlots.h"
#include "toolkit/math/ZtRotation.h"
#include "toolkit/text/ZtStatus.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <vector>

// Two operations are built on the vertex walk: moving world-space vertices into their bodies'
// coordinates, and measuring one body. Localizing groups elements by body id once, then handles
// each body in the callback that receives its slot and world system. Measuring walks the body
// twice, since distances need the finished box centre.
void localizeVertices(ZaModel &model) {
  localizeVerticesBelow(model, 0, coordSystemIdentity);
}

void localizeVerticesBelow(ZaModel &model, int parentId,
                           const ZtCoordSystem &parentWorld) {
  const zatool::BodyElements elements(model);
  zatool::walkWorldSystemsBelow(
      model, parentId, parentWorld, [&](int slot, const ZtCoordSystem &w) {
        const ZaBody &body = *model.bodies[slot];
        if (!zt::isScaledRigidInvertible(w)) {
          ztWarning("The vertices of body %d stay as they are: its world "
                    "coordinate system cannot be inverted.",
                    body.id());
          return;
        }
        ZtCoordSystem inverse;
        invertScaledRigid(inverse, w);
        LocalizeVisitor localize(inverse);
        visitBodyVertices(model, elements, body, localize);
      });
}

void bodyCenterAndRadius(ZaModel &model, const ZaGenericBody &body,
                         ZtPoint &center, float &radius) {
  float minX = FLT_MAX, minY = FLT_MAX, minZ = FLT_MAX;
  float maxX = -FLT_MAX, maxY = -FLT_MAX, maxZ = -FLT_MAX;
  BoundingBoxVisitor box(minX, maxX, minY, maxY, minZ, maxZ);
  visitBodyVerticesConst(model, body, box);
  // An untouched minX means no visited x fell below FLT_MAX, as with no vertices. With x from 2 to
  // 6, the centre's x is 4.
  if (minX == FLT_MAX) {
    center = ZtPoint(0.0f, 0.0f, 0.0f);
    radius = 1.0f;
    return;
  }
  center =
      ZtPoint((minX + maxX) * 0.5f, (minY + maxY) * 0.5f, (minZ + maxZ) * 0.5f);
  radius = 0.0f;
  // The visitor copies center here, so it must already be final; radius starts at 0 because visits
  // only raise it.
  FurthestDistanceVisitor furthest(radius, center);
  visitBodyVerticesConst(model, body, furthest);
}
