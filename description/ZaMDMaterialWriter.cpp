//===- description/ZaMDMaterialWriter.cpp - Writing MATERIAL sections -----===//
//
//   MATERIAL {
//     NAME: <name>
//     EMISSION: <r> <g> <b>          (each optional value only when set)
//     AMBIENT: <r> <g> <b>
//     DIFFUSE: <r> <g> <b>
//     SPECULAR: <r> <g> <b>
//     SHININESS: <value>
//     ALPHA: <value>
//     TEXTURE {
//       NAME: <path>
//       UNIT: <unit>                  (only above 0)
//       TYPE: 2D_ENV | CUBE_ENV       (not for 2D_DECAL)
//     }
//   }
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDMaterial.h"

#include "description/ZaMDKeywords.h"
#include "description/ZaMDStoredPath.h"
#include "toolkit/streams/ZtTextOut.h"
#include "toolkit/text/ZtStatus.h"

using namespace zamd;

namespace {

void writeColour(ZtTextOut &o, const char *keyword,
                 const ZtOptional<ZtFColor> &colour) {
  if (colour.isNull())
    return;
  const ZtFColor &c = *colour.value();
  o.key(1, keyword).number(c.red).spaced(c.green).spaced(c.blue).endLine();
}

void writeValue(ZtTextOut &o, const char *keyword,
                const ZtOptional<float> &value) {
  if (!value.isNull())
    o.key(1, keyword).number(*value.value()).endLine();
}

} // namespace

void ZaMDTexture::write(std::ostream &out) const {
  ZtStr path = name.isNull() ? name : zamd::writtenPath(name);
  if (!zt::checkWritableItemValue(kName, path))
    return;
  ZtTextOut o(out);
  o.open(1, kTexture);
  o.key(2, kName).text(path).endLine();
  if (unit > 0)
    o.key(2, kUnit).number(unit).endLine();
  if (type == Environment2D || type == CubeEnvironment)
    o.key(2, kType).text(kTextureTypes[type]).endLine();
  o.close(1);
}

void ZaMDMaterial::write(std::ostream &out) const {
  if (!zt::checkWritableItemValue(kName, name))
    return;
  ZtTextOut o(out);
  o.open(0, kMaterial);
  o.key(1, kName).text(name).endLine();
  writeColour(o, kEmission, emission);
  writeColour(o, kAmbient, ambient);
  writeColour(o, kDiffuse, diffuse);
  writeColour(o, kSpecular, specular);
  writeValue(o, kShininess, shininess);
  writeValue(o, kAlpha, alpha);
  for (const ZaMDTexture &texture : textures) {
    texture.write(out);
    if (ztStatus.hasError())
      return;
  }
  o.close(0);
  if (o.failed())
    ztError("Unable to write file.");
}
