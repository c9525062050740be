//===- model/ZaAttributeWords.cpp - Packing attributes into words ---------===//

#include "model/ZaAttributeWords.h"

#include <cstring>

namespace za {

// Counts one word for the code and one for each value, so three values need room for four. Each
// float is copied bytewise, without numeric conversion.
std::uint32_t *packAttributeWords(std::uint32_t *buffer, int room, int code,
                                  std::initializer_list<float> values) {
  int words = 1 + int(values.size());
  if (!buffer || room < words)
    return nullptr;
  *buffer++ = std::uint32_t(code);
  for (float value : values) {
    std::memcpy(buffer, &value, sizeof(float));
    ++buffer;
  }
  return buffer;
}

} // namespace za
