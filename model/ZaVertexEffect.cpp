//===- model/ZaVertexEffect.cpp - Vertex effects --------------------------===//

#include "model/ZaVertexEffect.h"

#include "model/ZaRecordFields.h"
#include "toolkit/containers/ZtSmallBlockPool.h"
#include "toolkit/streams/ZtStreamNumbers.h"
#include "toolkit/text/ZtStatus.h"

#include <istream>
#include <ostream>

namespace {

/// Reads the three coordinates of \p p.
void readPoint(std::istream &is, ZtPoint &p) {
  // The values come in the order in which the effects' write methods put them out; the stream is
  // not tested here, since readGroup tests it once the whole group has been read.
  za::readFloat(is, p.x);
  za::readFloat(is, p.y);
  za::readFloat(is, p.z);
}

/// Reads a group of values with \p readGroup; when the stream fails, pushes
/// \p message and returns false.
template <typename Fn>
bool readGroup(std::istream &is, const char *message, Fn readValues) {
  // A failed stream stays failed until it is cleared, so one test after the group covers each of
  // its values. Values read before the failure stay stored in the effect.
  readValues();
  if (is)
    return true;
  ztError("%s", message);
  return false;
}

const char *const kGap = "   ";

} // namespace

Za_VertexEffect::~Za_VertexEffect() { tag_ = 0; }

// The derived classes inherit this operator, so bytes is the size of the concrete class being
// created; operator delete must get the same size back.
void *Za_VertexEffect::operator new(std::size_t bytes) {
  return zt::newSmallObject(bytes);
}

void Za_VertexEffect::operator delete(void *storage,
                                      std::size_t bytes) noexcept {
  zt::deleteSmallObject(storage, bytes);
}

// operator new receives a size but no alignment, so pooled blocks must suit the strictest member
// of an effect. A new effect class with stricter members needs its own line here.
static_assert(alignof(ZaVertexBlendEffect) <= zt::kSmallBlockAlignment &&
                  alignof(ZaVertexBulgeEffect) <= zt::kSmallBlockAlignment,
              "effects fit the alignment of pooled blocks");

//===--- Morph ------------------------------------------------------------===//

void ZaVertexMorphL1V2Effect::read(std::istream &is) {
  // A failed first group ends the read, so the second group's message is not pushed on top for the
  // same failure.
  if (!readGroup(is, "Unable to read op x,y,z coords for morph effect.",
                 [&] { readPoint(is, op); }))
    return;
  // The result can be ignored because nothing follows: the caller learns of a failure from the
  // stream, as ZaVertex::read does.
  readGroup(is, "Unable to read vn, lv and uv for morph effect.", [&] {
    zt::extractNumber(is, vn);
    za::readFloat(is, lv);
    za::readFloat(is, uv);
  });
}

void ZaVertexMorphL1V2Effect::write(std::ostream &os) const {
  // The values must keep the order of read, as the record carries no field names.
  ZaRecordOut out(os);
  out << op.x << kGap << op.y << kGap << op.z << kGap << vn << kGap << lv
      << kGap << uv << '\n';
  // The result is not needed here: ZaVertex::write tests the pending errors and the stream after
  // each effect.
  out.written("Unable to write morph effect data.");
}

// The base's copy constructor sets a fresh tag and copies the kind, so the clone reports the same
// kind as its source.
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
  // The integer vn stands between the two floats, here and in write; moving it in only one of them
  // would shift the values on reading.
  readGroup(is, "Unable to read br, vn and fv for bulge effect.", [&] {
    za::readFloat(is, br);
    zt::extractNumber(is, vn);
    za::readFloat(is, fv);
  });
}

void ZaVertexBulgeEffect::write(std::ostream &os) const {
  ZaRecordOut out(os);
  out << bo.x << kGap << bo.y << kGap << bo.z << kGap << bc.x << kGap << bc.y
      << kGap << bc.z << kGap << br << kGap << vn << kGap << fv << '\n';
  out.written("Unable to write effect data.");
}

Za_VertexEffect *ZaVertexBulgeEffect::clone() const {
  return new ZaVertexBulgeEffect(*this);
}

//===--- Flex -------------------------------------------------------------===//

void ZaVertexFlexEffect::read(std::istream &is) {
  readGroup(is, "Unable to read weight for flex effect.",
            [&] { za::readFloat(is, weight); });
}

void ZaVertexFlexEffect::write(std::ostream &os) const {
  ZaRecordOut out(os);
  // No separator or line end follows, as ZaVertex::write puts a space after each effect.
  out << weight;
}

Za_VertexEffect *ZaVertexFlexEffect::clone() const {
  return new ZaVertexFlexEffect(*this);
}

//===--- Flex2 ------------------------------------------------------------===//

void ZaVertexFlex2Effect::read(std::istream &is) {
  if (!readGroup(is, "Unable to read weight for flex2 effect.",
                 [&] { za::readFloat(is, weight); }))
    return;
  readGroup(is, "Unable to read body ID for flex2 effect.",
            [&] { zt::extractNumber(is, bodyId); });
}

void ZaVertexFlex2Effect::write(std::ostream &os) const {
  ZaRecordOut out(os);
  out << weight << ' ' << bodyId;
}

Za_VertexEffect *ZaVertexFlex2Effect::clone() const {
  return new ZaVertexFlex2Effect(*this);
}

//===--- Blend ------------------------------------------------------------===//

void ZaVertexBlendEffect::read(std::istream &) {}

// ZaVertex::write skips a blend effect before it gets here, because fileIdOf has no file id for
// its kind.
void ZaVertexBlendEffect::write(std::ostream &) const {}

Za_VertexEffect *ZaVertexBlendEffect::clone() const {
  return new ZaVertexBlendEffect(*this);
}
