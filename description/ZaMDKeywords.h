//===- description/ZaMDKeywords.h - Description keywords --------*- C++ -*-===//
//
// The fixed words of the "v2.00" model description: the title and version
// lines, the section and key names, and the words that stand as values.
// The writer and the reader both take them from here, so the two always
// speak the same grammar. Keys are compared without regard to case on
// reading; the writer writes them as spelled here.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDKEYWORDS_H
#define LW_DESCRIPTION_ZAMDKEYWORDS_H

namespace zamd {

//===--- Header -----------------------------------------------------------===//

/// The title line shared with the version-1 model file.
inline constexpr const char kTitle[] = "Kel Graphic Model File";
/// The version line the writer writes.
inline constexpr const char kVersionLine[] = "v2.00";
/// The one version a description may carry.
inline constexpr double kVersion = 2.0;

//===--- Top-level items --------------------------------------------------===//

inline constexpr const char kComment[] = "COMMENT";
inline constexpr const char kBodies[] = "BODIES";
inline constexpr const char kMaterials[] = "MATERIALS";
inline constexpr const char kCombineVertexNormals[] = "COMBINE_VERTEX_NORMALS";
inline constexpr const char kUnits[] = "UNITS";
inline constexpr const char kBody[] = "BODY";
inline constexpr const char kSliderGroup[] = "SLIDER_GROUP";
inline constexpr const char kMaterial[] = "MATERIAL";
inline constexpr const char kVertices[] = "VERTICES";
inline constexpr const char kGeometry[] = "GEOMETRY";
inline constexpr const char kInclude[] = "INCLUDE";
inline constexpr const char kEnd[] = "END";

//===--- UNITS ------------------------------------------------------------===//

inline constexpr const char kLength[] = "LENGTH";
inline constexpr const char kAngle[] = "ANGLE";

//===--- BODY and COORDINATE_SYSTEM ---------------------------------------===//

inline constexpr const char kName[] = "NAME";
inline constexpr const char kId[] = "ID";
inline constexpr const char kParentName[] = "PARENT_NAME";
inline constexpr const char kCoordinateSystem[] = "COORDINATE_SYSTEM";
inline constexpr const char kTranslation[] = "TRANSLATION";
inline constexpr const char kRotation[] = "ROTATION";

//===--- SLIDER_GROUP -----------------------------------------------------===//

inline constexpr const char kSliders[] = "SLIDERS";

//===--- MATERIAL and TEXTURE ---------------------------------------------===//

inline constexpr const char kEmission[] = "EMISSION";
inline constexpr const char kAmbient[] = "AMBIENT";
inline constexpr const char kDiffuse[] = "DIFFUSE";
inline constexpr const char kSpecular[] = "SPECULAR";
inline constexpr const char kShininess[] = "SHININESS";
inline constexpr const char kAlpha[] = "ALPHA";
inline constexpr const char kTexture[] = "TEXTURE";
inline constexpr const char kVertexShader[] = "VERTEX_SHADER";
inline constexpr const char kFragmentShader[] = "FRAGMENT_SHADER";
inline constexpr const char kType[] = "TYPE";
inline constexpr const char kUnit[] = "UNIT";
inline constexpr const char kSAttributes[] = "S_ATTRIBUTES";
inline constexpr const char kTAttributes[] = "T_ATTRIBUTES";

//===--- VERTICES and EFFECTS ---------------------------------------------===//

inline constexpr const char kCoordinates[] = "COORDINATES";
inline constexpr const char kEffects[] = "EFFECTS";
inline constexpr const char kFlex[] = "FLEX";
inline constexpr const char kWeights[] = "WEIGHTS";
inline constexpr const char kBlend[] = "BLEND";
inline constexpr const char kSliderName[] = "SLIDER_NAME";
inline constexpr const char kVectors[] = "VECTORS";

//===--- GEOMETRY and MATERIAL_GROUP --------------------------------------===//

inline constexpr const char kTextureCoordinates[] = "TEXTURE_COORDINATES";
inline constexpr const char kMaterialGroup[] = "MATERIAL_GROUP";
inline constexpr const char kBones[] = "BONES";
inline constexpr const char kPolygons[] = "POLYGONS";
inline constexpr const char kTriangleStrips[] = "TRIANGLE_STRIPS";
inline constexpr const char kTexturedPolygons[] = "TEXTURED_POLYGONS";
inline constexpr const char kTexturedTriangleStrips[] =
    "TEXTURED_TRIANGLE_STRIPS";

//===--- INCLUDE ----------------------------------------------------------===//

inline constexpr const char kFileName[] = "FILE_NAME";
inline constexpr const char kBodyIdOffset[] = "BODY_ID_OFFSET";
inline constexpr const char kBodyNameSuffix[] = "BODY_NAME_SUFFIX";

//===--- Words standing as values -----------------------------------------===//

/// The value of BODIES and MATERIALS (compared case-sensitively).
inline constexpr const char kExternal[] = "EXTERNAL";
/// The COMBINE_VERTEX_NORMALS value the writer writes when the flag is off.
inline constexpr const char kFalse[] = "false";
/// The PARENT_NAME of a top-level body.
inline constexpr const char kGlobal[] = "GLOBAL";
/// The suffix of the vertex set named after its body.
inline constexpr const char kVerticesSuffix[] = "_vertices";
/// The length-unit words.
inline constexpr const char kInches[] = "INCHES";
inline constexpr const char kMeters[] = "METERS";
/// The angle-unit words.
inline constexpr const char kDegrees[] = "DEGREES";
inline constexpr const char kRadians[] = "RADIANS";
/// The TEXTURE TYPE words, by the stored type 0, 1 and 2.
inline constexpr const char *const kTextureTypes[3] = {"2D_DECAL", "2D_ENV",
                                                       "CUBE_ENV"};
/// The ROTATION order letters, by axis code 1, 2 and 3.
inline constexpr const char kAxisLetters[4] = {'\0', 'X', 'Y', 'Z'};
/// The delimiter of a textured corner as written.
inline constexpr char kCornerDelimiter = '/';

} // namespace zamd

#endif // LW_DESCRIPTION_ZAMDKEYWORDS_H
