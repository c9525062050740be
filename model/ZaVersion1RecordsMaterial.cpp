//===- model/ZaVersion1RecordsMaterial.cpp - The material record "M" ------===//
//
//   M id name                          (the rest of the line)
//   entry ... 0
//
//   entry := 1 r g b | 2 r g b | 3 r g b | 4 r g b     emission, ambient,
//                                                      diffuse, specular
//          | 5 value | 7 value                         shininess, alpha
//          | 100 texture                               (version 1.10 on)
//          | 101 integer                               the flag
//   texture := 1 "file name" { parameter } -1 | 2 ...  (not implemented)
//
//===----------------------------------------------------------------------===//

#include "model/ZaMaterial.h"

#include "model/ZaRecordFields.h"
#include "toolkit/streams/ZtStreamNumbers.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <istream>
#include <iterator>
#include <ostream>

namespace {

template <typename Attr> Za_MatAttr *colour(const float *v, int) {
  return new Attr(v[0], v[1], v[2]);
}
template <typename Attr> Za_MatAttr *value(const float *v, int) {
  return new Attr(v[0]);
}

const ZaAttributeEntry<Za_MatAttr> attributeEntries[] = {
    {1, 3, "Unable to read material emission attribute.",
     colour<ZaMatEmissionAttr>},
    {2, 3, "Unable to read material ambient attribute.",
     colour<ZaMatAmbientAttr>},
    {3, 3, "Unable to read material diffuse attribute.",
     colour<ZaMatDiffuseAttr>},
    {4, 3, "Unable to read material specular attribute.",
     colour<ZaMatSpecularAttr>},
    {5, 1, "Unable to read material shininess attribute.",
     value<ZaMatShininessAttr>},
    {7, 1, "Unable to read material alpha attribute.", value<ZaMatAlphaAttr>},
};

/// The texture entry after its code: its errors stand below "Unable to read
/// texture data.".
bool readTexture(std::istream &is, ZaMaterial &material) {
  if (double(material.fileVersion) < 1.1) {
    ztError("The data file version (%.2f) does not support textures. Support "
            "for textures began with version 1.10.",
            double(material.fileVersion));
    return false;
  }
  ZtStatusMark mark;
  ZaTexture texture;
  texture.read(is);
  int n = material.textures.count();
  material.textures.resize(n + 1);
  material.textures[n] = texture;
  if (!mark.errorSince())
    return true;
  ztError("Unable to read texture data.");
  return false;
}

/// One entry after its code; false when the record ends with an error.
bool readEntry(std::istream &is, ZaMaterial &material, int code) {
  if (const ZaAttributeEntry<Za_MatAttr> *entry = za::findEntry(
          attributeEntries, int(std::size(attributeEntries)), code))
    return za::readAttribute(is, material.attributes, *entry, material.id);
  if (code == 100)
    return readTexture(is, material);
  if (code == 101) {
    int flag = 0;
    zt::extractNumber(is, flag); // not tested: a failure ends at the next code
    if (flag != 0)
      material.flag = true;
    return true;
  }
  ztError("Unknown material attribute %d.", code);
  return false;
}

} // namespace

void ZaMaterial::read(std::istream &is) {
  if (!za::readField(is, id, "Unable to read id."))
    return;
  ZtStr text;
  if (!za::readNameLine(is, text, "Unable to read material name."))
    return;
  text.removeWhitespace();
  if (text.length() == 0)
    text.format("material_%d", id);
  name = text;

  for (;;) {
    int code = 0;
    if (!za::readField(is, code, "Unable to read material attribute type."))
      return;
    if (code == 0 || !readEntry(is, *this, code))
      return;
  }
}

namespace {

/// The kind names of the writer's messages, by attribute kind.
const char *const attributeTypeFailures[] = {
    "Unable to write emission attribute type.",
    "Unable to write ambient attribute type.",
    "Unable to write diffuse attribute type.",
    "Unable to write specular attribute type.",
    "Unable to write shininess attribute type.",
    "Unable to write alpha attribute type."};
const char *const attributeDataFailures[] = {
    "Unable to write emission attribute data.",
    "Unable to write ambient attribute data.",
    "Unable to write diffuse attribute data.",
    "Unable to write specular attribute data.",
    "Unable to write shininess attribute data.",
    "Unable to write alpha attribute data."};

/// One attribute line: its code, then its values; false after pushing the
/// failing group's message.
bool writeAttribute(ZaRecordOut &out, const Za_MatAttr &attr) {
  int kind = attr.kind();
  if (kind < Za_MatAttr::Emission || kind > Za_MatAttr::Alpha)
    return true;
  out << attr.fileCode() << "   ";
  if (!out.written(attributeTypeFailures[kind]))
    return false;
  out.stream().precision(6);
  if (const auto *c = dynamic_cast<const Za_MatRGBAttr *>(&attr))
    out << c->red << "   " << c->green << "   " << c->blue;
  else if (const auto *v = dynamic_cast<const Za_MatFAttr *>(&attr))
    out << v->value;
  out << '\n';
  return out.written(attributeDataFailures[kind]);
}

} // namespace

void ZaMaterial::write(std::ostream &os) const {
  ZaRecordOut out(os);
  out << "M   " << id;
  if (!out.written("Unable to write id."))
    return;
  out << "  " << name << '\n';
  if (!out.written("Unable to write material name."))
    return;
  os.setf(std::ios_base::fixed, std::ios_base::floatfield);
  for (ZtListIter<Za_MatAttr *> it(attributes); !it.atEnd(); it.next())
    if (const Za_MatAttr *attr = *it.data())
      if (!writeAttribute(out, *attr))
        return;
  for (const ZaTexture &texture : textures) {
    texture.write(os);
    if (ztStatus.hasError()) {
      ztError("Unable to write texture data.");
      return;
    }
  }
  if (flag)
    out << "101"
        << " 1\n";
  out << "0\n";
}
