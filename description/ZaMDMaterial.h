//===- description/ZaMDMaterial.h - MATERIAL records ------------*- C++ -*-===//
//
// ZaMDMaterial is one MATERIAL section of a model description: the
// material's name, its optional colours, shininess and alpha, and its
// TEXTURE blocks (ZaMDTexture), held by value in file order.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDMATERIAL_H
#define LW_DESCRIPTION_ZAMDMATERIAL_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtOptional.h"
#include "toolkit/math/ZtFColor.h"
#include "toolkit/text/ZtStr.h"

#include <iosfwd>

class ZaMaterial;

/// One TEXTURE block of a MATERIAL section.
class ZaMDTexture {
public:
  /// The stored TYPE values.
  enum Type { Decal2D = 0, Environment2D = 1, CubeEnvironment = 2 };

  ZaMDTexture() = default;

  /// Writes the TEXTURE block, indented for a MATERIAL section, with the
  /// path in its stored form (ZaMDModel::writtenPath).
  void write(std::ostream &out) const;

  /// Reads the TEXTURE block; a relative NAME is taken relative to
  /// baseDirectory unless that is null. A failure leaves an error pending.
  void read(const ZtStr &block, const ZtStr &baseDirectory);

  /// NAME: the image file's path as the reader resolved it.
  ZtStr name;
  /// 0 "2D_DECAL", 1 "2D_ENV", 2 "CUBE_ENV".
  int type = Decal2D;
  /// UNIT: the texture unit; -1 when the block gives none.
  int unit = -1;
};

/// One MATERIAL section.
class ZaMDMaterial {
public:
  ZaMDMaterial() = default;

  /// Fills the record from a model material: the name, the last attribute
  /// of each kind, and one texture entry per texture (unit -1).
  void assign(const ZaMaterial &material);

  /// Writes the MATERIAL section.
  void write(std::ostream &out) const;

  /// Reads the MATERIAL section's block, its textures relative to
  /// baseDirectory. A failure leaves an error pending.
  void read(const ZtStr &block, const ZtStr &baseDirectory);

  /// NAME; null until set.
  ZtStr name;
  ZtOptional<ZtFColor> emission;
  ZtOptional<ZtFColor> ambient;
  ZtOptional<ZtFColor> diffuse;
  ZtOptional<ZtFColor> specular;
  ZtOptional<float> shininess;
  ZtOptional<float> alpha;
  /// The TEXTURE blocks, in order.
  ZtDArray<ZaMDTexture> textures;
};

#endif // LW_DESCRIPTION_ZAMDMATERIAL_H
