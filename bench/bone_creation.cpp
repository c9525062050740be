// Bone creation on large models: a long chain (every body the child of the
// one before) and a wide fan (every body a child of one hub). The time per
// body should stay flat as the model grows (compare items_per_second).

#include "model/ZaBody.h"
#include "model/ZaModel.h"
#include "tool/ZaBuildBones.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

bool smoke() { return std::getenv("LW_BENCH_SMOKE") != nullptr; }

ZtCoordSystem at(float x, float y, float z) {
  ZtCoordSystem m;
  m.setScalar(1.0f);
  m.setTranslation(ZtPoint(x, y, z));
  return m;
}

/// The root and n bodies: a chain when chain is set, else a fan below
/// body 1.
std::unique_ptr<ZaModel> makeModel(int n, bool chain) {
  auto model = std::make_unique<ZaModel>();
  model->createRootBody();
  model->createBody(1, 0, "hub", at(0, 1, 0));
  for (int id = 2; id <= n; ++id)
    model->createBody(id, chain ? id - 1 : 1, "body",
                      at(float(id % 7), 1.0f, float(id % 3)));
  return model;
}

void run(benchmark::State &state, bool chain) {
  const int n = int(state.range(0));
  std::unique_ptr<ZaModel> model = makeModel(n, chain);
  for (auto _ : state) {
    // Every round replaces the bones of the round before.
    buildBones(*model, 1, 1, 0);
    benchmark::DoNotOptimize(model->bones.count());
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["bones"] = double(model->bones.count());
}

void chain(benchmark::State &state) { run(state, true); }
void fan(benchmark::State &state) { run(state, false); }

void sizes(benchmark::internal::Benchmark *b) {
  if (smoke())
    b->Arg(1000)->Arg(10000);
  else
    b->Arg(10000)->Arg(100000);
  b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(chain)->Apply(sizes);
BENCHMARK(fan)->Apply(sizes);

BENCHMARK_MAIN();
