//===- model/ZaVertexEffect.cpp - Vertex effects --------------------------===//

#include "model/ZaVertexEffect.h"

#include "toolkit/text/ZtStatus.h"

#include <istream>
#include <ostream>

namespace {

/// Reads one float, taken from the stream as a double.
void readFloat(std::istream &is, float &out) {
  double d = 0.0;
  if (is >> d)
    out = float(d);
}

/// Reads the three coordinates of \p p.
void readPoint(std::istream &is, ZtPoint &p) {
  readFloat(is, p.x);
  readFloat(is, p.y);
  readFloat(is, p.z);
}

/// Reads a group of values with \p readGroup; when the stream fails, pushes
/// \p message and returns false.
template <typename Fn>
bool readGroup(std::istream &is, const char *message, Fn readValues) {
  readValues();
  if (is)
    return true;
  ztError("%s", message);
  return false;
}

const char *const kGap = "   ";

} // namespace

Za_VertexEffect::~Za_VertexEffect() { tag_ = 0; }

//===--- Morph ------------------------------------------------------------===//

void ZaVertexMorphL1V2Effect::read(std::istream &is) {
  if (!readGroup(is, "Unable to read op x,y,z coords for morph effect.",
                 [&] { readPoint(is, op); }))
    return;
  readGroup(is, "Unable to read vn, lv and uv for morph effect.", [&] {
    is >> vn;
    readFloat(is, lv);
    readFloat(is, uv);
  });
}

void ZaVertexMorphL1V2Effect::write(std::ostream &os) const {
  os << double(op.x) << kGap << double(op.y) << kGap << double(op.z) << kGap
     << vn << kGap << double(lv) << kGap << double(uv) << std::endl;
  if (!os)
    ztError("Unable to write morph effect data.");
}

Za_VertexEffect *ZaVertexMorphL1V2Effect::clone() const {
  return new ZaVertexMorphL1V2Effect(*this);
}

//===--- Bulge ------------------------------------------------------------===//

void ZaVertexBulgeEffect::read(std::istream &is) {
  if (!readGroup(is, "Unable to read bo x,y,z coords for bulge effect.",
                 [&] { readPoint(is, bo); }))
    return;
  if (!readGroup(is, "Unable to read bc x,y,z coords for bulge effect.",
                 [&] { readPoint(is, bc); }))
    return;
  readGroup(is, "Unable to read br, vn and fv for bulge effect.", [&] {
    readFloat(is, br);
    is >> vn;
    readFloat(is, fv);
  });
}

void ZaVertexBulgeEffect::write(std::ostream &os) const {
  os << double(bo.x) << kGap << double(bo.y) << kGap << double(bo.z) << kGap
     << double(bc.x) << kGap << double(bc.y) << kGap << double(bc.z) << kGap
     << double(br) << kGap << vn << kGap << double(fv) << std::endl;
  if (!os)
    ztError("Unable to write effect data.");
}

Za_VertexEffect *ZaVertexBulgeEffect::clone() const {
  return new ZaVertexBulgeEffect(*this);
}

//===--- Flex -------------------------------------------------------------===//

void ZaVertexFlexEffect::read(std::istream &is) {
  readGroup(is, "Unable to read weight for flex effect.",
            [&] { readFloat(is, weight); });
}

void ZaVertexFlexEffect::write(std::ostream &os) const { os << double(weight); }

Za_VertexEffect *ZaVertexFlexEffect::clone() const {
  return new ZaVertexFlexEffect(*this);
}

//===--- Flex2 ------------------------------------------------------------===//

void ZaVertexFlex2Effect::read(std::istream &is) {
  if (!readGroup(is, "Unable to read weight for flex2 effect.",
                 [&] { readFloat(is, weight); }))
    return;
  readGroup(is, "Unable to read body ID for flex2 effect.",
            [&] { is >> bodyId; });
}

void ZaVertexFlex2Effect::write(std::ostream &os) const {
  os << double(weight) << ' ' << bodyId;
}

Za_VertexEffect *ZaVertexFlex2Effect::clone() const {
  return new ZaVertexFlex2Effect(*this);
}

//===--- Blend ------------------------------------------------------------===//

void ZaVertexBlendEffect::read(std::istream &) {}

void ZaVertexBlendEffect::write(std::ostream &) const {}

Za_VertexEffect *ZaVertexBlendEffect::clone() const {
  return new ZaVertexBlendEffect(*this);
}
