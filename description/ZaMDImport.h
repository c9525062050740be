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

class ZaMDModel;
class ZaModel;
class Za_VertexEffect;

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

/// Appends a clone of each of the count effects at effects to the vertex.
void addEffectCopies(ZaVertex &vertex, Za_VertexEffect *const *effects,
                     int count);

/// removeDuplicateVertices on the vertices (and their texture coordinates,
/// when given), with the warning "Duplicate vertex coordinates in polygon
/// removed." when any was removed; answers whether any was.
bool removeDuplicateCoordinates(ZtArray<ZaVertex> &vertices,
                                ZtArray<ZaTextureCoords> *coords = nullptr);

#endif // LW_DESCRIPTION_ZAMDIMPORT_H
