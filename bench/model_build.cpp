// Building a model: adding n polygons to one body, adding n bodies to a
// model, and the lookups that later steps make per element (material by id,
// body by id and by name). The cost per add or lookup should stay flat as n
// grows (compare items_per_second across the sizes).

#include "model/ZaMaterial.h"
#include "model/ZaModel.h"
#include "model/ZaPolygon.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <string>

namespace {

bool smoke() { return std::getenv("LW_BENCH_SMOKE") != nullptr; }

// The heap keeps the memory a torn-down model frees, so that every size
// measures the model's own work rather than the kernel handing out fresh
// pages after each teardown (which the small sizes would never pay).
const int keepFreedMemory = [] {
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  return 0;
}();

ZaPolygon quad() {
  ZaPolygon p;
  p.bodyId = 1;
  p.materialId = 1;
  ZtDArray<ZaVertex> vs;
  vs.resize(4);
  for (int i = 0; i < 4; ++i)
    vs[i] = ZaVertex(ZtPoint(float(i & 1), float(i >> 1), 0.0f));
  p.setVertices(vs);
  return p;
}

void addPolygonsToOneBody(benchmark::State &state) {
  const int n = int(state.range(0));
  const ZaPolygon polygon = quad();
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<ZaModel>();
    model->createRootBody();
    model->createBody(1, 0, "body", coordSystemIdentity);
    state.ResumeTiming();
    for (int i = 0; i < n; ++i)
      benchmark::DoNotOptimize(model->addPolygon(1, polygon));
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void addBodiesToModel(benchmark::State &state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<ZaModel>();
    model->createRootBody();
    state.ResumeTiming();
    for (int i = 1; i <= n; ++i) // every tenth body under the one before
      benchmark::DoNotOptimize(model->createBody(i, i % 10 ? 0 : i - 1, "body",
                                                 coordSystemIdentity));
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

/// A model of n bodies "b<i>" and n materials of ids 1 to n.
std::unique_ptr<ZaModel> lookupModel(int n) {
  auto model = std::make_unique<ZaModel>();
  model->createRootBody();
  ZaMaterial material;
  for (int i = 1; i <= n; ++i) {
    std::string name = "b" + std::to_string(i);
    model->createBody(i, 0, name.c_str(), coordSystemIdentity);
    material.id = i;
    material.name = name.c_str();
    model->addMaterial(material);
  }
  return model;
}

void lookupsPerElement(benchmark::State &state) {
  const int n = int(state.range(0));
  std::unique_ptr<ZaModel> model = lookupModel(n);
  std::string name = "b" + std::to_string(n / 2);
  model->materialById(1); // the index is built once, on the first lookup
  model->bodyByName(name.c_str());
  for (auto _ : state) {
    for (int i = 1; i <= n; ++i) {
      benchmark::DoNotOptimize(model->materialById(i));
      benchmark::DoNotOptimize(model->bodyById(i));
    }
    benchmark::DoNotOptimize(model->bodyByName(name.c_str()));
    benchmark::DoNotOptimize(model->findMaterial(name.c_str()));
    benchmark::DoNotOptimize(model->freeMaterialId());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void sizes(benchmark::internal::Benchmark *b) {
  if (smoke())
    b->Arg(100)->Arg(1000)->Arg(10000);
  else
    b->Arg(10000)->Arg(100000)->Arg(1000000)->MinWarmUpTime(0.5);
}

} // namespace

BENCHMARK(addPolygonsToOneBody)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(addBodiesToModel)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(lookupsPerElement)->Apply(sizes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
