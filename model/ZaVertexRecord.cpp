//===- model/ZaVertexRecord.cpp - The vertex record of version-1 files ----===//
//
// A vertex entry is "x y z", then each effect as its file id and values, and
// the file id -1:
//
//   vertex := float float float { effect-id effect-values } -1
//
// Flex and flex2 effects are merged into the ones already read. An unknown
// effect id, or any value that fails, ends the entry with its error and
// leaves the stream failed, so the enclosing record ends too.
//
//===----------------------------------------------------------------------===//

#include "model/ZaVertex.h"

#include "model/ZaRecordFields.h"
#include "toolkit/streams/ZtStreamNumbers.h"
#include "toolkit/text/ZtStatus.h"

#include <iostream>
#include <memory>

namespace {

/// The version-1 file id of an effect kind; -1 for a blend effect.
int fileIdOf(int kind) {
  switch (kind) {
  case Za_VertexEffect::Morph:
    return Za_VertexEffect::MorphFileId;
  case Za_VertexEffect::Bulge:
    return Za_VertexEffect::BulgeFileId;
  case Za_VertexEffect::Flex:
    return Za_VertexEffect::FlexFileId;
  case Za_VertexEffect::Flex2:
    return Za_VertexEffect::Flex2FileId;
  default:
    return Za_VertexEffect::EndFileId;
  }
}

/// A new effect for \p fileId with the message of its read failure; null
/// for an unknown id.
Za_VertexEffect *newEffectFor(int fileId, const char **failure) {
  switch (fileId) {
  case Za_VertexEffect::BulgeFileId:
    *failure = "Unable to read bulge effect.";
    return new ZaVertexBulgeEffect;
  case Za_VertexEffect::MorphFileId:
    *failure = "Unable to read morph effect.";
    return new ZaVertexMorphL1V2Effect;
  case Za_VertexEffect::FlexFileId:
    *failure = "Unable to read flex effect.";
    return new ZaVertexFlexEffect;
  case Za_VertexEffect::Flex2FileId:
    *failure = "Unable to read flex2 effect.";
    return new ZaVertexFlex2Effect;
  default:
    return nullptr;
  }
}

/// Hands \p effect to \p vertex, merging flex and flex2 effects; a merged
/// effect is deleted and counted in \p merged.
void joinEffect(ZaVertex &vertex, std::unique_ptr<Za_VertexEffect> effect,
                int *merged) {
  bool appended;
  switch (effect->kind()) {
  case Za_VertexEffect::Flex:
    appended =
        vertex.mergeFlexEffect(static_cast<ZaVertexFlexEffect *>(effect.get()));
    break;
  case Za_VertexEffect::Flex2:
    appended = vertex.mergeFlex2Effect(
        static_cast<ZaVertexFlex2Effect *>(effect.get()));
    break;
  default:
    vertex.addEffect(effect.get());
    appended = true;
    break;
  }
  if (appended) {
    effect.release();
    return;
  }
  if (merged)
    ++*merged;
}

} // namespace

void ZaVertex::read(std::istream &is, int *merged) {
  if (!za::readField(is, static_cast<ZtPoint &>(*this),
                     "Unable to read x,y and z."))
    return;

  for (;;) {
    int fileId;
    if (!zt::extractNumber(is, fileId)) {
      ztError("Unable to read effect type.");
      return;
    }
    if (fileId == Za_VertexEffect::EndFileId)
      return;
    const char *failure = nullptr;
    std::unique_ptr<Za_VertexEffect> effect(newEffectFor(fileId, &failure));
    if (!effect) {
      ztError("Unknown vertex effect type - %d.", fileId);
      is.setstate(std::ios::failbit);
      return;
    }
    effect->read(is);
    if (!is) {
      ztError("%s", failure);
      return;
    }
    joinEffect(*this, std::move(effect), merged);
  }
}

void ZaVertex::write(std::ostream &os) const {
  ZaRecordOut out(os);
  out << x << "   " << y << "   " << z << "   ";
  if (!out.written("Unable to write x,y and z."))
    return;
  for (const Za_VertexEffect *effect : effects) {
    if (!effect)
      continue;
    int fileId = fileIdOf(effect->kind());
    if (fileId == Za_VertexEffect::EndFileId) {
      // A blend effect has no form in this file: the vertex is written with
      // its other effects.
      std::cout << "Unknown effect type\n";
      continue;
    }
    out << fileId << ' ';
    effect->write(os);
    out << ' ';
    if (ztStatus.hasError() || out.failed()) {
      ztError("Unable to write effect.");
      return;
    }
  }
  out << "-1\n";
}
