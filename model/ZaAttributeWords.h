//===- model/ZaAttributeWords.h - Packing attributes into words -*- C++ -*-===//
//
// The packed form shared by material and light attributes: the file code as
// a 32-bit integer, then each value as the bit pattern of its float.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAATTRIBUTEWORDS_H
#define LW_MODEL_ZAATTRIBUTEWORDS_H

#include <cstdint>
#include <initializer_list>

namespace za {

/// Writes \p code and \p values into the \p room words at \p buffer and
/// returns the position after the last word; null, with nothing written,
/// when they do not fit.
std::uint32_t *packAttributeWords(std::uint32_t *buffer, int room, int code,
                                  std::initializer_list<float> values);

} // namespace za

#endif // LW_MODEL_ZAATTRIBUTEWORDS_H
