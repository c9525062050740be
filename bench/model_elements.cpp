// Element operations on large vertex loops: duplicate-vertex removal over a
// loop made of runs of equal corners, deep copies of polygons whose vertices
// carry effects, and appending many effects to one vertex. The cost per
// vertex (items_per_second) should stay flat as the loop grows.

#include "model/ZaPolygon.h"
#include "model/ZaVertex.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

bool smoke() { return std::getenv("LW_BENCH_SMOKE") != nullptr; }

/// A loop of \p n vertices in runs of four equal corners, each with a flex
/// and a flex2 effect.
ZtDArray<ZaVertex> loopWithRuns(int n) {
  ZtDArray<ZaVertex> vs;
  vs.resize(n);
  for (int i = 0; i < n; ++i) {
    vs[i].setPosition(ZtPoint(float(i / 4), 0, 0));
    vs[i].addEffect(new ZaVertexFlexEffect(0.5f));
    vs[i].addEffect(new ZaVertexFlex2Effect(0.25f, i % 7));
  }
  return vs;
}

void removeDuplicates(benchmark::State &state) {
  const int n = int(state.range(0));
  const ZtDArray<ZaVertex> source = loopWithRuns(n);
  for (auto _ : state) {
    state.PauseTiming();
    ZtDArray<ZaVertex> vs(source);
    state.ResumeTiming();
    benchmark::DoNotOptimize(removeDuplicateVertices(vs));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void copyPolygon(benchmark::State &state) {
  const int n = int(state.range(0));
  ZaPolygon polygon;
  polygon.setVertices(loopWithRuns(n));
  for (auto _ : state) {
    ZaPolygon copy(polygon);
    benchmark::DoNotOptimize(copy.vertices.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void appendEffects(benchmark::State &state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    ZaVertex v;
    for (int i = 0; i < n; ++i)
      v.addEffect(new ZaVertexFlex2Effect(0.1f, i));
    benchmark::DoNotOptimize(v.effects.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void sizes(benchmark::internal::Benchmark *b) {
  if (smoke())
    b->Arg(1000)->Arg(10000);
  else
    b->Arg(10000)->Arg(100000)->Arg(1000000);
}

} // namespace

BENCHMARK(removeDuplicates)->Apply(sizes);
BENCHMARK(copyPolygon)->Apply(sizes);
BENCHMARK(appendEffects)->Apply(sizes);

BENCHMARK_MAIN();
