//===- model/ZaLightingModel.h - The lighting model -------------*- C++ -*-===//
//
// ZaLightingModel is a numbered on/off switch with the light attributes that
// belong to the whole scene: ambient, local viewer and attenuation. It owns
// its attributes; copies keep only those three kinds.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZALIGHTINGMODEL_H
#define LW_MODEL_ZALIGHTINGMODEL_H

#include "model/ZaLightAttr.h"
#include "toolkit/containers/ZtList.h"

#include <iosfwd>

class ZaLightingModel {
public:
  int id = 0;
  bool on = false;
  /// Owned, in the order added.
  ZtList<Za_LightAttr *> attributes;

  ZaLightingModel() = default;
  /// Id and on, then copies of the ambient, local-viewer and attenuation
  /// attributes in list order.
  ZaLightingModel(const ZaLightingModel &other);
  /// clear, then copies as the copy constructor does.
  ZaLightingModel &operator=(const ZaLightingModel &other);
  virtual ~ZaLightingModel();

  /// Id 0, off and every attribute deleted.
  void clear();
  /// The first ambient attribute, or null.
  ZaLightAmbientAttr *findAmbient() const;
  /// Appends a copy of \p source of the class its kind names; kind 0 and
  /// unknown kinds give a diffuse attribute of the source's colour (nothing
  /// when the source has no colour).
  void addAttribute(const Za_LightAttr &source);

  /// The lighting-model record of the version-1 model file, after its tag.
  void read(std::istream &is);
  void write(std::ostream &os) const;

private:
  void copyFrom(const ZaLightingModel &other);
};

#endif // LW_MODEL_ZALIGHTINGMODEL_H
