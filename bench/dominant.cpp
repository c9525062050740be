//===- bench/dominant.cpp - Moving polygons to their dominant body --------===//
//
// Models of 10^5 and 10^6 triangles (10^3 and 10^4 under LW_BENCH_SMOKE) on
// bodies of a thousand triangles each, stored body after body, in a tree of
// depth about log2 of the bodies, each body turned and moved. Half of the
// triangles are flexed 0.75 toward another body and move there; the others
// carry a flex effect of 0.25 toward their parent and stay. reassignPolygons
// runs on a fresh copy of the model. The baseline copies every polygon of
// the model once and deletes the copy. The summary, from the median CPU
// times of 5 repetitions, gives the operation's time over the baseline's
// (target at most 4) and the time from the smaller to the larger size
// (linear: about 10).
//
//===----------------------------------------------------------------------===//

#include "bench/BenchSupport.h"
#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "tool/vertices/ZaDominantBody.h"
#include "toolkit/math/ZtRotation.h"
#include "toolkit/text/ZtStatus.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTrianglesPerBody = 1000;

using lwbench::smoke;
int smallSize() { return smoke() ? 1000 : 100000; }
int largeSize() { return smoke() ? 10000 : 1000000; }

/// A body's system: a quarter turn about an axis that changes with the
/// body, and a move.
ZtCoordSystem placement(int body) {
  ZtCoordSystem m;
  m.setScalar(1.0f);
  switch (body % 3) {
  case 0:
    m.preRotateZ(1.5707964f);
    break;
  case 1:
    m.preRotateX(1.5707964f);
    break;
  default:
    m.preRotateY(0.5f);
  }
  m.setTranslation(ZtPoint(float(body % 7), 1.0f, float(body % 5)));
  return m;
}

/// The model of \p triangles triangles.
std::unique_ptr<ZaModel> makeModel(int triangles) {
  const int bodies = std::max(2, triangles / kTrianglesPerBody);
  auto model = std::make_unique<ZaModel>();
  model->createRootBody();
  for (int k = 1; k <= bodies; ++k)
    model->createBody(k, k / 2, "body", placement(k));
  for (int t = 0; t < triangles; ++t) {
    const int body = 1 + std::min(t / kTrianglesPerBody, bodies - 1);
    const bool moves = t % 2 == 0;
    ZaPolygon p;
    p.bodyId = body;
    p.materialId = 1;
    ZtDArray<ZaVertex> corners;
    corners.resize(3);
    for (int c = 0; c < 3; ++c) {
      ZaVertex &v = corners[c];
      v.setPosition(ZtPoint(float(t % 100) + float(c), float(t / 100 % 100),
                            float(c == 2)));
      if (moves)
        v.addEffect(new ZaVertexFlex2Effect(0.75f, body % bodies + 1));
      else
        v.addEffect(new ZaVertexFlexEffect(0.25f));
    }
    p.setVertices(corners);
    model->addPolygon(body, p);
  }
  return model;
}

const ZaModel &model(int size) {
  static std::map<int, std::unique_ptr<ZaModel>> built;
  std::unique_ptr<ZaModel> &m = built[size];
  if (!m)
    m = makeModel(size);
  return *m;
}

void BM_ReassignPolygons(benchmark::State &state) {
  const ZaModel &source = model(int(state.range(0)));
  int moved = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto copy = std::make_unique<ZaModel>(source);
    state.ResumeTiming();
    if (!reassignPolygons(*copy))
      state.SkipWithError("the operation failed");
    state.PauseTiming();
    moved = 0;
    for (int i = 0; i < copy->polygons.count(); ++i)
      moved += copy->polygons[i]->bodyId != source.polygons[i]->bodyId;
    ztStatus.clear();
    copy.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * source.polygons.count());
  state.counters["moved"] = moved;
}

void BM_CopyAndDelete(benchmark::State &state) {
  const ZaModel &source = model(int(state.range(0)));
  for (auto _ : state)
    for (const ZaPolygon *p : source.polygons) {
      ZaPolygon *copy = new ZaPolygon(*p);
      benchmark::DoNotOptimize(copy);
      delete copy;
    }
  state.SetItemsProcessed(state.iterations() * source.polygons.count());
}

void sizes(benchmark::internal::Benchmark *b) {
  lwbench::atTwoSizes(b, smallSize(), largeSize());
}

BENCHMARK(BM_CopyAndDelete)->Apply(sizes);
BENCHMARK(BM_ReassignPolygons)->Apply(sizes);

} // namespace

int main(int argc, char **argv) {
  lwbench::MedianReporter reporter;
  if (!lwbench::runBenchmarks(argc, argv, reporter))
    return 1;
  const int large = largeSize(), small = smallSize();
  const std::string op = lwbench::runName("BM_ReassignPolygons", large);
  std::printf(
      "\nreassignPolygons: %.2f times copying and deleting each "
      "polygon (target 4), %.2f times from %d to %d triangles "
      "(linear: 10)\n",
      reporter.ratio(op, lwbench::runName("BM_CopyAndDelete", large)),
      reporter.ratio(op, lwbench::runName("BM_ReassignPolygons", small)), small,
      large);
  return 0;
}
