//===- description/ZaMDExporter.h - VERTICES, GEOMETRY export ---*- C++ -*-===//
//
// ZaMDExporter turns the bodies of one graphic model, through their vertex
// sets, into VERTICES and GEOMETRY records of a description. It looks each
// body id, body name and material name up once when it is made, and sorts
// the flex effects of a set by target body and the elements of a body by
// material in one pass each, so an export costs time linear in the size of
// the model.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDEXPORTER_H
#define LW_DESCRIPTION_ZAMDEXPORTER_H

#include "toolkit/text/ZtStr.h"

#include <unordered_map>
#include <vector>

class ZaBody;
class ZaMDModel;
class ZaMDVertexSet;
class ZaModel;

class ZaMDExporter {
public:
  ZaMDExporter(ZaMDModel &description, const ZaModel &model);

  /// Builds the body's vertex set when it has geometry and appends its
  /// VERTICES record (only then) and its GEOMETRY record; the set is gone
  /// when the call returns.
  void exportBody(const ZaBody &body);

  /// The written name of the first body (in body-array order) with that id;
  /// null when there is none.
  ZtStr bodyNameById(int id) const;

private:
  /// Appends the VERTICES record of the body: the set's points, one FLEX
  /// record per body flexed toward (in body-id order) and one BLEND record
  /// per blend effect.
  void exportVertices(const ZaBody &body, const ZaMDVertexSet &set);
  /// Appends the GEOMETRY record of the body: texture coordinates and one
  /// MATERIAL_GROUP per material in order of first use. The set, built from
  /// the body with its corner indices, is null for a body that holds bones
  /// but no geometry.
  void exportGeometry(const ZaBody &body, const ZaMDVertexSet *set);

  /// The name of the first material of that id; false when there is none.
  bool materialName(int id, ZtStr *name) const;

  ZaMDModel &description_;
  std::unordered_map<int, ZtStr> bodyNames_;
  /// The slots holding a body of each id, in slot order.
  std::unordered_map<int, std::vector<int>> slotsById_;
  std::unordered_map<int, ZtStr> materialNames_;
};

/// Sets the process-wide mergeEqualVertices for the life of the object and
/// turns it back on when the object goes.
class ZaMDMergeSwitch {
public:
  explicit ZaMDMergeSwitch(bool merge);
  ZaMDMergeSwitch(const ZaMDMergeSwitch &) = delete;
  ZaMDMergeSwitch &operator=(const ZaMDMergeSwitch &) = delete;
  ~ZaMDMergeSwitch();
};

#endif // LW_DESCRIPTION_ZAMDEXPORTER_H
