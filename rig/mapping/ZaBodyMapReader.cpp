//===- rig/mapping/ZaBodyMapReader.cpp - Reading a body-map record --------===//
//
//   body-map := body-id code code code code code code entry{6}
//   code     := 1 .. 6                 (tx ty tz rx ry rz; each code once)
//   entry    := v                      (v >= 0: simple, driven by v; 0 none)
//             | m constant pair{-m-1}  (m < 0: a combination of -m-1 terms)
//   pair     := id coefficient         (id >= 1)
//
// The numbers are separated by any white space. The codes give the order
// of the transforms; the six entries always come in code order 1 to 6.
// The transforms join the body map only when the whole record was read,
// and are then normalised.
//
//===----------------------------------------------------------------------===//

#include "rig/mapping/ZaUnlockedBodyMap.h"

#include "model/ZaRecordFields.h"
#include "toolkit/streams/ZtStreamNumbers.h"
#include "toolkit/text/ZtStatus.h"

#include <cstdint>
#include <istream>
#include <memory>

namespace {

using Owned = std::unique_ptr<ZaUnlockedTransform>;

class BodyMapRecordReader {
public:
  explicit BodyMapRecordReader(std::istream &in) : in_(in) {}

  /// Reads the record; false after pushing its one error.
  bool read(ZaUnlockedBodyMap &bodyMap);

private:
  bool readCodes(int bodyId);
  /// The entry of DOF code c, into entries_[c - 1].
  bool readEntry(int c, int bodyId);
  bool readCombination(int c, int bodyId, int m);

  std::istream &in_;
  int codes_[6] = {};
  Owned entries_[6];
};

bool BodyMapRecordReader::read(ZaUnlockedBodyMap &bodyMap) {
  int bodyId = 0;
  if (!zt::extractNumber(in_, bodyId)) {
    ztError("Error reading body id\n");
    return false;
  }
  bodyMap.bodyId = bodyId;
  if (bodyId < 0) {
    ztError("Invalid body id (%d).", bodyId);
    return false;
  }
  if (!readCodes(bodyId))
    return false;
  for (int c = 1; c <= 6; ++c)
    if (!readEntry(c, bodyId))
      return false;
  for (int code : codes_)
    bodyMap.transforms.append(entries_[code - 1].release());
  bodyMap.normaliseOrder();
  return true;
}

bool BodyMapRecordReader::readCodes(int bodyId) {
  bool seen[7] = {};
  for (int &code : codes_) {
    if (!zt::extractNumber(in_, code)) {
      ztError("Cannot read transformation type for body id %d.", bodyId);
      return false;
    }
    if (code < 1 || code > 6) {
      ztError("Invalid transformation type (%d) for body id %d.", code, bodyId);
      return false;
    }
    if (seen[code]) {
      ztError("Transformation type (%d) is given twice for body id %d.", code,
              bodyId);
      return false;
    }
    seen[code] = true;
  }
  return true;
}

bool BodyMapRecordReader::readEntry(int c, int bodyId) {
  int v = 0;
  if (!zt::extractNumber(in_, v)) {
    ztError("Unable to read system variable id for transform #%d, body %d.", c,
            bodyId);
    return false;
  }
  if (v < 0)
    return readCombination(c, bodyId, v);
  entries_[c - 1].reset(makeSimpleTransform(c, v));
  return true;
}

bool BodyMapRecordReader::readCombination(int c, int bodyId, int m) {
  float constant = 0.0f;
  if (!za::readFloat(in_, constant)) {
    ztError("Unable to read constant for linear combination for transform "
            "#%d, body %d.",
            c, bodyId);
    return false;
  }
  Owned transform(
      makeCombTransform(c, ZtArray<int>(), ZtArray<float>(), constant));
  ZaSysVarComb &comb = *transform->sysVarComb();
  // n = -m - 1, in 64 bits: m may be the lowest int. The pairs are read
  // one by one and stored a few at a time, so a count the input does not
  // hold costs nothing.
  constexpr int kChunk = 16;
  int ids[kChunk];
  float coefficients[kChunk];
  int pending = 0;
  auto store = [&] {
    const int held = comb.termCount();
    comb.sysVarIds.setSize(held + pending);
    comb.coefficients.setSize(held + pending);
    for (int k = 0; k < pending; ++k) {
      comb.sysVarIds[held + k] = ids[k];
      comb.coefficients[held + k] = coefficients[k];
    }
    pending = 0;
  };
  const std::int64_t n = -std::int64_t(m) - 1;
  for (std::int64_t i = 0; i < n; ++i) {
    int id = 0;
    float coefficient = 0.0f;
    zt::extractNumber(in_, id);
    za::readFloat(in_, coefficient);
    if (!in_) {
      ztError("Cannot read sysvar/coefficent pair for transform #%d, body id "
              "%d.",
              c, bodyId);
      return false;
    }
    if (id < 1) {
      ztError("Invalid system variable id in linear combination for "
              "transform #%d, body id %d.",
              c, bodyId);
      return false;
    }
    ids[pending] = id;
    coefficients[pending] = coefficient;
    if (++pending == kChunk)
      store();
  }
  store();
  entries_[c - 1] = std::move(transform);
  return true;
}

} // namespace

bool ZaUnlockedBodyMap::read(std::istream &in) {
  return BodyMapRecordReader(in).read(*this);
}

ZaUnlockedBodyMap *readBodyMap(std::istream &in) {
  auto bodyMap = std::make_unique<ZaUnlockedBodyMap>();
  if (!bodyMap->read(in))
    return nullptr;
  return bodyMap.release();
}
