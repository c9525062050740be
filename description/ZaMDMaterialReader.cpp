//===- description/ZaMDMaterialReader.cpp - MATERIAL and TEXTURE ----------===//
//
//   MATERIAL := { NAME: name | EMISSION: point | AMBIENT: point
//               | DIFFUSE: point | SPECULAR: point | SHININESS: number
//               | ALPHA: number | TEXTURE { ... } | VERTEX_SHADER ...
//               | FRAGMENT_SHADER ... }
//   TEXTURE  := { NAME: path | TYPE: word | UNIT: integer
//               | S_ATTRIBUTES ... | T_ATTRIBUTES ... }
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDMaterial.h"

#include "description/ZaMDKeywords.h"
#include "description/ZaMDReadSupport.h"
#include "toolkit/system/ZtPath.h"
#include "toolkit/text/ZtPathVariables.h"
#include "toolkit/text/ZtStatus.h"

using namespace zamd;

namespace {

/// The stored type of a TYPE word (any case); -1 for any other word.
int textureType(const ZtStr &word) {
  for (int type = 0; type < 3; ++type)
    if (word.compareNoCase(kTextureTypes[type]) == 0)
      return type;
  return -1;
}

/// A colour key's point into the optional colour.
bool readColor(const ZtTaggedItem &item, const char *key,
               ZtOptional<ZtFColor> &color) {
  ZtStr text = item.value;
  ZtFColor value;
  if (!zt::readFiniteColor(text, &value)) {
    ztError("Unable to read value for %s.", key);
    return false;
  }
  color = value;
  return true;
}

/// A value key's number into the optional value.
bool readValue(const ZtTaggedItem &item, const char *key,
               ZtOptional<float> &number) {
  ZtStr text = item.value;
  float value = 0.0f;
  if (!zt::readFiniteFloat(text, &value)) {
    ztError("Unable to read value for %s.", key);
    return false;
  }
  number = value;
  return true;
}

/// A texture name completed with the base directory of the read. A name
/// that already starts with "./" keeps its form under the base ".", so a
/// description written from one that was read stays as it is.
ZtStr texturePath(const ZtStr &path, const ZtStr &baseDirectory) {
  if (baseDirectory.isNull() || isAbsolutePath(path))
    return path;
  if (baseDirectory == "." && path.comparePrefix("./") == 0)
    return path;
  return joinPath(baseDirectory, path);
}

} // namespace

void ZaMDTexture::read(const ZtStr &block, const ZtStr &baseDirectory) {
  const bool ended = zt::forEachItem(block, [&](const ZtTaggedItem &item) {
    if (item.is(kName)) {
      ZtStr path;
      if (!zamd::readName(item, "Invalid value for NAME in TEXTURE section.",
                          "TEXTURE names cannot contain spaces.", path))
        return false;
      name = texturePath(expandVariables(path), baseDirectory);
    } else if (item.is(kType)) {
      if (!item.simple) {
        ztError("Invalid value for TYPE in TEXTURE section.");
        return false;
      }
      // An unknown word is reported and reading goes on; the pending error
      // then fails the section.
      const int value = textureType(item.value);
      if (value < 0)
        ztError("Invalid value for TYPE in TEXTURE section.");
      else
        type = value;
    } else if (item.is(kUnit)) {
      if (!item.simple) {
        ztError("Invalid value for UNIT in TEXTURE section.");
        return false;
      }
      ZtStr text = item.value;
      int value = 0;
      if (!text.readInt(&value)) {
        ztError("Unable to read value for UNIT in TEXTURE section.");
        return false;
      }
      unit = value;
    } else if (item.is(kSAttributes) || item.is(kTAttributes)) {
      type = Environment2D;
    } else {
      zamd::pushUnrecognizedKey(item.key);
      return false;
    }
    return true;
  });
  if (ended && name.isNull())
    ztError("No NAME specified in TEXTURE section.");
}

void ZaMDMaterial::read(const ZtStr &block, const ZtStr &baseDirectory) {
  const bool ended = zt::forEachItem(block, [&](const ZtTaggedItem &item) {
    if (item.is(kName))
      return zamd::readName(item, "Invalid value for NAME in MATERIAL section.",
                            "Material names cannot contain spaces.", name);
    if (item.is(kEmission))
      return readColor(item, kEmission, emission);
    if (item.is(kAmbient))
      return readColor(item, kAmbient, ambient);
    if (item.is(kDiffuse))
      return readColor(item, kDiffuse, diffuse);
    if (item.is(kSpecular))
      return readColor(item, kSpecular, specular);
    if (item.is(kShininess))
      return readValue(item, kShininess, shininess);
    if (item.is(kAlpha))
      return readValue(item, kAlpha, alpha);
    if (item.is(kTexture)) {
      ZaMDTexture texture;
      texture.read(item.value, baseDirectory);
      if (ztStatus.hasError()) {
        ztError("Unable to read TEXTURE section.");
        return false;
      }
      const int n = textures.count();
      textures.resize(n + 1);
      textures[n] = texture;
      return true;
    }
    if (item.is(kVertexShader) || item.is(kFragmentShader))
      return true;
    zamd::pushUnrecognizedKey(item.key);
    return false;
  });
  if (ended && name.isNull())
    ztError("No NAME specified in MATERIAL section.");
}
