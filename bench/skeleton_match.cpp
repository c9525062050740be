//===- bench/skeleton_match.cpp - Matching skeletons ----------------------===//
//
// matchSkeleton on two equal mapped skeletons (every body turned by a
// variable of its own): a chain and a balanced binary tree, whose children
// rest apart, of 10^3 and 10^4 bodies (10^2 and 10^3 under LW_BENCH_SMOKE),
// and a fan of 10^3 children (10^2) below one body, which rest and move
// alike and are told apart by their names only, so each child of one side
// is tested against every child of the other: 10^6 candidate tests.
//
// The floor of the fan is a loop of the same comparisons over the same
// pairs: the two body maps' contents, the nine rotation and three
// translation entries of the rest systems, and the names. The floor of the
// chain and the tree walks both trees in step, compares each pair so and
// enters it in a name map: the least a matcher does, whose growth shows
// what the caches add (the small trees stay in them, the large ones do
// not). The summary, from the median CPU times of 5 repetitions, gives the
// fan's time over its floor's (target at most 3) and, for the chain and
// the tree, the growth from the smaller to the larger size (linear: about
// 10), that growth over the floor's own, and the time over the floor's.
//
//===----------------------------------------------------------------------===//

#include "bench/BenchSupport.h"
#include "model/ZaModel.h"
#include "rig/mapping/ZaLockedMapping.h"
#include "rig/pose/ZaSkeletonMatch.h"
#include "toolkit/math/ZtCoordSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using lwbench::smoke;
int smallSize() { return smoke() ? 100 : 1000; }
int largeSize() { return smoke() ? 1000 : 10000; }
int fanSize() { return smoke() ? 100 : 1000; }

enum Shape { Chain, Tree, Fan };

/// A model and its mapping; two built alike are equal.
struct Skeleton {
  ZaModel model;
  ZaLockedMapping mapping;
};

ZtCoordSystem restAt(float x, float y) {
  ZtCoordSystem l = coordSystemIdentity;
  l.setTranslation(ZtPoint(x, y, 0.0f));
  return l;
}

/// Bodies 1 to n: a chain, a binary tree (the children of i are 2i and
/// 2i + 1, resting left and right), or body 1 with n - 1 equal children.
/// Every body is turned about X by a variable: its own, or for the fan's
/// children one for all.
std::unique_ptr<Skeleton> build(Shape shape, int n) {
  auto s = std::make_unique<Skeleton>();
  s->model.createRootBody();
  for (int id = 1; id <= n; ++id) {
    const int parent = id == 1          ? 0
                       : shape == Chain ? id - 1
                       : shape == Tree  ? id / 2
                                        : 1;
    const float x = shape == Tree && id > 1 ? (id % 2 ? 1.0f : -1.0f) : 0.0f;
    const std::string name = "body" + std::to_string(id);
    s->model.createBody(id, parent, name.c_str(), restAt(x, 1.0f));
    auto *bodyMap = new ZaUnlockedBodyMap();
    bodyMap->bodyId = id;
    bodyMap->appendSimpleTransform(4, shape == Fan && id > 1 ? 2 : id);
    s->mapping.addBodyMap(bodyMap);
  }
  s->mapping.recountSysVars();
  return s;
}

const Skeleton &skeleton(Shape shape, int n, int copy) {
  static std::map<std::vector<int>, std::unique_ptr<Skeleton>> built;
  std::unique_ptr<Skeleton> &slot = built[{int(shape), n, copy}];
  if (!slot)
    slot = build(shape, n);
  return *slot;
}

void matchBench(benchmark::State &state, Shape shape, int n) {
  const Skeleton &a = skeleton(shape, n, 0), &b = skeleton(shape, n, 1);
  for (auto _ : state) {
    ZaBodyNameMap names;
    if (!matchSkeleton(a.model, a.mapping, b.model, b.mapping, &names, false) ||
        int(names.size()) != n + 1)
      state.SkipWithError("no match");
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_MatchChain(benchmark::State &state) {
  matchBench(state, Chain, int(state.range(0)));
}
void BM_MatchTree(benchmark::State &state) {
  matchBench(state, Tree, int(state.range(0)));
}
void BM_MatchFan(benchmark::State &state) {
  matchBench(state, Fan, int(state.range(0)) + 1);
}

/// Whether the rest entries of two bodies' systems agree, as matching
/// compares them.
bool restAgrees(const ZtCoordSystem &a, const ZtCoordSystem &b);

/// The least a matcher of two equal trees does: both walked in step, each
/// pair's body maps, rest systems and names compared and the pair entered
/// in a name map.
void treeFloor(benchmark::State &state, Shape shape) {
  const int n = int(state.range(0));
  const Skeleton &a = skeleton(shape, n, 0), &b = skeleton(shape, n, 1);
  for (auto _ : state) {
    ZaBodyNameMap names;
    std::vector<std::pair<const ZaGenericBody *, const ZaGenericBody *>> stack{
        {a.model.bodyById(0), b.model.bodyById(0)}};
    bool same = true;
    while (!stack.empty()) {
      const auto [r, s] = stack.back();
      stack.pop_back();
      const ZaUnlockedBodyMap *ma = a.mapping.byBodyId(r->id());
      const ZaUnlockedBodyMap *mb = b.mapping.byBodyId(s->id());
      ZtCoordSystem lr, ls;
      r->getTransform(lr);
      s->getTransform(ls);
      same = same && (!ma || (mb && ma->sameContents(*mb))) &&
             restAgrees(lr, ls) && r->name() == s->name();
      names[r->name()] = s->name();
      for (int i = r->childCount() - 1; i >= 0; --i)
        stack.emplace_back(r->child(i), s->child(i));
    }
    if (!same || int(names.size()) != n + 1)
      state.SkipWithError("no match");
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_ChainFloor(benchmark::State &state) { treeFloor(state, Chain); }
void BM_TreeFloor(benchmark::State &state) { treeFloor(state, Tree); }

/// One side of the fan's candidate tests.
struct Child {
  const ZaUnlockedBodyMap *bodyMap;
  ZtCoordSystem local;
  ZtStr name;
};

std::vector<Child> children(const Skeleton &s) {
  std::vector<Child> out;
  const ZaGenericBody &hub = *s.model.bodyById(1);
  for (int i = 0; i < hub.childCount(); ++i) {
    const ZaGenericBody &c = *hub.child(i);
    Child child{s.mapping.byBodyId(c.id()), ZtCoordSystem(), c.name()};
    c.getTransform(child.local);
    out.push_back(child);
  }
  return out;
}

bool near(const ZtCoordSystem &a, const ZtCoordSystem &b, int i) {
  return std::fabs(a.m[i] - b.m[i]) <= 0.001f;
}

bool restAgrees(const ZtCoordSystem &a, const ZtCoordSystem &b) {
  bool same = true;
  for (int row = 0; row < 3 && same; ++row)
    same = near(a, b, 4 * row) && near(a, b, 4 * row + 1) &&
           near(a, b, 4 * row + 2);
  return same && near(a, b, 12) && near(a, b, 13) && near(a, b, 14);
}

/// The fan's candidate tests alone: every pair of children compared.
void BM_FanFloor(benchmark::State &state) {
  const int n = int(state.range(0)) + 1;
  const std::vector<Child> as = children(skeleton(Fan, n, 0));
  const std::vector<Child> bs = children(skeleton(Fan, n, 1));
  for (auto _ : state) {
    int named = 0;
    for (const Child &r : as)
      for (const Child &s : bs) {
        const bool same =
            r.bodyMap->sameContents(*s.bodyMap) && restAgrees(r.local, s.local);
        named += same && r.name == s.name;
      }
    if (named != int(as.size()))
      state.SkipWithError("wrong count");
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void sizes(benchmark::internal::Benchmark *b) {
  lwbench::atTwoSizes(b, smallSize(), largeSize());
}
void fanSizes(benchmark::internal::Benchmark *b) {
  b->Arg(fanSize());
  lwbench::repeatedFiveTimes(b);
}

BENCHMARK(BM_MatchChain)->Apply(sizes);
BENCHMARK(BM_MatchTree)->Apply(sizes);
BENCHMARK(BM_ChainFloor)->Apply(sizes);
BENCHMARK(BM_TreeFloor)->Apply(sizes);
BENCHMARK(BM_MatchFan)->Apply(fanSizes);
BENCHMARK(BM_FanFloor)->Apply(fanSizes);

} // namespace

int main(int argc, char **argv) {
  lwbench::MedianReporter reporter;
  if (!lwbench::runBenchmarks(argc, argv, reporter))
    return 1;
  const int small = smallSize(), large = largeSize(), fan = fanSize();
  auto growth = [&](const char *bench) {
    return reporter.ratio(lwbench::runName(bench, large),
                          lwbench::runName(bench, small));
  };
  std::printf("\nfan of %d children: %.2f times the loop of its %d candidate "
              "tests (target 3)\n",
              fan,
              reporter.ratio(lwbench::runName("BM_MatchFan", fan),
                             lwbench::runName("BM_FanFloor", fan)),
              fan * fan);
  for (const char *shape : {"Chain", "Tree"}) {
    const std::string match = std::string("BM_Match") + shape;
    const std::string floor = std::string("BM_") + shape + "Floor";
    const double g = growth(match.c_str()), f = growth(floor.c_str());
    std::printf("%s from %d to %d bodies: %.2f times the time (linear: 10), "
                "%.2f times the floor's growth of %.2f; %.2f times the floor "
                "at %d\n",
                shape, small, large, g, f > 0 ? g / f : 0.0, f,
                reporter.ratio(lwbench::runName(match.c_str(), large),
                               lwbench::runName(floor.c_str(), large)),
                large);
  }
  return 0;
}
