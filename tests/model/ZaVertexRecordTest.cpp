/*
 * Checks the text record of a vertex: its position, then numbered effects, then -1 as the end
 * mark. The tests read records into a vertex, write vertices out, and compare fields, text and the
 * messages left in ztStatus. On a read failure the effect pushes its own message first and the
 * vertex pushes a broader one on top, so the newest message is the general one. Flexible vertices
 * use the same record with a mode in front.
 */
#include "model/ZaFlexibleVertex.h"
#include "model/ZaVertex.h"

#include "StatusTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

/// Reads a vertex record from \p text.
bool readVertex(const std::string &text, ZaVertex &v, int *merged = nullptr) {
  std::istringstream is(text);
  v.read(is, merged);
  // Both conditions are needed: a read can leave a message in the status as well as a failed
  // stream.
  return bool(is) && !ztStatus.hasError();
}

std::string written(const ZaVertex &v) {
  std::ostringstream os;
  v.write(os);
  return os.str();
}

} // namespace

TEST(ZaVertexRecordTest, ReadsEffectsByFileId) {
  ZaVertex v;
  // Type 0 takes bo, bc, br, vn and fv: 1 2 3, 4 5 6, 7.5, 8, 9. Type 1 takes op, vn, lv and uv:
  // 10 11 12, 13, 14, 15. Type 2 takes a weight, and type 3 a weight and a body id.
  ASSERT_TRUE(readVertex("1.5 -2 3\n"
                         "0 1 2 3 4 5 6 7.5 8 9\n"
                         "1 10 11 12 13 14 15\n"
                         "2 0.25 3 0.5 7 -1\n",
                         v));
  EXPECT_EQ(1.5f, v.x);
  EXPECT_EQ(-2.0f, v.y);
  ASSERT_EQ(4, v.effects.count());

  auto *bulge = static_cast<ZaVertexBulgeEffect *>(v.effects[0]);
  ASSERT_EQ(Za_VertexEffect::Bulge, bulge->kind());
  EXPECT_EQ(3.0f, bulge->bo.z);
  EXPECT_EQ(4.0f, bulge->bc.x);
  EXPECT_EQ(7.5f, bulge->br);
  EXPECT_EQ(8, bulge->vn);
  EXPECT_EQ(9.0f, bulge->fv);

  auto *morph = static_cast<ZaVertexMorphL1V2Effect *>(v.effects[1]);
  ASSERT_EQ(Za_VertexEffect::Morph, morph->kind());
  EXPECT_EQ(12.0f, morph->op.z);
  EXPECT_EQ(13, morph->vn);
  EXPECT_EQ(14.0f, morph->lv);
  EXPECT_EQ(15.0f, morph->uv);

  EXPECT_EQ(Za_VertexEffect::Flex, v.effects[2]->kind());
  auto *f2 = static_cast<ZaVertexFlex2Effect *>(v.effects[3]);
  EXPECT_EQ(0.5f, f2->weight);
  EXPECT_EQ(7, f2->bodyId);
}

TEST(ZaVertexRecordTest, MergesFlexEffectsWhileReading) {
  ZaVertex v;
  int merged = 0;
  // The two flex weights add up to 0.25 + 0.5 = 0.75, and the two flex2 effects toward body 4 to
  // 0.5 + 0.25 = 0.75. The one toward body 5 has no partner, so five effects become three with two
  // merges.
  ASSERT_TRUE(
      readVertex("0 0 0 2 0.25 3 0.5 4 2 0.5 3 0.25 4 3 0.1 5 -1", v, &merged));
  EXPECT_EQ(2, merged);
  ASSERT_EQ(3, v.effects.count());
  EXPECT_EQ(0.75f, static_cast<ZaVertexFlexEffect *>(v.effects[0])->weight);
  EXPECT_EQ(0.75f, static_cast<ZaVertexFlex2Effect *>(v.effects[1])->weight);
  EXPECT_EQ(5, static_cast<ZaVertexFlex2Effect *>(v.effects[2])->bodyId);
}

TEST(ZaVertexRecordTest, FailuresPushTheirMessages) {
  struct Case {
    const char *text;
    const char *cause;  // the effect's own message, or null
    const char *newest; // the vertex's message
  };
  // The texts break off, or turn into letters, at one field after another. In "0 1 2 3 4 5" the
  // point bo is complete and bc lacks its third number, so the cause names bc.
  const Case cases[] = {
      {"1 2", nullptr, "Unable to read x,y and z."},
      {"1 2 3", nullptr, "Unable to read effect type."},
      {"1 2 3 x", nullptr, "Unable to read effect type."},
      {"1 2 3 7 -1", nullptr, "Unknown vertex effect type - 7."},
      {"1 2 3 0 1 2", "Unable to read bo x,y,z coords for bulge effect.",
       "Unable to read bulge effect."},
      {"1 2 3 0 1 2 3 4 5", "Unable to read bc x,y,z coords for bulge effect.",
       "Unable to read bulge effect."},
      {"1 2 3 0 1 2 3 4 5 6 7 x",
       "Unable to read br, vn and fv for bulge effect.",
       "Unable to read bulge effect."},
      {"1 2 3 1 1 2", "Unable to read op x,y,z coords for morph effect.",
       "Unable to read morph effect."},
      {"1 2 3 1 1 2 3 4", "Unable to read vn, lv and uv for morph effect.",
       "Unable to read morph effect."},
      {"1 2 3 2 w", "Unable to read weight for flex effect.",
       "Unable to read flex effect."},
      {"1 2 3 3 w", "Unable to read weight for flex2 effect.",
       "Unable to read flex2 effect."},
      {"1 2 3 3 0.5 b", "Unable to read body ID for flex2 effect.",
       "Unable to read flex2 effect."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    // Each case looks at the top of the message stack, so leftovers from the previous case must go
    // first.
    ztStatus.clear();
    ZaVertex v;
    std::istringstream is(c.text);
    v.read(is);
    // This holds for the unknown type 7 as well, where the number itself was read without trouble
    // and the vertex has to fail the stream.
    EXPECT_FALSE(bool(is));
    EXPECT_TRUE(ztStatus.hasError());
    EXPECT_EQ(c.newest, newestMessage());
    // The message below the newest one is the cause pushed by the effect; failures noticed by the
    // vertex itself have none.
    if (c.cause) {
      ASSERT_TRUE(ztStatus.head()->next());
      EXPECT_STREQ(c.cause, ztStatus.head()->next()->text().cStr());
    }
    // An effect that was only partly read must not be attached to the vertex.
    EXPECT_EQ(0, v.effects.count());
  }
}

TEST(ZaVertexRecordTest, WritesEffectsAndReadsThemBack) {
  ZaVertex v(ZtPoint(1, 2.5f, -3));
  auto *bulge = new ZaVertexBulgeEffect;
  bulge->bo = ZtPoint(1, 2, 3);
  bulge->bc = ZtPoint(4, 5, 6);
  bulge->br = 7;
  bulge->vn = 8;
  bulge->fv = 9;
  v.addEffect(bulge);
  auto *morph = new ZaVertexMorphL1V2Effect;
  morph->op = ZtPoint(1, 2, 3);
  morph->vn = 4;
  morph->lv = 5;
  morph->uv = 6;
  v.addEffect(morph);
  v.addEffect(new ZaVertexFlexEffect(0.25f));
  v.addEffect(new ZaVertexFlex2Effect(0.5f, 7));

  // Effects are written in the order they were added. The layout is uneven: bulge and morph end
  // with a line break and a blank, while flex and flex2 end with a blank only.
  std::string text = written(v);
  EXPECT_EQ("1   2.5   -3   "
            "0 1   2   3   4   5   6   7   8   9\n "
            "1 1   2   3   4   5   6\n "
            "2 0.25 "
            "3 0.5 7 "
            "-1\n",
            text);

  ZaVertex back;
  ASSERT_TRUE(readVertex(text, back));
  // Comparing the two texts covers every written field of all four effects at once.
  EXPECT_EQ(written(v), written(back));
}

TEST(ZaVertexRecordTest, BlendEffectIsLeftOutOfTheRecord) {
  ZaVertex v(ZtPoint(1, 2, 3));
  v.addEffect(new ZaVertexFlexEffect(0.5f));
  // Placed between two other effects to show that skipping it does not stop the writing of those
  // behind it.
  v.addEffect(new ZaVertexBlendEffect(ZtPoint(1, 1, 1), "g", "s"));
  v.addEffect(new ZaVertexFlex2Effect(0.25f, 2));
  // The notice goes to standard output and not to the status, so the capture has to begin before
  // the vertex is written.
  testing::internal::CaptureStdout();
  std::string text = written(v);
  EXPECT_EQ("Unknown effect type\n", testing::internal::GetCapturedStdout());
  EXPECT_EQ("1   2   3   2 0.5 3 0.25 2 -1\n", text);

  // The blend effect itself reads and writes nothing.
  ZaVertexBlendEffect blend;
  std::istringstream is("5");
  // Must leave the stream untouched: the 5 is still there for the next extraction.
  blend.read(is);
  int next = 0;
  is >> next;
  EXPECT_EQ(5, next);
  std::ostringstream os;
  blend.write(os);
  EXPECT_EQ("", os.str());
}

TEST(ZaVertexRecordTest, FlexibleVertexRecord) {
  ZaFlexibleVertex v;
  v.mode = 2;
  v.setPosition(ZtPoint(1, 2, 3));
  v.addEffect(new ZaVertexFlexEffect(0.5f));
  std::ostringstream os;
  v.write(os);
  // The mode stands on a line of its own, followed by the ordinary vertex record.
  EXPECT_EQ(" 2\n1   2   3   2 0.5 -1\n", os.str());

  ZaFlexibleVertex back;
  std::istringstream is(os.str());
  back.read(is);
  ASSERT_FALSE(ztStatus.hasError());
  EXPECT_EQ(2, back.mode);
  EXPECT_EQ(3.0f, back.z);
  EXPECT_EQ(1, back.effects.count());

  // The mode is read first, so the valid position and end mark behind the x do not help.
  std::istringstream bad("x 1 2 3 -1");
  back.read(bad);
  EXPECT_EQ("Unable to read mode.", newestMessage());
}

TEST(ZaVertexRecordTest, WriteFailuresOfBulgeAndMorph) {
  std::ostringstream os;
  // A stream that is already bad makes each write fail at once, without needing a full device or
  // file.
  os.setstate(std::ios::badbit);
  ZaVertexBulgeEffect().write(os);
  EXPECT_EQ("Unable to write effect data.", newestMessage());
  ZaVertexMorphL1V2Effect().write(os);
  EXPECT_EQ("Unable to write morph effect data.", newestMessage());
  // The two earlier messages are cleared so that the next check can prove that flex and flex2
  // effects add none of their own.
  ztStatus.clear();
  ZaVertexFlexEffect().write(os);
  ZaVertexFlex2Effect().write(os);
  EXPECT_FALSE(ztStatus.hasMessages());

  ZaVertex v;
  // The vertex reports its failed position even though it has no effects to write.
  v.write(os);
  EXPECT_EQ("Unable to write x,y and z.", newestMessage());
}
