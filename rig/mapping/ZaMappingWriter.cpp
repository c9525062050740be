//===- rig/mapping/ZaMappingWriter.cpp - Writing a mapping file -----------===//
//
//   Kel Graphic Mapping File
//   v1.0
//   <numSysVars>
//   <number of body maps>
//   <body-map record>...                (ZaBodyMapWriter.cpp)
//   MATERIAL_TEXTURE_INDEX_MAPS {       (only when there are any)
//     <material id> <variable id>
//   }
//   BLEND_EFFECT_MAP {                  (one per slider group)
//     SLIDER_GROUP: <name>
//     SLIDERS {
//       <slider name> <variable id>     (sliders on a variable of 1 or more)
//     }
//   }
//   INCLUDE {                           (one per include entry)
//     FILE_NAME: <path, the data directory as its variable>
//     BODY_ID_OFFSET: <offset>
//     SYSTEM_VARIABLE_ID_OFFSET: <offset>   (only when it is not -1)
//   }
//
// The stored count is written as it is; no END item follows. A value the
// reader would read back differently is refused with an error.
//
//===----------------------------------------------------------------------===//

#include "rig/mapping/ZaUnlockedMapping.h"

#include "description/ZaMDStoredPath.h"
#include "rig/mapping/ZaMappingKeywords.h"
#include "rig/motion/ZaFrame.h"
#include "toolkit/containers/ZtOwnedList.h"
#include "toolkit/streams/ZtCompOFStream.h"
#include "toolkit/streams/ZtTargetFile.h"
#include "toolkit/streams/ZtTextOut.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <ostream>

using namespace zarig;

namespace {

using Mapping = ZaUnlockedMapping;

/// A slider reads back as written when its name is one word that does not
/// begin a comment or close the block.
bool writableSliderName(const ZtStr &name) {
  if (!isSingleToken(name)) {
    ztError("Slider names cannot contain spaces.");
    return false;
  }
  if (name.cStr()[0] != '#' && name.cStr()[0] != '}')
    return true;
  ztError("Slider names cannot begin with '#' or '}'.");
  return false;
}

bool writeTextureIndexMaps(ZtTextOut &o,
                           const ZtList<Mapping::TextureIndexMap> &maps) {
  if (maps.count() == 0)
    return true;
  o.open(0, kMaterialTextureIndexMaps);
  const bool ok =
      zt::forEachWhile(maps, [&](const Mapping::TextureIndexMap &m) {
        if (m.materialId < 1) {
          ztError("Invalid material id '%d' specified.", m.materialId);
          return false;
        }
        if (m.sysVarId < 1) {
          ztError("Invalid sysvar id '%d' specified.", m.sysVarId);
          return false;
        }
        o.indent(1).number(m.materialId).spaced(m.sysVarId).endLine();
        return true;
      });
  o.close(0);
  return ok;
}

bool writeSliderGroup(ZtTextOut &o, const Mapping::SliderGroup &group) {
  if (!zt::checkWritableItemValue(kSliderGroup, group.name))
    return false;
  if (group.name.find(" ") || group.name.find("\t")) {
    ztError("Slider group names cannot contain spaces.");
    return false;
  }
  o.open(0, kBlendEffectMap);
  o.key(1, kSliderGroup).text(group.name).endLine();
  o.open(1, kSliders);
  for (const Mapping::SliderVar &slider : group.sliders) {
    // Compaction leaves sliders of unused variables on 0, which no file
    // holds.
    if (slider.sysVarId < 1)
      continue;
    if (!writableSliderName(slider.name))
      return false;
    o.indent(2).text(slider.name).spaced(slider.sysVarId).endLine();
  }
  o.close(1);
  o.close(0);
  return true;
}

bool writeInclude(ZtTextOut &o, const Mapping::Include &include) {
  const ZtStr path = include.fileName.isNull()
                         ? ZtStr("")
                         : zamd::writtenPath(include.fileName);
  if (!zt::checkWritableItemValue(kFileName, path))
    return false;
  o.open(0, kInclude);
  o.key(1, kFileName).text(path).endLine();
  o.key(1, kBodyIdOffset).number(include.bodyIdOffset).endLine();
  if (include.sysVarIdOffset != -1)
    o.key(1, kSystemVariableIdOffset).number(include.sysVarIdOffset).endLine();
  o.close(0);
  return true;
}

} // namespace

void ZaUnlockedMapping::write(std::ostream &out) const {
  {
    ZtTextOut o(out);
    o.line(0, kMappingTitle);
    ZtStr version;
    o.line(0, version.format("v%.1f", kMappingVersion).cStr());
    o.number(numSysVars).endLine();
    o.number(bodyMaps.count()).endLine();
  }
  const bool records =
      zt::forEachWhile(bodyMaps, [&](const ZaUnlockedBodyMap *m) {
        return writeBodyMap(out, *m);
      });
  if (!records)
    return;
  ZtTextOut o(out);
  if (!writeTextureIndexMaps(o, textureIndexMaps))
    return;
  if (!zt::forEachWhile(sliderGroups, [&](const SliderGroup &group) {
        return writeSliderGroup(o, group);
      }))
    return;
  if (!zt::forEachWhile(includes, [&](const Include *include) {
        return !include || writeInclude(o, *include);
      }))
    return;
  o.failed();
  out.flush();
}

std::ostream &operator<<(std::ostream &out, const ZaUnlockedMapping &mapping) {
  mapping.write(out);
  return out;
}

void ZaUnlockedMapping::writeFile(const char *path) const {
  if (path == nullptr)
    path = "";
  ZtTargetFile target(path);
  if (!target.prepare())
    return;
  const ZtStatusMark mark;
  ZtCompOFStream out;
  out.open(target.writePath(), std::ios_base::out, ZtStr(path));
  if (out.fail() || mark.errorSince()) {
    ztError("Unable to open '%s'.", path);
    return;
  }
  write(out);
  out.flush();
  bool failed = mark.errorSince() || out.fail();
  // Closing waits for a compressor, which has written the file only then.
  out.close();
  if (failed || out.fail() || mark.errorSince() || !target.commit())
    ztError("Unable to write '%s'.", path);
}
