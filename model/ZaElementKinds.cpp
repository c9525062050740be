//===- model/ZaElementKinds.cpp - Body elements in version-1 files --------===//

#include "model/ZaElementKinds.h"

// Holds one constant record per kind of body element, so that code handling version-1 files can
// work from a record instead of branching on the kind. The initialisers are positional and must
// follow the member order of ZaElementKind. The messages that carry numbers are lambdas without
// captures, which convert to the plain function pointers of the struct and build their text only
// when called. The records are const, which would make them local to this file; the extern
// declarations in the included header are what let other files link to them.
const ZaElementKind zaBoneKind = {
    'B',
    50,
    0.0,
    nullptr,
    "Unable to read bone data.",
    [](int body) {
      return ZtStr().format("Bone has an unspecified body id (%d).", body);
    },
    [](int body, int material) {
      // The one material text that also names the body; the other kinds leave that parameter
      // unnamed and ignore it, as all share one signature.
      return ZtStr().format(
          "Bone of body id (%d) uses an unspecified material id (%d).", body,
          material);
    },
    "Unable to write bone data."};

// Tags are told apart by case: 'F' is this kind and 'f' the flexible polygon, while 'P' is the
// textured one.
const ZaElementKind zaPolygonKind = {
    'F',
    1000,
    0.0,
    nullptr,
    "Unable to read polygon data.",
    [](int body) {
      return ZtStr().format("Polygon has an undefined body id (%d).", body);
    },
    [](int, int material) {
      return ZtStr().format("Polygon has an undefined material id (%d).",
                            material);
    },
    "Unable to write polygon."};

// A least version above 0 comes with a gate text; kinds with 0.0 have a null pointer there, so the
// version must be tested before gateText is called.
const ZaElementKind zaTexturedPolygonKind = {
    'P',
    500,
    1.1,
    [](double version) {
      // Two decimals are printed, so version 1 appears as 1.00.
      return ZtStr().format(
          "The datafile version (%.2f) does not supporttextured polygons.  "
          "Support for textured polygons beganwith version 1.10.",
          version);
    },
    "Unable to read textured polygon data.",
    [](int body) {
      return ZtStr().format("Textured Polygon has an undefined body id (%d).",
                            body);
    },
    [](int, int material) {
      return ZtStr().format(
          "Textured Polygon has an undefined material id (%d).", material);
    },
    "Unable to write textured polygon."};

const ZaElementKind zaFlexiblePolygonKind = {
    'f',
    500,
    0.0,
    nullptr,
    "Unable to read flexible polygon data.",
    [](int body) {
      return ZtStr().format("Flexible Polygon has an undefined body id (%d).",
                            body);
    },
    [](int, int material) {
      return ZtStr().format(
          "Flexible Polygon has an undefined material id (%d).", material);
    },
    "Unable to write flexible polygon."};

// Both mesh kinds start at 1.2, so a version 1.1 file can carry textured polygons but no meshes.
const ZaElementKind zaTMeshKind = {
    'T',
    100,
    1.2,
    [](double version) {
      return ZtStr().format(
          "The datafile version (%.2f) does not supporttriangle meshes.  "
          "Support for triangle meshes beganwith version 1.20.",
          version);
    },
    "Unable to read triangle mesh data.",
    [](int body) {
      return ZtStr().format("Triangle mesh has an undefined body id (%d).",
                            body);
    },
    [](int, int material) {
      return ZtStr().format("Triangle mesh has an undefined material id (%d).",
                            material);
    },
    "Unable to write triangle mesh."};

const ZaElementKind zaTexturedTMeshKind = {
    't',
    100,
    1.2,
    [](double version) {
      return ZtStr().format(
          "The datafile version (%.2f) does not supporttextured triangle "
          "meshes.  Support for triangle meshes beganwith version 1.20.",
          version);
    },
    "Unable to read textured triangle mesh data.",
    [](int body) {
      return ZtStr().format(
          "Textured triangle mesh has an undefined body id (%d).", body);
    },
    [](int, int material) {
      return ZtStr().format(
          "Textured triangle mesh has an undefined material id (%d).",
          material);
    },
    "Unable to write textured triangle mesh."};
