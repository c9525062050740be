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
#include <iosfwd>
#include <map>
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
class Zt_GeoObj;
template <typename T> class ZaElementIndexer;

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
  /// (none outside the array or for an empty slot). Cycles are refused as
  /// by linkBodies.
  void linkParentPointers();
  /// Every body from index 1, in increasing order, is appended to the
  /// children of the body its parent id names. Cycles are refused as by
  /// linkBodies.
  void linkChildren();

  //===--- Adding elements ------------------------------------------------===//
  // Each stores a new copy in the model's array of its kind, appends it to
  // the body's array and trims the body; the copy is returned. A body index
  // naming no body, or a failed allocation, pushes an error and gives null.

  ZaPolygon *addPolygon(int bodyIndex, const ZaPolygon &polygon);
  ZaTexturedPolygon *addTexturedPolygon(int bodyIndex,
                                        const ZaTexturedPolygon &polygon);
  ZaTMesh *addTMesh(int bodyIndex, const ZaTMesh &mesh);
  ZaTexturedTMesh *addTexturedTMesh(int bodyIndex, const ZaTexturedTMesh &mesh);
  // The same, the model's element taking over the vertices (and texture
  // coordinates and swap flags) of the argument, which is left without
  // them; nothing is taken when the body index names no body.
  ZaPolygon *addPolygon(int bodyIndex, ZaPolygon &&polygon);
  ZaTexturedPolygon *addTexturedPolygon(int bodyIndex,
                                        ZaTexturedPolygon &&polygon);
  ZaTMesh *addTMesh(int bodyIndex, ZaTMesh &&mesh);
  ZaTexturedTMesh *addTexturedTMesh(int bodyIndex, ZaTexturedTMesh &&mesh);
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

  //===--- Model files ----------------------------------------------------===//
  // The one exception to the rule that a library's headers declare only
  // what the library defines: these three are defined by the description
  // library (lw_description, description/ZaModelFileEntryPoints.cpp), since
  // reading any model file and writing a description need the description
  // format. A program that calls them links lw_description. Every other
  // operation that a higher subsystem adds to the model is a free function
  // in that subsystem's headers (buildBones in tool/ZaBuildBones.h).

  /// Reads the model file at path, a version-1 file or a description, read
  /// through the decompressing stream. A failure leaves the model empty and
  /// an error as the newest message.
  void readFile(const char *path);
  /// Reads a model file from a stream at its start: the header, then the
  /// records of its version; baseDirectory completes relative texture names.
  void readStream(std::istream &in, const ZtStr &baseDirectory);
  /// Writes the model as a model description, compressed for names ending
  /// ".Z", ".gz" or ".jpeg". Failures are pushed on the message list.
  void writeFile(const char *path) const;

  // The editing operations below are declared each in its own section and
  // defined in their own source files.

  //===--- Element indexers and element removal ---------------------------===//
  // The polygon at \p index of body \p bodyId's array leaves the body (the
  // body's last polygon takes its place) and the model's array (the model's
  // last polygon takes its place, which the indexer is told) and is
  // deleted. A body id naming no body, an index outside the body's array or
  // a polygon the indexer cannot place pushes an error and changes nothing;
  // the result is false then. The forms without an indexer search the
  // model's array.

  bool removePolygon(int bodyId, int index);
  bool removePolygon(int bodyId, int index,
                     ZaElementIndexer<ZaPolygon> &indexer);
  bool removeTexturedPolygon(int bodyId, int index);
  bool removeTexturedPolygon(int bodyId, int index,
                             ZaElementIndexer<ZaTexturedPolygon> &indexer);
  /// Other names of the forms with an indexer.
  bool removeBodyPolygon(int bodyId, int index,
                         ZaElementIndexer<ZaPolygon> &indexer);
  bool removeBodyTexturedPolygon(int bodyId, int index,
                                 ZaElementIndexer<ZaTexturedPolygon> &indexer);

  //===--- Editing: extracting, deleting and appending by body ------------===//

  /// Moves every element of the model's array whose body id is \p bodyId to
  /// the tail of \p out, in array order; the others keep their order. The
  /// bodies' arrays are not touched; the caller owns what it gets.
  void extractBones(ZtList<ZaBone *> &out, int bodyId);
  void extractPolygons(ZtList<ZaPolygon *> &out, int bodyId);
  void extractTexturedPolygons(ZtList<ZaTexturedPolygon *> &out, int bodyId);
  void extractFlexiblePolygons(ZtList<ZaFlexiblePolygon *> &out, int bodyId);
  void extractTMeshes(ZtList<ZaTMesh *> &out, int bodyId);
  void extractTexturedTMeshes(ZtList<ZaTexturedTMesh *> &out, int bodyId);

  /// Empties body \p bodyId's array of the kind and deletes every element of
  /// the model that carries that body id; the other elements keep their
  /// order. Nothing happens for an id that names no body.
  void deleteBodyBones(int bodyId);
  void deleteBodyPolygons(int bodyId);
  void deleteBodyTexturedPolygons(int bodyId);
  void deleteBodyFlexiblePolygons(int bodyId);
  void deleteBodyTMeshes(int bodyId);
  void deleteBodyTexturedTMeshes(int bodyId);

  /// Copies of \p elements (which stay the caller's), given the body id
  /// \p bodyId, are appended to the model's array and the body's; the body
  /// is trimmed. Meshes rename their old body id to the new one in their
  /// vertices' flex-to-body effects. A body id naming no body pushes an
  /// error and adds nothing (false).
  bool appendPolygons(int bodyId, const ZtArray<ZaPolygon *> &elements);
  bool appendTexturedPolygons(int bodyId,
                              const ZtArray<ZaTexturedPolygon *> &elements);
  bool appendTMeshes(int bodyId, const ZtArray<ZaTMesh *> &elements);
  bool appendTexturedTMeshes(int bodyId,
                             const ZtArray<ZaTexturedTMesh *> &elements);

  /// Body \p bodyId's array of the kind becomes copies of \p elements,
  /// which keep their body ids and are appended to the model's array. What
  /// the body listed before stays in the model: callers delete it first. A
  /// body id naming no body pushes an error and adds nothing (false).
  bool setBodyPolygons(int bodyId, const ZtArray<ZaPolygon *> &elements);
  bool setBodyTexturedPolygons(int bodyId,
                               const ZtArray<ZaTexturedPolygon *> &elements);
  bool setBodyFlexiblePolygons(int bodyId,
                               const ZtArray<ZaFlexiblePolygon *> &elements);

  /// Adds one triangle mesh of material \p materialId per mesh of
  /// \p object, placed by the object's coordinate system, to body
  /// \p bodyId. A body id naming no body pushes an error (false).
  bool addGeoObject(int bodyId, int materialId, const Zt_GeoObj &object);
  /// Creates a body and gives it the meshes of \p object; null after an
  /// error, with no body left behind.
  ZaBody *createBodyWithMeshes(int id, int parentId, const char *name,
                               const ZtCoordSystem &transform, int materialId,
                               const Zt_GeoObj &object);

  /// The first slider group named \p name (a null name matches only a null
  /// name), or null.
  ZaSliderGroup *findSliderGroup(const ZtStr &name) const;
  /// Takes the first slider group named \p name out and deletes it.
  void removeSliderGroup(const ZtStr &name);

  //===--- Body removal, id changes and material clean-up -----------------===//

  /// Deletes \p body's bones and the body; its children join the end of its
  /// parent's children with their coordinate systems unchanged, and its
  /// other elements stay in the model with its id. The root, a body without
  /// parent or a body of another model is refused with an error (false).
  bool deleteBody(ZaBody *body);
  /// Moves \p body to slot \p newId; every element, child and muscle
  /// naming its old id follows, and so do the flex-to-body effects of
  /// polygons and meshes. A body of another model, a negative or too large
  /// id, or one naming another body, is refused with an error (false).
  bool changeBodyId(ZaBody *body, int newId);
  /// The same for the body at \p oldId; an id naming no body is refused.
  bool changeBodyId(int oldId, int newId);
  /// Exchanges the slots of the bodies at \p a and \p b; only the two
  /// bodies, their children and their own elements follow. An id naming no
  /// body is refused with an error (false).
  bool swapBodyIds(int a, int b);
  /// Deletes the materials that no element or muscle names; with
  /// \p renumber the others then take the ids 1, 2, 3 ... in list order and
  /// their users follow. Nothing changes when every material is used.
  void removeUnusedMaterials(bool renumber);

  //===--- Body transfer between models -----------------------------------===//

  /// Moves the body \p bodyId of this model with its subtree, its elements
  /// and copies of the materials they use into \p destination, below its
  /// root; with \p keepWorldPlacement the body keeps its placement relative
  /// to the root. Flex-to-body effects toward bodies left behind are dropped
  /// with a warning. The root, a missing body, a material id without a
  /// material and a slot taken in the destination are refused with an error
  /// before anything moves (false).
  bool transferBody(ZaModel &destination, int bodyId, bool keepWorldPlacement);
  /// Moves every element whose body id is in \p bodyIds to the end of the
  /// destination's arrays, kind by kind, in array order; the bodies' arrays
  /// are not touched.
  void moveElements(ZaModel &destination, const std::set<int> &bodyIds);
  /// Replaces the material ids of the polygons, bones, textured polygons
  /// and meshes of \p body's subtree through \p materialMap (ids it does not
  /// hold stay).
  void remapMaterialIds(ZaBody &body, const std::map<int, int> &materialMap);

  //===--- Triangulation --------------------------------------------------===//

  /// triangulateBody on every body, in id order.
  void triangulate();
  /// Replaces every polygon, textured polygon and flexible polygon of four
  /// or more vertices of \p body by the triangles of its fan from the first
  /// corner (plain triangles without area and textured ones with two equal
  /// corners dropped). A body of another model is refused with an error.
  bool triangulateBody(ZaBody *body);

  //===--- Merging --------------------------------------------------------===//

  /// Copies \p other's materials (sharing equal ones), every body below its
  /// root with its id raised by \p offset and its name extended by
  /// \p suffix (null for none), their bones, polygons, textured polygons and
  /// meshes, and then its slider groups. Stops at the first error, keeping
  /// what was added; false then.
  bool merge(const ZaModel &other, int offset, const char *suffix);
  /// Copies the subtree of \p body, a body of the model being merged, with
  /// \p materialMap translating its material ids (ids it does not hold
  /// become 0). False after an error, which stops the copy.
  bool appendBodyTree(const ZaBody &body, int offset, const char *suffix,
                      const std::map<int, int> &materialMap);

  //===--- Material presets -----------------------------------------------===//

  /// Appends the bone preset ("bone_material") or the default preset
  /// ("default_material") with id \p id to the material list.
  void addBoneMaterial(int id);
  void addDefaultMaterial(int id);

  //===--- Version-1 model file -------------------------------------------===//
  // The file is a title line, a "v" version line and one-letter tagged
  // records; see model/ZaModelFile.h for the header check.

  /// The header check of model/ZaModelFile.h on a stream and on a file.
  static bool readHeaderVersion(std::istream &is, float *version);
  static bool readHeaderVersionOfFile(const char *path, float *version);
  /// Reads the records that follow the header into the model, which is
  /// emptied first; its file version must be that of the header. A failure
  /// leaves an error as the newest message.
  void readVersion1(std::istream &is);
  /// The next character of the stream that is not white space; 0 when the
  /// stream ends first.
  static char readObjectTag(std::istream &is);
  /// Writes the model as a version-1 file of version 1.30. Failures are
  /// pushed on the message list.
  void writeVersion1(std::ostream &os) const;
  /// The same to a path, compressed when its name asks for it.
  void writeVersion1File(const char *path) const;
  /// The body records: the tree below the root depth-first, each body
  /// before its children, then the bodies the tree does not reach, by id.
  void writeBodies(std::ostream &os) const;
  /// The records of \p body and of every body below it, depth-first.
  void writeBodyTree(std::ostream &os, const ZaBody *body) const;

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
  /// The index, made when first needed.
  ZaModelIndex &index() const;
  /// The index with its body part, or its material part, up to date.
  const ZaModelIndex &bodyIndex() const;
  const ZaModelIndex &materialIndex() const;
  /// The parent-id cycles that linking refuses, one mark per slot.
  std::vector<char> refusedParents(bool report) const;
  void linkParentPointers(const std::vector<char> &refused);
  void linkChildren(const std::vector<char> &refused);
  /// Adds a new body, already built, at its id.
  ZaBody *storeBody(ZaBody *body);
  /// True when \p body is stored at its id in this model; otherwise pushes
  /// an error and returns false.
  bool isOwnBody(const ZaBody *body) const;
  /// The id for a material added under a fresh id: one above the largest,
  /// or the smallest free one when the largest is the largest int.
  int nextMaterialId() const;
  /// Adds copies of \p other's materials that this model has no equal of,
  /// and returns the map from \p other's material ids to this model's.
  std::map<int, int> mergeMaterials(const ZaModel &other, const char *suffix);
  /// Cuts empty slots off the end of the body array, keeping slot 0.
  void trimBodies();
  /// Takes \p body out of its parent's children, hands its children to its
  /// parent, deletes it and empties its slot; its elements stay.
  void removeBodyFromTree(ZaBody *body);
  /// The removal behind removePolygon and removeTexturedPolygon: \p list
  /// and \p used are the body's array of the kind and its used count.
  template <typename T>
  bool removeElement(int bodyId, int index, ZtDArray<T *> ZaBody::*list,
                     int ZaBody::*used, ZtDArray<T *> &modelArray,
                     void (ZaBody::*removeAt)(int),
                     ZaElementIndexer<T> &indexer);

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
