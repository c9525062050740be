// The binary motion format: the golden file (big-endian on any host), the
// frame size rule, reading back with padding and tags, the record reader's
// message chains, and what the writer refuses because a record cannot
// hold it.

#include "MotionTestSupport.h"

#include "rig/motion/ZaSysVarFile.h"
#include "rig/motion/ZaSysVarRecords.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>

namespace {

using namespace motiontest;

const std::string dataDir = LW_TEST_DATA_DIR "/rig/motion/";
// Both title lines end in a line feed, and the binary records start at the byte right after the
// second one.
const std::string header = "Kel System Variable File Binary\nv1.00\n";

// Binary mode keeps line-ending translation from altering the bytes. A path that cannot be opened
// yields an empty string, so the golden comparison fails there instead of throwing.
std::string fileBytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Big-endian bytes built in order.
struct Bytes {
  std::string s;
  // The shifts put the high byte first whatever the host's order, and the cast keeps the low 8
  // bits. A negative int converts to two's complement on the way in, so -1 becomes ff ff ff ff.
  Bytes &be32(std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
      s += char(v >> shift);
    return *this;
  }
  // u8 drops whatever lies above 8 bits, so 9 gives 00 09.
  Bytes &be16(unsigned v) { return u8(v >> 8).u8(v); }
  Bytes &u8(unsigned v) {
    s += char(v);
    return *this;
  }
  // Adds neither a length nor a closing zero byte. Text with zero bytes inside needs a std::string
  // built with an explicit length, since a plain literal would end at the first one.
  Bytes &text(const std::string &t) {
    s += t;
    return *this;
  }
  /// The counts record and the layout record.
  Bytes &stats(int frames, int vars, int hasTimecode, int frameSize) {
    // Lengths precede the two records: 8 covers two counts of 4 bytes, 5 covers the timecode flag
    // and the 4-byte frame size. That makes 21 bytes; the frame records after them carry no length
    // of their own.
    return be32(8)
        .be32(frames)
        .be32(vars)
        .be32(5)
        .u8(hasTimecode)
        .be32(frameSize);
  }
};

class ZaSysVarBinaryTest : public ::testing::Test {
protected:
  // ztStatus outlives a single test, so messages left by an earlier one would otherwise appear in
  // this one's checks.
  void SetUp() override { ztStatus.clear(); }
};

/// The motion of two-frames.bin.
ZaMotion twoFrames() {
  // The second frame gets neither timecode nor tags, so its record has to be padded to the common
  // size. The empty value of tag "n" checks that a tag without text survives.
  ZaMotion m;
  m.fileKind = 2;
  ZaFrame one(1, 2), three(3, 2);
  one[0] = 0.5f;
  one[1] = -2.0f;
  three[0] = 1e-3f;
  three[1] = 100.0f;
  one.setTimecode("master", timecode(0, 0, 1, 5, 25), 0.0f);
  one.setTag("a", "bc");
  one.setTag("n", "");
  m.appendFrame(one);
  m.appendFrame(three);
  return m;
}

TEST_F(ZaSysVarBinaryTest, GoldenFileAndReadBack) {
  const ZaMotion m = twoFrames();
  const std::string bytes = written(m);
  EXPECT_EQ(bytes, fileBytes(dataDir + "two-frames.bin"));
  ZaMotion back;
  readFrom(back, bytes);
  // An ASSERT, because frames are dereferenced below. The streamed messages()[0] is evaluated just
  // when the check fails, so an empty list is not indexed.
  ASSERT_FALSE(ztStatus.hasMessages()) << messages()[0];
  EXPECT_EQ(back, m);
  EXPECT_EQ(back.fileKind, 2);
  EXPECT_EQ(tagsOf(*back.frames[0]), "a=bc n=");
  EXPECT_EQ(*back.frames[0]->masterTimecode.value(), timecode(0, 0, 1, 5, 25));
  // The frame padded for the timecode it lacks reads back without one.
  EXPECT_TRUE(back.frames[1]->masterTimecode.isNull());
  EXPECT_EQ(back.frames[1]->tags, nullptr);
  // Writing the motion read back gives the same bytes, so the padding left no trace in the frames.
  EXPECT_EQ(written(back), bytes);
}

TEST_F(ZaSysVarBinaryTest, IdsOutOfOrderReadAndWriteAsTheyStand) {
  // Neither format sorts the frames or demands rising ids.
  for (int kind : {1, 2}) {
    ZaMotion m = motionOf({1, 4, 2});
    m.fileKind = kind;
    ZaMotion back;
    readFrom(back, written(m));
    EXPECT_FALSE(ztStatus.hasMessages()) << messages()[0];
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(idsOf(back), (Ids{1, 4, 2}));
  }
}

TEST_F(ZaSysVarBinaryTest, FrameSizeRule) {
  ZaMotion m = motionOf({1, 2}, 3);
  // One size serves the whole motion: 4 bytes of id, 3 values of 4 bytes, 2 of tag block length
  // and 1 of tag count make 19.
  EXPECT_EQ(zarig::frameRecordSize(m), 19);
  m.frames[0]->setTimecode("master", timecode(0, 0, 0, 1), 0.0f);
  // A timecode on one frame enlarges the common size by 6: a flag byte, then hour, minute, second,
  // frame and rate.
  EXPECT_EQ(zarig::frameRecordSize(m), 25);
  m.frames[1]->setTag("a", "bc");
  // The tag sits on the other frame and still counts. It adds 6, though its two strings with their
  // zero bytes take 5.
  EXPECT_EQ(zarig::frameRecordSize(m), 31);

  ZaMotion empty;
  empty.fileKind = 2;
  empty.numSysVars = 4;
  // Without frames the size still follows from the variable count, 4 * 4 + 7 = 23, and the output
  // ends after the two leading records.
  EXPECT_EQ(written(empty), header + Bytes().stats(0, 4, 0, 4 * 4 + 7).s);
}

TEST_F(ZaSysVarBinaryTest, RecordsAndTags) {
  // A counts record of 12 bytes: the last 4 are ignored. A tag block
  // longer than the record's rest: the frame has its values, no tags.
  const std::string text = header + Bytes()
                                        .be32(12)
                                        .be32(2)
                                        .be32(1)
                                        .be32(99)
                                        .be32(5)
                                        .u8(0)
                                        .be32(13)
                                        .be32(4)
                                        .be32(0x3f800000)
                                        .be16(9)
                                        .u8(1)
                                        .text("ab")
                                        .be32(5)
                                        .be32(0x40000000)
                                        .be16(3)
                                        .u8(1)
                                        .text(std::string("\0\0", 2))
                                        .s;
  ZaMotion m;
  readFrom(m, text);
  ASSERT_FALSE(ztStatus.hasMessages()) << messages()[0];
  // Records lie 13 bytes apart: 4 of id, 4 of value, 2 of block length, 3 for the count and
  // strings. The first frame claims a block of 9 with 3 bytes left, yet the second is still found,
  // because the step comes from the frame size and not from the block length.
  EXPECT_EQ(idsOf(m), (Ids{4, 5}));
  // 0x3f800000 and 0x40000000 are the IEEE 754 single-precision patterns of 1.0 and 2.0.
  EXPECT_EQ(firstValues(m), (std::vector<float>{1.0f, 2.0f}));
  EXPECT_EQ(m.frames[0]->tags, nullptr);
  EXPECT_EQ(tagsOf(*m.frames[1]), "="); // an empty name and value
}

TEST_F(ZaSysVarBinaryTest, ReaderMessageChains) {
  const std::string stats = "Unable to read stats.";
  const std::string first = "Unable to read first frame.";
  // The body holds the bytes after the title lines. The messages run from the outermost context to
  // the cause.
  struct Case {
    const char *what;
    std::string body;
    Texts messages;
  };
  // Frame sizes are chosen to end a record just before the field under test: 4 stops after the id,
  // 6 after the flag and hour, 9 before the rate, while 10 holds a full timecode. Lengths are
  // signed, so ffffffff reads as -1. The count 536870911 is refused even with no frames, as 4 *
  // 536870911 + 7 = 2147483651 exceeds 2^31 - 1. The last two cases fail after a good first frame
  // and so lack its message; the number they name is the frame's id, 3, not its position.
  const Case cases[] = {
      {"no counts record",
       std::string("\0\0", 2),
       {stats, "Unexpected end of file."}},
      {"a counts record of 2 bytes",
       Bytes().be32(2).be16(0).s,
       {stats, "Unable to read number of frames."}},
      {"a counts record of 6 bytes",
       Bytes().be32(6).be32(1).be16(0).s,
       {stats, "Unable to read number of system variables."}},
      {"a counts record longer than the file",
       Bytes().be32(0x7fffffff).be32(1).s,
       {stats, "Unexpected end of file.", "Error reading 2147483647 bytes."}},
      {"a negative record length",
       Bytes().be32(0xffffffff).s,
       {stats, "Unexpected end of file.", "Error reading -1 bytes."}},
      {"a negative frame count",
       Bytes().stats(-1, 1, 0, 11).s,
       {stats, "Invalid frame count"}},
      {"a negative variable count",
       Bytes().stats(1, -1, 0, 11).s,
       {stats, "Invalid variable count"}},
      {"a variable count no record holds",
       Bytes().stats(0, 536870911, 0, 7).s,
       {stats, "Invalid variable count"}},
      {"an empty layout record",
       Bytes().be32(8).be32(1).be32(1).be32(0).s,
       {stats, "Unable to read existence of timecode."}},
      {"a layout record of 3 bytes",
       Bytes().be32(8).be32(1).be32(1).be32(3).u8(1).be16(0).s,
       {stats, "Unable to read frame size."}},
      {"a frame size beyond the file",
       Bytes().stats(1, 1, 0, 0x7fffffff).be32(1).s,
       {first, "Error reading 2147483647 bytes."}},
      {"a frame size of 3",
       Bytes().stats(1, 1, 0, 3).u8(0).be16(1).s,
       {first, "Unable to read frame id."}},
      {"frame id 0",
       Bytes().stats(1, 0, 0, 7).be32(0).be16(1).u8(0).s,
       {first, "Invalid frame id 0."}},
      {"no timecode byte",
       Bytes().stats(1, 0, 1, 4).be32(1).s,
       {first, "Unable to read existence of timecode."}},
      {"a timecode without its minute",
       Bytes().stats(1, 0, 1, 6).be32(1).u8(1).u8(0).s,
       {first, "Unable to read timecode (minute)."}},
      {"a timecode without its rate",
       Bytes().stats(1, 0, 1, 9).be32(1).u8(1).u8(0).u8(0).u8(0).u8(0).s,
       {first, "Unable to read timecode (frame_rate)."}},
      {"hour 24",
       Bytes()
           .stats(1, 0, 1, 10)
           .be32(1)
           .u8(1)
           .u8(24)
           .u8(0)
           .u8(0)
           .u8(0)
           .u8(0)
           .s,
       {first, "Invalid timecode 24:00:00:00 at rate 0."}},
      {"frame 25 at rate 25",
       Bytes()
           .stats(1, 0, 1, 10)
           .be32(1)
           .u8(1)
           .u8(0)
           .u8(0)
           .u8(0)
           .u8(25)
           .u8(25)
           .s,
       {first, "Invalid timecode 00:00:00:25 at rate 25."}},
      {"rate 31",
       Bytes()
           .stats(1, 0, 1, 10)
           .be32(1)
           .u8(1)
           .u8(0)
           .u8(0)
           .u8(0)
           .u8(0)
           .u8(31)
           .s,
       {first, "Invalid timecode 00:00:00:00 at rate 31."}},
      {"a value short",
       Bytes().stats(1, 2, 0, 10).be32(1).be32(0).be16(0).s,
       {first, "Unable to read sys var value."}},
      {"a tag block length of 0",
       Bytes().stats(1, 0, 0, 7).be32(1).be16(0).u8(0).s,
       {first, "Unable to read the number of user tag values."}},
      {"a tag name without its zero byte",
       Bytes().stats(1, 0, 0, 8).be32(1).be16(2).u8(1).u8('a').s,
       {first, "Unable to read the user tag."}},
      {"a tag value without its zero byte",
       Bytes()
           .stats(1, 0, 0, 10)
           .be32(1)
           .be16(4)
           .u8(1)
           .text(std::string("a\0b", 3))
           .s,
       {first, "Unable to read the user value."}},
      {"a repeated frame",
       Bytes().stats(2, 0, 0, 7).be32(3).be16(1).u8(0).be32(3).be16(1).u8(0).s,
       {"Duplicate frame #3 in file."}},
      {"the second frame cut short",
       Bytes().stats(2, 0, 0, 7).be32(3).be16(1).u8(0).be32(4).s,
       {"Unable to read frame.  Last successfully read frame was 3.",
        "Error reading 7 bytes."}},
  };
  for (const Case &c : cases) {
    // SetUp runs once for the whole table, so each case has to clear the messages of the one
    // before.
    ztStatus.clear();
    // The motion starts with a frame, so the emptiness check below shows that a failed body also
    // drops what was there before.
    ZaMotion m = motionOf({1});
    readFrom(m, header + c.body);
    EXPECT_EQ(messages(), c.messages) << c.what;
    EXPECT_TRUE(m.isEmpty()) << c.what;
    // The kind is set from the title lines, which are good here, and it stays set when the body
    // fails.
    EXPECT_EQ(m.fileKind, 2) << c.what;
  }
}

TEST_F(ZaSysVarBinaryTest, RecordLimitsAreRefusedBeforeWriting) {
  struct Case {
    const char *what;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*spoil)(ZaMotion &);
    const char *cause;
  };
  // The limits follow from the field widths: one byte for the tag count, two for the block length,
  // and a signed 32-bit frame size.
  const Case cases[] = {
      {"256 tags",
       [](ZaMotion &m) {
         // The names "0" to "255" are distinct, which gives 256 separate tags.
         for (int i = 0; i < 256; ++i)
           m.frames[0]->setTag(std::to_string(i).c_str(), "");
       },
       "Frame 1 has 256 tags; a binary frame holds at most 255."},
      {"a tag block of 65,536 bytes",
       [](ZaMotion &m) {
         // The block takes 1 byte of count, 2 for "a" and its zero byte, and 65532 + 1 for the
         // value: 65536, one too many.
         m.frames[1]->setTag("a", std::string(65532, 'v').c_str());
       },
       "The tags of frame 2 take 65536 bytes; a binary frame holds at most "
       "65535."},
      {"records of more than 2^31 - 1 bytes",
       [](ZaMotion &m) {
         // With the frames gone, the variable count alone makes the size, 4 * 600000000 + 7 =
         // 2400000007, and no storage for that many values is needed.
         m.clear();
         m.numSysVars = 600000000;
       },
       "The frames of the motion take 2400000007 bytes each; a binary frame "
       "holds at most 2147483647."},
      {"an invalid master timecode",
       [](ZaMotion &m) {
         // Hour 24 is one past the last valid hour; the reader refuses it too.
         m.frames[1]->setTimecode("master", timecode(24, 0, 0, 0), 0.0f);
       },
       "Frame 2 has an invalid master timecode."},
      {"frame id 0", [](ZaMotion &m) { m.frames[0]->frameId = 0; },
       "Frame id 0 lies outside 1 to 10000000."},
      {"frame id 10000001",
       [](ZaMotion &m) { m.frames[1]->frameId = 10000001; },
       "Frame id 10000001 lies outside 1 to 10000000."},
      {"a repeated id", [](ZaMotion &m) { m.appendFrame(*m.frames[0]); },
       "Duplicate frame #1 in motion."},
      {"a short frame", [](ZaMotion &m) { m.frames[1]->setNumSysVars(1); },
       "Frame 2 holds 1 values, but the motion has 2 system variables."},
      {"file kind 3", [](ZaMotion &m) { m.fileKind = 3; },
       "Unable to write a motion of file kind 3 (1 text, 2 binary)."},
  };
  for (const Case &c : cases) {
    ztStatus.clear();
    ZaMotion m = motionOf({1, 2});
    m.fileKind = 2;
    // Runs after the kind is set to 2, so that the last case can replace it with 3.
    c.spoil(m);
    // Not even the title lines come out, so the checks have to run before the first byte is
    // written.
    EXPECT_EQ(written(m), "") << c.what;
    EXPECT_EQ(messages(), (Texts{"Unable to write motion.", c.cause}))
        << c.what;
  }
  // 255 tags and a block of 65,535 bytes fit.
  ztStatus.clear();
  ZaMotion m = motionOf({1, 2});
  m.fileKind = 2;
  for (int i = 0; i < 254; ++i)
    m.frames[0]->setTag(std::to_string(i).c_str(), "");
  // What the last tag may take: the limit less the count byte and the 254 tags so far. Their names
  // have 652 digits and each tag has two zero bytes, 1160 in all, which leaves 64374.
  const std::int64_t left = 65535 - 1 - zarig::tagContentBytes(*m.frames[0]);
  // The 3 taken off are the letter "z" and the two zero bytes, so the tag fills the rest exactly.
  m.frames[0]->setTag("z", std::string(std::size_t(left - 3), 'v').c_str());
  EXPECT_EQ(1 + zarig::tagContentBytes(*m.frames[0]), 65535);
  ZaMotion back;
  readFrom(back, written(m));
  EXPECT_FALSE(ztStatus.hasMessages()) << messages()[0];
  // The tag count 255 has to be read as an unsigned byte; as a signed one it would be -1.
  EXPECT_EQ(zarig::tagCount(*back.frames[0]), 255);
}

} // namespace
