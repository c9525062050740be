//===- model/ZaMaterialMatcher.cpp - Finding equal materials --------------===//

#include "model/ZaMaterialMatcher.h"

#include "model/ZaMaterial.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

// Turns a material's flag, attributes and textures into a hash that picks a bucket, so that the
// full comparison runs only on the few candidates found there. Materials that compare equal must
// hash equal, or a match would be missed; unequal ones sharing a hash merely cost an extra
// comparison. Buckets are filled at the back, so the first match in one is also the earliest
// indexed. They hold bare pointers: an indexed material has to stay alive and keep its hashed
// values, since its hash is not taken again.
void mix(std::size_t &h, std::size_t value) {
  h ^= value + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

/// Equal floats hash alike: 0.0 and -0.0 give one value.
std::size_t floatHash(float value) {
  if (value == 0.0f)
    return 0;
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

bool sameTextures(const ZaMaterial &a, const ZaMaterial &b) {
  // With the counts equal, the loop can index both lists by the same position; textures in another
  // order make the materials differ.
  if (a.textures.count() != b.textures.count())
    return false;
  for (int i = 0; i < a.textures.count(); ++i)
    if (a.textures[i] != b.textures[i])
      return false;
  return true;
}

} // namespace

ZaMaterialMatcher::ZaMaterialMatcher(const ZtList<ZaMaterial *> &materials) {
  for (ZtListIter<ZaMaterial *> it(materials); !it.atEnd(); it.next())
    if (const ZaMaterial *material = *it.data())
      add(material);
}

std::size_t ZaMaterialMatcher::hashOf(const ZaMaterial &material) {
  std::size_t h = material.flag ? 1 : 0;
  mix(h, std::size_t(material.attributes.count()));
  for (ZtListIter<Za_MatAttr *> it(material.attributes); !it.atEnd();
       it.next()) {
    const Za_MatAttr *attribute = *it.data();
    // An empty slot adds no values of its own, though it was already counted in the attribute
    // count mixed in above.
    if (!attribute)
      continue;
    mix(h, std::size_t(attribute->kind()));
    if (auto *rgb = dynamic_cast<const Za_MatRGBAttr *>(attribute)) {
      mix(h, floatHash(rgb->red));
      mix(h, floatHash(rgb->green));
      mix(h, floatHash(rgb->blue));
    } else if (auto *value = dynamic_cast<const Za_MatFAttr *>(attribute)) {
      mix(h, floatHash(value->value));
    }
  }
  for (const ZaTexture &texture : material.textures) {
    mix(h, std::size_t(texture.kind));
    mix(h, std::size_t(texture.type));
    mix(h, std::size_t(texture.third));
    mix(h, std::hash<std::string>()(texture.fileName.cStr()));
  }
  return h;
}

const ZaMaterial *ZaMaterialMatcher::findEqual(const ZaMaterial &probe) const {
  auto bucket = buckets_.find(hashOf(probe));
  if (bucket == buckets_.end())
    return nullptr;
  for (const ZaMaterial *material : bucket->second)
    if (material->equalAttributes(probe) && sameTextures(*material, probe))
      return material;
  return nullptr;
}

void ZaMaterialMatcher::add(const ZaMaterial *material) {
  buckets_[hashOf(*material)].push_back(material);
}
