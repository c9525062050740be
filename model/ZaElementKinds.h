//===- model/ZaElementKinds.h - Body elements in files ----------*- C++ -*-===//
//
// What the version-1 reader and writer know about each kind of element that
// hangs on a body (bones, polygons, textured polygons, flexible polygons,
// triangle meshes and textured triangle meshes): its tag, the step by which
// the reader grows the model's array, the least file version that carries
// it, and its messages.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAELEMENTKINDS_H
#define LW_MODEL_ZAELEMENTKINDS_H

#include "toolkit/text/ZtStr.h"

struct ZaElementKind {
  char tag;
  /// The reader grows the model's array by this many slots at a time.
  int step;
  /// Files below this version do not carry the kind; 0 for every version.
  double leastVersion;
  /// The text refusing the kind in a file of \p version (null with no
  /// least version).
  ZtStr (*gateText)(double version);
  /// The reader's message above the record's own failure.
  const char *readFailure;
  /// The texts for an element whose body or material the model lacks.
  ZtStr (*undefinedBody)(int bodyId);
  ZtStr (*undefinedMaterial)(int bodyId, int materialId);
  /// The writer's message above the record's own failure.
  const char *writeFailure;
};

extern const ZaElementKind zaBoneKind;
extern const ZaElementKind zaPolygonKind;
extern const ZaElementKind zaTexturedPolygonKind;
extern const ZaElementKind zaFlexiblePolygonKind;
extern const ZaElementKind zaTMeshKind;
extern const ZaElementKind zaTexturedTMeshKind;

#endif // LW_MODEL_ZAELEMENTKINDS_H
