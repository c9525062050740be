//===- rig/mapping/ZaMappingSections.cpp - Mapping file sections ----------===//
//
//   MATERIAL_TEXTURE_INDEX_MAPS := (material-id variable-id)*
//   BLEND_EFFECT_MAP            := { SLIDER_GROUP: name | SLIDERS { ... } }
//   SLIDERS                     := (slider-name variable-id)*
//   INCLUDE                     := { FILE_NAME: path | BODY_ID_OFFSET: integer
//                                  | SYSTEM_VARIABLE_ID_OFFSET: integer }
//
// Each reads the text of one item. An incomplete last pair of
// MATERIAL_TEXTURE_INDEX_MAPS is dropped; a SLIDERS block makes one slider
// group named by the SLIDER_GROUP item before it. Keys inside the blocks
// are compared without regard to case. A failure leaves its error pending
// for the mapping reader, which adds the section's message.
//
//===----------------------------------------------------------------------===//

#include "rig/mapping/ZaUnlockedMapping.h"

#include "rig/mapping/ZaMappingKeywords.h"
#include "toolkit/streams/ZtItemLoop.h"
#include "toolkit/streams/ZtStreamNumbers.h"
#include "toolkit/text/ZtPathVariables.h"
#include "toolkit/text/ZtStatus.h"

#include <map>
#include <string>

using namespace zarig;

namespace {

/// The next word of the text as an int: false at the end of the text, and
/// after an error naming a word that is no whole int.
bool readIntWord(std::istream &in, int *value) {
  std::string word;
  if (!(in >> word))
    return false;
  if (ZtStr(word.c_str()).toInt(value))
    return true;
  ztError(ZtStr("Invalid integer '") + word.c_str() + "' specified.");
  return false;
}

bool holdsBlankOrTab(const ZtStr &text) {
  return text.find(" ") || text.find("\t");
}

/// Reads the sliders of one SLIDERS block; false after its error.
bool readSliders(const ZtStr &text,
                 ZtDArray<ZaUnlockedMapping::SliderVar> &out) {
  ZtISStream in(text.isNull() ? "" : text.cStr());
  std::map<ZtStr, int> seen;
  for (;;) {
    std::string name;
    if (!(in >> name))
      return true;
    int id = 0;
    if (!zt::extractNumber(in, id)) {
      ztError("Unable to read sysvar id from SLIDERS section.");
      return false;
    }
    if (id <= 0) {
      ztError("Invalid sysvar id '%d' specified.", id);
      return false;
    }
    const ZtStr sliderName(name.c_str());
    const auto found = seen.emplace(sliderName, id);
    if (!found.second) {
      if (found.first->second == id)
        continue;
      ztError(ZtStr("Slider ") + sliderName +
              " appears multiple times with different mappings.");
      return false;
    }
    out.resize(out.count() + 1);
    out[out.count() - 1] = ZaUnlockedMapping::SliderVar{sliderName, id};
  }
}

} // namespace

void ZaUnlockedMapping::readMaterialTextureIndexMaps(std::istream &in) {
  for (;;) {
    int materialId = 0, sysVarId = 0;
    if (!readIntWord(in, &materialId) || !readIntWord(in, &sysVarId))
      return;
    if (materialId < 1) {
      ztError("Invalid material id '%d' specified.", materialId);
      return;
    }
    if (sysVarId < 1) {
      ztError("Invalid sysvar id '%d' specified.", sysVarId);
      return;
    }
    textureIndexMaps.append(TextureIndexMap{materialId, sysVarId});
  }
}

void ZaUnlockedMapping::readBlendEffectMap(std::istream &in) {
  ZtStr groupName;
  zt::forEachItem(in, [&](const ZtTaggedItem &item) {
    if (item.is(kSliderGroup)) {
      if (!item.simple) {
        ztError("Invalid value for SLIDER_GROUP in BLEND_EFFECT_MAP section.");
        return false;
      }
      // A name with a blank is taken all the same and reading goes on; the
      // pending error then fails the section.
      if (holdsBlankOrTab(item.value)) {
        ztError("Slider group names cannot contain spaces.");
        ztError("Invalid value for SLIDER_GROUP in BLEND_EFFECT_MAP section.");
      }
      groupName = item.value;
      return true;
    }
    if (item.is(kSliders)) {
      SliderGroup group;
      if (!readSliders(item.value, group.sliders))
        return false;
      if (groupName.isNull()) {
        ztError("No SLIDER_GROUP specified in BLEND_EFFECT_MAP section.");
        return false;
      }
      group.name = groupName;
      sliderGroups.append(group);
      return true;
    }
    ztError(ZtStr("Unrecognized key word \"") + item.key +
            "\" in BLEND_EFFECT_MAP section.");
    return false;
  });
}

void ZaUnlockedMapping::readInclude(std::istream &in) {
  Include include;
  const bool ended = zt::forEachItem(in, [&](const ZtTaggedItem &item) {
    if (item.is(kFileName)) {
      include.fileName = expandVariables(item.value);
      return true;
    }
    const bool body = item.is(kBodyIdOffset);
    if (body || item.is(kSystemVariableIdOffset)) {
      ZtStr text = item.value;
      int offset = 0;
      if (!text.readInt(&offset)) {
        ztError(ZtStr("Invalid value for ") + item.key + ".");
        return false;
      }
      (body ? include.bodyIdOffset : include.sysVarIdOffset) = offset;
      return true;
    }
    ztError(ZtStr("Unrecognized key word \"") + item.key + "\".");
    return false;
  });
  if (!ended)
    return;
  if (include.fileName.isNull()) {
    ztError("No FILE_NAME specified.");
    return;
  }
  includes.append(new Include(include));
}
