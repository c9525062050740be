//===- rig/mapping/ZaMappingKeywords.h - Mapping file words -----*- C++ -*-===//
//
// The fixed words of the mapping file: the title, the version, the four
// top-level items and the keys inside BLEND_EFFECT_MAP and INCLUDE blocks.
// The reader and the writer both take them from here. Top-level items are
// compared exactly, the keys inside blocks without regard to case.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_MAPPING_ZAMAPPINGKEYWORDS_H
#define LW_RIG_MAPPING_ZAMAPPINGKEYWORDS_H

namespace zarig {

//===--- Header -----------------------------------------------------------===//

inline constexpr const char kMappingTitle[] = "Kel Graphic Mapping File";
/// How many characters of the title line are compared with the title.
inline constexpr int kMappingTitleLength = sizeof(kMappingTitle) - 1;
/// The version the writer writes; any version whose integer part is 1 is
/// read.
inline constexpr double kMappingVersion = 1.0;

//===--- Top-level items --------------------------------------------------===//

inline constexpr const char kMaterialTextureIndexMaps[] =
    "MATERIAL_TEXTURE_INDEX_MAPS";
inline constexpr const char kBlendEffectMap[] = "BLEND_EFFECT_MAP";
inline constexpr const char kInclude[] = "INCLUDE";
inline constexpr const char kEnd[] = "END";

//===--- BLEND_EFFECT_MAP -------------------------------------------------===//

inline constexpr const char kSliderGroup[] = "SLIDER_GROUP";
inline constexpr const char kSliders[] = "SLIDERS";

//===--- INCLUDE ----------------------------------------------------------===//

inline constexpr const char kFileName[] = "FILE_NAME";
inline constexpr const char kBodyIdOffset[] = "BODY_ID_OFFSET";
inline constexpr const char kSystemVariableIdOffset[] =
    "SYSTEM_VARIABLE_ID_OFFSET";

} // namespace zarig

#endif // LW_RIG_MAPPING_ZAMAPPINGKEYWORDS_H
