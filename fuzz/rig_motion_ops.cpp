// Fuzz target for the motion operations: the input is a mapping text, an
// "END:" line, a motion text (any system-variable file), another "END:"
// line and parameter bytes. A small model is built of the mapped bodies
// (ids below 64, each under the mapped body before it, placed by parameter
// bytes), and every operation runs on the character with parameters from
// the bytes: conversion, resampling, interpolation, fitting, key-frame
// filling, retargeting, changing a body's motion, transitions and world
// systems. After each call either an error is pending or every motion it
// made or changed is ordered by frame id with numSysVars values per frame;
// otherwise the target aborts. A motion whose frames are out of order (the
// text reader leaves them so) is not used. Spacings and speeds are mostly kept
// to ranges that make at most a few thousand frames.

#include "model/ZaBody.h"
#include "model/ZaModel.h"
#include "rig/mapping/ZaLockedMapping.h"
#include "rig/motion/ZaMotion.h"
#include "rig/retarget/ZaBodyMotionChange.h"
#include "rig/retarget/ZaCharacter.h"
#include "rig/retarget/ZaFrameFitting.h"
#include "rig/retarget/ZaKeyFrameSpline.h"
#include "rig/retarget/ZaMotionConversion.h"
#include "rig/retarget/ZaRetarget.h"
#include "rig/transform/ZaArrayAppend.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/streams/ZtSStream.h"
#include "toolkit/text/ZtStatus.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kBodyLimit = 64;

/// The parameter bytes, read in turn; zeros once they run out.
class Params {
public:
  explicit Params(const std::string &bytes) : bytes_(bytes) {}
  int byte() {
    return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_++])
                                : 0;
  }
  bool flag() { return byte() & 1; }
  /// A small number, mostly in [-4, 4], sometimes 0, NaN or infinite.
  float number() {
    const int b = byte();
    if (b == 255)
      return std::nanf("");
    if (b == 254)
      return INFINITY;
    return float(b - 128) / 32.0f;
  }
  /// A frame id near the motion's ids.
  int id(const ZaMotion &m) {
    const int b = byte();
    if (m.isEmpty() || b >= 250)
      return b - 125;
    return m.frames[b % m.frameCount()]->frameId + (b % 7 == 0 ? 1 : 0);
  }

private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

void fail(const char *what) {
  std::fprintf(stderr, "motion operation: %s\n", what);
  std::abort();
}

/// An error is pending, or the motion is ordered with numSysVars values per
/// frame.
void check(const ZaMotion &m, const char *what) {
  if (ztStatus.hasError())
    return;
  for (int i = 0; i < m.frameCount(); ++i) {
    if (m.frames[i]->count() != m.numSysVars)
      fail(what);
    if (i > 0 && m.frames[i - 1]->frameId > m.frames[i]->frameId)
      fail(what);
  }
}

/// Whether the motion keeps its frames in id order, as every operation
/// requires (the text reader does not check the order).
bool ordered(const ZaMotion &m) {
  for (int i = 1; i < m.frameCount(); ++i)
    if (m.frames[i - 1]->frameId > m.frames[i]->frameId)
      return false;
  return true;
}

/// The text up to the next "END:" line, and the position after it.
std::string section(const std::string &input, std::size_t *pos) {
  const std::size_t end = input.find("\nEND:\n", *pos);
  const std::string text = input.substr(
      *pos, end == std::string::npos ? std::string::npos : end - *pos + 1);
  *pos = end == std::string::npos ? input.size() : end + 6;
  return text;
}

void buildModel(ZaModel &model, const ZaUnlockedMapping &mapping, Params &p) {
  model.createRootBody();
  int parent = 0;
  for (int id = 1; id < kBodyLimit; ++id) {
    if (!mapping.byBodyId(id))
      continue;
    zarig::Placement placement;
    placement.translation = ZtPoint(p.number(), p.number(), p.number());
    placement.angles[p.byte() % 3] = p.number();
    ZtCoordSystem local;
    coordSystemFromParts(placement, local);
    if (model.createBody(id, parent, ("body" + std::to_string(id)).c_str(),
                         local))
      parent = id;
  }
}

ZaLockedMapping withLocks(const ZaUnlockedMapping &mapping, Params &p) {
  ZaLockSet locks;
  locks.active = p.flag();
  for (int n = p.byte() % 4; n > 0; --n)
    locks.ids.insert(p.byte() % 32);
  return ZaLockedMapping(mapping, locks);
}

/// A spacing: usually in [1/8, 8], sometimes one of the refused values.
float spacing(Params &p) {
  const int b = p.byte();
  if (b < 8)
    return b == 0 ? 0.0f : b == 1 ? -1.0f : b == 2 ? std::nanf("") : INFINITY;
  return std::ldexp(1.0f + float(b % 16) / 16.0f, b % 7 - 3);
}

void runAll(const ZaUnlockedMapping &mapping, const ZaMotion &motion,
            const ZaModel &model, Params &p) {
  const ZaLockedMapping locked = withLocks(mapping, p);
  {
    ZaMotion out;
    convertMotionByMapping(out, motion, locked, withLocks(mapping, p));
    check(out, "convert");
    ztStatus.clear();
  }
  {
    ZaMotion out;
    resampleMotion(out, motion, spacing(p), spacing(p));
    check(out, "resample");
    ztStatus.clear();
  }
  if (motion.frameCount() >= 2) {
    ZaFrame out(*motion.frames[0]);
    interpolateFrames(out, *motion.frames[0], *motion.frames[1], mapping,
                      p.flag(), p.number());
    if (out.count() != motion.numSysVars)
      fail("interpolate");
    ztStatus.clear();
  }
  ZaMotion changed(motion);
  zarig::WritableWrappers wrappers;
  wrappers.resize(kBodyLimit);
  fillBodyMapWrappers(wrappers, locked);
  for (int id = 0; id < kBodyLimit && !changed.isEmpty(); ++id) {
    const ZaWritableBodyMapWrapper *w = zarig::wrapperOf(wrappers, id);
    if (!w)
      continue;
    ZaFitOptions options;
    options.verify = p.flag();
    ZtCoordSystem c;
    coordSystemFromParts({ZtPoint(p.number(), p.number(), p.number()),
                          {p.number(), p.number(), p.number()},
                          {1, 1, 1}},
                         c);
    fitBodyDofsToCoordSystem(c, *changed.frames[0], *w, nullptr, options);
    ztStatus.clear();
    ZtArray<int> keys;
    for (int n = p.byte() % 5; n > 0; --n)
      zarig::append(keys, p.id(changed));
    fillBodyMotionBetweenKeys(changed, keys, *w);
    check(changed, "fill-keys");
    ztStatus.clear();
  }
  {
    ZaMotion out;
    ZaFitOptions options;
    options.verify = p.flag();
    options.stopOnFailure = p.flag();
    retargetMotion(out, model, mapping, motion, model, locked, p.number(),
                   p.flag(), p.flag(), options, p.flag());
    check(out, "retarget");
    ztStatus.clear();
  }
  const ZaBody *a = model.bodyById(p.byte() % kBodyLimit);
  const ZaBody *b = model.bodyById(p.byte() % kBodyLimit);
  if (a && b) {
    ZtArray<int> dofs;
    for (int n = p.byte() % 7; n > 0; --n)
      zarig::append(dofs, p.byte() % 6);
    const bool useDofs = p.flag(), useBase = p.flag();
    changeBodyMotion(*a, locked, changed, *b, mapping, motion, p.id(changed),
                     p.id(changed), p.id(motion), p.flag(),
                     useBase ? &motion : nullptr, p.byte() % 3,
                     useDofs ? &dofs : nullptr);
    check(changed, "change-body");
    ztStatus.clear();
  }
  ZaCharacter character;
  character.model = const_cast<ZaModel *>(&model);
  character.mapping = const_cast<ZaUnlockedMapping *>(&mapping);
  character.motion = &changed;
  for (int round = 0; round < 2; ++round) {
    const int from = p.id(changed), to = p.id(changed);
    ZaMotion out;
    if (round == 0)
      character.makeTransition(from, to, out, nullptr, nullptr,
                               std::fabs(p.number()) + 0.25f, p.number());
    else
      character.makeTransitionFrames(from, to, p.byte() - 8, out, nullptr,
                                     p.number(), p.number(), nullptr);
    check(out, "transition");
    ztStatus.clear();
  }
  ZtCoordSystem world;
  character.worldCoordSystemAt(world, p.byte() % (kBodyLimit + 2) - 1,
                               p.id(changed));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  const std::string input(reinterpret_cast<const char *>(data), size);
  std::size_t pos = 0;
  const std::string mappingText = section(input, &pos);
  const std::string motionText = section(input, &pos);
  Params p(input.substr(pos));
  ztStatus.clear();
  ZaUnlockedMapping mapping;
  {
    ZtISStream in(mappingText.c_str());
    mapping.read(in, false);
  }
  ZaMotion motion;
  if (!ztStatus.hasError()) {
    ZtISStream in(motionText.c_str());
    motion.read(in);
  }
  if (!ztStatus.hasError() && ordered(motion)) {
    ztStatus.clear();
    ZaModel model;
    buildModel(model, mapping, p);
    ztStatus.clear();
    runAll(mapping, motion, model, p);
  }
  ztStatus.clear();
  return 0;
}
