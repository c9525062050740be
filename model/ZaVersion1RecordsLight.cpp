//===- model/ZaVersion1RecordsLight.cpp - The records "G" and "I" ---------===//
//
//   G id on/off { entry } 0         lighting model
//     entry := 2 r g b | 201 value | 202 a b
//
//   I id on/off { entry } 0         light
//     entry := 2 r g b | 101 r g b | 102 x y z w | 103 x y z
//            | 104 exponent cutoff
//
//===----------------------------------------------------------------------===//

#include "model/ZaLight.h"
#include "model/ZaLightingModel.h"

#include "model/ZaRecordFields.h"
#include "toolkit/text/ZtStatus.h"

#include <istream>
#include <iterator>
#include <ostream>

namespace {

//===--- The entries read -------------------------------------------------===//

Za_LightAttr *ambient(const float *v, int) {
  return new ZaLightAmbientAttr(v[0], v[1], v[2]);
}

Za_LightAttr *diffuse(const float *v, int) {
  return new ZaLightDiffuseAttr(v[0], v[1], v[2]);
}

Za_LightAttr *position(const float *v, int) {
  return new ZaLightPosAttr(v[0], v[1], v[2], v[3]);
}

Za_LightAttr *spotDirection(const float *v, int) {
  return new ZaLightSpotDirectionAttr(v[0], v[1], v[2]);
}

/// The spot light attribute of light \p lightId: the exponent is clipped
/// to 0 .. 128 with a warning about the light.
Za_LightAttr *spotLight(const float *v, int lightId) {
  float exponent = v[0];
  float used = exponent < 0.0f ? 0.0f : exponent > 128.0f ? 128.0f : exponent;
  if (used != exponent) {
    ztWarning("Spot light exponent (%f) should be between 0.0 and 128.0.  "
              "Value clipped to %f.",
              double(exponent), double(used));
    ztStatus.prependLine("Warning while reading light id %i.", lightId);
  }
  return new ZaLightSpotLightAttr(used, v[1]);
}

Za_LightAttr *localViewer(const float *v, int) {
  return new ZaLightLocalViewerAttr(v[0]);
}

Za_LightAttr *attenuation(const float *v, int) {
  return new ZaLightAttenuationAttr(v[0], v[1], 0.0f);
}

const ZaAttributeEntry<Za_LightAttr> lightingModelEntries[] = {
    {2, 3, "Unable to read lighting model ambient attribute.", ambient},
    {201, 1, "Unable to read lighting model local viewer attribute.",
     localViewer},
    {202, 2, "Unable to read lighting model attenuation attribute.",
     attenuation},
};

const ZaAttributeEntry<Za_LightAttr> lightEntries[] = {
    {2, 3, "Unable to read light ambient attribute.", ambient},
    {101, 3, "Unable to read light color attribute.", diffuse},
    {102, 4, "Unable to read light position attribute.", position},
    {103, 3, "Unable to read light spot direction attribute.", spotDirection},
    {104, 2, "Unable to read light spot light attribute.", spotLight},
};

/// The id, the on/off status and the entries up to code 0, with the
/// messages of \p messages for the three; a code that is not in the table
/// ends the record with the error of \p unknown.
template <int N>
void readRecord(std::istream &is, int &id, bool &on,
                ZtList<Za_LightAttr *> &attributes,
                const ZaAttributeEntry<Za_LightAttr> (&entries)[N],
                const char *const (&messages)[3], void (*unknown)(int code)) {
  if (!za::readField(is, id, messages[0]) ||
      !za::readField(is, on, messages[1]))
    return;
  for (;;) {
    int code = 0;
    if (!za::readField(is, code, messages[2]) || code == 0)
      return;
    const ZaAttributeEntry<Za_LightAttr> *entry =
        za::findEntry(entries, N, code);
    if (!entry) {
      unknown(code);
      return;
    }
    if (!za::readAttribute(is, attributes, *entry, id))
      return;
  }
}

//===--- The entries written ----------------------------------------------===//

/// An attribute kind that a record writes, under its code, with the
/// message when its line cannot be written.
struct WrittenKind {
  int kind;
  int code;
  const char *failure;
};

const WrittenKind lightingModelWrites[] = {
    {Za_LightAttr::Ambient, 2, "Unable to write ambient attribute data."},
    {Za_LightAttr::Attenuation, 202,
     "Unable to write attenuation attribute data."},
    {Za_LightAttr::LocalViewer, 201,
     "Unable to write local viewer attribute data."},
};

const WrittenKind lightWrites[] = {
    {Za_LightAttr::Diffuse, 101, "Unable to write color attribute data."},
    {Za_LightAttr::Ambient, 2, "Unable to write ambient attribute data."},
    {Za_LightAttr::Position, 102, "Unable to write position attribute data."},
    {Za_LightAttr::SpotDirection, 103,
     "Unable to write spot direction attribute data."},
    {Za_LightAttr::SpotLight, 104,
     "Unable to write spot light attribute data."},
};

/// The values a record carries for \p attr; their number.
int attributeValues(const Za_LightAttr &attr, float *v) {
  if (const auto *c = dynamic_cast<const Za_LightRGBAttr *>(&attr)) {
    v[0] = c->red, v[1] = c->green, v[2] = c->blue;
    return 3;
  }
  if (const auto *p = dynamic_cast<const ZaLightPosAttr *>(&attr)) {
    v[0] = p->x, v[1] = p->y, v[2] = p->z, v[3] = p->w;
    return 4;
  }
  if (const auto *d = dynamic_cast<const Za_LightVectorAttr *>(&attr)) {
    v[0] = d->x, v[1] = d->y, v[2] = d->z;
    return 3;
  }
  if (const auto *s = dynamic_cast<const ZaLightSpotLightAttr *>(&attr)) {
    v[0] = s->exponent, v[1] = s->cutoff;
    return 2;
  }
  if (const auto *t = dynamic_cast<const ZaLightAttenuationAttr *>(&attr)) {
    v[0] = t->first, v[1] = t->second; // the third term is not carried
    return 2;
  }
  if (const auto *l = dynamic_cast<const ZaLightLocalViewerAttr *>(&attr)) {
    v[0] = l->value;
    return 1;
  }
  return 0;
}

/// The header line "tag id on/off", then a line per attribute of the kinds
/// in \p kinds (the code, three blanks, the values separated by three
/// blanks), then "0".
template <int N>
void writeRecord(std::ostream &os, const char *tag, int id, bool on,
                 const ZtList<Za_LightAttr *> &attributes,
                 const WrittenKind (&kinds)[N], const char *headerFailure) {
  ZaRecordOut out(os);
  out << tag << id << "   " << (on ? 1 : 0) << '\n';
  if (!out.written(headerFailure))
    return;
  os.setf(std::ios_base::fixed, std::ios_base::floatfield);
  for (ZtListIter<Za_LightAttr *> it(attributes); !it.atEnd(); it.next()) {
    const Za_LightAttr *attr = *it.data();
    const WrittenKind *kind = nullptr;
    for (const WrittenKind &k : kinds)
      if (attr && attr->kind() == k.kind)
        kind = &k;
    if (!kind)
      continue;
    float v[4];
    int n = attributeValues(*attr, v);
    out << kind->code << "   ";
    os.precision(6);
    for (int i = 0; i < n; ++i)
      out << (i ? "   " : "") << v[i];
    out << '\n';
    if (!out.written(kind->failure))
      return;
  }
  out << "0\n";
}

const char *const lightingModelReads[3] = {
    "Unable to read lighting model id.",
    "Unable to read lighting model on/off status.",
    "Unable to read lighting model attribute type."};

const char *const lightReads[3] = {"Unable to read light id.",
                                   "Unable to read light on/off status.",
                                   "Unable to read light attribute status."};

} // namespace

void ZaLightingModel::read(std::istream &is) {
  readRecord(is, id, on, attributes, lightingModelEntries, lightingModelReads,
             [](int code) {
               ztError("Unknown lighting model attribute type %d.", code);
             });
}

void ZaLightingModel::write(std::ostream &os) const {
  writeRecord(os, "G   ", id, on, attributes, lightingModelWrites,
              "Unable to write id and flag indicating whether the lighting "
              "model is on or off.");
}

void ZaLight::read(std::istream &is) {
  readRecord(is, id, on, attributes, lightEntries, lightReads,
             [](int) { ztError("Invalid light attribute."); });
}

void ZaLight::write(std::ostream &os) const {
  writeRecord(os, "I   ", id, on, attributes, lightWrites,
              "Unable to write id and flag indicating whether the light is "
              "on or off.");
}
