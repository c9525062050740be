/*
 * Fills chunk buffers by single characters and by blocks, then checks that the text comes out
 * whole, either through ZtStr::insertChunks or through copyTo.
 */
#include "toolkit/text/ZtChunkBuffer.h"

#include "toolkit/text/ZtStr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ZtChunkBufferTest, CollectsAcrossBlocksAndInsertsOnce) {
  // The sizes lie on both sides of 1024 and well beyond it. With 0, the insertion must still turn
  // a null string into an empty one.
  for (size_t n : {0, 1, 1023, 1024, 1025, 5000}) {
    SCOPED_TRACE(n);
    ZtChunkBuffer buffer;
    std::string expected;
    for (size_t i = 0; i < n; ++i) {
      const char c = char('a' + i % 26);
      if (i % 3 == 0) {
        buffer.append(c);
      } else {
        buffer.append(&c, 1);
      }
      expected += c;
    }
    EXPECT_EQ(int64_t(n), buffer.size());

    ZtStr whole;
    whole.insertChunks(0, buffer);
    ASSERT_FALSE(whole.isNull());
    EXPECT_EQ(expected, whole.cStr());

    ZtStr text("<>");
    ZtStr shared = text;
    text.insertChunks(1, buffer);
    EXPECT_EQ("<" + expected + ">", text.cStr());
    EXPECT_STREQ("<>", shared.cStr()); // the text was made private first
  }
}

TEST(ZtChunkBufferTest, BulkAppendSpanningSeveralBlocks) {
  const std::string big(3000, 'x');
  ZtChunkBuffer buffer;
  buffer.append('<');
  buffer.append(big.data(), int64_t(big.size()));
  buffer.append('>');
  // copyTo receives only a pointer, so the target needs its full size, here 3002, beforehand.
  std::string out(size_t(buffer.size()), '\0');
  buffer.copyTo(&out[0]);
  EXPECT_EQ("<" + big + ">", out);
}

} // namespace
