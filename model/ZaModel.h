//===- model/ZaModel.h - The graphic model ----------------------*- C++ -*-===//
//
// ZaModel is the in-memory graphic model of one character: the tree of
// bodies, every element that hangs on them (polygons, textured polygons,
// flexible polygons, triangle meshes, textured triangle meshes, bones), the
// model-wide materials, lights, lighting models, muscles and slider groups,
// the length and angle units, the combine-vertex-normals flag and the
// version of the file the model was last read from.
//
// Ownership: the model owns every body and every element of its arrays and
// lists. An element of the six element arrays is listed twice, in the
// model's array of its kind and in its body's array of that kind; both are
// the same object. Body ids are indices into `bodies`; body 0 is the root
// "ReferenceSystemZero" with parent id -1.
//
// Lookups by name and by id answer from an index that the model keeps next
// to its fields, with the same answers as a scan in list or array order
// (the first match wins). The model's own operations keep the index up to
// date. Code that changes `bodies`, `materials`, a body's name or a
// material's id or name directly calls invalidateLookups() afterwards.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAMODEL_H
#define LW_MODEL_ZAMODEL_H

#include "model/ZaBody.h"
#include "model/ZaSliderGroup.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/text/ZtStr.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class ZaBodyObjList;
class ZaBone;
class ZaFlexiblePolygon;
class ZaLight;
class ZaLightingModel;
class ZaMaterial;
class ZaModelIndex;
class ZaMuscle;
class ZaPolygon;
class ZaTMesh;
class ZaTexturedPolygon;
class ZaTexturedTMesh;
class ZaVertex;

/// The graphic model: bodies indexed by id and the elements they carry.
class ZaModel {
public:
  /// Body ids above this are refused: no model has that many bodies, and
  /// the body array is never grown for one.
  static constexpr int maxBodyId = 10000000;

  //===--- Construction, copying and clearing -----------------------------===//

  /// An empty model: no bodies (not even the root), empty arrays and lists,
  /// "INCHES" and "RADIANS" with scale 1.0.
  ZaModel();
  /// A deep copy, units included.
  ZaModel(const ZaModel &other);
  ~ZaModel();
  /// Replaces the contents by a deep copy of \p other; the units stay. Every
  /// copied body has extra value 1.0 and its children in increasing id
  /// order.
  ZaModel &operator=(const ZaModel &other);
  /// Deletes every body and element; the file version, the flag and the
  /// units keep their values.
  void clear();

  //===--- Bodies ---------------------------------------------------------===//

  /// Creates body 0, "ReferenceSystemZero", parent id -1, the identity.
  ZaBody *createRootBody();
  /// Adds a body with these values (a null name stays null); null on
  /// failure.
  ZaBody *createBody(int id, int parentId, const char *name,
                     const ZtCoordSystem &transform);
  /// Adds a copy of \p body at its id, growing the body array as needed,
  /// and links it to the body its parent id names. A negative, too large or
  /// taken id, or a parent id equal to the id, pushes an error and gives
  /// null. Elements the argument holds are copied and owned by the model.
  ZaBody *addBody(const ZaBody &body);
  /// The same for a bare node: a body with the node's values and no
  /// elements.
  ZaBody *addBody(const ZaBodyObj &node);
  /// Links a body array that was filled without links: parents, then
  /// children in increasing id order, then every body is trimmed. A cycle of
  /// parents is refused with an error for its lowest id, whose body is left
  /// without parent. False when something was refused.
  bool linkBodies();
  /// Every body from index 1 gets the body its parent id names as parent
  /// (none outside the array, for an empty slot or on a refused cycle).
  void linkParentPointers();
  /// Every body from index 1, in increasing order, is appended to the
  /// children of the body its parent id names (not on a refused cycle).
  void linkChildren();

  //===--- Adding elements ------------------------------------------------===//
  // Each stores a new copy in the model's array of its kind, appends it to
  // the body's array and trims the body; the copy is returned. A body index
  // naming no body, or a failed allocation, pushes an error and gives null.

  ZaPolygon *addPolygon(int bodyIndex, const ZaPolygon &polygon);
  ZaTexturedPolygon *addTexturedPolygon(int bodyIndex,
                                        const ZaTexturedPolygon &polygon);
  ZaTMesh *addTMesh(int bodyIndex, const ZaTMesh &mesh);
  ZaTexturedTMesh *addTexturedTMesh(int bodyIndex,
                                    const ZaTexturedTMesh &mesh);
  /// Adds a copy to the model and to the body its body id names; the body's
  /// bone array grows by one slot.
  void addBone(const ZaBone &bone);
  /// Appends a copy to the material list and returns it.
  ZaMaterial *addMaterial(const ZaMaterial &material);
  /// Appends a copy; false when none could be made.
  bool addLight(const ZaLight &light);
  bool addLightingModel(const ZaLightingModel &lightingModel);

  //===--- Slider groups --------------------------------------------------===//

  /// Deletes the model's groups, then appends copies of \p groups.
  void setSliderGroups(const ZtList<ZaSliderGroup *> &groups);
  /// Appends copies of \p groups to the model's groups.
  void appendSliderGroups(const ZtList<ZaSliderGroup *> &groups);

  //===--- Deleting all elements of a kind --------------------------------===//

  void deleteLights();
  /// Empties every body's bone array, then deletes every bone.
  void deleteBones();
  /// Deletes polygons, textured polygons and both mesh kinds from the bodies
  /// and the model; flexible polygons and bones stay.
  void deleteGeometry();

  //===--- Body lookups and collections -----------------------------------===//

  /// True when the body array has no slots.
  bool isEmpty() const { return bodies.count() == 0; }
  /// The number of bodies other than the root.
  int bodyCount() const;
  /// The body of id \p id; null for an id that names no body.
  ZaBody *bodyById(int id) const;
  /// The body of the lowest id named \p name (exactly, case-sensitive; a
  /// null name counts as the empty text); null when none.
  ZaBody *bodyByName(const char *name) const;
  /// Appends every body without children below \p start (the root when
  /// null), depth-first in child order.
  void collectEndBodies(ZtList<ZaBody *> &bodiesOut,
                        ZaBody *start = nullptr) const;
  /// Inserts the names of every body below the root, or of \p start and
  /// every body below it.
  void collectBodyNames(std::set<ZtStr> &names, ZaBody *start = nullptr) const;
  /// Makes \p list hold a linked node copy of every body; on failure the
  /// list is empty and an error is pending.
  void toBodyObjects(ZaBodyObjList &list) const;

  //===--- Vertices -------------------------------------------------------===//

  /// The vertices of all polygons, textured polygons and meshes; flexible
  /// polygons are not counted.
  int vertexCount() const;
  /// The array becomes the addresses of those vertices, in element order.
  void collectVertices(ZtArray<ZaVertex *> &vertices) const;

  //===--- Materials ------------------------------------------------------===//

  /// The first material named \p name, exactly and case-sensitive.
  ZaMaterial *findMaterial(const char *name) const;
  /// The first material of id \p id; null when none.
  ZaMaterial *materialById(int id) const;
  /// The largest material id, at least 0.
  int maxMaterialId() const;
  /// The smallest id from 1 up that no material has.
  int freeMaterialId() const;
  /// The id of the first material equal to \p material by attributes (and
  /// textures when asked); 0 when none.
  int equalMaterialId(const ZaMaterial &material, bool compareTextures) const;
  /// Appends every material to \p used or \p unused, by whether an element
  /// or a muscle names its id.
  void partitionMaterials(ZtList<ZaMaterial *> &used,
                          ZtList<ZaMaterial *> &unused) const;
  void collectUsedMaterials(ZtList<ZaMaterial *> &used) const;
  void collectUnusedMaterials(ZtList<ZaMaterial *> &unused) const;
  /// Appends the materials the elements of body \p bodyIndex use (muscles
  /// left out); nothing for an index naming no body.
  void collectBodyMaterials(ZtList<ZaMaterial *> &used, int bodyIndex) const;
  /// Appends the file name of every texture of every material, repeats
  /// included.
  void collectTextureFileNames(ZtList<ZtStr> &names) const;

  /// Drops the lookup index after a direct change of the body array, the
  /// material list, a body's name or a material's id or name.
  void invalidateLookups() const;

  //===--- Element indexers and element removal ---------------------------===//

  //===--- Editing: extracting, deleting and appending by body ------------===//

  //===--- Body removal, id changes and material clean-up -----------------===//

  //===--- Body transfer between models -----------------------------------===//

  //===--- Triangulation --------------------------------------------------===//

  //===--- Merging ----------------------------------------------------------===//

  //===--- Material presets -----------------------------------------------===//

  //===--- Version-1 model file -------------------------------------------===//

  //===--- Fields ---------------------------------------------------------===//

  std::uint64_t tag = 0x985E1B;
  float fileVersion = 0.0f;
  bool combineVertexNormals = true;
  ZtDArray<ZaBody *> bodies;
  ZtList<ZaLightingModel *> lightingModels;
  ZtList<ZaLight *> lights;
  ZtList<ZaMaterial *> materials;
  ZtDArray<ZaPolygon *> polygons;
  ZtDArray<ZaBone *> bones;
  ZtDArray<ZaTexturedPolygon *> texturedPolygons;
  ZtDArray<ZaFlexiblePolygon *> flexiblePolygons;
  ZtDArray<ZaTMesh *> tMeshes;
  ZtDArray<ZaTexturedTMesh *> texturedTMeshes;
  ZtList<ZaMuscle *> muscles;
  ZtList<ZaSliderGroup *> sliderGroups;
  ZtStr lengthUnit = "INCHES";
  float lengthScale = 1.0f;
  ZtStr angleUnit = "RADIANS";
  float angleScale = 1.0f;

private:
  /// The body at \p bodyIndex, or null after pushing the error for an index
  /// that names no body.
  ZaBody *existingBody(int bodyIndex) const;
  /// The index, rebuilt when missing or out of date.
  ZaModelIndex &lookups() const;
  /// The parent-id cycles that linking refuses, one mark per slot.
  std::vector<char> refusedParents(bool report) const;
  void linkParentPointers(const std::vector<char> &refused);
  void linkChildren(const std::vector<char> &refused);
  /// Adds a new body, already built, at its id.
  ZaBody *storeBody(ZaBody *body);

  mutable std::unique_ptr<ZaModelIndex> index_;
};

/// Appends every non-null material of \p materials to \p used as soon as an
/// element of one of the arrays or a muscle names its id, else to
/// \p unused; the kinds are tried in the order of the arguments.
void partitionMaterials(ZtList<ZaMaterial *> &used,
                        ZtList<ZaMaterial *> &unused,
                        const ZtList<ZaMaterial *> &materials,
                        const ZtArray<ZaPolygon *> &polygons,
                        const ZtArray<ZaBone *> &bones,
                        const ZtArray<ZaTexturedPolygon *> &texturedPolygons,
                        const ZtArray<ZaFlexiblePolygon *> &flexiblePolygons,
                        const ZtList<ZaMuscle *> &muscles,
                        const ZtArray<ZaTMesh *> &tMeshes,
                        const ZtArray<ZaTexturedTMesh *> &texturedTMeshes);

#endif // LW_MODEL_ZAMODEL_H
