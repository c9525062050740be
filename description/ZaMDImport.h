//===- description/ZaMDImport.h - Description to graphic model --*- C++ -*-===//
//
// The pieces of the conversion of a model description into a graphic model
// (ZaMDModel::toModel): the materials, the elements of the GEOMETRY
// sections, and the helpers that give the corners their vertex effects and
// clean polygons of repeated corners.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDIMPORT_H
#define LW_DESCRIPTION_ZAMDIMPORT_H

#include "model/ZaTextureCoords.h"
#include "model/ZaVertex.h"
#include "toolkit/containers/ZtArray.h"

#include <iosfwd>

class ZaMDModel;
class ZaMDVertexSetIndex;
class ZaModel;
class Za_VertexEffect;
class ZtStr;

/// One model material per MATERIAL record, with ids from the model's free
/// material id. withBoneMaterial false skips the record named
/// "bone_material"; skipExisting skips records whose name the model has.
void buildMaterials(const ZaMDModel &description, ZaModel &model,
                    bool withBoneMaterial, bool skipExisting);

/// The bones (with withBones), polygons, textured polygons and triangle
/// strips of every GEOMETRY record, with their vertex effects. Stops at the
/// first error.
void buildGeometry(const ZaMDModel &description, ZaModel &model,
                   bool withBones);

namespace zamd {

/// The items of a description after its header, read into a description of
/// its own (ZaMDModel::parse, its INCLUDE sections resolved) and, when that
/// left no error, built into model (ZaMDModel::toModel); false when the
/// reading failed. The vertex sets are indexed once, as they are read, and
/// the indices the reading checked are not checked again.
bool readIntoModel(std::istream &in, const ZtStr &baseDirectory,
                   ZaModel &model);

/// ZaMDModel::toModel of a description whose GEOMETRY and effect indices
/// passed the reading's checks, its vertex sets in \p sets.
void buildCheckedModel(const ZaMDModel &description, ZaModel &model,
                       const ZaMDVertexSetIndex &sets);

/// buildGeometry of such a description.
void buildCheckedGeometry(const ZaMDModel &description, ZaModel &model,
                          bool withBones, const ZaMDVertexSetIndex &sets);

} // namespace zamd

/// Appends a clone of each of the count effects at effects to the vertex.
void addEffectCopies(ZaVertex &vertex, Za_VertexEffect *const *effects,
                     int count);

/// removeDuplicateVertices on the vertices (and their texture coordinates,
/// when given), with the warning "Duplicate vertex coordinates in polygon
/// removed." when any was removed; answers whether any was.
bool removeDuplicateCoordinates(ZtArray<ZaVertex> &vertices,
                                ZtArray<ZaTextureCoords> *coords = nullptr);

#endif // LW_DESCRIPTION_ZAMDIMPORT_H
