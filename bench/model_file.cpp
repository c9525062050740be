//===- bench/model_file.cpp - Reading and writing version-1 files ---------===//
//
// A version-1 model of 10^6 polygon vertices (10^4 under LW_BENCH_SMOKE) on
// 100 bodies with 20 materials, half of the vertices with a flex effect and
// an eighth with a flex2 effect, is made in memory once, written to a file
// and read back. Beside each, a baseline does the least any reader or
// writer of the file must: formatting the file's numbers with
// std::to_chars, and parsing them with std::from_chars, in a tight loop.
// The summary at the end gives each operation's speed as a share of its
// baseline's, and the peak memory of the read against the file's size.
//
//===----------------------------------------------------------------------===//

#include "bench/BenchSupport.h"
#include "model/ZaMaterial.h"
#include "model/ZaModel.h"
#include "model/ZaModelFile.h"
#include "model/ZaPolygon.h"
#include "toolkit/streams/ZtCompIFStream.h"
#include "toolkit/text/ZtStatus.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int bodyCount = 100;
constexpr int materialCount = 20;
constexpr int cornersPerPolygon = 4;

int vertexTarget() { return lwbench::smoke() ? 10000 : 1000000; }

/// The model, built once.
const ZaModel &sourceModel() {
  static ZaModel *model = [] {
    auto *m = new ZaModel();
    m->createRootBody();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    for (int id = 1; id <= bodyCount; ++id) {
      ZtCoordSystem t = coordSystemIdentity;
      t.m[12] = coordinate(random);
      m->createBody(id, int(random() % unsigned(id)), "body part", t);
    }
    for (int id = 1; id <= materialCount; ++id) {
      ZaMaterial material;
      material.id = id;
      material.name = "material";
      material.addDiffuse()->red = 0.5f;
      material.addShininess()->value = 10.0f;
      m->addMaterial(material);
    }
    int polygons = vertexTarget() / cornersPerPolygon;
    for (int i = 0; i < polygons; ++i) {
      ZaPolygon p;
      p.bodyId = 1 + i % bodyCount;
      p.materialId = 1 + i % materialCount;
      ZtDArray<ZaVertex> corners;
      corners.resize(cornersPerPolygon);
      for (int k = 0; k < cornersPerPolygon; ++k) {
        ZaVertex &v = corners[k];
        v.setPosition(ZtPoint(coordinate(random), coordinate(random),
                              coordinate(random)));
        if (k % 2 == 0)
          v.addEffect(new ZaVertexFlexEffect(0.5f));
        if (i % 2 == 0 && k == 1)
          v.addEffect(
              new ZaVertexFlex2Effect(0.25f, m->bodies[p.bodyId]->parentId()));
      }
      p.setVertices(corners);
      m->addPolygon(p.bodyId, p);
    }
    return m;
  }();
  return *model;
}

lwbench::WorkDirectory work("/tmp/lw-bench-model-XXXXXX");

std::string filePath() {
  static const std::string path = work.file("model.mdl");
  return path;
}

std::int64_t fileBytes() { return lwbench::fileBytes(filePath()); }

/// The file, written once before anything reads it.
void ensureFile() {
  static bool written = [] {
    sourceModel().writeVersion1File(filePath().c_str());
    return !ztStatus.hasError();
  }();
  (void)written;
}

/// The numbers of the file, in order, for the baselines: floats as they are
/// written (in fixed notation) and integers.
const lwbench::FileNumbers &fileNumbers() {
  static const lwbench::FileNumbers numbers = [] {
    ensureFile();
    return lwbench::fileNumbers(filePath());
  }();
  return numbers;
}

//===--- Writing ----------------------------------------------------------===//

void BM_WriteModel(benchmark::State &state) {
  const ZaModel &model = sourceModel();
  ensureFile();
  for (auto _ : state) {
    model.writeVersion1File(filePath().c_str());
    if (ztStatus.hasMessages())
      state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() * fileBytes());
}
BENCHMARK(BM_WriteModel)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteBaseline(benchmark::State &state) {
  const lwbench::FileNumbers &n = fileNumbers();
  std::string path = filePath() + ".baseline";
  std::vector<char> buffer(1 << 16);
  for (auto _ : state)
    lwbench::writeNumbers(path, n, buffer);
  state.SetBytesProcessed(state.iterations() * fileBytes());
  ::unlink(path.c_str());
}
BENCHMARK(BM_WriteBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

//===--- Reading ----------------------------------------------------------===//

void BM_ReadModel(benchmark::State &state) {
  ensureFile();
  std::int64_t peak = 0;
  for (auto _ : state) {
    std::int64_t before = lwbench::resetPeak();
    {
      ZaModel model;
      ZtCompIFStream in;
      in.open(filePath().c_str());
      float version = 0.0f;
      if (!readModelHeader(in, &version))
        state.SkipWithError("bad header");
      model.fileVersion = version;
      model.readVersion1(in);
      if (ztStatus.hasMessages() || model.polygons.count() == 0)
        state.SkipWithError("read failed");
      peak = lwbench::statusBytes("VmHWM") - before;
    }
  }
  std::int64_t bytes = fileBytes();
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_MB"] = double(bytes) / (1 << 20);
  state.counters["peak_MB"] = double(peak) / (1 << 20);
  state.counters["peak_per_file"] = double(peak) / double(bytes);
}
BENCHMARK(BM_ReadModel)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadBaseline(benchmark::State &state) {
  ensureFile();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        lwbench::sumOfNumbers(filePath().c_str(), fileBytes()));
  state.SetBytesProcessed(state.iterations() * fileBytes());
}
BENCHMARK(BM_ReadBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
  lwbench::RealTimeReporter reporter;
  if (!lwbench::runBenchmarks(argc, argv, reporter))
    return 1;
  // Each share of the baseline's speed is the baseline's time over the
  // operation's.
  std::printf(
      "\nwriting: %.2f of the to_chars baseline's speed (target 0.25)\n"
      "reading: %.2f of the from_chars baseline's speed (target "
      "0.25)\n"
      "peak memory of the read: %.2f times the file (target 3)\n",
      reporter.ratio("BM_WriteBaseline/real_time", "BM_WriteModel/real_time"),
      reporter.ratio("BM_ReadBaseline/real_time", "BM_ReadModel/real_time"),
      reporter.counter("BM_ReadModel/real_time", "peak_per_file"));
  work.remove();
  return 0;
}
