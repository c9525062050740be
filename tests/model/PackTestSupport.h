// Checks of the packed form of material and light attributes.

#ifndef LW_TESTS_MODEL_PACKTESTSUPPORT_H
#define LW_TESTS_MODEL_PACKTESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

inline std::uint32_t floatBits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

/// Expects \p attr to pack as its file code \p code followed by \p values,
/// and to refuse a buffer one word too small.
template <typename Attr>
void expectPacked(const Attr &attr, int code,
                  const std::vector<float> &values) {
  EXPECT_EQ(code, attr.fileCode());
  std::uint32_t buffer[8] = {};
  std::uint32_t *end = attr.pack(buffer, 8);
  ASSERT_EQ(buffer + 1 + values.size(), end);
  EXPECT_EQ(std::uint32_t(code), buffer[0]);
  for (size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(floatBits(values[i]), buffer[1 + i]);
  EXPECT_EQ(nullptr, attr.pack(buffer, int(values.size())));
}

#endif // LW_TESTS_MODEL_PACKTESTSUPPORT_H
