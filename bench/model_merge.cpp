// Merging a model into another of the same size: 100 vertices per body
// (10^6 at 10^4 bodies), one bone per body, one material per 10 bodies (half
// of them equal to materials of the other model, all with clashing names),
// a flex-to-body effect on every vertex. The cost per merged body must stay
// flat from 10^3 to 10^4 bodies.

#include "model/ZaBone.h"
#include "model/ZaMaterial.h"
#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaVertexEffect.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

/// A chain of short branches: body i hangs below body i / 2, so that the
/// tree is deep and wide alike. \p shift makes the materials of two models
/// differ by half.
void buildModel(ZaModel &model, int bodies, int verticesPerBody, int shift) {
  model.createRootBody();
  int materialCount = bodies / 10 + 1;
  for (int m = 1; m <= materialCount; ++m) {
    ZaMaterial material;
    material.id = m;
    material.name = ("material" + std::to_string(m)).c_str();
    material.addShininess()->value = float(m % 2 ? m : m + shift);
    model.addMaterial(material);
  }
  int quads = (verticesPerBody - 20) / 4;
  for (int i = 1; i <= bodies; ++i) {
    ZtCoordSystem placement = coordSystemIdentity;
    model.createBody(i, i / 2, ("body" + std::to_string(i)).c_str(), placement);
    int materialId = 1 + i % materialCount;
    ZaBone bone;
    bone.bodyId = i;
    bone.materialId = materialId;
    model.addBone(bone);
    ZaPolygon quad;
    quad.bodyId = i;
    quad.materialId = materialId;
    ZtDArray<ZaVertex> corners;
    corners.resize(4);
    for (int k = 0; k < 4; ++k) {
      corners[k].setPosition(ZtPoint(float(k), float(i), 0.0f));
      corners[k].addEffect(new ZaVertexFlex2Effect(0.5f, i / 2));
    }
    quad.setVertices(corners);
    for (int q = 0; q < quads; ++q)
      model.addPolygon(i, quad);
    ZaTMesh mesh;
    mesh.bodyId = i;
    mesh.materialId = materialId;
    mesh.vertices.resize(20);
    mesh.swapFlags.resize(20);
    for (ZaVertex &v : mesh.vertices)
      v.addEffect(new ZaVertexFlex2Effect(0.5f, i));
    model.addTMesh(i, mesh);
  }
}

void BM_Merge(benchmark::State &state) {
  const int bodies = int(state.range(0));
  const int vertices = std::getenv("LW_BENCH_SMOKE") ? 40 : 100;
  ZaModel prototype, second;
  buildModel(prototype, bodies, vertices, 0);
  buildModel(second, bodies, vertices, 1000);
  for (auto _ : state) {
    state.PauseTiming();
    auto *first = new ZaModel(prototype);
    state.ResumeTiming();
    first->merge(second, bodies, "_2");
    benchmark::DoNotOptimize(first->bodies.data());
    state.PauseTiming();
    delete first;
    state.ResumeTiming();
  }
  state.counters["per_body"] =
      benchmark::Counter(bodies, benchmark::Counter::kIsIterationInvariantRate |
                                     benchmark::Counter::kInvert);
  state.counters["vertices"] = double(second.vertexCount());
}

void sizes(benchmark::internal::Benchmark *b) {
  if (std::getenv("LW_BENCH_SMOKE")) {
    b->Arg(100)->Arg(1000);
    return;
  }
  b->Arg(1000)->Arg(2500)->Arg(5000)->Arg(10000);
}

} // namespace

BENCHMARK(BM_Merge)->Apply(sizes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
