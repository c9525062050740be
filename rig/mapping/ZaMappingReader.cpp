//===- rig/mapping/ZaMappingReader.cpp - Reading a mapping file -----------===//
//
//   mapping  := title-line version-line variables count body-map{count}
//               item* ( END ... )?
//   item     := MATERIAL_TEXTURE_INDEX_MAPS { (material-id variable-id)* }
//             | BLEND_EFFECT_MAP { SLIDER_GROUP: name  SLIDERS { ... } ... }
//             | INCLUDE { FILE_NAME: path | BODY_ID_OFFSET: integer
//                       | SYSTEM_VARIABLE_ID_OFFSET: integer }
//
// The body maps are body-map records (ZaBodyMapReader.cpp). The top-level
// item names are compared exactly; MATERIAL_TEXTURE_INDEX_MAPS and
// BLEND_EFFECT_MAP come before the first INCLUDE. END stops the reading
// and leaves the rest of the stream (the next section of a combined file)
// unread. Each level that fails pushes its own message above the cause.
//
//===----------------------------------------------------------------------===//

#include "rig/mapping/ZaUnlockedMapping.h"

#include "rig/mapping/ZaMappingKeywords.h"
#include "toolkit/streams/ZtItemLoop.h"
#include "toolkit/streams/ZtStreamNumbers.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <algorithm>
#include <string>

using namespace zarig;

namespace {

class MappingReader {
public:
  MappingReader(ZaUnlockedMapping &mapping, std::istream &in)
      : mapping_(mapping), in_(in) {}

  /// Reads the counts, the body maps and the items; false after its errors.
  bool read();
  /// The recount of the mapping read: the highest variable used by its
  /// transforms, attributes and sliders, the body maps' taken as they were
  /// read.
  int highestSysVar() const;

private:
  /// After an item: read the next, end the items, fail the read at once
  /// (a section pushed its message), or end the items after an error.
  enum class Step { Next, End, Stop, Fail };

  bool readBodyMaps();
  Step handle(const ZtTaggedItem &item);
  /// Reads a section item with read, pushing failure above its errors.
  Step readSection(const ZtTaggedItem &item,
                   void (ZaUnlockedMapping::*read)(std::istream &),
                   const char *failure);

  ZaUnlockedMapping &mapping_;
  std::istream &in_;
  bool afterInclude_ = false;
  int highestInBodyMaps_ = 0;
};

bool MappingReader::read() {
  if (!zt::extractNumber(in_, mapping_.numSysVars)) {
    ztError("Error reading number of variables\n");
    return false;
  }
  if (!readBodyMaps())
    return false;
  const ZtStatusMark mark;
  Step last = Step::Next;
  zt::forEachItem(in_, [&](const ZtTaggedItem &item) {
    last = handle(item);
    return last == Step::Next;
  });
  if (last == Step::Stop)
    return false;
  if (last == Step::End || !mark.errorSince())
    return true;
  ztError("Unable to read file.");
  return false;
}

bool MappingReader::readBodyMaps() {
  int count = 0;
  if (!zt::extractNumber(in_, count)) {
    ztError("Error reading number of bodies\n");
    return false;
  }
  int lastBodyId = 0;
  for (int i = 0; i < count; ++i) {
    ZaUnlockedBodyMap *bodyMap = readBodyMap(in_);
    if (!bodyMap) {
      mapping_.clear();
      ztError(ZtStr("Unable to read Body Map.  Last successfully read body "
                    "map was for body ") +
              std::to_string(lastBodyId).c_str() + ".");
      ztError("Unable to read file.");
      return false;
    }
    if (mapping_.byBodyId(bodyMap->bodyId)) {
      ztError("The mapping for body %d is specified multiple times.",
              bodyMap->bodyId);
      delete bodyMap;
      return false;
    }
    lastBodyId = bodyMap->bodyId;
    highestInBodyMaps_ =
        std::max(highestInBodyMaps_, zarig::highestSysVar(*bodyMap));
    mapping_.addBodyMap(bodyMap);
  }
  return true;
}

int MappingReader::highestSysVar() const {
  int highest = highestInBodyMaps_;
  for (ZtListIter<ZaUnlockedMapping::SliderGroup> it(mapping_.sliderGroups);
       !it.atEnd(); it.next())
    for (const ZaUnlockedMapping::SliderVar &slider : it.data()->sliders)
      highest = std::max(highest, slider.sysVarId);
  return highest;
}

MappingReader::Step MappingReader::handle(const ZtTaggedItem &item) {
  if (item.key == kMaterialTextureIndexMaps)
    return readSection(item, &ZaUnlockedMapping::readMaterialTextureIndexMaps,
                       "Unable to read material texture index maps.");
  if (item.key == kBlendEffectMap)
    return readSection(item, &ZaUnlockedMapping::readBlendEffectMap,
                       "Unable to blend effect map.");
  if (item.key == kInclude) {
    const Step step = readSection(item, &ZaUnlockedMapping::readInclude,
                                  "Unable to read include.");
    afterInclude_ = afterInclude_ || step == Step::Next;
    return step;
  }
  if (item.key == kEnd)
    return Step::End;
  ztError(ZtStr("Invalid tag '") + item.key + "' in mapping file.");
  return Step::Fail;
}

MappingReader::Step
MappingReader::readSection(const ZtTaggedItem &item,
                           void (ZaUnlockedMapping::*read)(std::istream &),
                           const char *failure) {
  if (afterInclude_ && item.key != kInclude) {
    ztError(item.key + " must be specified before IMPORT.");
    return Step::Stop;
  }
  const ZtStatusMark mark;
  ZtISStream text(item.value.isNull() ? "" : item.value.cStr());
  (mapping_.*read)(text);
  if (!mark.errorSince())
    return Step::Next;
  ztError("%s", failure);
  return Step::Stop;
}

} // namespace

void ZaUnlockedMapping::read(std::istream &in, bool resolve) {
  if (!in) {
    ztError("Unable to open file.");
    return;
  }
  if (!checkHeader(in)) {
    ztError("Unable to validate datafile header.");
    ztError("Invalid datafile.");
    ztError("Unable to read file.");
    return;
  }
  clear();
  MappingReader reader(*this, in);
  if (!reader.read())
    return;
  const int stated = numSysVars;
  numSysVars = reader.highestSysVar();
  if (numSysVars != stated)
    ztWarning(ZtStr("Mapping file specifies ") +
              std::to_string(stated).c_str() +
              " variables, but actually uses " +
              std::to_string(numSysVars).c_str() + " variables.");
  if (resolve)
    resolveIncludes();
}
