//===- bench/flex.cpp - Flexing close vertices ----------------------------===//
//
// Models of 10^5 and 10^6 vertices (10^3 and 10^4 under LW_BENCH_SMOKE):
// bodies of a thousand vertices each, in a tree of depth about log2 of the
// bodies, laid side by side along x so that each body's sheet of triangle
// strips meets the next one's along a seam; every other body lies 0.6
// tolerances off, so that the first snapping pass finds pairs on every seam.
// flexClosePairs runs on a fresh copy of the model, flexVertices on a fresh
// copy of the model after flexClosePairs. The baseline sorts the grid cells
// of all vertices (std::sort by gridCellLess). The summary, from the median
// CPU times of 5 repetitions, gives each operation's time over its
// baseline's (target at most 10), the time from the smaller to the larger
// size (target at most 12) and the peak memory each operation takes beyond
// the model, per vertex (target at most 100 bytes).
//
//===----------------------------------------------------------------------===//

#include "bench/BenchSupport.h"
#include "model/ZaModel.h"
#include "model/ZaTMesh.h"
#include "tool/vertices/ZaFlexVertices.h"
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

constexpr float kTolerance = 1.0f / 128.0f;
constexpr float kSpacing = 0.125f;
constexpr int kColumns = 10;       // vertices across a sheet, both edges too
constexpr int kStripsPerBody = 50; // of 2 * kColumns vertices each

using lwbench::smoke;
int smallSize() { return smoke() ? 1000 : 100000; }
int largeSize() { return smoke() ? 10000 : 1000000; }

ZtCoordSystem at(float x) {
  ZtCoordSystem m;
  m.setScalar(1.0f);
  m.m[12] = x;
  return m;
}

/// Odd bodies lie 0.6 tolerances off along x: a seam edge of an even body
/// lies in the middle of a cell, the odd body's edge beside it in the next
/// cell, so that every seam gives close pairs to snap.
float shift(int body) { return (body % 2) ? 0.6f * kTolerance : 0.0f; }

/// The model of about \p vertices vertices, before any flexing.
std::unique_ptr<ZaModel> makeModel(int vertices) {
  const int perBody = kStripsPerBody * 2 * kColumns;
  const int bodies = std::max(1, vertices / perBody);
  const float width = kSpacing * float(kColumns - 1);
  auto model = std::make_unique<ZaModel>();
  model->createRootBody();
  for (int k = 1; k <= bodies; ++k) {
    const int parent = k / 2;
    const float x = float(k) * width + shift(k);
    const float parentX =
        parent == 0 ? 0.0f : float(parent) * width + shift(parent);
    model->createBody(k, parent, "sheet", at(x - parentX));
    for (int s = 0; s < kStripsPerBody; ++s) {
      ZaTMesh strip;
      strip.bodyId = k;
      strip.materialId = 1;
      strip.vertices.resize(2 * kColumns);
      strip.swapFlags = ZtDArray<int>(2 * kColumns, 0);
      for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < 2; ++r)
          strip.vertices[2 * c + r].setPosition(
              ZtPoint(float(c) * kSpacing, float(s + r) * kSpacing, 0.0f));
      model->addTMesh(k, strip);
    }
  }
  return model;
}

/// The models of both sizes, and the same after flexClosePairs.
struct Models {
  std::unique_ptr<ZaModel> plain;
  std::unique_ptr<ZaModel> paired;
};

const Models &models(int size) {
  static std::map<int, Models> built;
  Models &m = built[size];
  if (!m.plain) {
    m.plain = makeModel(size);
    m.paired = std::make_unique<ZaModel>(*m.plain);
    ZtList<int> all;
    flexClosePairs(*m.paired, *m.paired->bodies[0], all, kTolerance);
    ztStatus.clear();
  }
  return m;
}

//===--- The operations and the baseline ----------------------------------===//

/// The number of vertices with effects.
int flexedVertices(const ZaModel &model) {
  int n = 0;
  for (const ZaTMesh *mesh : model.tMeshes)
    for (const ZaVertex &v : mesh->vertices)
      n += v.effects.count() != 0;
  return n;
}

/// Runs \p op on a fresh copy of \p source per iteration, and measures the
/// peak it takes beyond the model it leaves.
template <typename Op>
void runOnCopies(benchmark::State &state, const ZaModel &source, Op op) {
  double extra = 0.0;
  int flexed = 0;
  bool warned = false;
  for (auto _ : state) {
    state.PauseTiming();
    auto copy = std::make_unique<ZaModel>(source);
    lwbench::resetPeak();
    state.ResumeTiming();
    op(*copy);
    state.PauseTiming();
    std::int64_t peak = lwbench::statusBytes("VmHWM");
    std::int64_t after = lwbench::residentBytes();
    extra = double(peak - after);
    if (ztStatus.hasError())
      state.SkipWithError("the operation failed");
    warned = ztStatus.hasMessages();
    ztStatus.clear();
    flexed = flexedVertices(*copy);
    copy.reset();
    state.ResumeTiming();
  }
  const int n = source.vertexCount();
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["vertices"] = n;
  state.counters["extra_bytes_per_vertex"] = extra / n;
  state.counters["flexed"] = flexed;
  state.counters["snapped"] = warned;
}

void BM_FlexClosePairs(benchmark::State &state) {
  const ZaModel &source = *models(int(state.range(0))).plain;
  runOnCopies(state, source, [](ZaModel &m) {
    ZtList<int> all;
    flexClosePairs(m, *m.bodies[0], all, kTolerance);
  });
}

void BM_FlexVertices(benchmark::State &state) {
  const ZaModel &source = *models(int(state.range(0))).paired;
  runOnCopies(state, source, [](ZaModel &m) {
    ZtList<int> all;
    flexVertices(m, all, kTolerance);
  });
}

/// The world cells of every vertex (the bodies are translations only).
std::vector<GridCell> worldCells(const ZaModel &model) {
  flexTolerance = kTolerance;
  std::vector<GridCell> cells;
  for (const ZaTMesh *mesh : model.tMeshes) {
    const ZaBody *b = model.bodies[mesh->bodyId];
    float x = 0.0f;
    for (; b && b->id() != 0; b = b->parent())
      x += b->transform().m[12];
    for (const ZaVertex &v : mesh->vertices)
      cells.push_back(gridCell(ZtPoint(v.x + x, v.y, v.z)));
  }
  return cells;
}

void BM_SortCells(benchmark::State &state) {
  const std::vector<GridCell> cells =
      worldCells(*models(int(state.range(0))).plain);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<GridCell> copy = cells;
    state.ResumeTiming();
    std::sort(copy.begin(), copy.end(), gridCellLess);
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(cells.size()));
}

void sizes(benchmark::internal::Benchmark *b) {
  lwbench::atTwoSizes(b, smallSize(), largeSize());
}

BENCHMARK(BM_SortCells)->Apply(sizes);
BENCHMARK(BM_FlexClosePairs)->Apply(sizes);
BENCHMARK(BM_FlexVertices)->Apply(sizes);

} // namespace

int main(int argc, char **argv) {
  lwbench::MedianReporter reporter;
  if (!lwbench::runBenchmarks(argc, argv, reporter))
    return 1;
  const int large = largeSize(), small = smallSize();
  for (const char *op : {"BM_FlexClosePairs", "BM_FlexVertices"}) {
    std::string big = lwbench::runName(op, large);
    std::printf("\n%s: %.2f times the cell sort (target 10), %.2f times from "
                "%d to %d vertices (target 12), %.1f bytes per vertex beyond "
                "the model (target 100)",
                op,
                reporter.ratio(big, lwbench::runName("BM_SortCells", large)),
                reporter.ratio(big, lwbench::runName(op, small)), small, large,
                reporter.counter(big, "extra_bytes_per_vertex"));
  }
  std::printf("\n");
  return 0;
}
