/*
 * Checks vertices that own a table of heap-allocated effects, and the two functions that compute a
 * normal from an array of vertices. Effects go in as raw pointers: copying a vertex clones them,
 * moving one hands the same pointers on, and removing one gives it back to the caller to delete.
 * The merge calls report through their result whether the vertex took the pointer. Tests on Flex2
 * effects read them by index through an unchecked cast, so the order in which effects are added
 * matters.
 */
#include "model/ZaVertex.h"
#include "model/ZaFlexibleVertex.h"

#include "toolkit/math/ZtCoordSystem.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// The cast is unchecked, so the caller must know that effect i has kind Flex2. Tests that put a
// Flex effect first therefore start at index 1.
ZaVertexFlex2Effect *flex2(ZaVertex &v, int i) {
  return static_cast<ZaVertexFlex2Effect *>(v.effects[i]);
}

/// The (kind, weight or body id) of every effect, for compact comparisons.
std::vector<std::pair<int, float>> summary(const ZaVertex &v) {
  // Body ids are stored as floats, which is exact for the small ids used here. A Flex2 weight does
  // not enter the summary, and kinds other than the two flex kinds are told apart by kind alone.
  std::vector<std::pair<int, float>> out;
  for (Za_VertexEffect *e : v.effects) {
    if (e->kind() == Za_VertexEffect::Flex)
      out.emplace_back(e->kind(), static_cast<ZaVertexFlexEffect *>(e)->weight);
    else if (e->kind() == Za_VertexEffect::Flex2)
      out.emplace_back(e->kind(),
                       static_cast<ZaVertexFlex2Effect *>(e)->bodyId);
    else
      out.emplace_back(e->kind(), 0.0f);
  }
  return out;
}

} // namespace

TEST(ZaVertexTest, NewVertexIsOriginWithoutEffects) {
  ZaVertex v;
  EXPECT_EQ(0.0f, v.x);
  EXPECT_EQ(0.0f, v.y);
  EXPECT_EQ(0.0f, v.z);
  EXPECT_EQ(0, v.effects.count());
  ZaFlexibleVertex f;
  EXPECT_EQ(0, f.mode);
}

TEST(ZaVertexTest, CopiesCloneEffects) {
  ZaVertex source(ZtPoint(1, 2, 3));
  source.addEffect(new ZaVertexFlex2Effect(0.5f, 4));
  source.addEffect(new ZaVertexBlendEffect(ZtPoint(1, 0, 0), "group", "s"));

  ZaVertex copy(source);
  ASSERT_EQ(2, copy.effects.count());
  EXPECT_NE(source.effects[0], copy.effects[0]);
  // Writing through the copy shows that the effects were cloned: a shared effect would turn the
  // source's 0.5 into 0.9.
  flex2(copy, 0)->weight = 0.9f;
  EXPECT_EQ(0.5f, flex2(source, 0)->weight);
  auto *blend = static_cast<ZaVertexBlendEffect *>(copy.effects[1]);
  EXPECT_TRUE(blend->sliderGroupName == "group");
  EXPECT_EQ(1.0f, blend->vector.x);

  ZaVertex assigned;
  // The target starts with an effect of its own, so the assignment has to replace the table;
  // appending would give three effects instead of two.
  assigned.addEffect(new ZaVertexFlexEffect(0.1f));
  assigned = source;
  EXPECT_EQ(1.0f, assigned.x);
  EXPECT_EQ(summary(source), summary(assigned));
  EXPECT_NE(source.effects[1], assigned.effects[1]);

  // Self-assignment must not drop the effects before reading them, so both have to be there
  // afterwards.
  assigned = assigned;
  EXPECT_EQ(2, assigned.effects.count());

  ZaFlexibleVertex fv;
  fv.mode = 3;
  fv.addEffect(new ZaVertexFlexEffect(0.25f));
  ZaFlexibleVertex fcopy(fv);
  EXPECT_EQ(3, fcopy.mode);
  EXPECT_NE(fv.effects[0], fcopy.effects[0]);
}

TEST(ZaVertexTest, EffectArrayCopiesClone) {
  ZaVertexEffects a;
  a.add(new ZaVertexFlexEffect(0.5f));
  a.add(new ZaVertexMorphL1V2Effect);
  ZaVertexEffects b(a);
  ASSERT_EQ(2, b.count());
  EXPECT_NE(a[0], b[0]);
  EXPECT_EQ(Za_VertexEffect::Morph, b[1]->kind());
  b = a;
  EXPECT_NE(a[1], b[1]);
  // Both arrays can delete their elements because the assignment cloned them; with shared pointers
  // the second call would delete the same objects again.
  b.deleteAll();
  a.deleteAll();
  EXPECT_EQ(0, a.count());
}

TEST(ZaVertexTest, MovesTakeOverEffects) {
  ZaVertex source(ZtPoint(1, 1, 1));
  auto *effect = new ZaVertexFlexEffect(0.5f);
  // The address is kept so that the checks can tell a handover from a clone: after both moves the
  // same pointer must turn up.
  source.addEffect(effect);
  ZaVertex moved(std::move(source));
  EXPECT_EQ(effect, moved.effects[0]);
  ZaVertex target;
  target.addEffect(new ZaVertexFlexEffect(0.1f));
  target = std::move(moved);
  ASSERT_EQ(1, target.effects.count());
  EXPECT_EQ(effect, target.effects[0]);
}

TEST(ZaVertexTest, EffectsBeyondTheInlineRoomMoveToTheHeapAndBack) {
  // A vertex keeps two effects inside itself; the table grows past that,
  // shrinks again, and copies and moves each form.
  for (int n : {1, 2, 3, 5}) {
    ZaVertex v(ZtPoint(1, 2, 3));
    for (int i = 0; i < n; ++i)
      v.addEffect(new ZaVertexFlex2Effect(0.1f * float(i + 1), i));
    std::vector<std::pair<int, float>> expected;
    for (int i = 0; i < n; ++i)
      expected.emplace_back(Za_VertexEffect::Flex2, float(i));
    EXPECT_EQ(summary(v), expected) << n;

    ZaVertex copy(v);
    EXPECT_EQ(summary(copy), expected) << n;
    for (int i = 0; i < n; ++i) {
      EXPECT_NE(copy.effects[i], v.effects[i]);
      // The ids in the copy become 100, 101 and so on, while the original must still give 0 to n -
      // 1.
      flex2(copy, i)->bodyId = 100 + i;
    }
    EXPECT_EQ(summary(v), expected) << n;

    // The pointers are noted before the move because the vertex's own table is empty after it.
    // Comparing them checks both identity and order.
    std::vector<Za_VertexEffect *> held(v.effects.begin(), v.effects.end());
    ZaVertex moved(std::move(v));
    EXPECT_EQ(std::vector<Za_VertexEffect *>(moved.effects.begin(),
                                             moved.effects.end()),
              held);
    EXPECT_EQ(0, v.effects.count());
    v.addEffect(new ZaVertexFlexEffect(0.5f)); // the source is usable again
    EXPECT_EQ(1, v.effects.count());

    // Removing down to none and adding again.
    while (moved.effects.count() > 0) {
      // Taking the last effect leaves the order of the others alone. For n = 5 the count falls
      // through 2 to 0, so it crosses the inline limit on the way down. The removed effect belongs
      // to the caller, hence the delete.
      Za_VertexEffect *last = moved.effects[moved.effects.count() - 1];
      moved.removeEffect(last);
      delete last;
    }
    moved.addEffect(new ZaVertexFlexEffect(0.25f));
    EXPECT_EQ(summary(moved), (std::vector<std::pair<int, float>>{
                                  {Za_VertexEffect::Flex, 0.25f}}));
  }
}

TEST(ZaVertexTest, ArraysOfVerticesKeepTheirEffectsAcrossGrowth) {
  // Vertices move when the array that holds them grows; their effects stay
  // their own.
  ZtDArray<ZaVertex> vertices;
  // Growing by one element at a time moves vertices in both forms: those with i divisible by 3
  // hold four effects, past the inline room, and the others hold one. The body id i at index 0
  // shows whose effects they are.
  for (int i = 0; i < 100; ++i) {
    vertices.resize(i + 1);
    vertices[i].addEffect(new ZaVertexFlex2Effect(0.5f, i));
    if (i % 3 == 0)
      for (int k = 0; k < 3; ++k)
        vertices[i].addEffect(new ZaVertexFlexEffect(0.1f));
  }
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(vertices[i].effects.count(), i % 3 == 0 ? 4 : 1);
    EXPECT_EQ(flex2(vertices[i], 0)->bodyId, i);
  }
  ZtDArray<ZaVertex> copy(vertices);
  flex2(copy[4], 0)->bodyId = -1;
  EXPECT_EQ(flex2(vertices[4], 0)->bodyId, 4);

  // Taken as a plain array, the effect table leaves the vertex empty.
  ZtDArray<Za_VertexEffect *> table(std::move(vertices[1].effects));
  ASSERT_EQ(table.count(), 1);
  EXPECT_EQ(vertices[1].effects.count(), 0);
  // The vertex gave up this effect with its table, so the test frees it.
  delete table[0];
}

TEST(ZaVertexTest, ClearAndPosition) {
  ZaVertex v(ZtPoint(1, 2, 3));
  v.addEffect(new ZaVertexFlexEffect(0.5f));
  v.setPosition(ZtPoint(4, 5, 6));
  EXPECT_EQ(5.0f, v.y);
  EXPECT_EQ(1, v.effects.count());
  v.clear();
  EXPECT_EQ(0.0f, v.x);
  EXPECT_EQ(0, v.effects.count());
}

TEST(ZaVertexTest, TransformUsesTranslationRowWithoutDivision) {
  ZtCoordSystem m;
  m.setScalar(1.0f);
  m.m[0] = 2.0f;   // x scaled by 2
  m.m[4] = 1.0f;   // y adds into x
  m.m[12] = 10.0f; // translation
  m.m[14] = -1.0f;
  m.m[15] = 5.0f; // w is not divided by
  ZaVertex v(ZtPoint(1, 2, 3));
  // With the point (1, 2, 3), x is 2*1 + 1*2 + 10 = 14, y stays 2 and z is 3 - 1 = 2. Dividing by
  // w = 5 would give 2.8 for x.
  v.transform(m);
  EXPECT_EQ(14.0f, v.x);
  EXPECT_EQ(2.0f, v.y);
  EXPECT_EQ(2.0f, v.z);
}

TEST(ZaVertexTest, RemoveEffectMovesLastIntoGap) {
  ZaVertex v;
  Za_VertexEffect *e[3] = {new ZaVertexFlexEffect(1), new ZaVertexFlexEffect(2),
                           new ZaVertexFlexEffect(3)};
  for (auto *x : e)
    v.addEffect(x);
  // The table {1, 2, 3} becomes {3, 2}: the last effect fills the gap, so indices held across a
  // removal may name another effect.
  v.removeEffect(e[0]);
  ASSERT_EQ(2, v.effects.count());
  EXPECT_EQ(e[2], v.effects[0]);
  EXPECT_EQ(e[1], v.effects[1]);
  delete e[0];

  // An effect the vertex does not hold is ignored. It lives on the stack, so deleting it would be
  // an error.
  ZaVertexFlexEffect stranger;
  v.removeEffect(&stranger);
  EXPECT_EQ(2, v.effects.count());
}

TEST(ZaVertexTest, MergeFlexEffects) {
  ZaVertex v;
  auto *first = new ZaVertexFlexEffect(0.25f);
  // True means the vertex kept the pointer; false means the weight was added to an effect already
  // there and the argument stays with the caller. That is why the second effect can be a local:
  // 0.25 + 0.5 = 0.75.
  EXPECT_TRUE(v.mergeFlexEffect(first));
  ZaVertexFlexEffect more(0.5f);
  EXPECT_FALSE(v.mergeFlexEffect(&more));
  ASSERT_EQ(1, v.effects.count());
  EXPECT_EQ(0.75f, first->weight);
  EXPECT_FALSE(v.mergeFlexEffect(nullptr));
}

TEST(ZaVertexTest, MergeFlex2EffectsByBody) {
  ZaVertex v;
  v.addEffect(new ZaVertexFlexEffect(0.9f));
  EXPECT_TRUE(v.mergeFlex2Effect(new ZaVertexFlex2Effect(0.2f, 3)));
  // Body 5 is new, so it gets its own entry at index 2, behind the Flex effect and body 3. The
  // next merge with body 5 adds 0.3 + 0.1 = 0.4 there and leaves body 3 alone.
  EXPECT_TRUE(v.mergeFlex2Effect(new ZaVertexFlex2Effect(0.3f, 5)));
  ZaVertexFlex2Effect same(0.1f, 5);
  EXPECT_FALSE(v.mergeFlex2Effect(&same));
  ASSERT_EQ(3, v.effects.count());
  EXPECT_FLOAT_EQ(0.4f, flex2(v, 2)->weight);
  EXPECT_EQ(0.2f, flex2(v, 1)->weight);
}

TEST(ZaVertexTest, NormalizeFlex2Weights) {
  struct Case {
    std::vector<float> weights;
    std::vector<float> expected;
  };
  // Weights are scaled down when their sum exceeds 1: 0.5 + 0.75 = 1.25 gives 0.5 / 1.25 = 0.4 and
  // 0.6. Smaller sums are not scaled up, so 0.25 stays, and the Flex weight of 0.9 is not counted.
  const Case cases[] = {
      {{0.5f, 0.75f}, {0.4f, 0.6f}},
      {{0.5f, 0.5f}, {0.5f, 0.5f}},
      {{0.25f}, {0.25f}},
      {{2.0f}, {1.0f}},
      {{}, {}},
  };
  for (const Case &c : cases) {
    ZaVertex v;
    v.addEffect(new ZaVertexFlexEffect(0.9f));
    for (size_t i = 0; i < c.weights.size(); ++i)
      v.addEffect(new ZaVertexFlex2Effect(c.weights[i], int(i) + 1));
    v.normalizeFlex2Weights();
    EXPECT_EQ(0.9f, static_cast<ZaVertexFlexEffect *>(v.effects[0])->weight);
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_FLOAT_EQ(c.expected[i], flex2(v, int(i) + 1)->weight);
  }
}

TEST(ZaVertexTest, Flex2BodyIds) {
  ZaVertex v;
  EXPECT_TRUE(v.hasDistinctFlex2Bodies());
  for (int id : {4, 7, 4})
    v.addEffect(new ZaVertexFlex2Effect(0.1f, id));
  v.addEffect(new ZaVertexFlexEffect(0.1f));
  EXPECT_FALSE(v.hasDistinctFlex2Bodies());

  ZtList<int> ids;
  // The list already holds 7, so collecting from bodies 4, 7, 4 adds 4 once and keeps 7 in front.
  ids.append(7);
  v.collectFlex2BodyIds(ids);
  ASSERT_EQ(2, ids.count());
  EXPECT_EQ(0, ids.indexOf(7));
  EXPECT_EQ(1, ids.indexOf(4));

  v.replaceFlex2BodyId(4, 9);
  EXPECT_EQ(9, flex2(v, 0)->bodyId);
  EXPECT_EQ(7, flex2(v, 1)->bodyId);
  EXPECT_EQ(9, flex2(v, 2)->bodyId);
  // The ids 9, 7, 9 become 7, 7, 7: replacing an id does not merge effects that now share a body.
  v.replaceFlex2BodyId(9, 7);
  EXPECT_FALSE(v.hasDistinctFlex2Bodies());
  ZaVertex distinct;
  distinct.addEffect(new ZaVertexFlex2Effect(0.1f, 1));
  distinct.addEffect(new ZaVertexFlex2Effect(0.1f, 2));
  EXPECT_TRUE(distinct.hasDistinctFlex2Bodies());
}

TEST(ZaVertexTest, FlexiblePolygonNormal) {
  struct Case {
    std::vector<ZtPoint> points;
    ZtPoint expected;
  };
  // In the first case the edges (-1, 0, 0) and (0, 1, 0) have the cross product (0, 0, -1). The
  // last case adds (0, 0, -1) and (1, 0, 0) from its two triples and scales the sum to unit
  // length. Too few points, or points on one line, give the zero vector.
  const Case cases[] = {
      {{{1, 0, 0}, {0, 0, 0}, {0, 1, 0}}, {0, 0, -1}},
      {{{2, 0, 1}, {2, 0, 0}, {3, 0, 0}}, {0, -1, 0}},
      {{{1, 0, 0}, {0, 0, 0}}, {0, 0, 0}},
      {{}, {0, 0, 0}},
      {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, {0, 0, 0}},
      // The strip is not closed: the last triple does not wrap.
      {{{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 1, 1}},
       {0.70710677f, 0, -0.70710677f}},
  };
  for (const Case &c : cases) {
    ZtDArray<ZaFlexibleVertex> vs;
    vs.resize(int(c.points.size()));
    for (size_t i = 0; i < c.points.size(); ++i)
      vs[int(i)].setPosition(c.points[i]);
    ZtPoint n = flexiblePolygonNormal(vs);
    EXPECT_FLOAT_EQ(c.expected.x, n.x);
    EXPECT_FLOAT_EQ(c.expected.y, n.y);
    EXPECT_FLOAT_EQ(c.expected.z, n.z);
  }
}

TEST(ZaVertexTest, PolygonNormalOfVertices) {
  ZtDArray<ZaVertex> square;
  square.resize(4);
  // The corners run counterclockwise seen from +z, which gives the normal (0, 0, 1).
  const ZtPoint corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (int i = 0; i < 4; ++i)
    square[i].setPosition(corners[i]);
  ZtPoint n = polygonNormal(square);
  EXPECT_EQ(0.0f, n.x);
  EXPECT_EQ(0.0f, n.y);
  EXPECT_EQ(1.0f, n.z);

  ZtDArray<ZaVertex> empty;
  n = polygonNormal(empty);
  EXPECT_EQ(0.0f, n.z);
}
