//===- description/ZaMDModel.h - The model description ----------*- C++ -*-===//
//
// ZaMDModel is the in-memory form of a "v2.00" model description: the
// file's top-level settings and, for each kind of section, an owned list of
// records in the order they were read or built. The export fills one from a
// graphic model (fromModel), the writer turns it into text (write,
// writeFile); every reference between sections is a name, as written.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDMODEL_H
#define LW_DESCRIPTION_ZAMDMODEL_H

#include "description/ZaMDBody.h"
#include "description/ZaMDGeometry.h"
#include "description/ZaMDInclude.h"
#include "description/ZaMDMaterial.h"
#include "description/ZaMDVertices.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStr.h"

#include <iosfwd>

class ZaGenericBody;
class ZaMaterial;
class ZaModel;
class ZaSliderGroup;

class ZaMDModel {
public:
  /// No records; "INCHES" 1.0, "RADIANS" 1.0, both external flags clear and
  /// the combine-vertex-normals flag set.
  ZaMDModel();
  /// A deep copy of every record list; see operator=.
  ZaMDModel(const ZaMDModel &other);
  /// Clears, then copies the flags, unit names, scales and deep copies of
  /// all six record lists. Assigning a description to itself keeps it.
  ZaMDModel &operator=(const ZaMDModel &other);
  ~ZaMDModel();

  /// Deletes every record; both unit names become null while the flags and
  /// scales keep their values.
  void clear();

  //===--- Look-ups (none changes the description or reports) -------------===//

  /// The first BODY record of that name (a null name finds a nameless one).
  ZaMDBody *findBody(const ZtStr &name) const;
  /// The first BODY record whose id is set and equal to id.
  ZaMDBody *findBodyById(int id) const;
  /// The largest set body id, starting from 0.
  int maxBodyId() const;
  /// Appends every BODY record whose parent name equals parentName.
  void bodiesWithParent(ZtList<ZaMDBody *> &out, const ZtStr &parentName) const;
  /// The first MATERIAL record of that name.
  ZaMDMaterial *findMaterial(const ZtStr &name) const;
  /// The first VERTICES record with a name equal to name; a null name finds
  /// nothing.
  ZaMDVertices *findVertices(const ZtStr &name) const;
  /// Appends every GEOMETRY record whose body name is set and equal to body.
  void geometriesOfBody(ZtList<ZaMDGeometry *> &out, const ZtStr &body) const;
  /// Appends the name of every texture of every MATERIAL record, in order.
  void textureNames(ZtArray<ZtStr> &out) const;
  /// Appends the material names of the material groups in order of first
  /// use, skipping names the list already holds.
  void usedMaterialNames(ZtList<ZtStr> &out) const;
  /// True when all six record lists are empty.
  bool isEmpty() const;
  /// True when every list but the INCLUDE list is empty.
  bool hasNoRecords() const;

  //===--- Editing (ZaMDEditing.cpp; none reports or fails) ---------------===//

  // Each appends a new deep copy of the record at the end of the list named
  // and returns that list. Nothing is checked: duplicate names are accepted.
  ZtList<ZaMDBody *> &addBodyCopy(const ZaMDBody &body);
  ZtList<ZaSliderGroup *> &addSliderGroupCopy(const ZaSliderGroup &group);
  ZtList<ZaMDMaterial *> &addMaterialCopy(const ZaMDMaterial &material);
  ZtList<ZaMDVertices *> &addVerticesCopy(const ZaMDVertices &vertices);
  ZtList<ZaMDGeometry *> &addGeometryCopy(const ZaMDGeometry &geometry);
  ZtList<ZaMDInclude *> &addIncludeCopy(const ZaMDInclude &include);

  /// Deletes every slider group, then appends a copy of each group of the
  /// array (name, slider names, index), in order.
  void setSliderGroups(const ZtArray<ZaSliderGroup> &groups);
  /// Deletes every VERTICES record of that name (a null name matches a null
  /// name); the others keep their order.
  void removeVertices(const ZtStr &name);
  /// Deletes every GEOMETRY record whose body name equals body.
  void removeGeometry(const ZtStr &body);
  /// Deletes every GEOMETRY record, then every VERTICES record.
  void clearGeometry();
  /// Deletes every INCLUDE record.
  void clearIncludes();
  /// Deletes every MATERIAL record whose name no material group of any
  /// GEOMETRY uses; without GEOMETRY records that is every MATERIAL record,
  /// whatever materialsExternal says.
  void removeUnusedMaterials();

  /// Renames bodies throughout: the names and parent names of the BODY
  /// records, the body of every GEOMETRY record (whose vertex-set name,
  /// when set, becomes the new body name followed by "_vertices"), and
  /// every vertex set with its effects.
  void renameBodies(const zamd::NameMap &map);
  /// The MATERIAL records named oldName first, then every GEOMETRY record
  /// (ZaMDGeometry::renameMaterial). No check is made that newName is free.
  void renameMaterial(const char *oldName, const char *newName);

  //===--- Writing --------------------------------------------------------===//

  /// Writes the description to the file at path, compressed for names
  /// ending ".Z", ".gz" or ".jpeg". The text goes to a new file beside the
  /// target that replaces it only when everything was written, so a failed
  /// write leaves an existing file untouched. Failures are reported through
  /// the message list.
  void writeFile(const char *path) const;
  /// Writes the whole description to an open stream.
  void write(std::ostream &out) const;
  /// Writes the UNITS section.
  void writeUnits(std::ostream &out) const;
  /// Writes every VERTICES section, then the GEOMETRY sections.
  void writeGeometry(std::ostream &out) const;

  //===--- Reading --------------------------------------------------------===//
  // Records are appended to what the description holds; nothing is cleared.
  // Failures are reported through the message list, the cause below the
  // more general message.

  /// Reads the description file at path through the decompressing stream,
  /// its texture names relative to the file's directory; with
  /// resolveIncludes the INCLUDE sections are merged in at the end.
  void readFile(const char *path, bool resolveIncludes);
  /// Checks the title and version lines, then parses the items.
  void readStream(std::istream &in, const ZtStr &baseDirectory,
                  bool resolveIncludes);
  /// Reads the items after the header up to the end of the input or an END
  /// item, storing one record per section; then runs the checks and, when
  /// asked, resolves the INCLUDE sections. Stops at the first failing item.
  void parse(std::istream &in, const ZtStr &baseDirectory,
             bool resolveIncludes);
  /// Reads the UNITS section's block into the units.
  void readUnits(const ZtStr &block);
  /// Reads every included file, merges the graphic models of this
  /// description and of the included ones under the offsets and suffixes
  /// of their INCLUDE records, and makes this description the export of the
  /// result. Nothing happens without INCLUDE records.
  void resolveIncludes();

  //===--- Import into a graphic model ------------------------------------===//

  /// Builds the graphic model of the description into model, which is
  /// expected to be empty: materials, the root, the bodies, then the
  /// elements of every GEOMETRY with their vertex effects. Stops at the
  /// first error, leaving what was built.
  void toModel(ZaModel &model) const;

  //===--- Export from a graphic model ------------------------------------===//

  /// Fills an empty description from the model; with merge, corners of one
  /// body at exactly equal positions become one VERTICES entry.
  void fromModel(const ZaModel &model, bool merge);
  /// BODY records of every top-level body, each followed by its subtree.
  void addBodies(const ZaModel &model);
  /// The BODY record of the body, then those of its subtree, depth first.
  void addBodyTree(const ZaGenericBody &body);
  /// Appends the BODY record of one body.
  void addBody(const ZaGenericBody &body);
  /// MATERIAL records of every material of the model, in list order.
  void addMaterials(const ZaModel &model);
  /// Appends the MATERIAL record of one material.
  void addMaterial(const ZaMaterial &material);
  /// Adds the records of the body in slot bodyIndex of the model: its BODY
  /// record, the materials its elements use that the description lacks,
  /// its VERTICES record and its GEOMETRY record.
  void addBodyFromModel(const ZaModel &model, int bodyIndex, bool merge);

  //===--- Fields ---------------------------------------------------------===//

  /// "BODIES: EXTERNAL": no BODY sections are written.
  bool bodiesExternal = false;
  /// "MATERIALS: EXTERNAL": no MATERIAL sections are written.
  bool materialsExternal = false;
  ZtStr lengthUnit;
  float lengthScale = 1.0f;
  ZtStr angleUnit;
  float angleScale = 1.0f;
  bool combineVertexNormals = true;
  /// A parent's record comes before its children's.
  ZtList<ZaMDBody *> bodies;
  ZtList<ZaSliderGroup *> sliderGroups;
  ZtList<ZaMDMaterial *> materials;
  ZtList<ZaMDVertices *> vertexSets;
  ZtList<ZaMDGeometry *> geometries;
  ZtList<ZaMDInclude *> includes;
};

/// Reads and checks the title line and the "v" line of a description: the
/// title "Kel Graphic Model File" (or a leading part of it) and version
/// 2.0. True with the version in *version (when given); false after
/// pushing the reason.
bool readVersionLine(std::istream &in, float *version = nullptr);

/// One included file during INCLUDE resolution: its description and the
/// offset and suffix copied from the INCLUDE record.
class ZaMDSubModel {
public:
  ZaMDSubModel() = default;
  ZaMDSubModel(int offset, const ZtStr &suffix)
      : bodyIdOffset(offset), bodyNameSuffix(suffix) {}

  ZaMDModel model;
  int bodyIdOffset = 0;
  ZtStr bodyNameSuffix;
};

#endif // LW_DESCRIPTION_ZAMDMODEL_H
